// The first window: a first run shows the set-up dialog with its language
// switching and password fields; "Не устанавливать" leaves the directory as
// it was; "Установить" writes only what is missing and starts the start-up.
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "shell/Form1Pusk.h"
#include "shell/password.h"
#include "shell/pusk.h"
#include "shell/startupflow.h"
#include "startupfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace shell;
using namespace desk;
using namespace startuptest;

namespace {

QString textOf(QWidget *window, const char *name)
{
    if (auto *edit = window->findChild<QLineEdit *>(QLatin1String(name)))
        return edit->text();
    if (auto *label = window->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    if (auto *button = window->findChild<QPushButton *>(QLatin1String(name)))
        return button->text();
    return QStringLiteral("<no control %1>").arg(QLatin1String(name));
}

void setText(QWidget *window, const char *name, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>(QLatin1String(name));
    QVERIFY2(edit, name);
    edit->setText(text);
}

void click(QWidget *window, const char *name)
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Starts the program on an empty firm directory: the set-up dialog.
Form1Pusk *startFirstRun(StartupFlow &flow)
{
    if (!flow.start())
        return nullptr;
    return flow.firstRunDialog();
}

} // namespace

class TestFirstRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyConfigurationShowsTheDialog()
    {
        Firm firm;
        StartupFlow flow(app());
        putLines(firm.work(u"vorna.cnf"), {});
        platform::ScopedDialogs dialogs; // no question: an empty configuration skips the marker
        Form1Pusk *dialog = startFirstRun(flow);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Первый запуск"));
        QCOMPARE(textOf(dialog, "Label2"), QStringLiteral("Укажите название Вашей фирмы :"));
        QCOMPARE(textOf(dialog, "Label3"), QStringLiteral("Укажите название первого склада :"));
        QCOMPARE(textOf(dialog, "Label4"), QStringLiteral("Укажите название первого клиента :"));
        QCOMPARE(textOf(dialog, "Label5"), QStringLiteral("Укажите первую форму оплаты :"));
        QCOMPARE(textOf(dialog, "Label1"), QStringLiteral("Язык"));
        QCOMPARE(textOf(dialog, "about"),
                 QStringLiteral("vornadesk: склад, документы и расчёты торговой фирмы."));
        QCOMPARE(textOf(dialog, "Text2"), QStringLiteral("Фирма"));
        QCOMPARE(textOf(dialog, "Text3"), QStringLiteral("Центральный склад"));
        QCOMPARE(textOf(dialog, "Text4"), QStringLiteral("Разовый покупатель"));
        QCOMPARE(textOf(dialog, "Text5"), QStringLiteral("Наличный расчет"));
        QCOMPARE(textOf(dialog, "Command1"), QStringLiteral("Установить"));
        QCOMPARE(textOf(dialog, "Command2"), QStringLiteral("Не устанавливать"));
        QCOMPARE(textOf(dialog, "Label6"), QStringLiteral("Введите новый пароль"));
        QVERIFY(textOf(dialog, "Label8").contains(QStringLiteral("пустым")));
        auto *language = dialog->findChild<QComboBox *>(QStringLiteral("Combo1"));
        QCOMPARE(language->count(), 2);
        QCOMPARE(language->itemText(1), QStringLiteral("Украiнський"));
        QCOMPARE(language->currentIndex(), 0);
        QVERIFY(!QFile::exists(firm.work(u"pusk")));
    }

