#include "desk/app.h"
#include "desk/testing.h"
#include "journals/Rashody.h"
#include "journals/expenses.h"
#include "platform/clock.h"

#include <QComboBox>
#include <QLineEdit>
#include "platform/scripteddialogs.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "reports/Tov.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QListWidget>
#include <QPushButton>
#include "journalsfixture.h"
#include "platform/testing.h"

using namespace journals;
using namespace journalstest;

namespace {

const QString kFile = QStringLiteral("vorna/rashod.vrd");

// A preview line as the expense list shows it.
QString listLine(const QString &date, const QString &description, const QString &amount)
{
    return date + u'|' + description.leftJustified(50, u' ', true) + u'|' + amount.rightJustified(10);
}

} // namespace

class TestExpenses : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void adding()
    {
        Firm firm;
        QCOMPARE(int(addExpense(firm.paths, 5, 3, 2026, "Аренда", "12,5")), int(ExpenseAdded::Added));
        QCOMPARE(int(addExpense(firm.paths, 5, 3, 2025, "Свет", "100")), int(ExpenseAdded::Added));
        QCOMPARE(int(addExpense(firm.paths, 5, 3, 2026, "", "100")), int(ExpenseAdded::Ignored));
        QCOMPARE(int(addExpense(firm.paths, 5, 3, 2026, "Вода", " 0.00")), int(ExpenseAdded::Ignored));
        QCOMPARE(int(addExpense(firm.paths, 5, 3, 2026, "Вода", "сто")), int(ExpenseAdded::NotANumber));
        QCOMPARE(firm.bytes(kFile), crlf({"03-05-2026", "Аренда", " 12.5", "03-05-2025", "Свет", " 100"}));
        QCOMPARE(expenseDescriptions(firm.paths), (QStringList{"Аренда", "Свет"}));
    }

    // Two expenses added out of date order come back in date order, and by
    // description within a date.
    void sorting()
    {
        Firm firm;
        firm.put(kFile, QStringList{"04-01-2026", "Свет", " 10", "03-05-2026", "Вода", " 5", "03-05-2026", "Аренда", " 7",
                                    "12-31-2025", "Налог", " 1"});
        QVERIFY(!sortExpenses(firm.paths));
        QCOMPARE(firm.bytes(kFile), crlf({"12-31-2025", "Налог", " 1", "03-05-2026", "Аренда", " 7", "03-05-2026", "Вода",
                                          " 5", "04-01-2026", "Свет", " 10"}));
        firm.put(kFile, QStringList{"04-01-2026", "Свет"});
        const QByteArray damaged = firm.bytes(kFile);
        QVERIFY(sortExpenses(firm.paths));
        QCOMPARE(firm.bytes(kFile), damaged);
    }

    // Two equal rent payments on one day: Del takes one of them.
    void deletingOne_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("after"); // empty: nothing deleted
        const QStringList rent{"03-05-2026", "Аренда", " 100", "03-05-2026", "Аренда", " 100"};
        QTest::newRow("one of two equal ones") << rent << listLine("05-03-2026", "Аренда", "100.00")
                                               << QStringList{"03-05-2026", "Аренда", " 100"};
        QTest::newRow("none matches") << rent << listLine("05-03-2026", "Аренда", "99.00") << QStringList{};
        const QString longText = QString(55, u'д');
        QTest::newRow("a description over 50 characters")
            << QStringList{"03-05-2026", longText, " 1"} << listLine("05-03-2026", longText, "1.00")
            << QStringList{};
        QTest::newRow("an amount wider than its cell")
            << QStringList{"03-05-2026", "Склад", " 123456789.12", "03-06-2026", "Свет", " 1"}
            << listLine("05-03-2026", "Склад", "123456789.12") << QStringList{"03-06-2026", "Свет", " 1"};
        QTest::newRow("an amount the money format rounds")
            << QStringList{"03-05-2026", "Свет", " 12.345", "03-06-2026", "Свет", " 1"}
            << listLine("05-03-2026", "Свет", "12.35") << QStringList{"03-06-2026", "Свет", " 1"};
    }
    void deletingOne()
    {
        QFETCH(QStringList, records);
        QFETCH(QString, line);
        QFETCH(QStringList, after);
        Firm firm;
        firm.put(kFile, records);
        const ExpenseDeletion d = deleteExpense(firm.paths, line, 0);
        const bool expectDeleted = !after.isEmpty() || records.size() == 3;
        QCOMPARE(d.deleted, expectDeleted);
        QCOMPARE(firm.bytes(kFile), expectDeleted ? crlf(after) : crlf(records));
        QCOMPARE(d.message == QStringLiteral("Запись удалена !"), expectDeleted);
    }

    // Del in the preview of the expense list: Yes with a match deletes on
    // disk and recomputes the total; Yes without one keeps the line; No
    // takes it out of the preview only.
    void previewDeletion()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        firm.put(kFile, QStringList{"03-05-2026", "Аренда", " 100", "03-06-2026", "Свет", " 12.5"});
        desk::app().session.operation = desk::Operation::ExpenseList;
        registerExpenseDeletion(desk::app());
        printing::LForm preview;
        preview.setLines({listLine("05-03-2026", "Аренда", "100.00"), listLine("06-03-2026", "Свет", "12.50"),
                          listLine("07-03-2026", "Вода", "1.00"), QString(60, u' ') + "113.50"});
        platform::ScopedDialogs dialogs;
        const platform::Expected question{.title = QStringLiteral("Дополнительный запрос !"),
                                          .text = QStringLiteral("Удалить данную запись и на диске тоже ?"),
                                          .buttons = platform::Buttons::YesNo,
                                          .defaultButton = platform::Answer::No};
        dialogs->expectAsk(question, platform::Answer::Yes);
        dialogs->expectAsk({.text = QStringLiteral("Запись удалена !")}, platform::Answer::Ok);
        preview.list()->setCurrentRow(0);
        preview.deleteLine();
        QCOMPARE(preview.lineCount(), 3);
        QCOMPARE(preview.lines().last(), QString(67, u' ') + "13.50");
        QCOMPARE(firm.bytes(kFile), crlf({"03-06-2026", "Свет", " 12.5"}));

        dialogs->expectAsk(question, platform::Answer::Yes);
        dialogs->expectAsk({.text = QStringLiteral("ничего не удалено"), .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        preview.list()->setCurrentRow(1);
        preview.deleteLine();
        QCOMPARE(preview.lineCount(), 3);

        dialogs->expectAsk(question, platform::Answer::No);
        preview.list()->setCurrentRow(1);
        preview.deleteLine();
        QCOMPARE(preview.lineCount(), 2);
        QCOMPARE(preview.lines().last(), QString(67, u' ') + "12.50");
        QCOMPARE(firm.bytes(kFile), crlf({"03-06-2026", "Свет", " 12.5"}));
    }

    // Two expenses written out of date order through the window come back
    // in date order when it closes.
    void window()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        {
            const platform::testing::FixedClock clock(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
            Rashody w;
            auto *day = w.findChild<QComboBox *>("Combo1");
            auto *year = w.findChild<QComboBox *>("Combo3");
            auto *description = w.findChild<QComboBox *>("Combo4");
            auto *amount = w.findChild<QLineEdit *>("Text1");
            QCOMPARE(amount->text(), QStringLiteral(" 0.00"));
            QCOMPARE(year->currentText(), QStringLiteral("2026"));
            platform::ScopedDialogs dialogs;
            description->setCurrentText("Свет");
            amount->setText("12,5");
            dialogs->expectBeep();
            w.add();
            QCOMPARE(amount->text(), QStringLiteral(" 0.00"));
            day->setCurrentIndex(4);
            year->setCurrentIndex(0);
            description->setCurrentText("Аренда");
            amount->setText("100");
            dialogs->expectBeep();
            w.add();
            QCOMPARE(description->count(), 2);
            w.close();
        }
        QCOMPARE(firm.bytes(kFile), crlf({"03-05-2025", "Аренда", " 100", "03-20-2026", "Свет", " 12.5"}));
    }

    // From the keyboard: an amount typed and Enter writes the expense (the
    // window's default button); Esc closes the window.
    void windowTakesEnterAndEsc()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        const platform::testing::FixedClock clock(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        QPointer<Rashody> w = new Rashody;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *description = w->findChild<QComboBox *>("Combo4");
        auto *amount = w->findChild<QLineEdit *>("Text1");
        description->setCurrentText(QStringLiteral("Gas"));
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("7"));
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectBeep();
            QTest::keyClick(amount, Qt::Key_Return);
        }
        QCOMPARE(firm.bytes(kFile), crlf({"03-20-2026", "Gas", " 7"}));
        QTest::keyClick(w->findChild<QComboBox *>("Combo2"), Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!w || !w->isVisible());
    }

    // The amount shows " 0.00": the first digit typed replaces it, Tab
    // leaves it as it is.
    void typedAmountReplacesTheShownOne()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        const platform::testing::FixedClock clock(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        Rashody w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QComboBox *>("Combo4")->setCurrentText(QStringLiteral("Gas"));
        auto *amount = w.findChild<QLineEdit *>("Text1");
        amount->setFocus(Qt::TabFocusReason);
        QTest::keyClick(amount, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(amount->text(), QStringLiteral(" 0.00"));
        amount->setFocus(Qt::TabFocusReason);
        amount->end(false);
        QTest::keyClicks(amount, QStringLiteral("12"));
        QCOMPARE(amount->text(), QStringLiteral("12"));
        platform::ScopedDialogs dialogs;
        dialogs->expectBeep();
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(firm.bytes(kFile), crlf({"03-20-2026", "Gas", " 12"}));
    }

    // "Полистать список расходов": the file in date order first, then the
    // period window of the expense list.
    void expenseListButton()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        firm.put(kFile, QStringList{"03-20-2026", "Свет", " 12.5", "03-05-2025", "Аренда", " 100"});
        Rashody w;
        auto *button = w.findChild<QPushButton *>("Command3");
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Полистать список расходов"));
        button->click();
        QCOMPARE(firm.bytes(kFile), crlf({"03-05-2025", "Аренда", " 100", "03-20-2026", "Свет", " 12.5"}));
        QCOMPARE(desk::app().session.printKind, store::PrintKind::Report);
        reports::Tov *period = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *tov = qobject_cast<reports::Tov *>(widget); tov && tov->isVisible())
                period = tov;
        QVERIFY(period);
        QCOMPARE(period->windowTitle(), QStringLiteral("Список расходов"));
        delete period;
    }

    void totalAfterDeletion()
    {
        const QStringList lines{listLine("05-03-2026", "Аренда", "100.00"), listLine("06-03-2026", "Свет", "12.50"),
                                QString(78, u'-'), QStringLiteral("Итого - март"), QString(66, u' ') + "112.50"};
        const QStringList after = withoutExpenseLine(lines, 0, 0);
        QCOMPARE(after.size(), 4);
        QCOMPARE(after.last(), QString(67, u' ') + "12.50");
        QCOMPARE(withoutExpenseLine(lines, 4, 0), lines);
        // An amount wider than its cell counts whole.
        const QStringList wide{listLine("05-03-2026", "Склад", "123456789.12"), listLine("06-03-2026", "Свет", "12.50"),
                               listLine("07-03-2026", "Вода", "1.00"), QString(78, u'-'), QStringLiteral("Итого - март"),
                               QString(60, u' ') + "123456802.62"};
        QCOMPARE(withoutExpenseLine(wide, 2, 0).last(), QString(60, u' ') + "123456801.62");
    }
};

VORNA_TEST(TestExpenses)
#include "test_expenses.moc"
