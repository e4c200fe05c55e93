// The date dialog: the years it offers from the journal, its defaults, and
// the date it hands back to each of its four callers.
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "shell/setupdata.h"
#include "startupfixture.h"
#include "store/journal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace shell;
using namespace desk;
using namespace startuptest;

namespace {

QString journalLineOf(const QString &date)
{
    store::JournalLine line;
    line.number = 1;
    line.date = date;
    return store::journalLineText(line);
}

QComboBox *combo(QWidget *dialog, const char *name) { return dialog->findChild<QComboBox *>(QLatin1String(name)); }

} // namespace

class TestDateDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void years_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QList<int>>("years");
        QTest::newRow("2023 to 2025") << QStringList{"05-01-2023", "07-01-2024", "02-01-2025"}
                                      << QList<int>{2023, 2024, 2025, 2026};
        QTest::newRow("empty journal") << QStringList{} << QList<int>{2025, 2026};
        QTest::newRow("out of order") << QStringList{"01-01-2025", "01-01-2023"} << QList<int>{2025, 2026};
        QTest::newRow("later year then an earlier one")
            << QStringList{"01-01-2023", "01-01-2025", "01-01-2024"} << QList<int>{2023, 2024, 2025};
        QTest::newRow("damaged first date") << QStringList{"xx", "01-01-2024"} << QList<int>{2024, 2025};
        QTest::newRow("absurd year") << QStringList{"01-01-2024", "01-01-99999999"} << QList<int>{2024, 2025};
        QTest::newRow("no readable year") << QStringList{"00-00-0000", "xx"} << QList<int>{2025, 2026};
    }
    void years()
    {
        QFETCH(QStringList, dates);
        QFETCH(QList<int>, years);
        Firm firm;
        QStringList lines;
        for (const QString &date : dates)
            lines << journalLineOf(date);
        putLines(firm.data(u"naklout.vrd"), lines);
        QCOMPARE(journalYears(firm.data(u"naklout.vrd"), 2025), years);
    }

    void defaultsAndCaptions()
    {
        Firm firm(QDate(2025, 3, 14));
        putLines(firm.data(u"naklout.vrd"), {journalLineOf("06-01-2024")});
        QWidget caller;
        setupdata dialog(&caller, QStringLiteral("menu"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Установка даты"));
        QCOMPARE(combo(&dialog, "Combo1")->count(), 31);
        QCOMPARE(combo(&dialog, "Combo1")->itemText(0), QStringLiteral(" 1"));
        QCOMPARE(combo(&dialog, "Combo1")->currentText(), QStringLiteral(" 14"));
        QCOMPARE(combo(&dialog, "Combo2")->count(), 12);
        QCOMPARE(combo(&dialog, "Combo2")->itemText(11), QStringLiteral("Декабрь"));
        QCOMPARE(combo(&dialog, "Combo2")->currentText(), QStringLiteral("Март"));
        QCOMPARE(combo(&dialog, "Combo3")->count(), 2);
        QCOMPARE(combo(&dialog, "Combo3")->currentText(), QStringLiteral(" 2025"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->text(), QStringLiteral("Записать"));
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->isDefault());
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->text(), QStringLiteral("Отмена"));
        QCOMPARE(dialog.chosenDate(), QStringLiteral("14-03-2025"));
    }

    void currentYearMissingTakesTheFirst()
    {
        Firm firm(QDate(2030, 5, 2));
        putLines(firm.data(u"naklout.vrd"), {journalLineOf("06-01-2024")});
        QWidget caller;
        setupdata dialog(&caller, QStringLiteral("ltowinp"));
        QCOMPARE(combo(&dialog, "Combo3")->currentText(), QStringLiteral(" 2024"));
    }

    void menuDateGoesIntoTheConfiguration()
    {
        Firm firm;
        firm.configure();
        app().session.firmName = QStringLiteral("Рога и копыта");
        QWidget caller;
        auto *field = new QLineEdit(&caller);
        field->setObjectName(QStringLiteral("Text1"));
        setupdata *dialog = openDateDialog(&caller, QStringLiteral("menu"), desk::app());
        QSignalSpy written(dialog, &setupdata::dateWritten);
        combo(dialog, "Combo1")->setCurrentIndex(0);
        combo(dialog, "Combo2")->setCurrentIndex(1);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("01-02-2025"));
        QCOMPARE(readLines(firm.work(u"vorna.cnf")),
                 (QStringList{"AAAAAAAAAA", "Рога и копыта", "02-01-2025", "0", " 0"}));
        QCOMPARE(written.size(), 1);
        QCOMPARE(written[0][1].toString(), QStringLiteral("01-02-2025"));
        QVERIFY(!dialog->isVisible());
    }

    void shortConfigurationIsLeftUnchanged_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("three values") << QStringList{"AAAAAAAAAA", "Фирма", "03-01-2025"};
        QTest::newRow("the password alone") << QStringList{"AAAAAAAAAA"};
    }
    void shortConfigurationIsLeftUnchanged()
    {
        QFETCH(QStringList, lines);
        Firm firm;
        firm.configure();
        putLines(firm.work(u"vorna.cnf"), lines);
        const QByteArray config = readBytes(firm.work(u"vorna.cnf"));
        QWidget caller;
        auto *field = new QLineEdit(QStringLiteral("14-03-2025"), &caller);
        field->setObjectName(QStringLiteral("Text1"));
        setupdata *dialog = openDateDialog(&caller, QStringLiteral("menu"), desk::app());
        QSignalSpy written(dialog, &setupdata::dateWritten);
        combo(dialog, "Combo1")->setCurrentIndex(0);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = QStringLiteral("Внимание !"),
                                .text = QStringLiteral("В файле vorna.cnf недостает значений. Дата не записана, "
                                                       "файл не изменен."),
                                .buttons = platform::Buttons::Ok},
                               platform::Answer::Ok);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        }
        QCOMPARE(readBytes(firm.work(u"vorna.cnf")), config);
        QCOMPARE(field->text(), QStringLiteral("14-03-2025"));
        QCOMPARE(written.size(), 0);
        QVERIFY(dialog->isVisible());
    }

    void otherCallersGetTheirButton_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("button");
        QTest::newRow("goods card") << "ftowarinp" << "Command4";
        QTest::newRow("payment order") << "Plat_Form1" << "Command1";
        QTest::newRow("incoming invoice") << "ltowinp" << "Command3";
    }
    void otherCallersGetTheirButton()
    {
        QFETCH(QString, tag);
        QFETCH(QString, button);
        Firm firm;
        firm.configure();
        const QByteArray config = readBytes(firm.work(u"vorna.cnf"));
        QWidget caller;
        auto *target = new QPushButton(QStringLiteral("old"), &caller);
        target->setObjectName(button);
        setupdata dialog(&caller, tag);
        combo(&dialog, "Combo1")->setCurrentIndex(30); // 31 February: taken as chosen
        combo(&dialog, "Combo2")->setCurrentIndex(1);
        dialog.write();
        QCOMPARE(target->text(), QStringLiteral("31-02-2025"));
        QCOMPARE(readBytes(firm.work(u"vorna.cnf")), config);
    }

    void cancelChangesNothing()
    {
        Firm firm;
        firm.configure();
        const QByteArray config = readBytes(firm.work(u"vorna.cnf"));
        QWidget caller;
        auto *field = new QLineEdit(QStringLiteral("14-03-2025"), &caller);
        field->setObjectName(QStringLiteral("Text1"));
        setupdata *dialog = openDateDialog(&caller, QStringLiteral("menu"), desk::app());
        combo(dialog, "Combo1")->setCurrentIndex(0);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("14-03-2025"));
        QCOMPARE(readBytes(firm.work(u"vorna.cnf")), config);
    }
};

VORNA_TEST(TestDateDialog)
#include "test_datedialog.moc"
