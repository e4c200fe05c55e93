#include "reports/dbcheck.h"

#include "store/journal.h"
#include "store/stock.h"

#include <QMap>
#include <QSet>

namespace reports {

namespace {

// Received and remaining of a goods in one warehouse, and what the journal
// says left it.
struct Balance {
    double received = 0;
    double remaining = 0;
    double issued = 0;
};

// Codes in use without a directory line, in rising order (codes above the
// directory's largest included); code 0 means none.
QList<qint64> lostCodes(const QSet<qint64> &used, const QSet<qint64> &known)
{
    QList<qint64> lost;
    for (qint64 code : used)
        if (code > 0 && !known.contains(code))
            lost.append(code);
    std::sort(lost.begin(), lost.end());
    return lost;
}

QSet<qint64> codesOf(const Directory &d)
{
    QSet<qint64> codes;
    for (auto it = d.names.cbegin(); it != d.names.cend(); ++it)
        codes.insert(it.key());
    return codes;
}

} // namespace

QStringList lostGoodsRecord(const ReportSession &s, qint64 code)
{
    const QString c = plainNumber(double(code));
    return {s.tt(251) + c, c + u", 00-00-0000", QString(), u"0,0,0," + s.tt(251) + u",0", QString(), QString()};
}

DatabaseCheck checkDatabase(const ReportSession &s)
{
    const store::GoodsTable &goods = s.goodsTable();
    const QStringList files = store::warehouseFiles(s.paths);
    QSet<qint64> stockedGoods, usedGoods, usedClients, usedBases;
    QVector<QMap<qint64, Balance>> balances(files.size());
    QHash<int, int> fileOfNumber;
    for (qsizetype i = 0; i < files.size(); ++i) {
        fileOfNumber.insert(store::warehouseNumber(files[i]), int(i));
        scanRecords(s.paths.inWarehouses(files[i]), store::kStockLotItems,
                    [&](store::RecordReader &r, std::span<const QStringView> it) {
                        const qint64 code = store::codeOf(numberItem(r, it[4]));
                        stockedGoods.insert(code);
                        usedGoods.insert(code);
                        usedClients.insert(store::codeOf(numberItem(r, it[0])));
                        usedBases.insert(store::codeOf(numberItem(r, it[3])));
                        Balance &b = balances[i][code];
                        b.received += numberItem(r, it[9]);
                        b.remaining += numberItem(r, it[10]);
                    });
    }
    scanRecords(s.paths.inData(u"naklout.vrd"), store::kJournalLineItems,
                [&](store::RecordReader &r, std::span<const QStringView> it) {
                    const qint64 code = store::codeOf(numberItem(r, it[4]));
                    usedGoods.insert(code);
                    usedClients.insert(store::codeOf(numberItem(r, it[0])));
                    usedBases.insert(store::codeOf(numberItem(r, it[3])));
                    const auto file = fileOfNumber.constFind(int(numberItem(r, it[5])));
                    if (file != fileOfNumber.constEnd())
                        balances[file.value()][code].issued += numberItem(r, it[6]);
                });
    const Directory clients = readClients(s);
    const Directory bases = readBases(s);

    DatabaseCheck check;
    QStringList &out = check.lines;
    // The catalogue's names by code (the first record of a code).
    QMap<qint64, const store::GoodsRecord *> known;
    for (const store::GoodsRecord &g : goods.rows)
        if (!known.contains(g.code))
            known.insert(g.code, &g);

    out << QString() << s.tt(248);
    bool any = false;
    for (auto it = known.cbegin(); it != known.cend(); ++it) {
        if (stockedGoods.contains(it.key()))
            continue;
        out << numberForm(double(it.key())) + u':' + it.value()->name;
        any = true;
    }
    if (!any)
        out << s.tt(249);

    out << QString() << s.tt(250);
    QSet<qint64> knownGoods;
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        knownGoods.insert(it.key());
    check.lostGoods = lostCodes(usedGoods, knownGoods);
    for (qint64 code : std::as_const(check.lostGoods)) {
        const QString c = plainNumber(double(code));
        out << c + s.tt(252) + s.tt(251) + c + u'\'';
    }
    if (check.lostGoods.isEmpty())
        out << s.tt(249);

    const auto lostSection = [&](int heading, const QSet<qint64> &used, const Directory &d) {
        out << QString() << s.tt(heading);
        const QList<qint64> lost = lostCodes(used, codesOf(d));
        for (qint64 code : lost)
            out << plainNumber(double(code)) + u'+' << QString();
        if (lost.isEmpty())
            out << s.tt(249);
    };
    lostSection(253, usedClients, clients);
    lostSection(254, usedBases, bases);

    out << QString() << s.tt(255);
    QVector<bool> taken(goods.rows.size());
    bool duplicates = false;
    for (qsizetype i = 0; i < goods.rows.size(); ++i) {
        if (taken[i])
            continue;
        bool groupStarted = false;
        for (qsizetype j = i + 1; j < goods.rows.size(); ++j) {
            if (taken[j] || goods.rows[j].code != goods.rows[i].code || goods.rows[i].code <= 0)
                continue;
            if (!groupStarted)
                out << u'(' + numberForm(double(goods.rows[i].code)) + u')' << u'[' + goods.rows[i].name + u']';
            groupStarted = true;
            out << u'[' + goods.rows[j].name + u']';
            taken[j] = true;
            duplicates = true;
        }
    }
    if (duplicates) {
        out << s.tt(256);
        return check;
    }
    out << s.tt(249);

    out << QString() << s.tt(257);
    for (qsizetype i = 0; i < files.size(); ++i) {
        out << repeated(u'=', 75) << files[i];
        bool errors = false;
        for (auto it = balances[i].cbegin(); it != balances[i].cend(); ++it) {
            const Balance &b = it.value();
            const double difference = b.received - (b.issued + b.remaining);
            if (difference > -0.0009 && difference < 0.0009)
                continue;
            if (!errors)
                out << repeated(u'-', 75)
                    << cell(s.tt(258), 6) + u'|' + cell(s.tt(53), 39) + u'|' + s.tt(259) << repeated(u'-', 75);
            errors = true;
            const store::GoodsRecord *g = goods.find(it.key());
            out << cell(plainNumber(double(it.key())), 6) + u'|' + cell(g ? g->name : QString(), 39) + u'|'
                       + cell(plainNumber(b.received), 9) + u'|' + cell(plainNumber(b.issued), 9) + u'|'
                       + cell(plainNumber(b.remaining), 9) + u'|';
        }
        if (!errors)
            out << s.tt(260);
    }
    return check;
}

void applyDatabaseCheck(const ReportSession &s, const DatabaseCheck &check)
{
    QStringList records;
    for (qint64 code : check.lostGoods)
        records << lostGoodsRecord(s, code);
    if (!records.isEmpty())
        store::appendLines(s.paths.inData(u"towar.vrd"), records);
    store::writeLines(s.paths.inWork(u"test.txt"), check.lines);
}

} // namespace reports
