#pragma once
// A small firm directory for the start-up tests: the shared firm fixture,
// empty at first, that the process-wide App points at, and a fixed clock.
#include "desk/app.h"
#include "desk/texttable.h"
#include "platform/clock.h"
#include "platform/testing.h"
#include "shell/menu.h"
#include "store/testing/firm.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace startuptest {

using store::testing::putLines;
using store::testing::readBytes;
using store::testing::readLines;

// The messages of protokol.txt, without their date and time.
inline QStringList protocolMessages(const store::Paths &paths)
{
    QStringList messages;
    for (const QString &line : readLines(paths.inWork(u"protokol.txt")))
        messages << line.mid(19); // "mm-dd-yyyy hh:mm:ss" is 19 characters
    return messages;
}

// The shared firm fixture, empty, with the process-wide App pointed at it.
struct Firm : store::testing::Firm {
    QTemporaryDir settings;
    std::optional<platform::testing::FixedClock> clock; // at the firm's "today", 9:30

    explicit Firm(QDate today = QDate(2025, 3, 14)) : store::testing::Firm(Layout::Empty)
    {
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
        // The next test finds no session pointing at a removed firm.
        desk::app() = desk::App{};
    }

    using store::testing::Firm::work;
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
