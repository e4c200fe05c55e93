#pragma once
// The lines of the warehouse goods list spstow in its modes, and the code a
// chosen line carries. Nothing here touches a window.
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

// The distinct goods groups of the catalogue (the list box sorts them).
QStringList goodsGroups(const store::GoodsTable &goods);
// The goods lines of a group (an empty group: every group): name, "|", the
// best-before date dd-mm-yyyy, "|", the code; repricing has wider columns.
QStringList goodsLines(const store::GoodsTable &goods, ListMode mode, const QString &group);
// The client lines: name 1-66, "|", the code from column 68.
QStringList clientLines(const Directory &clients);
// The code a line carries (from column 68, 70 in repricing and in the stock count).
qint64 codeOfLine(const QString &line, ListMode mode);

} // namespace reports
