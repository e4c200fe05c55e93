#pragma once
// Shared by the fuzz targets: every input becomes one file of a scratch firm
// directory, which the reader under test then reads like any damaged file.
#include "store/files.h"
#include "store/records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace fuzz {

// Stops the run as a finding: libFuzzer keeps the input that caused it.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char *what)
{
    if (!holds)
        fail(what);
}

// One firm directory per process, with vorna/ and vorna/vorna/.
inline const store::Paths &scratchFirm()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vorna-fuzz-XXXXXX"));
    static const store::Paths paths = [] {
        if (!dir.isValid())
            fail("no scratch directory");
        const store::Paths p{dir.path()};
        QDir().mkpath(p.warehouseDir());
        return p;
    }();
    return paths;
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline void writeFile(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), bytes.size()) != bytes.size())
        fail("cannot write the input file");
}

// Lines as the record reader splits them: LF, CR LF or a lone CR ends one,
// and text after the last end is one more.
inline QList<QByteArrayView> linesOf(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        lines.append(bytes.sliced(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.sliced(start));
    return lines;
}

inline qint64 lineCount(QByteArrayView bytes) { return linesOf(bytes).size(); }

// Only blanks (what readers skip between records of items).
inline bool isBlankLine(QByteArrayView line)
{
    for (char c : line)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

// A reported malformed record names the file read and a line it has, or
// the line after the last when the file ends inside a record.
inline void checkMalformed(const std::optional<store::Malformed> &m, const QString &path, QByteArrayView bytes)
{
    if (!m)
        return;
    check(m->file == path, "the malformed record names another file");
    check(m->line >= 1 && m->line <= lineCount(bytes) + 1, "the malformed record names a line the file does not have");
    check(!m->what.isEmpty(), "the malformed record says nothing");
}

// A file whose reading met a malformed record is never rewritten from that
// reading: the rewrite fails, and the file keeps its bytes.
template <class Step>
inline void checkRefused(const QString &path, QByteArrayView before, Step rewrite)
{
    bool refused = false;
    try {
        rewrite();
    } catch (const store::StoreError &) {
        refused = true;
    }
    check(refused, "a file read as malformed was rewritten");
    QFile file(path);
    check(file.open(QIODevice::ReadOnly) && file.readAll() == before, "a refused rewrite changed the file");
}

// A quoted item is read up to its closing quote and may hold a comma; written
// back without quotes it becomes two items. Round trips are checked only on
// inputs without quotes.
inline bool hasQuote(QByteArrayView bytes) { return bytes.contains('"'); }

} // namespace fuzz