    void declineLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Не устанавливать") << "click";
        QTest::newRow("Enter on Не устанавливать") << "enter";
        QTest::newRow("close box") << "close";
    }
    void declineLeavesNothingBehind()
    {
        QFETCH(QString, how);
        Firm firm;
        StartupFlow flow(app());
        Form1Pusk *dialog = startFirstRun(flow);
        QVERIFY(dialog);
        if (how == u"close") {
            dialog->close();
        } else if (how == u"enter") {
            auto *decline = dialog->findChild<QPushButton *>(QStringLiteral("Command2"));
            QVERIFY(decline);
            decline->setFocus();
            QTest::keyClick(decline, Qt::Key_Return);
        } else {
            click(dialog, "Command2");
        }
        QVERIFY(!dialog->isVisible());
        QVERIFY(!flow.startupWindow());
        QCOMPARE(store::testing::entriesBelow(firm.paths.work), QStringList());
    }

    void languageSwitchResetsTheFields()
    {
        Firm firm;
        StartupFlow flow(app());
        Form1Pusk *dialog = startFirstRun(flow);
        QVERIFY(dialog);
        auto *language = dialog->findChild<QComboBox *>(QStringLiteral("Combo1"));
        setText(dialog, "Text3", QStringLiteral("Мой склад"));
        language->setCurrentIndex(1);
        QCOMPARE(app().session.languageIndex, 1);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Першый запуск"));
        QCOMPARE(textOf(dialog, "Label3"), QStringLiteral("Вкажiть назву першого складу :"));
        QCOMPARE(textOf(dialog, "Text3"), QStringLiteral("Центральний склад"));
        QCOMPARE(textOf(dialog, "Text5"), QStringLiteral("Готiвковий розрахунок"));
        QCOMPARE(textOf(dialog, "Command1"), QStringLiteral("Встановити"));
        setText(dialog, "Text4", QStringLiteral("Iванов"));
        language->setCurrentIndex(0);
        QCOMPARE(textOf(dialog, "Text3"), QStringLiteral("Центральный склад"));
        QCOMPARE(textOf(dialog, "Text4"), QStringLiteral("Разовый покупатель"));
        QCOMPARE(textOf(dialog, "Command2"), QStringLiteral("Не устанавливать"));
    }

    // The language chosen with the arrow keys speaks in every text of the
    // dialog, and in Qt's own (the standard buttons and dialogs) too.
    void languageChosenByKeysTranslatesQtsTextsToo()
    {
        Firm firm;
        StartupFlow flow(app());
        Form1Pusk *dialog = startFirstRun(flow);
        QVERIFY(dialog);
        platform::testing::saveScreenshot(dialog, QStringLiteral("first-run"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        auto *language = dialog->findChild<QComboBox *>(QStringLiteral("Combo1"));
        language->setFocus();
        QTest::keyClick(language, Qt::Key_Down);
        QCOMPARE(app().session.languageIndex, 1);
        QCOMPARE(textOf(dialog, "Label1"), QStringLiteral("Мова"));
        QCOMPARE(textOf(dialog, "about"), QStringLiteral("vornadesk: склад, документи та розрахунки торговельної фiрми."));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Скасувати"));
        QTest::keyClick(language, Qt::Key_Up);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }

    void installKeepsExistingData()
    {
        Firm firm;
        StartupFlow flow(app());
        const QStringList clients{"Иванов,1", "Петров,2"};
        const QStringList bases{"Безнал,1"};
        const QStringList priceTags{"Старая фирма,3000, 4000"};
        putLines(firm.data(u"klient.vrd"), clients);
        putLines(firm.data(u"oplata.vrd"), bases);
        putLines(firm.data(u"cennik.vrd"), priceTags);
        putLines(firm.stock(u"Центральный склад.1"), {"lots"});
        Form1Pusk *dialog = startFirstRun(flow);
        QVERIFY(dialog);
        setText(dialog, "Text6", QStringLiteral("тайна"));
        setText(dialog, "Text7", QStringLiteral("тайна"));
        click(dialog, "Command1");

        QCOMPARE(readLines(firm.data(u"klient.vrd")), clients);
        QCOMPARE(readLines(firm.data(u"oplata.vrd")), bases);
        QCOMPARE(readLines(firm.data(u"cennik.vrd")), priceTags);
        QCOMPARE(readLines(firm.stock(u"Центральный склад.1")), QStringList{"lots"});
        const QStringList config = readLines(firm.work(u"vorna.cnf"));
        QCOMPARE(config, (QStringList{passwordDigest(QStringLiteral("тайна")), "Фирма", "03-14-2025", "0", " 0"}));
        QVERIFY(!config[0].contains(QStringLiteral("тайна")));
        QCOMPARE(readLines(firm.work(u"vrlend.bat")), QStringList{"RAR a -r arhiw\\~0 vorna\\*"});
        QVERIFY(QFileInfo(firm.work(u"arhiw")).isDir());
        QCOMPARE(protocolMessages(firm.paths), QStringList{" Старт"});
        QVERIFY(!dialog->isVisible());
        QVERIFY(flow.startupWindow());
        QVERIFY(flow.startupWindow()->isVisible());
        QVERIFY(flow.startupWindow()->timer()->isActive());
        QCOMPARE(flow.startupWindow()->timer()->interval(), 100);
        QVERIFY(flow.startupWindow()->timer()->isSingleShot());
    }

    void installFillsWhatIsMissing_data()
    {
        QTest::addColumn<QStringList>("priceTags");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("missing") << QStringList() << QStringList{"Рога. копыта,3420, 4800"};
        QTest::newRow("one comma") << QStringList{"Фирма,3420"} << QStringList{"Рога. копыта,3420, 4800"};
        QTest::newRow("three commas") << QStringList{"a,1,2,3"} << QStringList{"Рога. копыта,3420, 4800"};
        QTest::newRow("valid") << QStringList{"Фирма,1, 2"} << QStringList{"Фирма,1, 2"};
    }
    void installFillsWhatIsMissing()
    {
        QFETCH(QStringList, priceTags);
        QFETCH(QStringList, written);
        Firm firm;
        if (!priceTags.isEmpty())
            putLines(firm.data(u"cennik.vrd"), priceTags);
        FirstRunAnswers answers;
        answers.firmName = QStringLiteral("Рога, копыта");
        answers.warehouse = QStringLiteral("Склад 2, подвал.");
        answers.client = QStringLiteral("Иванов, Пётр");
        answers.basis = QStringLiteral("Нал\"ичные\"");
        answers.languageIndex = 1;
        installFirm(firm.paths, answers);
        QCOMPARE(readLines(firm.data(u"cennik.vrd")), written);
        QCOMPARE(readLines(firm.data(u"klient.vrd")), QStringList{"Иванов. Пётр,1"});
        QCOMPARE(readLines(firm.data(u"oplata.vrd")), QStringList{"Нал'ичные',1"});
        QCOMPARE(QDir(firm.paths.warehouseDir()).entryList(QDir::Files), QStringList{"Склад 2  подвал_.1"});
        const QStringList config = readLines(firm.work(u"vorna.cnf"));
        QCOMPARE(config, (QStringList{passwordDigest(QString()), "Рога. копыта", "03-14-2025", "0", " 1"}));
        for (const char *name : {"naklout.vrd", "towar.vrd", "rashod.vrd"})
            QVERIFY2(QFile::exists(firm.data(QString::fromLatin1(name))), name);
        QVERIFY(!QFile::exists(firm.work(u"RAR.EXE")));
    }

    void firstWarehouseStaysInside_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("path") << "../../x" << QStringList{"______x.1"};
        QTest::newRow("backslash") << "a\\b" << QStringList{"a_b.1"};
        QTest::newRow("control characters") << "Склад\t1\r\n" << QStringList{"Склад1.1"};
        QTest::newRow("outside Windows-1251") << "Lager \U0001F600" << QStringList{"Lager _.1"};
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void firstWarehouseStaysInside()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, files);
        Firm firm;
        FirstRunAnswers answers;
        answers.warehouse = typed;
        installFirm(firm.paths, answers);
        QCOMPARE(QDir(firm.paths.warehouseDir()).entryList(QDir::Files), files);
        QCOMPARE(QDir(firm.paths.dataDir()).entryList({"*.1"}, QDir::Files), QStringList());
        QCOMPARE(QDir(firm.paths.work).entryList({"*.1"}, QDir::Files), QStringList());
    }

    void firstWarehouseKeepsItsNumberUnique_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("none yet") << QStringList{} << QStringList{"Центральный склад.1"};
        QTest::newRow("same name") << QStringList{"Центральный склад.1"} << QStringList{"Центральный склад.1"};
        QTest::newRow("number 1 under another name") << QStringList{"Склад.1"} << QStringList{"Склад.1"};
        QTest::newRow("only other numbers") << QStringList{"Склад.2"}
                                            << QStringList{"Склад.2", "Центральный склад.1"};
    }
    void firstWarehouseKeepsItsNumberUnique()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, files);
        Firm firm;
        for (const QString &name : existing)
            putLines(firm.stock(name), {"lots"});
        FirstRunAnswers answers;
        answers.warehouse = QStringLiteral("Центральный склад");
        installFirm(firm.paths, answers);
        QCOMPARE(QDir(firm.paths.warehouseDir()).entryList(QDir::Files, QDir::Name), files);
        for (const QString &name : existing)
            QCOMPARE(readLines(firm.stock(name)), QStringList{"lots"});
    }

    void differentPasswordsAreRefused()
    {
        Firm firm;
        StartupFlow flow(app());
        Form1Pusk *dialog = startFirstRun(flow);
        QVERIFY(dialog);
        setText(dialog, "Text6", QStringLiteral("тайна"));
        setText(dialog, "Text7", QStringLiteral("тайна1"));
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = QStringLiteral("Внимание !"),
                                .text = QStringLiteral("Пароль и его подтверждение не совпадают."),
                                .buttons = platform::Buttons::Ok},
                               platform::Answer::Ok);
            click(dialog, "Command1");
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(textOf(dialog, "Text6"), QString());
        QVERIFY(!flow.startupWindow());
        QCOMPARE(store::testing::entriesBelow(firm.paths.work), QStringList());
    }
};

VORNA_TEST(TestFirstRun)
#include "test_firstrun.moc"
