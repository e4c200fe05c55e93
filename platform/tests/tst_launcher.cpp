#include "platform/fonts.h"
#include "platform/help.h"
#include "platform/launcher.h"
#include "platform/testing.h"
#include "platform/textviewer.h"
#include "testfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBrowser>

using namespace platform;
using namespace platform::testfiles;

namespace {

QList<TextFileViewer *> openViewers()
{
    QList<TextFileViewer *> viewers;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *viewer = qobject_cast<TextFileViewer *>(widget); viewer && viewer->isVisible())
            viewers << viewer;
    return viewers;
}

void closeViewers()
{
    for (TextFileViewer *viewer : openViewers())
        viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class LauncherTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dirHolder; // a fresh folder for every test
    QTemporaryDir &dir() { return *m_dirHolder; }

private Q_SLOTS:
    void init()
    {
        m_dirHolder = std::make_unique<QTemporaryDir>();
        QVERIFY(dir().isValid());
        setTextEditorCommand({});
        qunsetenv("VORNA_TEXT_EDITOR");
    }

    void cleanup()
    {
        closeViewers();
        setTextEditorCommand({});
        qunsetenv("VORNA_TEXT_EDITOR");
        setHelpFolder(QString());
    }

    // Arguments go to the program as they are: no shell sees them.
    void programGetsItsArgumentsAndFolder()
    {
        const QString name = QStringLiteral("report $(rm -rf x); `id`.doc");
        const LaunchResult result = startProgram(QStringLiteral("touch"), {name}, dir().path());
        QVERIFY2(result.ok, qPrintable(result.message));
        QTRY_VERIFY(QFile::exists(dir().filePath(name)));
    }

    void missingProgramFails()
    {
        const LaunchResult result = startProgram(QStringLiteral("/no/such/zeltest"), {QStringLiteral("/firm/1")});
        QVERIFY(!result.ok);
        QVERIFY(result.message.contains(QStringLiteral("/no/such/zeltest")));
    }

    void viewerShowsWindows1251Text()
    {
        const QString path = dir().filePath(QStringLiteral("report.doc"));
        // "Накладная №1", "Итого: 100.00" in Windows-1251 with CR LF
        QVERIFY(writeBytes(path, "\xcd\xe0\xea\xeb\xe0\xe4\xed\xe0\xff \xb9" "1\r\n\xc8\xf2\xee\xe3\xee: 100.00\r\n"));
        const LaunchResult result = showTextFile(path, true);
        QVERIFY2(result.ok, qPrintable(result.message));
        const QList<TextFileViewer *> viewers = openViewers();
        QCOMPARE(viewers.size(), 1);
        QPlainTextEdit *text = viewers.front()->textBox();
        QCOMPARE(text->toPlainText(), QStringLiteral("Накладная №1\nИтого: 100.00\n"));
        QVERIFY(text->isReadOnly());
        QVERIFY(QFontInfo(text->font()).fixedPitch());
        QCOMPARE(viewers.front()->windowTitle(), QStringLiteral("report.doc"));
        QCOMPARE(viewers.front()->findChild<QPlainTextEdit *>(QStringLiteral("Text")), text);
    }

    void missingTextFileFails()
    {
        const LaunchResult result = showTextFile(dir().filePath(QStringLiteral("prodav.doc")));
        QVERIFY(!result.ok);
        QVERIFY(result.message.contains(QStringLiteral("prodav.doc")));
        QVERIFY(openViewers().isEmpty());
    }

    // A configured editor gets the file's path as its last argument.
    void configuredEditorShowsTheFile_data()
    {
        QTest::addColumn<bool>("fromEnvironment");
        QTest::newRow("setter") << false;
        QTest::newRow("VORNA_TEXT_EDITOR") << true;
    }

    void configuredEditorShowsTheFile()
    {
        QFETCH(bool, fromEnvironment);
        const QString source = dir().filePath(QStringLiteral("kruvo.doc"));
        const QString target = dir().filePath(QStringLiteral("shown here"));
        QVERIFY(QDir().mkpath(target));
        QVERIFY(writeBytes(source, "text\r\n"));
        if (fromEnvironment)
            qputenv("VORNA_TEXT_EDITOR", QStringLiteral("cp -t \"%1\"").arg(target).toLocal8Bit());
        else
            setTextEditorCommand({QStringLiteral("cp"), QStringLiteral("-t"), target});
        const LaunchResult result = showTextFile(source);
        QVERIFY2(result.ok, qPrintable(result.message));
        QTRY_VERIFY(QFile::exists(QDir(target).filePath(QStringLiteral("kruvo.doc"))));
        QVERIFY(openViewers().isEmpty());
    }

    void documentsOpenAsFileUrls()
    {
        ScopedRecordingLauncher launcher;
        const QString page = dir().filePath(QStringLiteral("price.htm"));
        QVERIFY(writeBytes(page, "<html></html>"));
        QVERIFY(openDocument(page).ok);
        QVERIFY(!openDocument(dir().filePath(QStringLiteral("missing.html"))).ok);
        QVERIFY(openWebPage(QUrl(QStringLiteral("https://example.org/"))).ok);
        QCOMPARE(launcher->openedUrls,
                 (QList<QUrl>{QUrl::fromLocalFile(page), QUrl(QStringLiteral("https://example.org/"))}));
    }

    void recordingLauncherRecordsRequests()
    {
        ScopedRecordingLauncher launcher;
        QVERIFY(startProgram(QStringLiteral("zeltest"), {QStringLiteral("/Firm/1")}, QStringLiteral("/firm")).ok);
        QVERIFY(showTextFile(QStringLiteral("report.doc"), true).ok);
        QCOMPARE(launcher->starts.size(), 1);
        QCOMPARE(launcher->starts.front().program, QStringLiteral("zeltest"));
        QCOMPARE(launcher->starts.front().arguments, QStringList{QStringLiteral("/Firm/1")});
        QCOMPARE(launcher->starts.front().workingDirectory, QStringLiteral("/firm"));
        QCOMPARE(launcher->shownFiles.size(), 1);
        QVERIFY(launcher->shownFiles.front().maximized);
        launcher->result = {false, QStringLiteral("нет программы")};
        QCOMPARE(startProgram(QStringLiteral("zelturn")).message, QStringLiteral("нет программы"));
    }

    void helpOpensThePageOfItsContext()
    {
        ScopedRecordingLauncher launcher;
        setHelpFolder(dir().filePath(QStringLiteral("no-help")));
        QVERIFY(!openHelp(101).ok); // no help folder
        setHelpFolder(dir().path());
        QVERIFY(writeBytes(dir().filePath(QStringLiteral("help-101.html")), "<html>date</html>"));
        QVERIFY(openHelp(101).ok);
        const LaunchResult missing = openHelp(102);
        QVERIFY(!missing.ok);
        QVERIFY(missing.message.contains(QStringLiteral("102")));
        QCOMPARE(launcher->openedUrls, QList<QUrl>{QUrl::fromLocalFile(dir().filePath(QStringLiteral("help-101.html")))});
        QVERIFY(!helpViewer());
    }

    // Without a browser the page is shown in the built-in viewer, once,
    // whatever number of times F1 is pressed.
    void helpWithoutABrowserShowsThePageItself()
    {
        ScopedRecordingLauncher launcher;
        launcher->result = {false, QStringLiteral("Не удалось открыть")};
        setHelpFolder(dir().path());
        QVERIFY(writeBytes(dir().filePath(QStringLiteral("help-104.html")),
                           "<html><head><title>Список команд</title></head><body><p>Двойной щелчок</p></body></html>"));
        QVERIFY(openHelp(104).ok);
        QVERIFY(openHelp(104).ok);
        HelpViewer *viewer = helpViewer();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Список команд"));
        QVERIFY(viewer->page()->toPlainText().contains(QStringLiteral("Двойной щелчок")));
        int viewers = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            viewers += qobject_cast<HelpViewer *>(window) && window->isVisible() ? 1 : 0;
        QCOMPARE(viewers, 1);
        viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!helpViewer());
    }
};

VORNA_TEST(LauncherTest)
#include "tst_launcher.moc"
