#pragma once
// The firm of the posting kill test: one warehouse with plenty of two
// goods, a shop that receives transfers, and the documents the child posts
// in turn: odd numbers are outgoing invoices to client 3, even numbers
// transfers to the shop.
#include "documents/documentmodel.h"
#include "documents/numbering.h"
#include "store/goods.h"
#include "store/paths.h"

namespace postingtest {

inline const QString kSender = QStringLiteral("Склад.1");
inline const QString kShop = QStringLiteral("Магазин.2");
constexpr double kInitialStock = 1000000;
constexpr qint64 kBuyer = 3;
constexpr qint64 kShopClient = 6;

inline store::GoodsTable goods()
{
    store::GoodsTable table;
    for (qint64 code : {1, 2}) {
        store::GoodsRecord g;
        g.code = code;
        g.name = QStringLiteral("Товар %1").arg(code);
        g.nds = 20;
        table.add(g);
    }
    return table;
}

inline bool isTransfer(double number) { return qint64(number) % 2 == 0; }

// The document of number `number`: one of goods 1 and two of goods 2.
inline documents::Document document(double number)
{
    documents::Document d;
    d.firmName = QStringLiteral("Фирма");
    d.warehouseFile = kSender;
    d.number = documents::DocumentNumber::of(number);
    d.date = QDate(2026, 12, 11);
    if (isTransfer(number)) {
        d.kind = documents::DocumentKind::Transfer;
        d.partyEntry = QStringLiteral("Склад.1, 5");
        d.basisEntry = QStringLiteral("Перемещение, 2");
        d.receivingFile = kShop;
    } else {
        d.kind = documents::DocumentKind::Outgoing;
        d.partyEntry = QStringLiteral("Иванов, 3");
        d.basisEntry = QStringLiteral("Наличные, 1");
    }
    for (qint64 code : {1, 2}) {
        documents::DocumentLine l;
        l.code = code;
        l.unit = QStringLiteral("шт.");
        l.quantity = double(code);
        l.price = 10;
        l.price1 = 12;
        l.price2 = 13;
        l.price3 = 14;
        d.lines.append(l);
    }
    return d;
}

} // namespace postingtest
