#pragma once
// The start of a document window's bench: its command line checked and the
// program's session opened on the firm directory it names (the texts built,
// the catalogue loaded as the program loads it).
#include "desk/app.h"
#include "desk/texttable.h"
#include "store/goods.h"
#include "store/stock.h"

#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace documents::bench {

struct BenchFirm {
    int refused = 0;        // the exit code when the bench cannot run: 2 usage, 1 no firm
    QStringList warehouses; // the firm's stock files
};

// `arguments` words on the command line (the program's name counted), the
// first the firm directory; a firm without a warehouse or without goods is
// refused, on standard error as a wrong command line is.
inline BenchFirm openBenchFirm(int argc, char **argv, int arguments, const char *usage)
{
    BenchFirm firm;
    if (argc != arguments) {
        std::fprintf(stderr, "usage: %s\n", usage);
        firm.refused = 2;
        return firm;
    }
    desk::buildTextTable();
    desk::App &a = desk::app();
    a.paths.work = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    a.goods = store::loadGoodsTable(a.paths.catalogue());
    firm.warehouses = store::warehouseFiles(a.paths);
    if (firm.warehouses.isEmpty() || a.goods.rows.isEmpty()) {
        std::fprintf(stderr, "no warehouse or no goods in %s\n", argv[1]);
        firm.refused = 1;
    }
    return firm;
}

} // namespace documents::bench
