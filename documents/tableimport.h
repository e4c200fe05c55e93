#pragma once
// A supplier's table (or a shop's order) as the lines of a document: each
// candidate row takes the catalogue goods of its name and manufacturer, or
// (where the document brings goods in) becomes a new goods as the goods
// card makes one, and then a line as the card would have handed it back.
// Rows that cannot become lines are named with their reason before anything
// changes.
#include "documents/documentline.h"
#include "sheets/candidates.h"
#include "store/goods.h"
#include "store/paths.h"
#include "store/stock.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace documents {

struct ImportedLine {
    sheets::CandidateLine values;
    int goodsRow = -1;           // GoodsTable row of the goods; -1: a new goods
    store::GoodsRecord newGoods; // the new goods' record (its code once added)
};

struct ImportPlan {
    QVector<ImportedLine> lines;
    QVector<sheets::BadRow> bad; // in row order
    int newGoodsCount() const;
};

// The goods of each candidate: the catalogue's goods of the same name and
// manufacturer; else, as the goods card decides, the goods of the same name;
// else a new goods in `group` (an incoming invoice that brings goods in:
// elsewhere, and for a price list, the row is refused). An outgoing invoice
// or a transfer refuses a row that takes more than `stock` holds (rows of
// one goods together).
enum class NewGoods { Made, Refused };
ImportPlan planImport(DocumentKind kind, const sheets::Candidates &candidates, const store::GoodsTable &goods,
                      const QString &group, const QHash<qint64, store::GoodsStock> &stock,
                      NewGoods newGoods = NewGoods::Made);

// The plan's new goods added to the catalogue with the next codes, in one
// append; their lines then carry their codes and rows.
void addNewGoods(const store::Paths &paths, store::GoodsTable &goods, ImportPlan &plan);

// The line of an imported row: `listed` is the goods' line as the window
// lists it from the warehouse; the table's figures replace its quantity and
// prices (an incoming invoice: purchase and sale prices; an outgoing
// invoice: the document price from the first price column), rounded to the
// money format as the card's fields round them.
ListLine importedLine(DocumentKind kind, const ImportedLine &line, const store::GoodsTable &goods, ListLine listed,
                      int languageIndex);

// A table of goods with new sale prices: every lot of those goods in the
// warehouse's stock file takes the table's prices (a price the table does
// not give stays), in one rewrite of the file: all of them or none.
// Returns the number of lots repriced.
int repriceFromTable(const store::Paths &paths, const QString &warehouseFile, const store::GoodsTable &goods,
                     const ImportPlan &plan);

// How a supplier's tables are read: the columns, the encoding and the
// group of its new goods, kept in the firm's vorna/tablemap.txt (one line a
// supplier: code, mapping, encoding, group; tab-separated).
struct SupplierTable {
    sheets::Mapping mapping;
    sheets::Encoding encoding = sheets::Encoding::Detect;
    QString group;
};
std::optional<SupplierTable> supplierTable(const store::Paths &paths, qint64 supplier);
void keepSupplierTable(const store::Paths &paths, qint64 supplier, const SupplierTable &table);

// What the readers and the import name, worded in the language of
// languageIndex: a figure's name ("Количество"), why a file is no table
// ("в книге нет листа"), and a bad row as the operator reads it
// ("строка 7: нет наименования").
QString fieldText(sheets::Field field, int languageIndex);
QString unreadableText(const sheets::TableRefusal &refusal, int languageIndex);
QString badRowText(const sheets::BadRow &bad, int languageIndex);
QStringList badRowTexts(const QVector<sheets::BadRow> &bad, int languageIndex);

} // namespace documents
