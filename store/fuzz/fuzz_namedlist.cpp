// The "name,code" list reader (klient.vrd, oplata.vrd) over any bytes, with
// a rewrite that keeps every line, a rename and a removal.
#include "store/fuzz/fuzzfile.h"
#include "store/error.h"
#include "store/namedlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const store::Paths &firm = fuzz::scratchFirm();
    const QString path = firm.clients();
    const QByteArray input = fuzz::bytesOf(data, size);
    fuzz::writeFile(path, input);

    const QVector<store::NamedEntry> entries = store::readNamedList(path);
    const qint64 next = store::nextCode(entries);
    for (const store::NamedEntry &e : entries)
        fuzz::check(e.code < next, "a code not below the next code");
    try {
        store::rewriteNamedList(path, firm.clientsTemporary(), [](store::NamedEntry &) { return true; });
        const QVector<store::NamedEntry> copied = store::readNamedList(path);
        fuzz::check(copied.size() == entries.size(), "the rewrite changed the number of entries");
        for (qsizetype i = 0; i < entries.size(); ++i)
            fuzz::check(copied[i].name == entries[i].name && copied[i].code == entries[i].code,
                        "the rewrite changed an entry's name or code");
        if (entries.isEmpty())
            return 0;
        const qint64 code = entries.first().code;
        store::renameNamedEntry(path, firm.clientsTemporary(), code, QStringLiteral("Новое имя"));
        store::removeNamedEntry(path, firm.workTemporary(), code);
        for (const store::NamedEntry &e : store::readNamedList(path))
            fuzz::check(e.code != code, "a removed code is still listed");
    } catch (const store::StoreError &) {
        // Refusing damaged input is allowed; only a crash or a broken check is a finding.
    }
    return 0;
}
