#include "store/clients.h"

#include "store/goods.h"
#include "store/numbers.h"
#include "store/records.h"

#include <QSet>
#include <algorithm>

namespace store {
namespace {

template <typename Visit>
void forEachDetailsRecord(const QString &path, Visit visit, std::optional<Malformed> *malformed = nullptr)
{
    RecordReader reader(path);
    // Line 1 of a record is its code, never blank: blank lines before a
    // record (left at the end of the file, say) are skipped.
    while (!reader.atEnd()) {
        QStringList record;
        record.reserve(kClientDetailsLines);
        for (int i = 0; i < kClientDetailsLines; ++i) {
            record.append(reader.wholeLine());
            if (i == 0) {
                bool wellFormed = false;
                parseNumber(record.first(), &wellFormed);
                if (!wellFormed)
                    reader.noteMalformed(QStringLiteral("a record does not begin with a client code"));
            }
        }
        visit(record);
    }
    if (malformed)
        *malformed = reader.firstMalformed();
    else
        throwIfMalformed(reader.firstMalformed());
}

} // namespace

qint64 detailsCode(const QStringList &record)
{
    return record.isEmpty() ? 0 : codeOf(parseNumber(record.first()));
}

QVector<QStringList> readClientDetails(const QString &path, std::optional<Malformed> *malformed)
{
    QVector<QStringList> records;
    forEachDetailsRecord(path, [&](const QStringList &r) { records.append(r); }, malformed);
    return records;
}

std::optional<QStringList> findClientDetails(const QString &path, qint64 code)
{
    std::optional<QStringList> found;
    forEachDetailsRecord(path, [&](const QStringList &r) {
        if (!found && detailsCode(r) == code)
            found = r;
    });
    return found;
}

QStringList cardClientDetails(qint64 code, const QStringList &lines3to7, const QString &address)
{
    QStringList r;
    r << numberItem(double(code)) << QStringLiteral(" ");
    for (int i = 0; i < 5; ++i)
        r << (i < lines3to7.size() ? lines3to7[i] : QString());
    for (int i = 0; i < 10; ++i)
        r << QStringLiteral(" ");
    r << address;
    return r;
}

void appendClientDetails(const QString &path, const QStringList &record) { appendLines(path, record); }

namespace {

void writeDetailsWith(const QString &path, NewVersion &out, const QStringList &record, bool addWhenMissing)
{
    const qint64 code = detailsCode(record);
    bool replaced = false;
    std::optional<Malformed> malformed;
    forEachDetailsRecord(path, [&](const QStringList &r) {
        const bool same = detailsCode(r) == code;
        replaced = replaced || same;
        for (const QString &line : same ? record : r)
            out.writeLine(line);
    }, &malformed);
    throwIfMalformed(malformed);
    if (!replaced && addWhenMissing)
        for (const QString &line : record)
            out.writeLine(line);
}

} // namespace

void writeClientDetails(const QString &path, NewVersion &out, const QStringList &record)
{
    writeDetailsWith(path, out, record, true);
}

void replaceClientDetails(const QString &path, const QString &temporary, const QStringList &record)
{
    Rewrite rewrite(path, temporary);
    writeDetailsWith(path, rewrite, record, false);
    rewrite.commit();
}

QVector<qint64> addMissingClientDetails(const Paths &paths)
{
    const QString detailsPath = paths.clientDetails();
    const QString clientsPath = paths.clients();
    probeLength(detailsPath);
    probeLength(clientsPath);
    QSet<qint64> present;
    forEachDetailsRecord(detailsPath, [&](const QStringList &r) { present.insert(detailsCode(r)); });
    QVector<qint64> missing;
    for (const NamedEntry &e : readSoundNamedList(clientsPath))
        if (!present.contains(e.code) && !missing.contains(e.code))
            missing.append(e.code);
    std::sort(missing.begin(), missing.end());
    QStringList lines;
    for (qint64 code : missing) {
        lines << numberItem(double(code)) + u' ';
        for (int i = 1; i < kClientDetailsLines; ++i)
            lines << QString();
    }
    if (!lines.isEmpty())
        appendLines(detailsPath, lines);
    return missing;
}

} // namespace store
