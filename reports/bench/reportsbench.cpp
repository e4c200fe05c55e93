// vorna_reports_bench: makes one report of the main program on a firm
// directory and prints the CPU time the report took and that of one read of
// its files, the process's peak memory
// and the files the report reads, as full paths (for the script to time
// one read of them).
//
//   vorna_reports_bench REPORT FIRM_DIR year|all
//
// "year" is the period of the last year of the journal, "all" every date.
// The catalogue is loaded before the clock starts: the program holds it in
// memory for the whole session. A report that goes through the catalogue
// counts its file among those it reads.
#include "desk/texttable.h"
#include "reports/commandreports.h"
#include "reports/dbcheck.h"
#include "reports/debtors.h"
#include "reports/goodslists.h"
#include "reports/goodsreport.h"
#include "reports/inventory.h"
#include "reports/movement.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/journal.h"
#include "store/stock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <functional>

namespace {

struct Report {
    const char *name;
    std::function<QStringList(const reports::ReportSession &)> files; // relative to the firm
    std::function<qsizetype(const reports::ReportSession &, const reports::Period &)> run;
};

QStringList stockFiles(const reports::ReportSession &s)
{
    QStringList files;
    for (const QString &f : store::warehouseFiles(s.paths))
        files << s.paths.stockFile(f);
    return files;
}

QString firstWarehouse(const reports::ReportSession &s) { return store::warehouseFiles(s.paths).value(0); }
QString firstStockFile(const reports::ReportSession &s) { return s.paths.stockFile(firstWarehouse(s)); }

const std::vector<Report> &reportList()
{
    static const std::vector<Report> all = {
        {"goods-report",
         [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.clients(), s.paths.journal(), firstStockFile(s)}; },
         [](const reports::ReportSession &s, const reports::Period &p) -> qsizetype { return reports::goodsReport(s, firstWarehouse(s), p, true).size(); }},
        {"debtors", [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.clients(), s.paths.bases(), s.paths.journal()}; },
         [](const reports::ReportSession &s, const reports::Period &p) -> qsizetype { return reports::debtList(s, reports::DebtList::Debtors, p, true).size(); }},
        {"creditors",
         [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.clients(), s.paths.bases()} + stockFiles(s); },
         [](const reports::ReportSession &s, const reports::Period &p) -> qsizetype { return reports::debtList(s, reports::DebtList::Creditors, p, true).size(); }},
        {"client-movement",
         [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.clients(), s.paths.bases(), s.paths.journal()} + stockFiles(s); },
         [](const reports::ReportSession &s, const reports::Period &p) -> qsizetype { return reports::clientMovement(s, 1, p).size(); }},
        {"goods-movement",
         [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.clients(), s.paths.journal()} + stockFiles(s); },
         [](const reports::ReportSession &s, const reports::Period &p) -> qsizetype { return reports::goodsMovement(s, 1, p, true).size(); }},
        {"expense-list", [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.expenses()}; },
         [](const reports::ReportSession &s, const reports::Period &p) -> qsizetype { return reports::expenseList(s, p).size(); }},
        {"goods-list", [](const reports::ReportSession &s) -> QStringList {
             return QStringList{s.paths.catalogue(), firstStockFile(s)};
         },
         [](const reports::ReportSession &s, const reports::Period &) -> qsizetype { return reports::goodsList(s, firstWarehouse(s)).size(); }},
        {"inventory-sheet", [](const reports::ReportSession &s) -> QStringList {
             return QStringList{s.paths.catalogue(), firstStockFile(s)};
         },
         [](const reports::ReportSession &s, const reports::Period &) -> qsizetype { return reports::inventorySheet(s, firstWarehouse(s), {}).size(); }},
        {"activity",
         [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.clients(), s.paths.expenses(), s.paths.journal()} + stockFiles(s); },
         [](const reports::ReportSession &s, const reports::Period &) -> qsizetype { return reports::activityAnalysis(s, s.today.year() * 100 + 1).size(); }},
        {"supply",
         [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.journal(), firstStockFile(s)}; },
         [](const reports::ReportSession &s, const reports::Period &) -> qsizetype { return reports::supplyRequest(s, firstWarehouse(s), 30).size(); }},
        {"price-list", [](const reports::ReportSession &s) -> QStringList {
             return QStringList{s.paths.catalogue(), firstStockFile(s)};
         },
         [](const reports::ReportSession &s, const reports::Period &) -> qsizetype {
             return reports::priceList(s, firstWarehouse(s), {.allThree = true, .discount = 5, .includeExhausted = true})
                 .size();
         }},
        {"days-cash",
         [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.clients(), s.paths.journal()} + stockFiles(s); },
         [](const reports::ReportSession &s, const reports::Period &) -> qsizetype { return reports::daysCash(s, store::fileDate(s.today)).size(); }},
        {"database-check",
         [](const reports::ReportSession &s) -> QStringList { return QStringList{s.paths.clients(), s.paths.bases(), s.paths.journal()} + stockFiles(s); },
         [](const reports::ReportSession &s, const reports::Period &) -> qsizetype { return reports::checkDatabase(s).lines.size(); }},
        {"baseline", [](const reports::ReportSession &) -> QStringList { return {}; },
         [](const reports::ReportSession &, const reports::Period &) -> qsizetype { return 0; }},
        {"inventory-lines", [](const reports::ReportSession &s) -> QStringList {
             return QStringList{s.paths.catalogue(), firstStockFile(s)};
         },
         [](const reports::ReportSession &s, const reports::Period &) -> qsizetype { return reports::inventoryLines(s, firstWarehouse(s), QString()).size(); }},
    };
    return all;
}

