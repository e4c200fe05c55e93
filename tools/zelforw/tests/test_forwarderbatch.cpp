#include "platform/clock.h"
#include "platform/testing.h"
#include "store/dorvik.h"
#include "sheets/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/zelforw/forwarder.h"
#include "tools/zelforw/forwarderbatch.h"

#include <QFile>

using namespace tools::testing;

namespace {

BatchOutcome runForwarder(const Firm &firm, const QStringList &arguments)
{
    return runBatch(zelforw::forwarderTool(), firm, arguments);
}

const QStringList kInvoice102{"--warehouse", "Основной.1", "--invoice", "102", "--date", "14-02-2026",
                              "--supplier", "4", "--basis", "1"};

// A golden text kept as UTF-8 (what the program prints and lists).
QStringList goldenLines(const QString &name)
{
    return store::testing::readGoldenText(QStringLiteral(ZELFORW_GOLDEN_DIR "/") + name);
}

} // namespace

class TestForwarderBatch : public QObject
{
    Q_OBJECT
    // Every test of the class runs on this day.
    const platform::testing::FixedClock m_clock{tools::testing::runMoment()};

private Q_SLOTS:

    // The invoice list of the realistic firm's main warehouse and one invoice's results.
    void realisticFirmMatchesTheGoldenTexts()
    {
        Firm firm(realisticFirm());
        const QStringList listed =
            platform::textsOf(zelforw::invoiceList(firm.paths, "Основной.1", zelforw::parseSelection("0", 2026)));
        QString diff = lineDifference(listed, goldenLines("invoices.txt"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        const BatchOutcome o = runForwarder(firm, kInvoice102 + QStringList{"--price", "2"});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        diff = lineDifference(o.out.split(u'\n', Qt::SkipEmptyParts), goldenLines("results.txt"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // --table writes the rows the printed results are made of, in either kind of file.
    void tableBesideTheResults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("workbook") << "расчет.xlsx";
        QTest::newRow("csv") << "расчет.csv";
    }
    void tableBesideTheResults()
    {
        QFETCH(QString, file);
        Firm firm(realisticFirm());
        const QString book = firm.paths.inWork(file);
        const BatchOutcome o = runForwarder(firm, kInvoice102 + QStringList{"--reward", "10", "--table", book});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        zelforw::InvoiceKey invoice{4, 102, "02-14-2026", 1, 1};
        const sheets::Table table =
            zelforw::resultTable(invoice, zelforw::settleInvoice(firm.paths.stockFile(u"Основной.1"), invoice, 1), 10);
        QCOMPARE(table.rows.size(), 4);
        const QString read = sheets::testing::fileDiffers(table, book);
        QVERIFY2(read.isEmpty(), qPrintable(read));
        const QStringList printed = o.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(printed, zelforw::resultText(table));
        QCOMPARE(printed.value(4), "Вознаграждение экспедитора .............607.40");
        const QString differ = sheets::testing::renderingsDiffer(table, printed);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    void rewardComesFromTheFileUnlessGiven_data()
    {
        QTest::addColumn<QString>("stored"); // empty: no dorvik.vrd
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("rewardLine");
        QTest::newRow("stored 5") << " 5" << QStringList{} << "Вознаграждение экспедитора .............303.70";
        QTest::newRow("given 10") << " 5" << QStringList{"--reward", "10"}
                                  << "Вознаграждение экспедитора .............607.40";
        QTest::newRow("no file: 0") << "" << QStringList{} << "Вознаграждение экспедитора .............0.00";
    }
    void rewardComesFromTheFileUnlessGiven()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, extra);
        QFETCH(QString, rewardLine);
        Firm firm(realisticFirm());
        const QString path = store::forwarderRewardPath(firm.paths);
        QFile::remove(path);
        if (!stored.isEmpty())
            store::writeLines(path, {stored});
        const BatchOutcome o = runForwarder(firm, kInvoice102 + extra);
        QCOMPARE(o.code, 0);
        QCOMPARE(o.out.split(u'\n', Qt::SkipEmptyParts).value(4), rewardLine);
        // The batch run never writes the setting.
        QCOMPARE(QFile::exists(path), !stored.isEmpty());
        if (!stored.isEmpty())
            QCOMPARE(store::readAllLines(path), QStringList{stored});
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QStringList noSuchInvoice = kInvoice102;
        noSuchInvoice[3] = "103";
        QStringList otherFile = kInvoice102;
        otherFile[1] = "../klient.vrd";
        QStringList noDate = kInvoice102.mid(0, 4) + kInvoice102.mid(6);
        QTest::newRow("no such invoice") << noSuchInvoice << 1 << "нет накладной 103 от 14-02-2026";
        QTest::newRow("a path instead of a warehouse") << otherFile << tools::kExitUsage << "../klient.vrd";
        QTest::newRow("no warehouse") << kInvoice102.mid(2) << tools::kExitUsage << "нет склада";
        QTest::newRow("no date") << noDate << tools::kExitUsage << "--date";
        QTest::newRow("no supplier") << kInvoice102.mid(0, 6) + kInvoice102.mid(8) << tools::kExitUsage << "--supplier";
        QTest::newRow("number is no number") << QStringList(kInvoice102).replaceInStrings("102", "сто два") << tools::kExitUsage
                                             << "--invoice";
        QTest::newRow("price list 4") << kInvoice102 + QStringList{"--price", "4"} << tools::kExitUsage << "--price";
        QTest::newRow("reward is no number") << kInvoice102 + QStringList{"--reward", "много"} << tools::kExitUsage << "--reward";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        Firm firm(realisticFirm());
        const BatchOutcome o = runForwarder(firm, arguments);
        QCOMPARE(o.code, code);
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        QVERIFY(o.out.isEmpty());
    }
};

VORNA_TEST(TestForwarderBatch)
#include "test_forwarderbatch.moc"
