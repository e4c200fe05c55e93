#pragma once
// Working copies of firm directories for the store tests: a temporary
// folder with vorna/ and vorna/vorna/, files written and read as bytes.
#include "platform/clock.h"
#include "platform/testing.h"
#include "store/codec.h"
#include "store/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace storetest {

// The moment every store test runs at: 11 December 2026, 10:15:30.
inline QDateTime testMoment() { return QDateTime(QDate(2026, 12, 11), QTime(10, 15, 30)); }

// Lines in Windows-1251, each ending in CR LF: what a data file holds.
inline QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += store::encodeLine(line);
    return out;
}

inline QString fixturesDir() { return QStringLiteral(STORE_FIXTURES_DIR); }

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline QByteArray fixtureBytes(const QString &relative)
{
    const QString path = fixturesDir() + u'/' + relative;
    if (!QFile::exists(path))
        qFatal("missing fixture %s", qPrintable(path));
    return readBytes(path);
}

// A firm directory in a fresh temporary folder.
class Firm
{
public:
    Firm()
    {
        paths.work = m_dir.path();
        QDir(paths.work).mkpath(QStringLiteral("vorna/vorna"));
    }

    QString path(const QString &relative) const { return paths.inWork(relative); }
    bool exists(const QString &relative) const { return QFile::exists(path(relative)); }
    QByteArray bytes(const QString &relative) const { return readBytes(path(relative)); }

    void put(const QString &relative, const QByteArray &content) const
    {
        QFile file(path(relative));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    void put(const QString &relative, const QStringList &lines) const { put(relative, crlf(lines)); }
    // Test tables write kNoFile for "the file is missing".
    void putUnlessNoFile(const QString &relative, const QByteArray &content) const
    {
        if (content != kNoFile)
            put(relative, content);
    }
    static constexpr const char *kNoFile = "-";

    // Copies a fixture folder (a firm directory) over this one.
    void copyFixture(const QString &folder) const
    {
        const QDir from(fixturesDir() + u'/' + folder);
        if (!from.exists())
            qFatal("missing fixture folder %s", qPrintable(from.path()));
        QDirIterator it(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString relative = from.relativeFilePath(source);
            QDir(paths.work).mkpath(QFileInfo(relative).path());
            put(relative, readBytes(source));
        }
    }

    // Every file of the directory, relative, sorted: to see that no
    // temporary file was left behind.
    QStringList files() const
    {
        QStringList out;
        const QDir root(paths.work);
        QDirIterator it(paths.work, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << root.relativeFilePath(it.next());
        out.sort();
        return out;
    }

    store::Paths paths;

private:
    QTemporaryDir m_dir;
};

// The clock at testMoment() for the lifetime of a test object.
struct FixedClock : platform::testing::FixedClock {
    FixedClock() : platform::testing::FixedClock(testMoment()) {}
};

} // namespace storetest
