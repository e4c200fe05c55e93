#include "platform/help.h"
#include "platform/launcher.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "store/error.h"
#include "tools/common/toolicons.h"
#include "tools/common/toolwindow.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

using namespace tools;

class TestToolWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outputIsShownMaximized()
    {
        platform::ScopedRecordingLauncher launcher;
        launcher->result = {false, QStringLiteral("no viewer")}; // a failure to show is not the operator's problem
        platform::ScopedDialogs dialogs;                          // and asks nothing
        showOutputFile(QStringLiteral("/firm/report.doc"));
        QCOMPARE(launcher->shownFiles.size(), 1);
        QCOMPARE(launcher->shownFiles[0].path, QStringLiteral("/firm/report.doc"));
        QVERIFY(launcher->shownFiles[0].maximized);
    }

    void failureIsAWarningBox()
    {
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("Не удалось записать файл"),
                            .buttons = platform::Buttons::Ok, .icon = platform::Icon::Warning},
                           platform::Answer::Ok);
        warnFailure(QStringLiteral("Не удалось записать файл"), nullptr);
        QVERIFY(dialogs->verifyDone());
    }

    // A window whose files cannot be read gives a warning box and no
    // window, instead of ending the program.
    void windowThatCannotReadItsFilesWarns()
    {
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"),
                            .text = QStringLiteral("Не удалось открыть файл klient.vrd"),
                            .buttons = platform::Buttons::Ok, .icon = platform::Icon::Warning},
                           platform::Answer::Ok);
        QWidget *window = openToolWindow(
            [](const store::Paths &) -> QWidget * {
                throw store::StoreError(QStringLiteral("Не удалось открыть файл klient.vrd"));
            },
            store::Paths{QStringLiteral("/firm")});
        QVERIFY(!window);
        QVERIFY(dialogs->verifyDone());

        QWidget made;
        QString openedFor;
        QWidget *opened = openToolWindow(
            [&](const store::Paths &paths) {
                openedFor = paths.work;
                return &made;
            },
            store::Paths{QStringLiteral("/firm")});
        QCOMPARE(opened, &made);
        QCOMPARE(openedFor, QStringLiteral("/firm"));
    }

    // Each companion program has an icon of its own, none the plain tile.
    void everyProgramHasItsOwnIcon()
    {
        const QStringList programs{"zeltest", "zeltune", "zelmaker", "zelforw", "zelturn", "zelcount"};
        QList<QImage> seen{toolIcon(QStringLiteral("other")).pixmap(32).toImage()};
        for (const QString &program : programs) {
            const QImage image = toolIcon(program).pixmap(32).toImage();
            QVERIFY2(!image.isNull(), qPrintable(program));
            QVERIFY2(!seen.contains(image), qPrintable(program));
            seen << image;
        }
    }

    void listTextsInOrder()
    {
        QListWidget list;
        list.addItems({"Основной.1", "Филиал.2"});
        QCOMPARE(listTexts(&list), (QStringList{"Основной.1", "Филиал.2"}));
        list.clear();
        QCOMPARE(listTexts(&list), QStringList{});
    }

    // F1 in a tool's window opens the tool's own page.
    void helpKeyOfEachTool_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("page");
        int page = platform::help::kFirstTool;
        for (const char *tool : {"zeltest", "zeltune", "zelmaker", "zelforw", "zelturn", "zelcount"})
            QTest::newRow(tool) << QString::fromLatin1(tool) << page++;
    }
    void helpKeyOfEachTool()
    {
        QFETCH(QString, tool);
        QFETCH(int, page);
        QCOMPARE(platform::help::toolPage(tool), page);
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("OK"), &window);
        button->setFocus();
        tools::addHelpKey(&window, tool);
        platform::verifyHelpKey(&window, page);
    }
};

VORNA_TEST(TestToolWindow)
#include "test_toolwindow.moc"
