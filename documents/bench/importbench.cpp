// documents_importbench FIRM_DIR ROWS: times a supplier's price list of ROWS
// goods of the firm's catalogue (name, manufacturer, three sale prices, as
// CSV) taken into a new incoming invoice draft of the first warehouse,
// offscreen: the file read, the rows matched with the catalogue, the stock
// read and every line put into the window's list. Prints
// import=<rows> lines=<lines in the draft> seconds=<s>.
#include "documents/bench/benchfirm.h"
#include "documents/documentwindow.h"
#include "documents/tableimportwindow.h"
#include "sheets/write.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/stock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const documents::bench::BenchFirm firm =
        documents::bench::openBenchFirm(argc, argv, 3, "documents_importbench FIRM_DIR ROWS");
    if (firm.refused)
        return firm.refused;
    const QStringList &warehouses = firm.warehouses;
    const desk::App &a = desk::app();
    const int rows = QByteArray(argv[2]).toInt();
    if (a.goods.rows.size() < rows) {
        std::fprintf(stderr, "fewer than %d goods in %s\n", rows, argv[1]);
        return 1;
    }
    // Every fourth goods, so that the list spans the catalogue.
    QByteArray csv = sheets::csvRow({QStringLiteral("Наименование"), QStringLiteral("Производитель"), QStringLiteral("Цена 1"),
                                     QStringLiteral("Цена 2"), QStringLiteral("Цена 3")});
    const int step = std::max(1, int(a.goods.rows.size()) / rows);
    int written = 0;
    for (int i = 0; written < rows && i < a.goods.rows.size(); i += step, ++written) {
        const store::GoodsRecord &g = a.goods.rows[i];
        csv += sheets::csvRow({g.name, g.maker, QString::number(10 + i % 90) + QStringLiteral(",50"),
                               QString::number(11 + i % 90), QString::number(12 + i % 90)});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prices.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
        return 1;
    file.close();

    documents::Opening o;
    o.warehouseFile = warehouses.first();
    documents::DocumentWindow *window = documents::openDocument(documents::DocumentKind::Incoming, o);
    documents::SupplierTable chosen;
    chosen.mapping = sheets::guessMapping(sheets::readTableFile(path).rows.value(0));
    // The mapping goes to a scratch firm file, not the one measured.
    const QString kept = a.paths.tableMappings();
    const QByteArray before = QFile::exists(kept) ? store::readWholeFile(kept) : QByteArray();
    QElapsedTimer timer;
    timer.start();
    const sheets::ReadTable table = sheets::readTableFile(path);
    documents::takeRows(*window, table, chosen, documents::ImportMode::PriceList, 0);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("import=%d lines=%d seconds=%.4f\n", written, int(window->list().chosenLines().size()), seconds);
    if (before.isEmpty())
        QFile::remove(kept);
    window->setChangesPending(false);
    window->close();
    return 0;
}
