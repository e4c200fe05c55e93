#include "platform/clock.h"
#include "platform/testing.h"
#include "store/dates.h"
#include "store/numbers.h"
#include "tools/common/tooltesting.h"
#include "sheets/testing.h"
#include "tools/zelturn/turnover.h"
#include "tools/zelturn/turnoverbatch.h"

using namespace tools::testing;

namespace {

BatchOutcome runTurnover(const Firm &firm, const QStringList &arguments)
{
    return runBatch(zelturn::turnoverTool(), firm, arguments);
}

} // namespace

class TestTurnoverBatch : public QObject
{
    Q_OBJECT
    // Every test of the class runs on this day.
    const platform::testing::FixedClock m_clock{tools::testing::runMoment()};

private Q_SLOTS:

    void realisticFirmMatchesTheGoldenReport()
    {
        Firm firm(realisticFirm());
        const BatchOutcome o = runTurnover(firm, {"--client", "1", "--goods", "7"});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        QCOMPARE(o.out.trimmed(), firm.paths.inWork(u"kruvo.doc"));
        const QString diff =
            lineDifference(firm.outputLines("kruvo.doc"), readCrlfLines(ZELTURN_GOLDEN_DIR "/kruvo.doc"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // --table writes the same rows the printed report is made of: compared cell for cell.
    void tableBesideTheReport()
    {
        Firm firm(realisticFirm());
        const QString book = firm.paths.inWork(u"оборот.xlsx");
        const BatchOutcome o = runTurnover(firm, {"--client", "1", "--goods", "7", "--table", book});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        const sheets::ReadTable read = sheets::readTableFile(book);
        QVERIFY2(read.ok(), qPrintable(read.refusal.detail));
        QVERIFY(read.rows.value(0).value(0).startsWith(u"Оборот товара с клиентом: "));
        const sheets::Table table = zelturn::turnoverTable(firm.paths, 1, 7, platform::now());
        QVERIFY(!table.rows.isEmpty());
        QCOMPARE(read.rows.size(), sheets::headerRow(table) + table.rows.size() + table.totals.size());
        const QStringList printed = zelturn::turnoverText(table, platform::now());
        QCOMPARE(printed, zelturn::turnoverLines(firm.paths, 1, 7, platform::now()));
        // The warehouse and the section stand in the block's heading; a figure as the row prints it.
        const auto onTheLine = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
            if (column <= 1 || cell.isBlank())
                return column == 1 && cell.text != u"Поступление" && cell.text != u"Расход" ? cell.text.section(u' ', 0, cell.text.startsWith(u"Остаток") ? 0 : -1) : QString();
            if (column == 2 || column == 5)
                return store::numberItem(cell.number).trimmed();
            if (column == 3 || column == 6)
                return cell.holds == sheets::Cell::Holds::Date ? store::windowDate(cell.date) : cell.text;
            if (column == 7)
                return store::formatPattern(cell.number, u"#0.00");
            return sheets::cellText(cell, kind);
        };
        const QString differ = sheets::testing::renderingsDiffer(table, printed, onTheLine);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such client") << QStringList{"--client", "99", "--goods", "7"} << "klient.vrd";
        QTest::newRow("no client") << QStringList{"--goods", "7"} << "--client";
        QTest::newRow("no such goods") << QStringList{"--client", "1", "--goods", "70"} << "towar.vrd";
        QTest::newRow("goods is no code") << QStringList{"--client", "1", "--goods", "Молоток"} << "Молоток";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Firm firm(realisticFirm());
        const BatchOutcome o = runTurnover(firm, arguments);
        QCOMPARE(o.code, tools::kExitUsage);
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        QVERIFY(!firm.exists("kruvo.doc"));
    }

    // A line of the client directory or the basis list without its code
    // stops the report with the file and the line.
    void damagedListsStopTheReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("client directory") << "vorna/klient.vrd";
        QTest::newRow("basis list") << "vorna/oplata.vrd";
    }
    void damagedListsStopTheReport()
    {
        QFETCH(QString, file);
        Firm firm(realisticFirm());
        firm.put(file, QStringList{QStringLiteral("Без кода"), QStringLiteral("Торговый дом Север, 1")});
        const BatchOutcome o = runTurnover(firm, {"--client", "1", "--goods", "7"});
        QCOMPARE(o.code, tools::kExitFailed);
        QVERIFY2(o.err.contains(QFileInfo(file).fileName()) && o.err.contains(u"строка 1 "), qPrintable(o.err));
        QVERIFY(!firm.exists("kruvo.doc"));
    }
};

VORNA_TEST(TestTurnoverBatch)
#include "test_turnoverbatch.moc"
