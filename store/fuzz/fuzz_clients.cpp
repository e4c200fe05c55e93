// The ClientDetails reader (firmkl.vrd, 18 lines a record) over any bytes,
// with the same bytes as the client directory for the start-up completion.
#include "store/fuzz/fuzzfile.h"
#include "store/clients.h"
#include "store/error.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const store::Paths &firm = fuzz::scratchFirm();
    const QString details = firm.clientDetails();
    const QByteArray input = fuzz::bytesOf(data, size);
    fuzz::writeFile(details, input);
    fuzz::writeFile(firm.clients(), input);

    std::optional<store::Malformed> malformed;
    const QVector<QStringList> records = store::readClientDetails(details, &malformed);
    fuzz::checkMalformed(malformed, details, input);
    if (malformed) {
        fuzz::checkRefused(details, input, [&] {
            store::replaceClientDetails(details, firm.workTemporary(), QStringList(store::kClientDetailsLines, QStringLiteral(" 1")));
        });
        return 0;
    }
    for (const QStringList &r : records)
        fuzz::check(r.size() == store::kClientDetailsLines, "a record without 18 lines");
    try {
        if (!records.isEmpty()) {
            const auto found = store::findClientDetails(details, store::detailsCode(records.first()));
            fuzz::check(found.has_value(), "the first record is not found by its code");
            store::replaceClientDetails(details, firm.workTemporary(), records.first());
            // Every record of that code is replaced, so only a code of its
            // own leaves the file as it was.
            const qint64 code = store::detailsCode(records.first());
            const bool unique = std::count_if(records.begin(), records.end(), [code](const QStringList &r) {
                                    return store::detailsCode(r) == code;
                                }) == 1;
            fuzz::check(!unique || store::readClientDetails(details) == records,
                        "replacing a record by itself changed the file");
        }
        // Added records are found again when the file held whole records
        // (records are read 18 lines at a time from the start, and a blank
        // line where a record would start is skipped).
        const QVector<qint64> added = store::addMissingClientDetails(firm);
        const QList<QByteArrayView> lines = fuzz::linesOf(input);
        bool whole = lines.size() % store::kClientDetailsLines == 0;
        for (qsizetype i = 0; whole && i < lines.size(); i += store::kClientDetailsLines)
            whole = !fuzz::isBlankLine(lines[i]);
        if (whole)
            for (qint64 code : added)
                fuzz::check(store::findClientDetails(details, code).has_value(), "an added record is not found");
    } catch (const store::StoreError &) {
        // Refusing damaged input is allowed; only a crash or a broken check is a finding.
    }
    return 0;
}
