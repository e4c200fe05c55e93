// vorna_tables_bench WAY FIRM_DIR year|all: the goods report of the firm's
// first warehouse made once, alone (WAY goods-report) or with its rows
// written as a workbook or CSV in a scratch folder (goods-report-xlsx,
// goods-report-csv). The catalogue is loaded before the clock starts, as the
// program holds it. Prints "way=W wall=S lines=N".
#include "desk/texttable.h"
#include "reports/goodsreport.h"
#include "sheets/write.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/goods.h"
#include "store/stock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString way = argc == 4 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (way != u"goods-report" && way != u"goods-report-xlsx" && way != u"goods-report-csv") {
        std::fprintf(stderr, "usage: vorna_tables_bench goods-report|goods-report-xlsx|goods-report-csv FIRM_DIR year|all\n");
        return 2;
    }
    desk::buildTextTable();
    reports::ReportSession s;
    s.paths = store::Paths{QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()};
    try {
        const store::Config config = store::readConfig(s.paths);
        s.firmName = config.firmName;
        s.today = store::parseFileDate(config.workingDate);
        if (!s.today.isValid())
            s.today = QDate(2026, 12, 31);
        const store::GoodsTable goods = store::loadGoodsTable(s.paths.catalogue());
        s.goods = &goods;
        const int year = s.today.year();
        const reports::Period period = qstrcmp(argv[3], "all") == 0 ? *reports::makePeriod(1, 1, 1900, 31, 12, 2100, s)
                                                                  : *reports::makePeriod(1, 1, year, 31, 12, year, s);
        const QString warehouse = store::warehouseFiles(s.paths).value(0);
        QTemporaryDir dir;
        QElapsedTimer timer;
        timer.start();
        qsizetype lines = 0;
        if (way == u"goods-report") {
            lines = reports::goodsReport(s, warehouse, period, true).size();
        } else {
            const sheets::Table table = reports::goodsReportTable(s, warehouse, period, true);
            lines = reports::goodsReportText(s, warehouse, table).size();
            sheets::writeTable(table, dir.filePath(way.endsWith(u"xlsx") ? QStringLiteral("r.xlsx") : QStringLiteral("r.csv")));
        }
        std::printf("way=%s wall=%.6f lines=%lld\n", argv[1], double(timer.nsecsElapsed()) / 1e9, static_cast<long long>(lines));
    } catch (const store::StoreError &e) {
        std::fprintf(stderr, "vorna_tables_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
