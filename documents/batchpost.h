#pragma once
// Posting a document whose lines come from a table, without a window (a web
// shop's order, a supplier's delivery): the rows become lines as an import
// into the window makes them, and the document is posted by the same
// posting as the window's, with its checks, numbering and stock. Anything
// refused is named (the row and its reason) and nothing is changed.
#include "documents/documentmodel.h"
#include "sheets/read.h"
#include "store/goods.h"
#include "store/paths.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace documents {

struct TablePosting {
    DocumentKind kind = DocumentKind::Outgoing; // Outgoing, Incoming or Transfer
    QString warehouse;        // a warehouse's name, or its file name "<name>.<n>"
    QString receiving;        // a transfer: the receiving warehouse
    qint64 party = 0;         // the client's (supplier's) code; a transfer's sender is its warehouse
    qint64 basis = 0;         // the settlement basis' code
    std::optional<double> number; // none: the next number of the series (incoming: of the day)
    QString tableFile;
    sheets::Encoding encoding = sheets::Encoding::Detect;
    QString newGoodsGroup;    // incoming: the group of goods the catalogue does not have yet
    int priceList = 1;        // outgoing: the price of the lines without one in the table
    QChar numberingMode = u' ';
};

struct TablePosted {
    QStringList refusals; // empty: posted
    double number = 0;    // the posted document's number
    int lines = 0;
    int newGoods = 0;
    bool posted() const { return refusals.isEmpty(); }
};

// Reads the firm's configuration, catalogue, lists and stock, and posts.
// A file that cannot be read or written throws store::StoreError.
TablePosted postTable(const store::Paths &paths, const TablePosting &posting);

// The warehouse file of a name ("Склад" or "Склад.1"); empty when none.
QString warehouseFileNamed(const store::Paths &paths, const QString &name);

} // namespace documents
