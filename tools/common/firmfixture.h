#pragma once
// A firm directory in a temporary folder for the report programs' tests:
// written through the store's own record forms, or copied from a fixture
// directory kept beside the tests.
#include "store/files.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/stock.h"
#include "tools/common/commandline.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

namespace tools::testing {

class FirmFixture
{
public:
    FirmFixture();
    // A copy of a fixture directory (its vorna.cnf, vorna/ and vorna/vorna/).
    explicit FirmFixture(const QString &copyOf);

    const store::Paths &paths() const { return paths_; }
    QString work() const { return paths_.work; }

    // vorna.cnf with this firm name.
    FirmFixture &config(const QString &firmName);
    // klient.vrd / oplata.vrd lines as written ("name, code").
    FirmFixture &clients(const QStringList &lines);
    FirmFixture &bases(const QStringList &lines);
    FirmFixture &goods(const QVector<store::GoodsRecord> &records);
    // A stock file of WarehouseDir (created even without lots).
    FirmFixture &stock(const QString &fileName, const QVector<store::StockLot> &lots);
    FirmFixture &journal(const QVector<store::JournalLine> &lines);

    // Lines of a file of the working directory (Windows-1251, CR LF checked).
    QStringList outputLines(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir dir_;
    store::Paths paths_;
};

// A goods record of the catalogue with the fields the reports read.
store::GoodsRecord goodsRecord(qint64 code, const QString &name, const QString &maker = {},
                               const QString &unit = QStringLiteral("шт."));
// A lot of a stock file: supplier, number, date mm-dd-yyyy, basis, goods, purchase, three sale prices, received, remaining.
store::StockLot lot(double supplier, double number, const QString &date, double basis, double goods,
                    double purchase, double price1, double price2, double price3, double received,
                    double remaining, const QString &settled = QStringLiteral("0"));
// A journal line: client, number, date mm-dd-yyyy, basis, goods, warehouse, quantity, price.
store::JournalLine sale(double client, double number, const QString &date, double basis, double goods,
                        double warehouse, double quantity, double price, const QString &settled = QStringLiteral("0"));

// The lines of a Windows-1251 CR LF file (a golden file or an output);
// fails the running test when a line does not end in CR LF.
QStringList readCp1251Lines(const QString &path);
// Compares two texts line by line: empty when equal, otherwise the first
// line that differs (use as QVERIFY2(diff.isEmpty(), qPrintable(diff))).
QString lineDifference(const QStringList &actual, const QStringList &expected);

// What a run without a window gave.
struct BatchOutcome {
    int code = 0;
    QString out;
    QString err;
};
// Runs a program without a window: its name, then "--dir <firm> --batch" and the arguments.
BatchOutcome runBatch(const tools::ToolDefinition &tool, const FirmFixture &firm, const QStringList &arguments);

// The shared realistic firm of the programs' golden tests.
QString realisticFirm();

} // namespace tools::testing
