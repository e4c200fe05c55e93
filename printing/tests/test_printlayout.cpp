#include "platform/testing.h"
#include "printing/printlayout.h"

using namespace printing;

namespace {
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}
} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void threePagesOf65()
    {
        const auto sheets = paperSheets(numberedLines(150), 65, 1, PageChoice{});
        QCOMPARE(sheets.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(sheets[i].pageNumber, i + 1);
            QCOMPARE(sheets[i].lines.first(), pageHeader(i + 1));
        }
        QCOMPARE(sheets[0].lines.size(), 66);
        QCOMPARE(sheets[2].lines.size(), 21);
        QCOMPARE(sheets[2].lines.last(), QStringLiteral("line 150"));
    }

    void headerDashAtColumn38()
    {
        const QString header = pageHeader(1);
        QCOMPARE(header.indexOf(u'-'), 37);
        QCOMPARE(header, QString(37, u' ') + QStringLiteral("- 1 -"));
    }

    void choice_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<int>("parity");
        QTest::addColumn<QList<int>>("printed");
        QTest::newRow("1,3 even") << false << "1,3" << int(Parity::Even) << QList<int>{};
        QTest::newRow("2,3 odd") << false << "2,3" << int(Parity::Odd) << QList<int>{3};
        QTest::newRow("1,3") << false << "1,3" << int(Parity::All) << QList<int>{1, 3};
        QTest::newRow("all, even pages") << true << "" << int(Parity::Even) << QList<int>{2};
        QTest::newRow("empty list") << false << "" << int(Parity::All) << QList<int>{};
    }
    void choice()
    {
        QFETCH(bool, all);
        QFETCH(QString, numbers);
        QFETCH(int, parity);
        QFETCH(QList<int>, printed);
        const PageChoice c{all, numbers, Parity(parity)};
        QList<int> got;
        for (const Sheet &s : paperSheets(numberedLines(25), 10, 1, c))
            got << s.pageNumber;
        QCOMPARE(got, printed);
    }

    void copiesRepeatPages()
    {
        const auto sheets = paperSheets(numberedLines(20), 10, 2, PageChoice{});
        QCOMPARE(sheets.size(), 4);
        QList<QPair<int, int>> order;
        for (const Sheet &s : sheets)
            order << qMakePair(s.copy, s.pageNumber);
        QCOMPARE(order, (QList<QPair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    }

    void emptyLinesAreNotPrinted()
    {
        const auto sheets = paperSheets({QStringLiteral("a"), QString(), QStringLiteral(" "), QStringLiteral("b")}, 65, 1,
                                        PageChoice{});
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets[0].lines.mid(1), (QStringList{QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}));
    }

    void zeroLinesPerSheetStillPages()
    {
        QCOMPARE(paperSheets(numberedLines(3), 0, 1, PageChoice{}).size(), 3);
    }

    void dosPagesIgnoreChoice()
    {
        const auto pages = dosPages(numberedLines(30), 10);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[1].lines.first(), pageHeader(2));
    }

    void fontSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("lines");
        QTest::newRow("14") << "14" << "10" << "70";
        QTest::newRow("5") << "5" << "10" << "70";
        QTest::newRow("6") << "6" << "6" << "115";
        QTest::newRow("8") << "8" << "8" << "90";
        QTest::newRow("12") << "12" << "12" << "55";
        QTest::newRow("fraction") << "9.5" << "9.5" << "65";
        QTest::newRow("text") << "abc" << "10" << "70";
    }
    void fontSize()
    {
        QFETCH(QString, typed);
        QFETCH(QString, size);
        QFETCH(QString, lines);
        const FontSizeChoice c = fontSizeLeft(typed, QStringLiteral("65"));
        QCOMPARE(c.size, size);
        QCOMPARE(c.linesPerSheet, lines);
    }
};

VORNA_TEST(TestPrintLayout)
#include "test_printlayout.moc"
