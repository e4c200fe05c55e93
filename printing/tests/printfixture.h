#pragma once
// A firm directory for the printing tests: the shared fixture, the current
// directory too, with the session values reset.
#include "desk/app.h"
#include "desk/texttable.h"
#include "platform/fonts.h"
#include "platform/testing.h"
#include "printing/Printor.h"
#include "store/testing/firm.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

// No text cut off; the offenders are named when there are any.
#define QCOMPARE_CUT(found, none) QVERIFY2((found).isEmpty(), qPrintable((found).join(QStringLiteral("; "))))

namespace printtest {

using store::testing::crlf;

inline QStringList numberedLines(int count, const QString &prefix = QStringLiteral("строка"))
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 %2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

// Deletes the windows that closed (they delete themselves later).
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The shared firm fixture, also the current directory, with the session
// values reset, the clock at the fixture's moment (11-12-2026) and the print
// set-ups kept in the firm's directory.
class Firm : public store::testing::Firm
{
public:
    explicit Firm(store::PrintKind printKind = store::PrintKind::IncomingInvoice,
                  desk::Operation operation = desk::Operation::None)
        : m_previousDir(QDir::currentPath())
    {
        QDir::setCurrent(work());
        printing::usePrintSetupFile(path(QStringLiteral("print-setups.conf")));
        desk::App &app = desk::app();
        app.paths = paths;
        app.session = desk::SessionState{};
        app.session.firmName = QStringLiteral("ООО \"Ромашка\"");
        app.session.printKind = printKind;
        app.session.operation = operation;
    }
    ~Firm()
    {
        // Windows left open close without asking anything.
        desk::app().session.operation = desk::Operation::None;
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        flushDeletes();
        printing::usePrintSetupFile({});
        QDir::setCurrent(m_previousDir);
    }

    // Where a print of the first line `first` of today goes without a printer.
    QString pdfOf(const QString &first) const
    {
        return path(QStringLiteral("pdf/%1 от 11-12-2026.pdf").arg(first));
    }

private:
    QString m_previousDir;
    platform::testing::FixedClock m_clock{store::testing::testMoment()};
};

// A control of a window by its name; a missing one ends the test run.
template <class W>
W *child(QWidget *window, const QString &name)
{
    W *widget = window->findChild<W *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// Every text a window shows in a label, box or button fits its place, so
// nothing is cut off; the offenders are named.
QStringList cutOffTexts(QWidget *window);

// Saves the window's picture to $VORNA_SCREENSHOT_DIR/<name>.png when that
// variable is set (to look at the windows as a person would).
void saveScreenshot(QWidget *window, const QString &name);
// Copies a printed file there as well.
void keepPrintout(const QString &path, const QString &name);

} // namespace printtest
