// vorna_journals_bench STEP FIRM_DIR: runs one journal step over a firm
// directory and prints one line
//   step=<name> seconds=<s> peak_kib=<k> bytes=<b> largest=<b> files=<f1:f2:...>
// as bin/vorna_bench does for the store's steps (bench/run-journals-bench.sh
// compares each with one read of its files).
#include "journals/browser.h"
#include "journals/salesreport.h"
#include "sheets/write.h"
#include "journals/taxinvoice.h"
#include "desk/texttable.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/stock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

struct Step {
    const char *name;
    const char *what;
    std::function<QStringList(const store::Paths &)> files;
    std::function<void(const store::Paths &)> run;
};

// The period of an answer to the period question on the working date.
desk::Period period(const QString &answer, const QString &workingDate)
{
    const desk::PeriodAnswer a = desk::readPeriodAnswer(answer, workingDate, 0);
    if (!a.period)
        throw store::StoreError(QStringLiteral("no period for %1").arg(answer));
    return *a.period;
}

void requireLines(const journals::Listing &listing)
{
    if (listing.lines.size() < 3)
        throw store::StoreError(QStringLiteral("the listing is empty"));
}

// What a listing reads: the journal and the names of the directory.
QStringList listingFiles(const store::Paths &paths) { return {paths.journal(), paths.clients(), paths.bases()}; }

QString lastDate;
journals::InvoiceKey lastInvoice;
store::GoodsTable goodsTable;
const store::GoodsTable &goods() { return goodsTable; }

QString firstWarehouse(const store::Paths &paths)
{
    const QStringList files = store::warehouseFiles(paths);
    if (files.isEmpty())
        throw store::StoreError(QStringLiteral("the firm has no warehouse"));
    return files.first();
}

QStringList salesFiles(const store::Paths &paths) { return {paths.journal(), paths.stockFile(firstWarehouse(paths))}; }

// The sales report of the working year as the window makes it: prodav.doc and
// the rows kept, then those rows written as a table in the firm directory.
void salesReportAndTable(const store::Paths &paths, const QString &tableFile)
{
    journals::SalesChoice choice;
    choice.startYear = choice.endYear = store::yearOf(lastDate).toInt();
    const journals::SalesTable table = journals::salesTable(paths, firstWarehouse(paths), choice, u' ');
    const journals::SalesReport report =
        journals::salesReport(table, goods(), QStringLiteral("Фирма"), firstWarehouse(paths), choice, 0);
    journals::writeSalesReport(paths, report.lines);
    sheets::writeTable(report.table, paths.inWork(tableFile));
}

// What the program holds before a step: GoodsTable, and (for the tax
// invoice) the invoice chosen in the browser, here the journal's last one.
void prepare(const store::Paths &paths, const QString &step)
{
    lastDate = store::readConfig(paths).workingDate;
    if (step.startsWith(u"sales-year") || step == u"taxinvoice")
        goodsTable = store::loadGoodsTable(paths.catalogue());
    if (step == u"taxinvoice") {
        store::JournalLine last;
        store::forEachJournalLine(paths.journal(), [&](const store::JournalLine &l) { last = l; });
        lastInvoice = journals::InvoiceKey{last.number, last.date, store::codeOf(last.client), store::codeOf(last.basis),
                                           int(store::codeOf(last.warehouse))};
    }
}

const QVector<Step> &steps()
{
    static const QVector<Step> all = {
        {"baseline", "start the process only", [](const store::Paths &) { return QStringList(); },
         [](const store::Paths &) {}},
        {"browser-month", "the browser's list of outgoing invoices of one month, every warehouse",
         listingFiles,
         [](const store::Paths &paths) {
             const journals::Directory directory = journals::Directory::load(paths);
             requireLines(journals::listOutgoing(paths, directory, period(lastDate.left(2), lastDate), u' ', 0, 0));
         }},
        {"browser-all", "the browser's list of every outgoing invoice",
         listingFiles,
         [](const store::Paths &paths) {
             const journals::Directory directory = journals::Directory::load(paths);
             requireLines(journals::listOutgoing(paths, directory, period(QStringLiteral("0"), lastDate), u' ', 0, 0));
         }},
        {"sales-year", "the sales report of the first warehouse over the working year (GoodsTable in memory)",
         salesFiles,
         [](const store::Paths &paths) {
             journals::SalesChoice choice;
             choice.startYear = choice.endYear = store::yearOf(lastDate).toInt();
             const journals::SalesTable table = journals::salesTable(paths, firstWarehouse(paths), choice, u' ');
             const QStringList lines =
                 journals::salesReportLines(table, goods(), QStringLiteral("Фирма"), firstWarehouse(paths), choice, 0);
             if (lines.size() < 20)
                 throw store::StoreError(QStringLiteral("the sales report is empty"));
             journals::writeSalesReport(paths, lines);
         }},
        {"sales-year-xlsx", "the same with its rows written as a workbook (\"В таблицу\" after the report)",
         salesFiles, [](const store::Paths &paths) { salesReportAndTable(paths, QStringLiteral("prodav.xlsx")); }},
        {"sales-year-csv", "the same with its rows written as CSV",
         salesFiles, [](const store::Paths &paths) { salesReportAndTable(paths, QStringLiteral("prodav.csv")); }},
        {"taxinvoice", "the tax invoice of the journal's last invoice (GoodsTable in memory)",
         [](const store::Paths &paths) {
             return listingFiles(paths) + QStringList{paths.clientDetails(), paths.firmDetails()};
         },
         [](const store::Paths &paths) {
             const journals::Directory directory = journals::Directory::load(paths);
             const journals::TaxInvoice invoice = journals::readTaxInvoice(paths, directory, lastInvoice, QStringLiteral("Фирма"));
             if (invoice.lines.isEmpty())
                 throw store::StoreError(QStringLiteral("the invoice has no lines"));
             journals::writeTaxInvoice(paths, journals::taxInvoiceLines(invoice, goods(), 0));
         }},
    };
    return all;
}

long peakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int usage()
{
    std::fprintf(stderr, "usage: vorna_journals_bench STEP FIRM_DIR\nsteps:\n");
    for (const Step &s : steps())
        std::fprintf(stderr, "  %-14s %s\n", s.name, s.what);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return usage();
    desk::buildTextTable();
    const QString name = QString::fromLocal8Bit(argv[1]);
    const store::Paths paths{QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()};
    for (const Step &step : steps()) {
        if (name != QLatin1String(step.name))
            continue;
        try {
            prepare(paths, name);
            QStringList files; // as the script reads them, from the firm directory
            qint64 bytes = 0;
            qint64 largest = 0;
            for (const QString &f : step.files(paths)) {
                const qint64 size = QFileInfo(f).size();
                bytes += size;
                largest = std::max(largest, size);
                files << QDir(paths.work).relativeFilePath(f);
            }
            QElapsedTimer timer;
            timer.start();
            step.run(paths);
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            std::printf("step=%s seconds=%.6f peak_kib=%ld bytes=%lld largest=%lld files=%s\n", step.name, seconds,
                        peakKib(), static_cast<long long>(bytes), static_cast<long long>(largest),
                        files.join(u':').toLocal8Bit().constData());
            return 0;
        } catch (const store::StoreError &e) {
            std::fprintf(stderr, "vorna_journals_bench %s: %s\n", step.name, qPrintable(e.message()));
            return 1;
        }
    }
    return usage();
}
