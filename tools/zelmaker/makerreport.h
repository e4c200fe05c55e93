#pragma once
// The manufacturer report: the profit made on the goods of chosen
// manufacturers (the catalogue's manufacturer line) sold to chosen clients
// over a range of dates, each sale costed first in, first out. Written to
// report.doc in the working directory.
#include "platform/keyedlist.h"
#include "sheets/table.h"
#include "store/files.h"
#include "store/money.h"
#include "store/namedlist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <span>

namespace zelmaker {

// The month combo's texts.
const QStringList &monthNames();

// What the report takes of the catalogue and of klient.vrd, read once for
// both the lists and the report of a run.
struct CatalogueGoods {
    qint64 code = 0;
    QString name;
    QString maker;
};
struct MakerSources {
    QVector<CatalogueGoods> goods;      // the catalogue's records in file order
    QVector<store::NamedEntry> clients; // klient.vrd's entries
};
QVector<CatalogueGoods> readCatalogueGoods(const store::Paths &paths);
QVector<store::NamedEntry> readClients(const store::Paths &paths);
MakerSources readMakerSources(const store::Paths &paths);

// The left list: every distinct manufacturer line of the catalogue that is
// neither empty nor a single blank, sorted.
QStringList manufacturerList(const QVector<CatalogueGoods> &goods);
QStringList manufacturerList(const store::Paths &paths);
// The right list: the lines of klient.vrd unchanged (name, comma, code),
// each with its client's code.
using ClientLine = platform::KeyedLine<qint64>;
QVector<ClientLine> clientList(const QVector<store::NamedEntry> &clients);
QVector<ClientLine> clientList(const store::Paths &paths);
// The years of the date window: from the year of the journal's first line to
// the largest year in it; the current year alone when it holds no date.
QList<int> journalYears(const store::Paths &paths, int currentYear);

// A date as the three combos give it (day and month not checked against
// each other, as the combos allow 31 February).
struct ComboDate {
    int day = 1;
    int month = 1; // 1..12
    int year = 2000;
};
int dateNumber(const ComboDate &date); // yyyymmdd
// "Период с  1 января 2026 по  15 марта 2026"
QString periodLine(const ComboDate &from, const ComboDate &to);

struct MakerRequest {
    QStringList makers;      // the manufacturers still listed
    QVector<qint64> clients; // the codes of the clients still listed
    ComboDate from;
    ComboDate to;
};

// Purchase price of a sale, first in, first out: the price of the first lot
// of the goods (in file order) at which the running sum of the received
// quantities reaches the quantity sold so far; 0 when none reaches it.
struct ReceivedLot {
    double received = 0;
    double purchase = 0;
};
double firstInFirstOutPrice(std::span<const ReceivedLot> lots, double soldSoFar);

// One sale as a result row shows it.
struct Sale {
    QString date; // mm-dd-yyyy
    double number = 0;
    QStringView client; // the names stand in the lists the report reads
    QStringView goods;
    double quantity = 0;
    double price = 0;    // selling price
    double purchase = 0; // from the lots
};
// The start of a row: its date and number ("15-03-2026|   12|").
void appendRowStart(QString &row, QStringView fileDate, double number);
QString resultRow(const Sale &sale);
void appendResultRow(QString &row, const Sale &sale);
QString markupCell(const Sale &sale);
// The cells of a sale in the table's columns (date, number, client, goods,
// quantity, price, purchase price, profit, markup).
sheets::Row saleCells(const Sale &sale);

struct MakerReport {
    QStringList rows; // sorted as text
    // Summed in exact kopecks, each sale's quantity x price rounded once.
    store::Money sales;
    store::Money cost;
    store::Money profit;
};
// Every journal line of a listed client and goods moves the first-in,
// first-out position of its goods in its warehouse, whatever its date; the
// lines within the range become rows, costed on that warehouse's lots.
MakerReport computeMakerReport(const store::Paths &paths, const MakerRequest &request);
// The whole text of report.doc.
QStringList makerReportLines(const MakerReport &report, const MakerRequest &request);

// The same sales as typed rows in the report's order (date, number, client,
// goods, quantity, price, purchase price, profit, markup), then the three
// totals of the foot.
sheets::Table makerTable(const store::Paths &paths, const MakerRequest &request);

// Writes report.doc and returns its path; an empty path (nothing written)
// when the end date lies before the start.
QString writeMakerReport(const store::Paths &paths, const MakerRequest &request);
// The same, and the rows as a table (.xlsx or .csv) in `tableFile` too.
QString writeMakerReport(const store::Paths &paths, const MakerRequest &request, const QString &tableFile);
// The same with the catalogue and the clients already read.
QString writeMakerReport(const store::Paths &paths, const MakerSources &sources, const MakerRequest &request,
                         const QString &tableFile);

} // namespace zelmaker
