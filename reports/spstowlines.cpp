#include "reports/spstowlines.h"

#include "store/dates.h"
#include "store/numbers.h"

#include <QSet>

namespace reports {

QStringList goodsGroups(const store::GoodsTable &goods)
{
    QStringList groups;
    QSet<QString> seen;
    for (const store::GoodsRecord &g : goods.rows)
        if (!seen.contains(g.group)) {
            seen.insert(g.group);
            groups << g.group;
        }
    return groups;
}

QStringList goodsLines(const store::GoodsTable &goods, ListMode mode, const QString &group)
{
    QStringList lines;
    const bool reprice = mode == ListMode::Reprice;
    for (const store::GoodsRecord &g : goods.rows) {
        if (g.name.isEmpty() || (!group.isEmpty() && g.group != group))
            continue;
        lines << cell(g.name, reprice ? 57 : 55) + u'|' + cell(store::fileToWindow(g.date), 10)
                     + (reprice ? u"|  " : u"|") + numberForm(double(g.code));
    }
    return lines;
}

QStringList clientLines(const Directory &clients)
{
    QStringList lines;
    for (const store::NamedEntry &e : clients.entries)
        lines << cell(e.name, 66) + u'|' + numberForm(double(e.code));
    return lines;
}

qint64 codeOfLine(const QString &line, ListMode mode)
{
    const int column = mode == ListMode::Reprice || mode == ListMode::Inventory ? 70 : 68;
    return store::codeOf(store::parseNumber(QStringView(line).mid(column - 1)));
}

} // namespace reports