// The process's CPU time in seconds: what the report itself costs, steadier
// than the wall clock on a busy machine.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Seconds for one read of the files, as cat reads them (1 MiB at a time),
// the fastest of five.
double readOnce(const QStringList &files)
{
    double best = 1e9;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (int run = 0; run < 5; ++run) {
        const double start = cpuSeconds();
        for (const QString &f : files) {
            QFile file(f);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            while (file.read(buffer.data(), buffer.size()) > 0) {
            }
        }
        best = std::min(best, cpuSeconds() - start);
    }
    return best;
}

long peakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int usage()
{
    std::fprintf(stderr, "usage: vorna_reports_bench REPORT FIRM_DIR year|all\nreports:");
    for (const Report &r : reportList())
        std::fprintf(stderr, " %s", r.name);
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return usage();
    const QString name = QString::fromLocal8Bit(argv[1]);
    const bool wholePeriod = qstrcmp(argv[3], "all") == 0;
    desk::buildTextTable();
    reports::ReportSession s;
    s.paths = store::Paths{QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()};
    try {
        const store::Config config = store::readConfig(s.paths);
        s.firmName = config.firmName;
        s.today = store::parseFileDate(config.workingDate);
        if (!s.today.isValid())
            s.today = QDate::currentDate();
        const store::GoodsTable goods = store::loadGoodsTable(s.paths.catalogue());
        s.goods = &goods;
        const int year = s.today.year();
        const reports::Period period = wholePeriod ? *reports::makePeriod(1, 1, 1900, 31, 12, 2100, s)
                                                   : *reports::makePeriod(1, 1, year, 31, 12, year, s);
        for (const Report &r : reportList()) {
            if (name != QLatin1String(r.name))
                continue;
            const QStringList files = r.files(s);
            qint64 largest = 0;
            for (const QString &f : files)
                largest = std::max(largest, QFileInfo(f).size());
            const long before = peakKib();
            const double read = readOnce(files);
            const double start = cpuSeconds();
            QElapsedTimer timer;
            timer.start();
            const qsizetype lines = r.run(s, period);
            const double wall = double(timer.nsecsElapsed()) / 1e9;
            const double seconds = cpuSeconds() - start;
            std::printf("report=%s seconds=%.6f wall=%.6f read=%.6f peak_kib=%ld base_kib=%ld largest=%lld lines=%lld "
                        "files=%s\n",
                        r.name, seconds, wall, read, peakKib(), before, static_cast<long long>(largest),
                        static_cast<long long>(lines),
                        files.join(u':').toLocal8Bit().constData());
            return 0;
        }
    } catch (const store::StoreError &e) {
        std::fprintf(stderr, "vorna_reports_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    return usage();
}
