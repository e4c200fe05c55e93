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

QVector<CodedLine> goodsLines(const store::GoodsTable &goods, ListMode mode, const QString &group)
{
    QVector<CodedLine> lines;
    const bool reprice = mode == ListMode::Reprice;
    for (const store::GoodsRecord &g : goods.rows) {
        if (g.name.isEmpty() || (!group.isEmpty() && g.group != group))
            continue;
        lines.append({cell(g.name, reprice ? 57 : 55) + u'|' + cell(store::fileToWindow(g.date), 10)
                          + (reprice ? u"|  " : u"|") + numberForm(double(g.code)),
                      g.code});
    }
    return lines;
}

QVector<CodedLine> clientLines(const Directory &clients)
{
    QVector<CodedLine> lines;
    for (const store::NamedEntry &e : clients.entries)
        lines.append({cell(e.name, 66) + u'|' + numberForm(double(e.code)), e.code});
    return lines;
}

} // namespace reports
