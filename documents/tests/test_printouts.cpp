#include "documents/printouts.h"
#include "printoutfixture.h"
#include "platform/testing.h"
#include "desk/texttable.h"

using namespace documents;
using namespace printouttest;

namespace {

QString sp(int n) { return QString(n, u' '); }
QString rep(int n, char16_t c) { return QString(n, QChar(c)); }

const QString kDashes = rep(77, u'-');
const QString kOutgoingHeading = QStringLiteral("    | ") + sp(5) + QStringLiteral("Наименование товара") + sp(5) +
                                 QStringLiteral("|Ед.изм. |Кол-во    |Цена      |Сумма     ");
const QString kSignatures = sp(10) + QStringLiteral("Сдал") + rep(22, u'_') + sp(5) + QStringLiteral("Принял") +
                            rep(22, u'_');

void compareLines(const QStringList &actual, const QStringList &expected)
{
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
        QCOMPARE(QString::number(i + 1) + u": " + actual[i], QString::number(i + 1) + u": " + expected[i]);
    QCOMPARE(actual.size(), expected.size());
}

} // namespace

class TestPrintouts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    // Discount, VAT on every line, the whole stock's ".", a long name with
    // its package row.
    void outgoingInvoice()
    {
        const Document d = discountedOutgoing();
        const QStringList expected = {
            QStringLiteral("Организация : Фирма"),
            sp(56) + QStringLiteral("11 декабря 2026 г."),
            sp(27) + QStringLiteral("Расходная накладная № - 13"),
            QStringLiteral("От кого     : Фирма"),
            QStringLiteral("Со склада   : Основной"),
            QStringLiteral("Кому        : Иванов"),
            QStringLiteral("Основание   : Наличные"),
            kDashes,
            kOutgoingHeading,
            kDashes,
            QStringLiteral("1   |Гвозди(Завод)                 |шт.     |        10|      8.99|     89.90."),
            QStringLiteral("2   |Краска масляная белая для нару|кг      |         6|     90.00|    540.00"),
            QStringLiteral("    |жных работ                    |упаковка|       1.5|          |"),
            kDashes,
            sp(71) + QStringLiteral("629.90"),
            QStringLiteral("Итого : Шестьсот двадцать девять рублей 90 копеек"),
            sp(8) + QStringLiteral("В том числе НДС:104.98"),
            QStringLiteral(" "),
            kSignatures,
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Вес (кг) : 11"),
            QStringLiteral("кг       -  6"),
            QStringLiteral("шт.      -  10"),
            rep(42, u'=') + QStringLiteral("=Vorna 2000 www.vorna.example"),
        };
        compareLines(outgoingInvoiceText(d, fixtureGoods()), expected);
    }

    // One line without VAT: no VAT line; an edited invoice shows its posted
    // date; a name longer than two widths gets two continuation rows.
    void outgoingInvoiceWithoutVat()
    {
        Document d = baseDocument(DocumentKind::Outgoing);
        d.editing = true;
        d.date = QDate(2026, 3, 5);
        d.number = DocumentNumber::of(-6);
        d.lines = {line(7, QStringLiteral("шт."), 2, 10, 5), line(9, QStringLiteral("м"), 3, 4, 10)};
        const QStringList expected = {
            QStringLiteral("Организация : Фирма"),
            sp(56) + QStringLiteral("05-03-2026"),
            sp(27) + QStringLiteral("Расходная накладная № -- 6"),
            QStringLiteral("От кого     : Фирма"),
            QStringLiteral("Со склада   : Основной"),
            QStringLiteral("Кому        : Иванов"),
            QStringLiteral("Основание   : Наличные"),
            kDashes,
            kOutgoingHeading,
            kDashes,
            QStringLiteral("1   |Гвозди(Завод)                 |шт.     |         2|      5.00|     10.00"),
            QStringLiteral("2   |Труба стальная водогазопроводн|м       |         3|     10.00|     30.00"),
            QStringLiteral("    |ая оцинкованная диаметр 20 мм |        |          |          |          |"),
            QStringLiteral("    |ГОСТ                          |        |          |          |"),
            kDashes,
            sp(72) + QStringLiteral("40.00"),
            QStringLiteral("Итого : Сорок рублей 00 копеек"),
            QStringLiteral(" "),
            kSignatures,
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Вес (кг) : 1"),
            QStringLiteral("м        -  3"),
            QStringLiteral("шт.      -  2"),
            rep(42, u'=') + QStringLiteral("=Vorna 2000 www.vorna.example"),
        };
        compareLines(outgoingInvoiceText(d, fixtureGoods()), expected);
    }

    // The VAT of the rates' amounts is summed exactly and rounded once, half
    // away from zero.
    void containedVat_data()
    {
        QTest::addColumn<QList<double>>("rates");
        QTest::addColumn<QList<qint64>>("amounts"); // kopecks
        QTest::addColumn<qint64>("vat");
        QTest::newRow("120.00 at 20") << QList<double>{20} << QList<qint64>{12000} << qint64(2000);
        QTest::newRow("0.51 at 20: 8.5 kopecks up") << QList<double>{20} << QList<qint64>{51} << qint64(9);
        QTest::newRow("a return: -0.51 at 20") << QList<double>{20} << QList<qint64>{-51} << qint64(-9);
        QTest::newRow("0.09 at 20 and 1.20 at 7: 1.5 + 7.85 once")
            << QList<double>{20, 7} << QList<qint64>{9, 120} << qint64(9);
        QTest::newRow("a rate with decimals: 100.00 at 16.67")
            << QList<double>{16.67} << QList<qint64>{10000} << qint64(1429);
    }
    void containedVat()
    {
        QFETCH(QList<double>, rates);
        QFETCH(QList<qint64>, amounts);
        ContainedVat vat;
        for (qsizetype i = 0; i < rates.size(); ++i)
            vat.add(rates[i], store::Money::fromKopecks(amounts[i]));
        QTEST(vat.total().kopecks, "vat");
    }

    // 10 x 9.99 at 10 %: each row 8.99 x 10 = 89.90, and so the total, the
    // words and the cash receipt order (not 99.90 - 9.99 = 89.91).
    void totalIsTheSumOfTheRows_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("amount");
        QTest::newRow("Russian") << 0 << qint64(8990) << " 89.9";
        QTest::newRow("Belarusian whole units") << 2 << qint64(9000) << " 90";
    }
    void totalIsTheSumOfTheRows()
    {
        QFETCH(int, language);
        Document d = baseDocument(DocumentKind::Outgoing);
        d.language = language;
        d.discount = 10;
        d.lines = {line(7, QStringLiteral("шт."), 10, 20, 9.99)};
        const DocumentSums sums = documentSums(d, fixtureGoods());
        QTEST(sums.total.kopecks, "total");
        const printing::CashReceiptFill fill = cashReceiptFill(d, fixtureGoods());
        QTEST(fill.amount, "amount");
    }

    // The cash receipt order names this invoice, by its own number and date.
    void cashReceiptOrder()
    {
        Document d = baseDocument(DocumentKind::Outgoing);
        d.editing = true;
        d.number = DocumentNumber::of(-6);
        d.date = QDate(2026, 3, 5);
        d.discount = 10;
        d.lines = {line(7, QStringLiteral("шт."), 10, 20, 9.99)};
        const printing::CashReceiptFill fill = cashReceiptFill(d, fixtureGoods());
        QCOMPARE(fill.firmName, QStringLiteral("Фирма"));
        QCOMPARE(fill.documentNumber, QStringLiteral("-6"));
        QCOMPARE(fill.documentDate, QStringLiteral("05-03-2026"));
        QCOMPARE(fill.date, QStringLiteral("05-03-2026"));
        // The receipt's date box shows the date itself, not the invoice line's blanks.
        QCOMPARE(fill.headingDate, QStringLiteral("05-03-2026"));
        QCOMPARE(fill.words.line1, QStringLiteral("Восемьдесят девять рублей "));
        QCOMPARE(fill.words.kopecks, QStringLiteral("90 копеек"));
        // 20 % contained in 89.90: 14.98.
        QCOMPARE(fill.vatAmount, QStringLiteral("14.98"));
        QCOMPARE(fill.clientText, QStringLiteral("Иванов,3"));
    }

    void incomingInvoice_data()
    {
        QTest::addColumn<int>("prices");
        QTest::addColumn<QStringList>("expected");
        const QStringList head = {
            QStringLiteral("Организация : Поставщик"),
            sp(56) + QStringLiteral("11-12-2026"),
            sp(22) + QStringLiteral("Приходная накладная № -  1211"),
            QStringLiteral("От кого     : Поставщик"),
            QStringLiteral("Кому        : Фирма"),
            QStringLiteral("На склад    : Основной.2"),
            QStringLiteral("Основание   : Наличные"),
            kDashes,
        };
        const QStringList tail = {
            kSignatures,
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Вес (кг) : 5"),
            QStringLiteral("шт.        -  10"),
            rep(77, u'='),
        };
        QTest::newRow("purchase prices")
            << int(IncomingPrices::Purchase)
            << head + QStringList{
                   QStringLiteral("    |  Наименование товара          |Ед.изм. |Кол-во    |З/цена    |Сумма     "),
                   kDashes,
                   QStringLiteral("1   |Гвозди(Завод)                 |шт.     |        10|      8.00|     80.00"),
                   kDashes,
                   sp(72) + QStringLiteral("80.00"),
                   QStringLiteral("Итого : Восемьдесят рублей 00 копеек"),
               } + tail;
        QTest::newRow("sale prices of list 2")
            << int(IncomingPrices::Sale)
            << head + QStringList{
                   QStringLiteral("    |  Наименование товара          |Ед.изм. |Кол-во    По 2пр/л  |Сумма     "),
                   kDashes,
                   QStringLiteral("1   |Гвозди(Завод)                 |шт.     |        10|     11.00|    110.00"),
                   kDashes,
                   sp(71) + QStringLiteral("110.00"),
                   QStringLiteral("Итого : Сто десять рублей 00 копеек"),
               } + tail;
        QTest::newRow("both prices (Check1)")
            << int(IncomingPrices::Both)
            << head + QStringList{
                   QStringLiteral("    |  Наименование тов|Кол-во    |З/цена    |Сумма     По 2пр/л  |Сумма     "),
                   kDashes,
                   QStringLiteral("1   |Гвозди(Завод)    |        10|      8.00|     80.00|     11.00|    110.00"),
                   kDashes,
                   sp(50) + QStringLiteral("80.00") + sp(16) + QStringLiteral("110.00"),
               } + tail;
    }
    void incomingInvoice()
    {
        QFETCH(int, prices);
        QFETCH(QStringList, expected);
        const Document d = incomingOfNails(IncomingPrices(prices));
        compareLines(incomingInvoiceText(d, fixtureGoods()), expected);
    }

    void transfer()
    {
        Document d = transferOfNails();
        const QStringList expected = {
            QStringLiteral("Организация : Фирма"),
            sp(56) + QStringLiteral("11-12-2026"),
            sp(26) + QStringLiteral("Внутренняя накладная № -  14"),
            QStringLiteral("От кого     : Основной.2"),
            QStringLiteral("На склад    : Магазин.3"),
            QStringLiteral("Основание   : Перемещение"),
            kDashes,
            kOutgoingHeading,
            kDashes,
            QStringLiteral("1   |Гвозди(Завод)                 |шт.     |         4|      8.00|     32.00"),
            kDashes,
            sp(72) + QStringLiteral("32.00"),
            QStringLiteral("Итого : Тридцать два рубля 00 копеек"),
            QStringLiteral(" "),
            kSignatures,
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Вес (кг) : 2"),
            QStringLiteral("шт.      -  4"),
            rep(77, u'='),
        };
        compareLines(transferText(d, fixtureGoods()), expected);
        // At sale prices the rows show the current list's price.
        d.transferAtSalePrices = true;
        QCOMPARE(transferText(d, fixtureGoods()).at(9),
                 QStringLiteral("1   |Гвозди(Завод)                 |шт.     |         4|     10.00|     40.00"));
    }

    void billAndRequisition_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected");
        const QStringList firm = {
            QStringLiteral("Фирма"),
            QStringLiteral("ИНН/КПП                   :7701/01"),
            QStringLiteral("Адрес                     :Москва"),
            QStringLiteral("Счет                      :40702"),
            QStringLiteral("Банк                      :Банк фирмы"),
            QStringLiteral("БИК                       :044"),
            QStringLiteral("Кор.счет                  :30101"),
        };
        const QStringList table = {
            kDashes,
            kOutgoingHeading,
            kDashes,
            QStringLiteral("1   |Краска масляная белая для нару|кг      |         2|     90.00|    180.00"),
            QStringLiteral("    |жных работ                    |        |          |          |          |"),
            kDashes,
            sp(71) + QStringLiteral("180.00"),
            QStringLiteral("Итого : Сто восемьдесят рублей 00 копеек"),
            QStringLiteral(" "),
            sp(10) + QStringLiteral("Руководитель") + rep(22, u'_') + sp(5) + QStringLiteral("Бухгалтер") +
                rep(22, u'_'),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Вес (кг) : 2"),
            rep(77, u'='),
        };
        QTest::newRow("bill") << int(DocumentKind::Bill)
                              << firm + QStringList{
                                     sp(56) + QStringLiteral("11 декабря 2026 г."),
                                     sp(27) + QStringLiteral("Счет № -17"),
                                     QStringLiteral("Покупатель : Иванов"),
                                     QStringLiteral("ИНН/КПП                   :5501"),
                                     QStringLiteral("Адрес                     :Омск"),
                                     QStringLiteral("Счет                      :40817"),
                                     QStringLiteral("Банк                      :Сбер"),
                                     QStringLiteral("БИК                       :045"),
                                     QStringLiteral("Кор.счет                  :30102"),
                                     QString(),
                                     QStringLiteral("Со склада   : Основной"),
                                     QStringLiteral("Основание   : Наличные"),
                                 } + table;
        QTest::newRow("requisition") << int(DocumentKind::Requisition) << firm + table;
    }
    void billAndRequisition()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, expected);
        compareLines(billText(billOfPaint(DocumentKind(kind)), fixtureGoods(), billFirm(), billClient()), expected);
    }
};

VORNA_TEST(TestPrintouts)
#include "test_printouts.moc"
