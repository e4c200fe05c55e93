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
// A set of codes: a bit per code for the usual small ones.
class CodeSet
{
public:
    void insert(qint64 code)
    {
        if (code >= 0 && code < kBits) {
            if (m_bits.size() <= size_t(code))
                m_bits.resize(size_t(code) + 1);
            m_bits[size_t(code)] = true;
        } else {
            m_large.insert(code);
        }
    }
    bool contains(qint64 code) const
    {
        if (code >= 0 && code < kBits)
            return size_t(code) < m_bits.size() && m_bits[size_t(code)];
        return m_large.contains(code);
    }
    // Adds the codes of another set.
    void join(const CodeSet &other)
    {
        if (m_bits.size() < other.m_bits.size())
            m_bits.resize(other.m_bits.size());
        for (size_t i = 0; i < other.m_bits.size(); ++i)
            if (other.m_bits[i])
                m_bits[i] = true;
        m_large.unite(other.m_large);
    }
    QList<qint64> sorted() const
    {
        QList<qint64> codes;
        for (size_t i = 0; i < m_bits.size(); ++i)
            if (m_bits[i])
                codes.append(qint64(i));
        for (qint64 c : m_large)
            codes.append(c);
        std::sort(codes.begin(), codes.end());
        return codes;
    }

private:
    static constexpr qint64 kBits = 1 << 22;
    std::vector<bool> m_bits;
    QSet<qint64> m_large;
};

// What a piece of a stock file or of the journal gives.
struct CheckPiece {
    CodeSet stockedGoods, usedGoods, usedClients, usedBases;
    ByCode<Balance> balances;              // a stock file's piece: its lots
    std::vector<ByCode<double>> issued;    // a journal piece: by stock file
};

QList<qint64> lostCodes(const CodeSet &used, const QSet<qint64> &known)
{
    QList<qint64> lost;
    for (qint64 code : used.sorted())
        if (code > 0 && !known.contains(code))
            lost.append(code);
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
    QVector<ScanFile> scanned = stockScan(s, files);
    QHash<int, int> fileOfNumber;
    for (qsizetype i = 0; i < files.size(); ++i)
        fileOfNumber.insert(store::warehouseNumber(files[i]), int(i));
    scanned.append({s.paths.journal(), store::kJournalLineItems});
    const qsizetype journal = files.size();
    const QVector<QVector<CheckPiece>> pieces =
        scanInParts<CheckPiece>(s, scanned, [&](int file, CheckPiece &piece, Record &r) {
            const qint64 code = r.code(4);
            piece.usedGoods.insert(code);
            piece.usedClients.insert(r.code(0));
            piece.usedBases.insert(r.code(3));
            if (file != journal) {
                piece.stockedGoods.insert(code);
                Balance &b = piece.balances[code];
                b.received += r.number(9);
                b.remaining += r.number(10);
                return;
            }
            const auto stock = fileOfNumber.constFind(int(r.number(5)));
            if (stock == fileOfNumber.constEnd())
                return;
            if (piece.issued.empty())
                piece.issued.resize(size_t(journal));
            piece.issued[size_t(stock.value())][code] += r.number(6);
        });
    CodeSet stockedGoods, usedGoods, usedClients, usedBases;
    std::vector<ByCode<Balance>> balances(size_t(files.size()));
    for (qsizetype file = 0; file < pieces.size(); ++file) {
        for (const CheckPiece &piece : pieces[file]) {
            stockedGoods.join(piece.stockedGoods);
            usedGoods.join(piece.usedGoods);
            usedClients.join(piece.usedClients);
            usedBases.join(piece.usedBases);
            if (file != journal) {
                balances[size_t(file)].join(piece.balances, [](Balance &mine, const Balance &theirs) {
                    mine.received += theirs.received;
                    mine.remaining += theirs.remaining;
                });
                continue;
            }
            for (size_t stock = 0; stock < piece.issued.size(); ++stock)
                balances[stock].join(piece.issued[stock], [](Balance &mine, double theirs) {
                    mine.issued += theirs;
                });
        }
    }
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

    const auto lostSection = [&](int heading, const CodeSet &used, const Directory &d) {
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
    // Rows of one code after its first, in catalogue order.
    QHash<qint64, QList<qsizetype>> rowsOfCode;
    for (qsizetype i = 0; i < goods.rows.size(); ++i)
        if (goods.rows[i].code > 0)
            rowsOfCode[goods.rows[i].code].append(i);
    bool duplicates = false;
    for (qsizetype i = 0; i < goods.rows.size(); ++i) {
        const auto same = rowsOfCode.constFind(goods.rows[i].code);
        if (same == rowsOfCode.constEnd() || same->size() < 2 || same->first() != i)
            continue;
        out << u'(' + numberForm(double(goods.rows[i].code)) + u')' << u'[' + goods.rows[i].name + u']';
        for (qsizetype k = 1; k < same->size(); ++k)
            out << u'[' + goods.rows[same->at(k)].name + u']';
        duplicates = true;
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
        balances[size_t(i)].forEach([&](qint64 code, const Balance &b) {
            const double difference = b.received - (b.issued + b.remaining);
            if (difference > -0.0009 && difference < 0.0009)
                return;
            if (!errors)
                out << repeated(u'-', 75)
                    << cell(s.tt(258), 6) + u'|' + cell(s.tt(53), 39) + u'|' + s.tt(259) << repeated(u'-', 75);
            errors = true;
            const store::GoodsRecord *g = goods.find(code);
            QString line;
            line.reserve(6 + 39 + 3 * 9 + 5);
            appendNumberCell(line, double(code), 6);
            line += u'|';
            appendCell(line, g ? QStringView(g->name) : QStringView(), 39);
            for (const double quantity : {b.received, b.issued, b.remaining}) {
                line += u'|';
                appendNumberCell(line, quantity, 9);
            }
            line += u'|';
            out << line;
        });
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
        store::appendLines(s.paths.catalogue(), records);
    store::writeLines(s.paths.inWork(u"test.txt"), check.lines);
}

} // namespace reports
