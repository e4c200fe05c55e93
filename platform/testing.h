#pragma once
// One test executable per folder: each QtTest class registers itself with
// VORNA_TEST(Class) and the folder's runner (VORNA_TEST_MAIN) runs them all.
#include "platform/clock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#if __has_include(<QApplication>)
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#define VORNA_HAVE_WIDGETS 1
#endif
#include <functional>
#include <vector>

namespace platform::testing {

// The text of a PDF as pdftotext gives it, pages separated by form feeds;
// empty when it cannot be read.
inline QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The one test clock: "today" and "now" fixed at a moment for the life of the
// object, the real clock again afterwards.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &moment) { platform::fixClock(moment); }
    ~FixedClock() { platform::fixClock(QDateTime()); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

using TestFactory = std::function<int(int, char **)>;

inline std::vector<std::pair<const char *, TestFactory>> &registry()
{
    static std::vector<std::pair<const char *, TestFactory>> tests;
    return tests;
}

struct Registrar {
    Registrar(const char *name, TestFactory factory) { registry().emplace_back(name, std::move(factory)); }
};

// Runs every registered class; "-class NAME" in front of the QtTest options runs one.
// The user's settings (~/.config) stay out of reach: what a window keeps goes
// to Qt's test location.
inline int runAll(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    std::vector<char *> args(argv, argv + argc);
    const char *only = nullptr;
    if (args.size() > 2 && qstrcmp(args[1], "-class") == 0) {
        only = args[2];
        args.erase(args.begin() + 1, args.begin() + 3);
    }
    int failed = 0;
    for (auto &[name, run] : registry()) {
        if (only && qstrcmp(only, name) != 0)
            continue;
        failed += run(int(args.size()), args.data());
    }
    return failed == 0 ? 0 : 1;
}

#ifdef VORNA_HAVE_WIDGETS
// Saves the window's picture to $VORNA_SCREENSHOT_DIR/<name>.png when that
// variable is set (to look at the windows as a person would).
inline void saveScreenshot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("VORNA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QVERIFY(window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

// The window's picture as the screen shows it, with the frame and title bar
// a window manager draws (under Xvfb with a window manager running), saved
// to `path`: the window is shown and raised first and given time to be
// framed. False, with a warning, when no picture could be written.
inline bool saveFramePicture(QWidget *window, const QString &path, int framingMs = 300)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::processEvents();
    QTest::qWait(framingMs);
    QScreen *screen = window->screen();
    const QRect frame = window->frameGeometry();
    if (!screen || !screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(path)) {
        qWarning("cannot write %s", qPrintable(path));
        return false;
    }
    return true;
}

// The same to $VORNA_SCREENSHOT_DIR/<name>.png when that variable is set.
inline void saveScreenShot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("VORNA_SCREENSHOT_DIR");
    if (dir.isEmpty() || !window->screen())
        return;
    QDir().mkpath(dir);
    QVERIFY(saveFramePicture(window, QDir(dir).filePath(name + QStringLiteral(".png")), 400));
}
#endif

} // namespace platform::testing

#define VORNA_TEST(Class)                                                                                  \
    static platform::testing::Registrar vornaRegistrar##Class(#Class, [](int argc, char **argv) {          \
        Class test;                                                                                        \
        return QTest::qExec(&test, argc, argv);                                                            \
    });

#define VORNA_TEST_MAIN_CORE                                                                               \
    int main(int argc, char **argv)                                                                        \
    {                                                                                                      \
        QCoreApplication app(argc, argv);                                                                  \
        return platform::testing::runAll(argc, argv);                                                      \
    }

#ifdef VORNA_HAVE_WIDGETS
#define VORNA_TEST_MAIN_GUI                                                                                \
    int main(int argc, char **argv)                                                                        \
    {                                                                                                      \
        QApplication app(argc, argv);                                                                      \
        return platform::testing::runAll(argc, argv);                                                      \
    }
#endif
