#include "store/namedlist.h"

#include "store/goods.h"
#include "store/numbers.h"
#include "store/records.h"

namespace store {

qint64 entryCode(QStringView entry)
{
    const qsizetype comma = entry.indexOf(u',');
    return comma < 0 ? 0 : codeOf(parseNumber(entry.mid(comma + 1)));
}

QString entryName(QStringView entry)
{
    const qsizetype comma = entry.indexOf(u',');
    return (comma < 0 ? entry : entry.left(comma)).toString();
}

NamedEntry namedEntry(const QString &line) { return NamedEntry{line, entryName(line), entryCode(line)}; }

QVector<NamedEntry> readNamedList(const QString &path, std::optional<Malformed> *malformed)
{
    QVector<NamedEntry> entries;
    RecordReader reader(path);
    while (!reader.atEnd()) {
        const QString line = reader.wholeLine();
        const qsizetype comma = line.indexOf(u',');
        bool wellFormed = false;
        if (comma >= 0)
            parseNumber(QStringView(line).mid(comma + 1), &wellFormed);
        if (!wellFormed)
            reader.noteMalformed(QStringLiteral("a line is not a name, a comma and a code"));
        entries.append(namedEntry(line));
    }
    if (malformed)
        *malformed = reader.firstMalformed();
    return entries;
}

QVector<NamedEntry> readSoundNamedList(const QString &path)
{
    std::optional<Malformed> malformed;
    QVector<NamedEntry> entries = readNamedList(path, &malformed);
    throwIfMalformed(malformed);
    return entries;
}

qint64 nextCode(const QVector<NamedEntry> &entries)
{
    qint64 maxCode = 0;
    for (const NamedEntry &e : entries)
        maxCode = std::max(maxCode, e.code);
    return maxCode + 1;
}

NamedEntry appendNamedEntry(const QString &path, const QString &mappedName, qint64 code)
{
    const QString line = mappedName + u',' + numberItem(double(code));
    appendLine(path, line);
    return namedEntry(line);
}

// A line copied by a rewrite carries its code as it was read: without the
// blanks around it, the ones the record reader drops (only those, so that a
// damaged code that reads as 0 is not turned into a real one).
static QString copiedLine(const QString &line)
{
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return line;
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype first = comma + 1;
    qsizetype end = line.size();
    while (first < end && isBlank(line[first]))
        ++first;
    while (end > first && isBlank(line[end - 1]))
        --end;
    return line.left(comma + 1) + QStringView(line).mid(first, end - first);
}

void writeNamedList(const QString &path, NewVersion &out, const std::function<bool(NamedEntry &)> &keepAndChange)
{
    RecordReader reader(path);
    while (!reader.atEnd()) {
        NamedEntry e = namedEntry(reader.wholeLine());
        if (keepAndChange(e))
            out.writeLine(copiedLine(e.line));
    }
}

void rewriteNamedList(const QString &path, const QString &temporary,
                      const std::function<bool(NamedEntry &)> &keepAndChange)
{
    Rewrite rewrite(path, temporary);
    writeNamedList(path, rewrite, keepAndChange);
    rewrite.commit();
}

void removeNamedEntry(const QString &path, const QString &temporary, qint64 code)
{
    rewriteNamedList(path, temporary, [code](NamedEntry &e) { return e.code != code; });
}

void renameNamedEntry(const QString &path, const QString &temporary, qint64 code, const QString &mappedName)
{
    rewriteNamedList(path, temporary, [&](NamedEntry &e) {
        if (e.code == code) {
            const qsizetype comma = e.line.indexOf(u',');
            e.line = mappedName + e.line.mid(comma);
            e.name = mappedName;
        }
        return true;
    });
}

} // namespace store
