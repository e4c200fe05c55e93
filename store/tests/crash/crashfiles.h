#pragma once
// The files the crash child writes and the only contents each may have:
// every rewritten file is one of two versions, the appended file a run of
// numbered lines. Shared by the child and the test that kills it.
#include "store/codec.h"
#include "store/files.h"
#include "store/testing/firm.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

namespace crashtest {

struct RewrittenFile {
    QString target;
    QString temporary; // the store's temporary name for that file
};

// A catalogue, a stock file and the journal, each through its own temporary.
inline QVector<RewrittenFile> rewrittenFiles(const store::Paths &paths)
{
    return {
        {paths.inData(u"towar.vrd"), paths.inWork(u"1")},
        {paths.inWarehouses(u"Склад.1"), paths.inData(u"vrd.tmp")},
        {paths.inData(u"naklout.vrd"), paths.inData(u"naklout")},
    };
}

inline QString appendedFile(const store::Paths &paths) { return paths.inData(u"gashrash.vrd"); }

// Version 0 is short; version 1 is longer than the rewrite's buffer, so
// it reaches the temporary in several writes.
inline QStringList versionLines(int file, int version)
{
    QStringList lines;
    const int count = version == 0 ? 40 + file : 5000 + 7 * file;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1, %2,Версия %3 строка %4, 12-11-2026,Товар для проверки записи")
                     .arg(file).arg(i).arg(version).arg(i);
    return lines;
}

inline QByteArray versionBytes(int file, int version) { return store::testing::crlf(versionLines(file, version)); }

using store::testing::readBytes;

// Which version a file holds: 0, 1, or -1 for neither (or no file).
inline int versionOf(int file, const QString &path)
{
    if (!QFile::exists(path))
        return -1;
    const QByteArray now = readBytes(path);
    return now == versionBytes(file, 0) ? 0 : now == versionBytes(file, 1) ? 1 : -1;
}

// Line n (0-based) of the appended file.
inline QString appendedLine(qint64 n)
{
    return QStringLiteral(" %1,Оплата по счету %1, 12-11-2026, 0, 0, 0").arg(n);
}

// Appends go in batches of 1 to 7 lines, so they cross page boundaries of the file.
inline int batchSize(qint64 firstLine) { return int(firstLine % 7) + 1; }

} // namespace crashtest

// The change-set child: one change a round takes the firm from state R to
// R + 1, and the state is in every file of the set. The journal holds the
// batches 0 .. R-1 (appended); the catalogue and the stock file are version
// R % 2 (rewritten); the "~" copy of the stock file is there in the even
// states only (removed, then written again).
namespace changetest {

inline QString catalogue(const store::Paths &paths) { return paths.inData(u"towar.vrd"); }
inline QString stockFile(const store::Paths &paths) { return paths.inWarehouses(u"Склад.1"); }
inline QString tildeCopy(const store::Paths &paths) { return paths.inData(u"~Склад.1"); }
inline QString journal(const store::Paths &paths) { return paths.inData(u"naklout.vrd"); }

inline QStringList batchLines(qint64 batch)
{
    QStringList lines;
    for (int i = 0; i < crashtest::batchSize(batch); ++i)
        lines << QStringLiteral(" %1, %2,Строка %2 изменения %1, 12-11-2026").arg(batch).arg(i);
    return lines;
}

inline QByteArray tildeBytes() { return store::encodeLine(QStringLiteral(" 7, 0,Архивная партия")); }

// The state the journal shows: the number of whole batches, or -1 when it is
// not exactly batches 0, 1, ... (a half-appended or doubled batch).
inline qint64 journalState(const QByteArray &bytes)
{
    qint64 batch = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const QByteArray expected = store::testing::crlf(batchLines(batch));
        if (bytes.mid(pos, expected.size()) != expected)
            return -1;
        pos += expected.size();
        ++batch;
    }
    return batch;
}

} // namespace changetest
