#pragma once
// A firm directory for the printing tests: a temporary working directory
// (also the current one, where printed PDF files land) with vorna/, and the
// session values reset.
#include "desk/app.h"
#include "desk/texttable.h"
#include "platform/fonts.h"
#include "store/codec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// No text cut off; the offenders are named when there are any.
#define QCOMPARE_CUT(found, none) QVERIFY2((found).isEmpty(), qPrintable((found).join(QStringLiteral("; "))))

namespace printtest {

inline QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += store::encodeLine(line);
    return out;
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList numberedLines(int count, const QString &prefix = QStringLiteral("строка"))
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 %2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

// Deletes the windows that closed (they delete themselves later).
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class Firm
{
public:
    explicit Firm(store::PrintKind printKind = store::PrintKind::IncomingInvoice,
                  desk::Operation operation = desk::Operation::None)
        : previousDir_(QDir::currentPath())
    {
        QDir(dir_.path()).mkpath(QStringLiteral("vorna/vorna"));
        QDir::setCurrent(dir_.path());
        desk::App &app = desk::app();
        app.paths.work = dir_.path();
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
        QDir::setCurrent(previousDir_);
    }

    QString path(const QString &relative) const { return QDir(dir_.path()).filePath(relative); }
    QByteArray bytes(const QString &relative) const { return readBytes(path(relative)); }
    void put(const QString &relative, const QByteArray &content) const
    {
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    }
    void putLines(const QString &relative, const QStringList &lines) const { put(relative, crlf(lines)); }

private:
    QString previousDir_;
    QTemporaryDir dir_;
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
