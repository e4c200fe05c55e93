#include "platform/testing.h"
#include "sheets/candidates.h"

using namespace sheets;

class TestCandidates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void guessed_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QString>("mapping");
        // first row, then the columns of name, maker, unit, quantity, purchase, price 1..3, VAT
        QTest::newRow("delivery") << QStringList{"№", "Наименование", "Производитель", "Ед.", "Кол-во", "Цена", "НДС %"}
                                  << "1 1 2 3 4 -1 5 -1 -1 6";
        QTest::newRow("price list") << QStringList{"Товар", "Цена закупки", "Цена 1", "Цена 2", "Цена 3"}
                                    << "1 0 -1 -1 -1 1 2 3 4 -1";
        QTest::newRow("english") << QStringList{"Name", "Manufacturer", "Unit", "Qty", "Cost", "Price"}
                                 << "1 0 1 2 3 4 5 -1 -1 -1";
        QTest::newRow("no header: goods from the first row") << QStringList{"Мыло", "2"} << "0 0 -1 -1 -1 -1 -1 -1 -1 -1";
    }
    void guessed()
    {
        QFETCH(QStringList, header);
        QFETCH(QString, mapping);
        QCOMPARE(mappingText(guessMapping(header)), mapping);
        QCOMPARE(mappingOfText(mapping), guessMapping(header));
    }

    void mappingTextRefused()
    {
        QVERIFY(!mappingOfText(u"1 2 3"));
        QVERIFY(!mappingOfText(u"1 0 -1 -1 -1 x -1 -1 -1 -1"));
        QVERIFY(!mappingOfText(u"-1 0 -1 -1 -1 -1 -1 -1 -1 -1"));
        QVERIFY(!mappingOfText(u"1 0 -7 -1 -1 -1 -1 -1 -1 -1"));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "12.5" << true << 12.5;
        QTest::newRow("comma") << "12,5" << true << 12.5;
        QTest::newRow("thousands") << "1 234,50" << true << 1234.5;
        QTest::newRow("no-break space") << "1\u00A0234" << true << 1234.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("text") << "много" << false << 0.0;
        QTest::newRow("trailing text") << "12 шт" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        const std::optional<double> read = tableNumber(text);
        QCOMPARE(read.has_value(), number);
        if (number)
            QCOMPARE(*read, value);
    }

    void rowsReadAndRefused()
    {
        const QVector<QStringList> rows{
            {"Наименование", "Производитель", "Кол-во", "Цена"},
            {"Мыло", "Хозторг", "10", "12,50"},
            {},
            {"", "Хозторг", "1", "1"},
            {"Соль", "", "много", "3"},
            {"Сахар", "", "-2", "3"},
            {"Чай", "", "2", "-1"},
            {"Перец", "", "", "4"},
            {"  Кофе   молотый ", "", "0.5"},
        };
        const Candidates c = candidateLines(rows, guessMapping(rows[0]));
        QCOMPARE(c.lines.size(), 2);
        QCOMPARE(c.lines[0].row, 2);
        QCOMPARE(c.lines[0].name, QStringLiteral("Мыло"));
        QCOMPARE(c.lines[0].maker, QStringLiteral("Хозторг"));
        QCOMPARE(c.lines[0].quantity, 10.0);
        QCOMPARE(c.lines[0].purchase, std::optional<double>());
        QCOMPARE(c.lines[0].prices[0], std::optional<double>(12.5));
        QCOMPARE(c.lines[1].row, 9);
        QCOMPARE(c.lines[1].name, QStringLiteral("Кофе молотый"));
        QCOMPARE(c.lines[1].prices[0], std::optional<double>());
        // Row, reason, column, cell.
        QStringList bad;
        for (const BadRow &b : c.bad)
            bad.append(QStringLiteral("%1 %2 %3 %4").arg(b.row).arg(int(b.problem)).arg(int(b.field)).arg(b.text));
        const auto of = [](int row, RowProblem problem, Field field, const char *cell) {
            return QStringLiteral("%1 %2 %3 %4").arg(row).arg(int(problem)).arg(int(field)).arg(QString::fromUtf8(cell));
        };
        QCOMPARE(bad, (QStringList{of(4, RowProblem::NoName, Field::Name, ""),
                                   of(5, RowProblem::NotANumber, Field::Quantity, "много"),
                                   of(6, RowProblem::Negative, Field::Quantity, "-2"),
                                   of(7, RowProblem::Negative, Field::Price1, "-1"),
                                   of(8, RowProblem::NoQuantity, Field::Name, "")}));
    }
};

VORNA_TEST(TestCandidates)
#include "test_candidates.moc"
