#pragma once
// The goods and the documents the printed texts are tested on: their texts
// (test_printouts) and their tables (test_documenttables) come from these.
#include "documents/documentmodel.h"
#include "store/firmdetails.h"
#include "store/goods.h"

namespace printouttest {

using documents::Document;
using documents::DocumentKind;
using documents::DocumentLine;
using documents::DocumentNumber;
using documents::IncomingPrices;

inline store::GoodsTable fixtureGoods()
{
    store::GoodsTable table;
    auto add = [&](qint64 code, const QString &name, const QString &maker, const QString &unit, double nds,
                   double weight, double perPackage) {
        store::GoodsRecord g;
        g.code = code;
        g.name = name;
        g.maker = maker;
        g.unit = unit;
        g.nds = nds;
        g.weight = weight;
        g.perPackage = perPackage;
        table.add(g);
    };
    add(7, QStringLiteral("Гвозди"), QStringLiteral(" Завод"), QStringLiteral("шт."), 20, 0.5, 0);
    add(8, QStringLiteral("Краска масляная белая для наружных работ"), QStringLiteral(" "), QStringLiteral("кг"), 20,
        1, 4);
    add(9, QStringLiteral("Труба стальная водогазопроводная оцинкованная диаметр 20 мм ГОСТ"), QStringLiteral(" "),
        QStringLiteral("м"), 0, 0, 0);
    return table;
}

inline DocumentLine line(qint64 code, const QString &unit, double quantity, double stock, double price)
{
    DocumentLine l;
    l.code = code;
    l.unit = unit;
    l.quantity = quantity;
    l.stock = stock;
    l.price = price;
    return l;
}

inline Document baseDocument(DocumentKind kind)
{
    Document d;
    d.kind = kind;
    d.firmName = QStringLiteral("Фирма");
    d.warehouseFile = QStringLiteral("Основной.2");
    d.partyEntry = QStringLiteral("Иванов,3");
    d.basisEntry = QStringLiteral("Наличные,1");
    d.number = DocumentNumber::of(13);
    d.date = QDate(2026, 12, 11);
    d.nameWidth = 30;
    return d;
}

// Outgoing at 10 % off: the whole stock of "Гвозди", six "Краска" in packages.
inline Document discountedOutgoing()
{
    Document d = baseDocument(DocumentKind::Outgoing);
    d.discount = 10;
    d.lines = {line(7, QStringLiteral("шт."), 10, 10, 9.99), line(8, QStringLiteral("кг"), 6, 20, 100)};
    return d;
}

// Ten "Гвозди" from Поставщик at 8, sale prices 10, 11, 12 (list 2 current).
inline Document incomingOfNails(IncomingPrices prices)
{
    Document d = baseDocument(DocumentKind::Incoming);
    d.partyEntry = QStringLiteral("Поставщик,4");
    d.number = DocumentNumber::of(0);
    d.priceList = 2;
    d.incomingPrices = prices;
    DocumentLine l = line(7, QStringLiteral("шт."), 10, 0, 8);
    l.purchase = 8;
    l.price1 = 10;
    l.price2 = 11;
    l.price3 = 12;
    d.lines = {l};
    return d;
}

// Four "Гвозди" moved to Магазин.3 at 8 (10 on price list 1).
inline Document transferOfNails()
{
    Document d = baseDocument(DocumentKind::Transfer);
    d.partyEntry = QStringLiteral("Основной.2,5");
    d.receivingFile = QStringLiteral("Магазин.3");
    d.basisEntry = QStringLiteral("Перемещение,2");
    d.number = DocumentNumber::of(14);
    DocumentLine l = line(7, QStringLiteral("шт."), 4, 8, 8);
    l.price1 = 10;
    d.lines = {l};
    return d;
}

// A bill or a requisition of two "Краска" at 10 % off, number 17 as typed.
inline Document billOfPaint(DocumentKind kind)
{
    Document d = baseDocument(kind);
    d.number = DocumentNumber::asTyped(QStringLiteral("17"));
    d.discount = 10;
    d.lines = {line(8, QStringLiteral("кг"), 2, 0, 100)};
    return d;
}

inline store::FirmDetails billFirm()
{
    store::FirmDetails firm;
    firm.lines = {QStringLiteral("7701/01"), QStringLiteral("Банк фирмы"), QStringLiteral("40702"),
                  QStringLiteral("044"),     QStringLiteral("30101"),      QStringLiteral("Москва")};
    return firm;
}

// Иванов's ClientDetails lines.
inline QStringList billClient()
{
    QStringList client(18, QStringLiteral(" "));
    client[0] = QStringLiteral("3");
    client[2] = QStringLiteral("5501");
    client[3] = QStringLiteral("Сбер");
    client[4] = QStringLiteral("40817");
    client[5] = QStringLiteral("045");
    client[6] = QStringLiteral("30102");
    client[17] = QStringLiteral("Омск");
    return client;
}

} // namespace printouttest
