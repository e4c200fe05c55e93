// documents_listbench FIRM_DIR: times what "Все" does in an outgoing invoice
// and in a bill over the firm's first warehouse (the per-goods values
// gathered, every goods line composed, sorted and put into the list in one
// reset) and the listing of the biggest group, offscreen. Prints one line
// per listing: listing=<what> goods=<lines> seconds=<s>.
#include "documents/bench/benchfirm.h"
#include "documents/documentwindow.h"
#include "store/goods.h"
#include "store/stock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const documents::bench::BenchFirm firm = documents::bench::openBenchFirm(argc, argv, 2, "documents_listbench FIRM_DIR");
    if (firm.refused)
        return firm.refused;
    const QStringList &warehouses = firm.warehouses;
    const desk::App &a = desk::app();
    QHash<QString, int> groupSizes;
    for (const store::GoodsRecord &g : std::as_const(a.goods.rows))
        ++groupSizes[g.group];
    QString biggest;
    for (auto it = groupSizes.cbegin(); it != groupSizes.cend(); ++it) {
        if (biggest.isEmpty() || it.value() > groupSizes.value(biggest))
            biggest = it.key();
    }
    using documents::DocumentKind;
    for (const DocumentKind kind : {DocumentKind::Outgoing, DocumentKind::Bill}) {
        documents::Opening o;
        o.warehouseFile = warehouses.first();
        documents::DocumentWindow *window = documents::openDocument(kind, o);
        for (const bool all : {true, false}) {
            QElapsedTimer timer;
            timer.start();
            if (all)
                window->listAll();
            else
                window->listGroup(biggest);
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            std::printf("listing=%s:%s goods=%d seconds=%.4f\n", qPrintable(window->objectName()),
                        all ? "all" : "biggest-group", window->list().count() - 1, seconds);
        }
        window->setChangesPending(false);
        window->close();
    }
    return 0;
}
