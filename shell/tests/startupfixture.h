#pragma once
// A small firm directory for the start-up tests: a temporary working
// directory, empty at first, that the process-wide App points at, a fixed
// clock, and files written and read back in Windows-1251 with CR LF.
#include "desk/app.h"
#include "desk/texttable.h"
#include "platform/clock.h"
#include "platform/testing.h"
#include "shell/menu.h"
#include "store/codec.h"
#include "store/files.h"
#include "store/tests/storefixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace startuptest {

inline void putLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(storetest::crlf(lines));
}

inline QByteArray bytesOf(const QString &path) { return storetest::readBytes(path); }

// The lines of a file as written (CR LF ends); a missing file has none.
inline QStringList linesOf(const QString &path)
{
    const QString text = store::fromCp1251(bytesOf(path));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The messages of protokol.txt, without their date and time.
inline QStringList protocolMessages(const store::Paths &paths)
{
    QStringList messages;
    for (const QString &line : linesOf(paths.inWork(u"protokol.txt")))
        messages << line.mid(19); // "mm-dd-yyyy hh:mm:ss" is 19 characters
    return messages;
}

// The entries of a directory tree, relative, sorted (hidden ones too).
inline QStringList treeOf(const QString &root)
{
    QStringList entries;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << base.relativeFilePath(it.next());
    entries.sort();
    return entries;
}

struct Firm {
    QTemporaryDir dir;
    QTemporaryDir settings;
    store::Paths paths;
    std::optional<platform::testing::FixedClock> clock; // at the firm's "today", 9:30

    explicit Firm(QDate today = QDate(2025, 3, 14))
    {
        paths.work = dir.path();
        shell::unloadMainWindow();
        desk::app() = desk::App{};
        desk::app().paths = paths;
        desk::buildTextTable();
        clock.emplace(QDateTime(today, QTime(9, 30, 0)));
        // The main window's place goes neither to the user's settings nor into the firm.
        shell::setWindowSettingsFile(settings.filePath(QStringLiteral("window.ini")));
    }
    ~Firm()
    {
        shell::unloadMainWindow();
        shell::setWindowSettingsFile({});
    }

    QString work(QStringView name) const { return paths.inWork(name); }
    QString data(QStringView name) const { return paths.inData(name); }
    QString stock(QStringView name) const { return paths.inWarehouses(name); }

    // A set-up firm: configuration, data directories, one warehouse.
    void configure(const QString &seriesCounter = QStringLiteral("0"))
    {
        putLines(work(u"vorna.cnf"), {QStringLiteral("AAAAAAAAAA"), QStringLiteral("Фирма"),
                                      QStringLiteral("03-01-2025"), seriesCounter, QStringLiteral(" 0")});
        QDir().mkpath(paths.warehouseDir());
    }
};

} // namespace startuptest
