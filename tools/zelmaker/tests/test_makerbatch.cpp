#include "platform/clock.h"
#include "platform/testing.h"
#include "sheets/testing.h"
#include "store/dates.h"
#include "store/numbers.h"
#include "tools/common/tooltesting.h"
#include "tools/zelmaker/makerbatch.h"
#include "tools/zelmaker/makerreport.h"

using namespace tools::testing;

namespace {

BatchOutcome runMaker(const Firm &firm, const QStringList &arguments)
{
    return runBatch(zelmaker::makerTool(), firm, arguments);
}

} // namespace

class TestMakerBatch : public QObject
{
    Q_OBJECT
    // Every test of the class runs on this day.
    const platform::testing::FixedClock m_clock{tools::testing::runMoment()};

private Q_SLOTS:

    void realisticFirmMatchesTheGoldenReport()
    {
        Firm firm(realisticFirm());
        // Started as the main program starts it: the firm and access flag first, ignored.
        const BatchOutcome o = runMaker(firm, {"/ООО Ромашка/1", "--from", "01-01-2026", "--to", "15-03-2026"});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        QCOMPARE(o.out.trimmed(), firm.paths.inWork(u"report.doc"));
        const QString diff = lineDifference(firm.outputLines("report.doc"),
                                            readCrlfLines(ZELMAKER_GOLDEN_DIR "/report.doc"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // --table writes the sales the printed report is made of, in its order: compared cell for cell.
    void tableBesideTheReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("workbook") << "прибыль.xlsx";
        QTest::newRow("csv") << "прибыль.csv";
    }
    void tableBesideTheReport()
    {
        QFETCH(QString, file);
        Firm firm(realisticFirm());
        const QString path = firm.paths.inWork(file);
        const BatchOutcome o = runMaker(firm, {"--from", "01-01-2026", "--to", "15-03-2026", "--table", path});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        const QStringList golden = readCrlfLines(ZELMAKER_GOLDEN_DIR "/report.doc");
        const QString diff = lineDifference(firm.outputLines("report.doc"), golden);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        zelmaker::MakerRequest request;
        request.makers = zelmaker::manufacturerList(firm.paths);
        for (const zelmaker::ClientLine &line : zelmaker::clientList(firm.paths))
            request.clients << *line.key;
        request.from = {1, 1, 2026};
        request.to = {15, 3, 2026};
        const sheets::Table table = zelmaker::makerTable(firm.paths, request);
        QVERIFY(table.rows.size() > 1);
        QCOMPARE(table.period, golden.value(4));
        const sheets::ReadTable read = sheets::readTableFile(path);
        QVERIFY2(read.ok(), qPrintable(read.refusal.detail));
        QCOMPARE(read.rows.value(0).value(0), table.title);
        QCOMPARE(read.rows.size(), sheets::headerRow(table) + table.rows.size() + table.totals.size());
        // Row i of the table is the report's row i, each cell as the row prints it.
        const qsizetype firstRow = 8;
        for (qsizetype i = 0; i < table.rows.size(); ++i) {
            const sheets::Row &row = table.rows[i];
            zelmaker::Sale sale;
            sale.date = store::fileDate(row[0].date);
            sale.number = row[1].number;
            sale.client = row[2].text;
            sale.goods = row[3].text;
            sale.quantity = row[4].number;
            sale.price = row[5].number;
            sale.purchase = row[6].number;
            QCOMPARE(zelmaker::resultRow(sale), golden.value(firstRow + i));
        }
        const auto onTheLine = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
            if (column == 0)
                return store::windowDate(cell.date);
            if (column == 2)
                return cell.text.left(15);
            if (column == 3)
                return cell.text.left(30);
            if (column == 8)
                return cell.number == 0 ? QStringLiteral("0") : sheets::cellText(cell, kind);
            return store::numberItem(cell.number).trimmed();
        };
        const QString differ = sheets::testing::renderingsDiffer(table, golden, onTheLine);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // Without dates the range is the date window's first one: 1 January to today.
    void defaultRangeIsTheWindowsFirst()
    {
        Firm firm(realisticFirm());
        QCOMPARE(runMaker(firm, {}).code, 0);
        QCOMPARE(firm.outputLines("report.doc").value(4), "Период с  1 января 2026 по  15 марта 2026");
    }

    void oneMakerAndClient()
    {
        Firm firm(realisticFirm());
        QCOMPARE(runMaker(firm, {"--maker", "Китай", "--client", "1", "--to", "15-03-2026"}).code, 0);
        const QStringList lines = firm.outputLines("report.doc");
        QCOMPARE(lines.value(3), "Прибыль, полученная от реализации товаров фирмы (Страны производителя):Китай");
        // Invoices 5 and 8 of Торговый дом Север: three lines of goods 7 and 8.
        QCOMPARE(lines.size(), 8 + 3 + 4);
        for (int i = 8; i < 11; ++i)
            QVERIFY2(lines[i].contains("|Торговый дом Се|"), qPrintable(lines[i]));
    }

    void twoMakersKeepTheGeneralHeading()
    {
        Firm firm(realisticFirm());
        QCOMPARE(runMaker(firm, {"--maker", "Китай", "--maker", "Россия"}).code, 0);
        QCOMPARE(firm.outputLines("report.doc").value(3), "Прибыль, полученная от реализации товаров");
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("end before start") << QStringList{"--from", "02-03-2026", "--to", "01-03-2026"} << tools::kExitUsage
                                          << "конечная дата раньше начальной";
        QTest::newRow("not a date") << QStringList{"--from", "2026-01-01"} << tools::kExitUsage << "--from";
        QTest::newRow("no such manufacturer") << QStringList{"--maker", "Марс"} << tools::kExitUsage << "Марс";
        QTest::newRow("no such client") << QStringList{"--client", "99"} << tools::kExitUsage << "99";
        QTest::newRow("client code that is no number") << QStringList{"--client", "Весна"} << tools::kExitUsage << "Весна";
        QTest::newRow("unknown option") << QStringList{"--warehouse", "x"} << tools::kExitUsage << "warehouse";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        Firm firm(realisticFirm());
        const BatchOutcome o = runMaker(firm, arguments);
        QCOMPARE(o.code, code);
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        QVERIFY(!firm.exists("report.doc"));
    }

    // A damaged file the report reads stops it with the file and the line:
    // lots read shifted would cost every later sale wrong, and a client line
    // without its code would leave a buyer unnamed.
    void damagedFilesStopTheReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("content");
        QTest::newRow("a short lot") << "vorna/vorna/Основной.1"
                                     << QStringList{" 4, 95,12-01-2025, 2, 2, 40, 55",
                                                    " 4, 101,01-10-2026, 2, 1, 80, 100, 95, 90, 50, 0,01-20-2026, 21800, 0, 20"};
        QTest::newRow("a client without a code") << "vorna/klient.vrd" << QStringList{"Торговый дом Север"};
    }
    void damagedFilesStopTheReport()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, content);
        Firm firm(realisticFirm());
        firm.put(file, content);
        const BatchOutcome o = runMaker(firm, {"--from", "01-01-2025", "--to", "15-03-2026"});
        QCOMPARE(o.code, tools::kExitFailed);
        QVERIFY2(o.err.contains(QFileInfo(file).fileName()) && o.err.contains(u"строка 1 "), qPrintable(o.err));
        QVERIFY(!firm.exists("report.doc"));
    }

    void helpNamesTheOptions()
    {
        QString text;
        QTextStream out(&text);
        QTextStream err(stderr);
        QCOMPARE(tools::runWithoutWindow(zelmaker::makerTool(), {"zelmaker", "--help"}, out, err), 0);
        for (const char *option : {"--batch", "--dir", "--from", "--to", "--maker", "--client"})
            QVERIFY2(text.contains(QLatin1String(option)), option);
    }
};

VORNA_TEST(TestMakerBatch)
#include "test_makerbatch.moc"
