#include "platform/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/zelforw/forwarder.h"

using namespace zelforw;
using store::testing::Firm;
using store::testing::lot;

Q_DECLARE_METATYPE(LotSelection::Kind)

namespace {

QStringList linesOf(const QVector<InvoiceLine> &entries) { return platform::textsOf(entries); }

// Suppliers 4 and 7, bases 1 and 2, and three invoices in Основной.1, the
// second in two runs of lots.
Firm invoicesFirm()
{
    Firm firm;
    firm.clients({"Оптторг, 4", "Торговый дом Север Северо-Западный филиал, 7"})
        .bases({"Наличный расчет, 1", "Безналичный расчет, 2"})
        .stock("Основной.1", {lot(4, 11, "02-27-2026", 1, 1, 10, 15, 14, 13, 4, 4),
                              lot(4, 12, "03-02-2026", 2, 1, 10, 15, 14, 13, 4, 4),
                              lot(4, 12, "03-02-2026", 2, 2, 5, 9, 8, 7, 2, 2),
                              lot(7, 3, "03-02-2025", 1, 2, 5, 9, 8, 7, 2, 2),
                              lot(4, 12, "03-02-2026", 2, 3, 1, 2, 2, 2, 1, 1)});
    return firm;
}

} // namespace

class TestForwarder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void header()
    {
        QCOMPARE(invoiceHeader(), " № Нак.| Дата нак.| Поставщик              | Основание");
    }

    void lines_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("line");
        QTest::newRow("short names")
            << 102.0 << "Оптторг" << "Наличный расчет"
            << " 102   |14-02-2026|Оптторг                 |Наличный расчет    |@ 4, 1, 2";
        QTest::newRow("long names are cut")
            << 5.0 << "Торговый дом Север Северо-Западный" << "Безналичный расчет по договору"
            << " 5     |14-02-2026|Торговый дом Север Север|Безналичный расчет |@ 4, 1, 2";
        QTest::newRow("second series") << -4.0 << "" << ""
                                       << "-4     |14-02-2026|                        |                   |@ 4, 1, 2";
        // The column keeps seven characters; the invoice itself is kept whole (see the window).
        QTest::newRow("long number is cut in the line")
            << 20260214.0 << "Оптторг" << "Наличный расчет"
            << " 202602|14-02-2026|Оптторг                 |Наличный расчет    |@ 4, 1, 2";
    }
    void lines()
    {
        QFETCH(double, number);
        QFETCH(QString, supplier);
        QFETCH(QString, basis);
        QFETCH(QString, line);
        const QString made = invoiceLine({4, number, "02-14-2026", 1, 2}, supplier, basis);
        QCOMPARE(made, line);
        QCOMPARE(made.mid(8, 10), "14-02-2026");
        QCOMPARE(made.indexOf(u'@'), 64);
    }

    void selections_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<LotSelection::Kind>("kind");
        QTest::addColumn<QString>("key"); // the month or the file date
        QTest::newRow("all") << "0" << LotSelection::Kind::All << "";
        QTest::newRow("one digit month") << "3" << LotSelection::Kind::Month << "03";
        QTest::newRow("two digit month") << "12" << LotSelection::Kind::Month << "12";
        QTest::newRow("month with a zero") << "03" << LotSelection::Kind::Month << "03";
        QTest::newRow("blanks around") << " 3 " << LotSelection::Kind::Month << "03";
        QTest::newRow("date") << "15-03-2026" << LotSelection::Kind::Date << "03-15-2026";
        QTest::newRow("month 13") << "13" << LotSelection::Kind::Invalid << "";
        QTest::newRow("month 00") << "00" << LotSelection::Kind::Invalid << "";
        QTest::newRow("letters") << "ма" << LotSelection::Kind::Invalid << "";
        QTest::newRow("not a date") << "2026-03-15" << LotSelection::Kind::Invalid << "";
        QTest::newRow("no such day") << "31-02-2026" << LotSelection::Kind::Invalid << "";
    }
    void selections()
    {
        QFETCH(QString, answer);
        QFETCH(LotSelection::Kind, kind);
        QFETCH(QString, key);
        const LotSelection s = parseSelection(answer, 2026);
        QCOMPARE(s.kind, kind);
        if (kind == LotSelection::Kind::Month) {
            QCOMPARE(s.month, key);
            QCOMPARE(s.year, "2026");
        }
        if (kind == LotSelection::Kind::Date)
            QCOMPARE(s.date, key);
    }

    void invoicesListed_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("lines");
        const QString i11 = " 11    |27-02-2026|Оптторг                 |Наличный расчет    |@ 4, 1, 1";
        const QString i12 = " 12    |02-03-2026|Оптторг                 |Безналичный расчет |@ 4, 2, 1";
        const QString i3 = " 3     |02-03-2025|Торговый дом Север Север|Наличный расчет    |@ 7, 1, 1";
        QTest::newRow("all invoices") << "0" << QStringList{i11, i12, i3, i12};
        // The lots of invoice 12 that follow a left-out lot repeat the line added last.
        QTest::newRow("March of this year") << "3" << QStringList{i12};
        QTest::newRow("February") << "2" << QStringList{i11};
        QTest::newRow("a date") << "02-03-2025" << QStringList{i3};
        QTest::newRow("a month without invoices") << "7" << QStringList{};
    }
    void invoicesListed()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, lines);
        const Firm firm = invoicesFirm();
        QCOMPARE(linesOf(invoiceList(firm.paths, "Основной.1", parseSelection(answer, 2026))), lines);
    }

    void settlement_data()
    {
        QTest::addColumn<int>("priceList");
        QTest::addColumn<double>("reward");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("price list 1, reward 10")
            << 1 << 10.0
            << QStringList{"Расчет по накладной  12 от 02-03-2026",
                           "Сумма доставленного товара .................50.00",
                           "Сумма реализации доставленного товара ......78.00",
                           "Ожидаемая прибыль от доставленного товара ..28.00",
                           "Вознаграждение экспедитора .............2.80"};
        QTest::newRow("price list 2") << 2 << 10.0
                                      << QStringList{"Расчет по накладной  12 от 02-03-2026",
                                                     "Сумма доставленного товара .................50.00",
                                                     "Сумма реализации доставленного товара ......72.00",
                                                     "Ожидаемая прибыль от доставленного товара ..22.00",
                                                     "Вознаграждение экспедитора .............2.20"};
        QTest::newRow("price list 3, no reward") << 3 << 0.0
                                                 << QStringList{"Расчет по накладной  12 от 02-03-2026",
                                                                "Сумма доставленного товара .................50.00",
                                                                "Сумма реализации доставленного товара ......66.00",
                                                                "Ожидаемая прибыль от доставленного товара ..16.00",
                                                                "Вознаграждение экспедитора .............0.00"};
    }
    void settlement()
    {
        QFETCH(int, priceList);
        QFETCH(double, reward);
        QFETCH(QStringList, lines);
        // Two lots: 4 at purchase 10 (lists 15, 14, 13) and 2 at 5 (lists 9, 8, 7).
        Firm firm;
        firm.stock("Основной.1", {lot(4, 12, "03-02-2026", 2, 1, 10, 15, 14, 13, 4, 0),
                                  lot(4, 11, "03-02-2026", 2, 1, 99, 99, 99, 99, 9, 0),
                                  lot(4, 12, "03-02-2026", 2, 2, 5, 9, 8, 7, 2, 2),
                                  lot(4, 12, "03-02-2026", 1, 2, 99, 99, 99, 99, 9, 0),
                                  lot(5, 12, "03-02-2026", 2, 2, 99, 99, 99, 99, 9, 0),
                                  lot(4, 12, "03-03-2026", 2, 2, 99, 99, 99, 99, 9, 0)});
        const InvoiceKey invoice{4, 12, "03-02-2026", 2, 1};
        const Settlement s = settleInvoice(firm.paths.inWarehouses(u"Основной.1"), invoice, priceList);
        QCOMPARE(s.lots, 2);
        QCOMPARE(resultLines(invoice, s, reward), lines);
    }

    void priceListSteps()
    {
        QCOMPARE(nextPriceList("1"), "2");
        QCOMPARE(nextPriceList("2"), "3");
        QCOMPARE(nextPriceList("3"), "1");
        QCOMPARE(nextPriceList(nextPriceList(nextPriceList("2"))), "2");
    }

    void warehouseByNumber()
    {
        Firm firm;
        firm.stock("Основной.1", {}).stock("Филиал.12", {}).stock("Склад.2", {});
        QCOMPARE(warehouseFileOf(firm.paths, 2), "Склад.2");
        QCOMPARE(warehouseFileOf(firm.paths, 12), "Филиал.12");
        QCOMPARE(warehouseFileOf(firm.paths, 3), QString());
    }
};

VORNA_TEST(TestForwarder)
#include "test_forwarder.moc"
