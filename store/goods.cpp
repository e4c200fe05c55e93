#include "store/goods.h"

#include <QSet>

#include "store/codec.h"
#include "store/numbers.h"

#include <cmath>

namespace store {

qint64 codeOf(double value)
{
    // A code has at most 15 digits, the most that a number item writes
    // exactly: a longer one would come back from the file as another code.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return 0;
    return qint64(value);
}

QString goodsLine4(const GoodsRecord &g)
{
    return numberItem(g.ak) + u',' + numberItem(g.nds) + u',' + numberItem(g.weight) + u',' + g.group + u','
        + numberItem(g.perPackage);
}

QStringList goodsLines(const GoodsRecord &g)
{
    return {g.name, numberItem(double(g.code)) + u',' + g.date, g.maker, goodsLine4(g), g.customs, g.unit};
}

GoodsRecord readGoodsRecord(RecordReader &r)
{
    GoodsRecord g;
    g.name = r.wholeLine();
    const QStringList line2 = r.items(2);
    g.code = codeOf(r.number(line2[0]));
    g.date = line2[1];
    g.maker = r.wholeLine();
    const QStringList line4 = r.items(5);
    g.ak = r.number(line4[0]);
    g.nds = r.number(line4[1]);
    g.weight = r.number(line4[2]);
    g.group = line4[3];
    g.perPackage = r.number(line4[4]);
    g.customs = r.wholeLine();
    g.unit = r.wholeLine();
    return g;
}

// What blank lines after the last record read as: no goods at all.
static bool isBlankTail(const GoodsRecord &g)
{
    return g.code == 0 && g.date.isEmpty() && g.group.isEmpty() && g.name.trimmed().isEmpty()
        && g.maker.trimmed().isEmpty() && g.customs.trimmed().isEmpty() && g.unit.trimmed().isEmpty();
}

void forEachGoods(const QString &path, const std::function<void(const GoodsRecord &)> &visit,
                  std::optional<Malformed> *malformed)
{
    RecordReader reader(path);
    while (!reader.atEndForLines()) {
        const std::optional<Malformed> before = reader.firstMalformed();
        const GoodsRecord g = readGoodsRecord(reader);
        if (reader.atEndForLines() && isBlankTail(g)) {
            reader.restoreMalformed(before);
            break;
        }
        visit(g);
    }
    if (malformed)
        *malformed = reader.firstMalformed();
    else
        throwIfMalformed(reader.firstMalformed());
}

const GoodsRecord *GoodsTable::find(qint64 code) const
{
    const auto it = rowOfCode.constFind(code);
    return it == rowOfCode.constEnd() ? nullptr : &rows[it.value()];
}

void GoodsTable::add(const GoodsRecord &goods)
{
    rowOfCode.insert(goods.code, int(rows.size()));
    rows.append(goods);
    maxCode = std::max(maxCode, goods.code);
}

void GoodsTable::clear(qint64 code)
{
    for (GoodsRecord &g : rows) {
        if (g.code == code)
            g.name.clear();
    }
    rowOfCode.remove(code);
}

GoodsTable loadGoodsTable(const QString &path, std::optional<Malformed> *malformed)
{
    GoodsTable table;
    // Taken first: a change while the file is read makes the stamp old, never the table.
    table.readFrom = stampOf(path);
    // Groups, makers, units, dates and declarations repeat from goods to
    // goods: the table keeps one shared copy of each text.
    QSet<QString> texts;
    auto shared = [&texts](QString &text) {
        const auto it = texts.constFind(text);
        if (it != texts.constEnd())
            text = *it;
        else
            texts.insert(text);
    };
    forEachGoods(path, [&](const GoodsRecord &read) {
        GoodsRecord g = read;
        for (QString *text : {&g.date, &g.maker, &g.group, &g.customs, &g.unit})
            shared(*text);
        g.name.squeeze();
        // The first record of a code is the one every look-up finds.
        if (!table.rowOfCode.contains(g.code))
            table.rowOfCode.insert(g.code, int(table.rows.size()));
        table.rows.append(g);
        table.maxCode = std::max(table.maxCode, g.code);
    }, malformed);
    return table;
}

qint64 maxGoodsCode(const QString &path)
{
    qint64 maxCode = 0;
    forEachGoods(path, [&](const GoodsRecord &g) { maxCode = std::max(maxCode, g.code); });
    return maxCode;
}

qint64 appendGoods(const Paths &paths, GoodsTable &table, GoodsRecord goods)
{
    goods.code = table.maxCode + 1;
    appendLines(paths.catalogue(), goodsLines(goods));
    table.add(goods);
    return goods.code;
}

void writeCatalogue(const QString &path, NewVersion &out, const std::function<bool(GoodsRecord &)> &keepAndChange)
{
    std::optional<Malformed> malformed;
    forEachGoods(path, [&](const GoodsRecord &read) {
        GoodsRecord g = read;
        if (keepAndChange(g))
            for (const QString &line : goodsLines(g))
                out.writeLine(line);
    }, &malformed);
    throwIfMalformed(malformed);
}

bool commitCatalogue(Rewrite &rewrite, const Paths &paths, QStringView place)
{
    if (rewrite.isEmpty()) {
        rewrite.abandon();
        logCatalogueWriteError(paths, place);
        return false;
    }
    rewrite.commit();
    return true;
}

bool rewriteCatalogue(const Paths &paths, const QString &temporary, const QString &place,
                      const std::function<bool(GoodsRecord &)> &keepAndChange)
{
    const QString target = paths.catalogue();
    Rewrite rewrite(target, temporary);
    writeCatalogue(target, rewrite, keepAndChange);
    return commitCatalogue(rewrite, paths, place);
}

bool deleteGoods(const Paths &paths, qint64 code, const QString &place)
{
    return rewriteCatalogue(paths, paths.workTemporary(), place,
                            [code](GoodsRecord &g) { return g.code > 0 && g.code != code; });
}

} // namespace store
