#pragma once
// The lines of the warehouse goods list spstow in its modes, each with the
// code of its goods or client. Nothing here touches a window.
#include "platform/keyedlist.h"
#include "reports/reportkit.h"

#include <QString>
#include <QStringList>

namespace reports {

enum class ListMode {
    GoodsMovement, // "Движение товара"
    Reprice,       // "Переоценка"
    PriceTags,     // "Ценники"
    Inventory,     // "Инвентаризация": the stock count
    Clients,       // "Клиентура"
    ClientMovement // "Движение клиента"
};

// A line of the list and the goods (or client) code it stands for.
using CodedLine = platform::KeyedLine<qint64>;

// The distinct goods groups of the catalogue (the list box sorts them).
QStringList goodsGroups(const store::GoodsTable &goods);
// The goods lines of a group (an empty group: every group): name, "|", the
// best-before date dd-mm-yyyy, "|", the code; repricing has wider columns.
QVector<CodedLine> goodsLines(const store::GoodsTable &goods, ListMode mode, const QString &group);
// The client lines: name 1-66, "|", the code from column 68.
QVector<CodedLine> clientLines(const Directory &clients);

} // namespace reports
