// "в таблицу" in the print window, worked with the keys: F5 in the preview of
// a report made of typed rows, Space on the box, Enter on OK, the file named;
// the workbook or the CSV holds the rows. A document without rows has no box.
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printfixture.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "printing/testing.h"
#include "sheets/read.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

using namespace printing;
using printtest::child;
using printtest::Firm;

namespace {

sheets::Table report()
{
    sheets::Table t;
    t.title = QStringLiteral("Товарный отчет: Склад.1");
    t.period = QStringLiteral(" 1 Май 2026 -/-  31 Май 2026");
    t.columns = {{QStringLiteral("Клиент"), sheets::Kind::Text}, {QStringLiteral("Сумма"), sheets::Kind::Money}};
    t.rows = {{sheets::Cell::ofText(QStringLiteral("Альфа")), sheets::Cell::ofMoney(store::Money::fromKopecks(24500))},
              {sheets::Cell::ofText(QStringLiteral("Бета")), sheets::Cell::ofMoney(store::Money::fromKopecks(150))}};
    t.totals = {{sheets::Cell::ofText(QStringLiteral("Итого")), sheets::Cell::columnSum(246.5)}};
    return t;
}

// F5 in the preview, the box ticked with Space, OK with Enter.
void toTableByKeys(LForm &shown) { printing::testing::previewToTable(&shown); }

} // namespace

class TestToTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workbookAndCsvByTheirNames()
    {
        Firm firm;
        platform::testing::FixedClock clock(QDateTime(QDate(2026, 5, 25), QTime(10, 0)));
        LForm &shown = preview();
        shown.showReport({QStringLiteral("Товарный отчет"), QStringLiteral("Альфа ...... 245.00")}, report());
        platform::ScopedDialogs dialogs;
        dialogs->expectInput({.title = QStringLiteral("В таблицу"),
                              .proposed = firm.path(QStringLiteral("Товарный отчет Склад.1 25-05-2026.xlsx"))},
                             {true, firm.path(QStringLiteral("Товарный отчет Склад.1 25-05-2026.xlsx"))});
        toTableByKeys(shown);
        const sheets::ReadTable book = sheets::readTableFile(firm.path(QStringLiteral("Товарный отчет Склад.1 25-05-2026.xlsx")));
        QVERIFY2(book.ok(), qPrintable(book.refusal.detail));
        QCOMPARE(book.rows.value(4), (QStringList{"Альфа", "245"}));
        QCOMPARE(book.rows.value(6), (QStringList{"Итого", "246.5"}));
        QVERIFY(shown.isVisible()); // the preview stays

        // A relative name lands in the firm directory; .csv by its extension.
        dialogs->expectInput({.title = QStringLiteral("В таблицу")}, {true, QStringLiteral("отчет.csv")});
        toTableByKeys(shown);
        QCOMPARE(sheets::readTableFile(firm.path(QStringLiteral("отчет.csv"))).rows.value(4), (QStringList{"Альфа", "245.00"}));
        QVERIFY(dialogs->verifyDone());
    }

    void aDocumentHasNoTable()
    {
        Firm firm;
        LForm &shown = preview();
        shown.showReport({QStringLiteral("отчет")}, report());
        shown.showDocument({QStringLiteral("Расходная накладная № 5")});
        QTest::keyClick(shown.list(), Qt::Key_F5);
        QVERIFY(shown.printor());
        QVERIFY(!child<QCheckBox>(shown.printor(), QStringLiteral("toTable"))->isEnabled());
    }

    void aFailedWriteIsTold()
    {
        Firm firm;
        LForm &shown = preview();
        shown.showReport({QStringLiteral("отчет")}, report());
        platform::ScopedDialogs dialogs;
        dialogs->expectInput({.title = QStringLiteral("В таблицу")}, {true, firm.path(QStringLiteral("нет/отчет.xlsx"))});
        dialogs->expectAsk({.text = QStringLiteral("нет"), .match = platform::TextMatch::Contains}, platform::Answer::Ok);
        toTableByKeys(shown);
        QVERIFY(dialogs->verifyDone());
        QVERIFY(shown.printor() && shown.printor()->isVisible()); // another name can be given
    }
};

VORNA_TEST(TestToTable)
#include "test_totable.moc"
