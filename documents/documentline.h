#pragma once
// The lines of a document window's goods list: what each line holds, the
// fixed columns the operator sees, and the values a listing gathers from a
// warehouse's stock file. Nothing here touches a window.
#include "documents/documentmodel.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/stock.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace documents {

// One line of a document window's goods list: the values a chosen line
// hands to printing and posting, and what else the window keeps of it. The
// visible columns are composed from it; the rest (code, prices of the other
// lists, group, GoodsTable row, the lot quantities of an edited receipt) is
// the tail the window keeps and the operator never sees.
struct ListLine {
    DocumentLine values;
    QString name;
    QString group;
    int goodsRow = -1;     // GoodsTable row
    double shownPrice = 0; // Ltowout, scet: the price of column 43 (the current
                           // price list's, the purchase price in a requisition)

    double salePrice(int priceList) const
    {
        return priceList == 2 ? values.price2 : priceList == 3 ? values.price3 : values.price1;
    }
};

// Ltowout and scet (a bill or a requisition) share one layout.
inline bool isOutgoingLayout(DocumentKind kind)
{
    return kind == DocumentKind::Outgoing || kind == DocumentKind::Bill || kind == DocumentKind::Requisition;
}

// Quantity times the line's document price.
inline double lineValue(const ListLine &line) { return line.values.quantity * line.values.price; }

// The 86 visible columns of a line: texts left-aligned and cut to their
// width, numbers right-aligned in 10, each column followed by "|". Prices in
// the language's money format, quantities in "###0.###" without a trailing
// point.
QString visibleText(DocumentKind kind, const ListLine &line, int languageIndex);
// The column number (1-based) where the document quantity stands: 65 in
// Ltowout and scet, 76 in the others.
int quantityColumn(DocumentKind kind);

// A quantity as the list shows it: "###0.###", no trailing point.
QString quantityText(double quantity);
// A price as the list shows it: the money format, no trailing point.
QString priceText(double price, int languageIndex);
// The stock of a transfer line: cut (not rounded) to three decimals.
double cutToThousandths(double value);

// The separator between the offered goods and the chosen lines: 35 "=", a
// blank, the caption (Text::ChosenGoods), a blank, 35 "=".
QString separatorText(const QString &caption);

// The line marked for replacement: the character 16, the first 40 visible
// characters and the line from column 42 on (ltowmove: 31, and column 33 on).
QString replaceMarked(DocumentKind kind, const QString &visible);

// The type-ahead key of a document list: nothing for a key below code 32
// (in scet below 192, so that only Cyrillic letters search), a Cyrillic small
// letter made capital, any other key as it is.
std::optional<QChar> typeAheadKey(QChar key, bool cyrillicOnly);
// The first text whose first characters, Cyrillic small letters made
// capital, equal `search`; -1 when none does.
int typeAheadMatch(const QStringList &texts, QStringView search);
// ">": the first text after `from` holding `search` anywhere (exact); -1.
int nextContaining(const QStringList &texts, int from, QStringView search);

// What a listed line's prices follow: the current price list and language,
// and a transfer's choices when it opened (a, b of its questions).
struct LinePrices {
    int priceList = 1;
    int languageIndex = 0;
    bool transferAtPurchase = false;
    bool sendersSalePrices = true;
};
// The line of a goods (GoodsTable row `row`) as a window of this kind lists
// it from the warehouse's stock values (and, in a transfer, the receiver's).
ListLine lineOfGoods(DocumentKind kind, const store::GoodsRecord &goods, int row, const store::GoodsStock &here,
                     const store::GoodsStock *receiver, const LinePrices &prices);

} // namespace documents
