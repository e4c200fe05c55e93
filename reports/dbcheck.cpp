#include "reports/dbcheck.h"

#include "desk/texttable.h"
#include "store/journal.h"
#include "store/stock.h"

#include <QSet>

#include <array>

using desk::Text;

namespace reports {

namespace {

// Received and remaining of a goods in one warehouse, and what the journal
// says left it.
struct Balance {
    store::Quantity received;
    store::Quantity remaining;
    store::Quantity issued;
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
            const size_t word = size_t(code) >> 6;
            if (m_words.size() <= word)
                m_words.resize(word + 1);
            m_words[word] |= quint64(1) << (code & 63);
        } else {
            m_large.insert(code);
        }
    }
    bool contains(qint64 code) const
    {
        if (code >= 0 && code < kBits) {
            const size_t word = size_t(code) >> 6;
            return word < m_words.size() && (m_words[word] >> (code & 63) & 1);
        }
        return m_large.contains(code);
    }
    // Adds the codes of another set.
    void join(const CodeSet &other)
    {
        if (m_words.size() < other.m_words.size())
            m_words.resize(other.m_words.size());
        for (size_t i = 0; i < other.m_words.size(); ++i)
            m_words[i] |= other.m_words[i];
        m_large.unite(other.m_large);
    }
    QList<qint64> sorted() const
    {
        QList<qint64> codes;
        for (size_t i = 0; i < m_words.size(); ++i)
            for (quint64 w = m_words[i]; w; w &= w - 1)
                codes.append(qint64(i * 64 + size_t(qCountTrailingZeroBits(w))));
        for (qint64 c : m_large)
            codes.append(c);
        std::sort(codes.begin(), codes.end());
        return codes;
    }

private:
    static constexpr qint64 kBits = 1 << 22;
    std::vector<quint64> m_words;
    QSet<qint64> m_large;
};

// Codes below this are looked up in flat tables.
constexpr qint64 kFlatCodes = 1 << 22;

// What a piece of a stock file or of the journal gives.
struct CheckPiece {
    CodeSet stockedGoods, usedGoods, usedClients, usedBases;
    ByCode<Balance> balances;              // a stock file's piece: its lots
    std::vector<ByCode<store::Quantity>> issued; // a journal piece: by stock file
};

// Codes in use without a directory line, in rising order (codes above the
// directory's largest included); code 0 means none.
QList<qint64> lostCodes(const CodeSet &used, const CodeSet &known)
{
    QList<qint64> lost;
    for (qint64 code : used.sorted())
        if (code > 0 && !known.contains(code))
            lost.append(code);
    return lost;
}

CodeSet codesOf(const Directory &d)
{
    CodeSet codes;
    for (auto it = d.names.cbegin(); it != d.names.cend(); ++it)
        codes.insert(it.key());
    return codes;
}

} // namespace

QStringList lostGoodsRecord(const ReportSession &s, qint64 code)
{
    const QString c = plainNumber(double(code));
    return {s.tt(Text::UnknownGoods) + c, c + u", 00-00-0000", QString(), u"0,0,0," + s.tt(Text::UnknownGoods) + u",0", QString(), QString()};
}

DatabaseCheck checkDatabase(const ReportSession &s)
{
    const store::GoodsTable &goods = s.goodsTable();
    const QStringList files = store::warehouseFiles(s.paths);
    QVector<ScanFile> scanned = stockScan(s, files);
    // The stock file of a warehouse number, -1 for none (the usual small
    // numbers in a table, any other in a hash).
    std::array<int, 64> fileOfSmall;
    fileOfSmall.fill(-1);
    QHash<int, int> fileOfNumber;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const int number = store::warehouseNumber(files[i]);
        if (number >= 0 && number < int(fileOfSmall.size()))
            fileOfSmall[size_t(number)] = int(i);
        else
            fileOfNumber.insert(number, int(i));
    }
    const auto fileOf = [&](int number) {
        return number >= 0 && number < int(fileOfSmall.size()) ? fileOfSmall[size_t(number)]
                                                               : fileOfNumber.value(number, -1);
    };
    scanned.append({s.paths.journal(), store::kJournalLineItems});
    const qsizetype journal = files.size();
    const QVector<QVector<CheckPiece>> pieces =
        scanInParts<CheckPiece>(s, scanned, [&](int file, CheckPiece &piece, Record &r) {
            // The goods, client and basis stand at the same places in lots and lines.
            static_assert(int(store::kLotGoods) == int(store::kLineGoods)
                          && int(store::kLotSupplier) == int(store::kLineClient)
                          && int(store::kLotBasis) == int(store::kLineBasis));
            const qint64 code = r.code(store::kLotGoods);
            piece.usedGoods.insert(code);
            piece.usedClients.insert(r.code(store::kLotSupplier));
            piece.usedBases.insert(r.code(store::kLotBasis));
            if (file != journal) {
                piece.stockedGoods.insert(code);
                Balance &b = piece.balances[code];
                b.received += r.quantity(store::kLotReceived);
                b.remaining += r.quantity(store::kLotRemaining);
                return;
            }
            const int stock = fileOf(int(r.number(store::kLineWarehouse)));
            if (stock < 0)
                return;
            if (piece.issued.empty())
                piece.issued.resize(size_t(journal));
            piece.issued[size_t(stock)][code] += r.quantity(store::kLineQuantity);
        });
    // Each stock file's balances, and the codes in use, are joined side by
    // side: the stock file's own pieces first, then the journal's in order.
    CodeSet stockedGoods, usedGoods, usedClients, usedBases;
    std::vector<ByCode<Balance>> balances(size_t(files.size()));
    sideBySide(int(journal) + 1, [&](int stock) {
        if (stock == journal) {
            for (qsizetype file = 0; file < pieces.size(); ++file) {
                for (const CheckPiece &piece : pieces[file]) {
                    if (file != journal)
                        stockedGoods.join(piece.stockedGoods);
                    usedGoods.join(piece.usedGoods);
                    usedClients.join(piece.usedClients);
                    usedBases.join(piece.usedBases);
                }
            }
            return;
        }
        ByCode<Balance> &balance = balances[size_t(stock)];
        for (const CheckPiece &piece : pieces[stock])
            balance.join(piece.balances, [](Balance &mine, const Balance &theirs) {
                mine.received += theirs.received;
                mine.remaining += theirs.remaining;
            });
        for (const CheckPiece &piece : pieces[journal])
            if (size_t(stock) < piece.issued.size())
                balance.join(piece.issued[size_t(stock)], [](Balance &mine, store::Quantity theirs) {
                    mine.issued += theirs;
                });
    });
    const Directory clients = readClients(s);
    const Directory bases = readBases(s);

    DatabaseCheck check;
    QStringList &out = check.lines;
    // The catalogue's rows by code, each code's in catalogue order.
    std::vector<std::pair<qint64, qsizetype>> byCode;
    byCode.reserve(size_t(goods.rows.size()));
    for (qsizetype i = 0; i < goods.rows.size(); ++i)
        byCode.emplace_back(goods.rows[i].code, i);
    std::stable_sort(byCode.begin(), byCode.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // The codes' runs: [begin, end) of byCode.
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < byCode.size();) {
        size_t end = i + 1;
        while (end < byCode.size() && byCode[end].first == byCode[i].first)
            ++end;
        runs.emplace_back(i, end);
        i = end;
    }

    out << QString() << s.tt(Text::UnusedGoodsNames);
    bool any = false;
    CodeSet knownGoods;
    for (const auto &[begin, end] : runs) {
        const store::GoodsRecord &g = goods.rows[byCode[begin].second];
        knownGoods.insert(g.code);
        if (stockedGoods.contains(g.code))
            continue;
        check.unusedGoods << byCode[begin].second;
        out << numberForm(double(g.code)) + u':' + g.name;
        any = true;
    }
    if (!any)
        out << s.tt(Text::NoneFound);

    out << QString() << s.tt(Text::LostGoodsCodes);
    check.lostGoods = lostCodes(usedGoods, knownGoods);
    for (qint64 code : std::as_const(check.lostGoods)) {
        const QString c = plainNumber(double(code));
        out << c + s.tt(Text::AddedToBase) + s.tt(Text::UnknownGoods) + c + u'\'';
    }
    if (check.lostGoods.isEmpty())
        out << s.tt(Text::NoneFound);

    const auto lostSection = [&](Text heading, const CodeSet &used, const Directory &d, QList<qint64> &lost) {
        out << QString() << s.tt(heading);
        lost = lostCodes(used, codesOf(d));
        for (qint64 code : lost)
            out << plainNumber(double(code)) + u'+' << QString();
        if (lost.isEmpty())
            out << s.tt(Text::NoneFound);
    };
    lostSection(Text::LostClientCodes, usedClients, clients, check.lostClients);
    lostSection(Text::LostBasisCodes, usedBases, bases, check.lostBases);

    out << QString() << s.tt(Text::GoodsWithSameCode);
    // A code given twice: its rows, listed where its first row stands.
    std::vector<std::pair<size_t, size_t>> twice;
    for (const auto &run : runs)
        if (run.second - run.first > 1 && byCode[run.first].first > 0)
            twice.push_back(run);
    std::sort(twice.begin(), twice.end(),
              [&](const auto &a, const auto &b) { return byCode[a.first].second < byCode[b.first].second; });
    const bool duplicates = !twice.empty();
    for (const auto &[begin, end] : twice) {
        out << u'(' + numberForm(double(byCode[begin].first)) + u')';
        QVector<qsizetype> &rowsOfCode = check.sameCode.emplace_back();
        for (size_t k = begin; k < end; ++k) {
            rowsOfCode << byCode[k].second;
            out << u'[' + goods.rows[byCode[k].second].name + u']';
        }
    }
    if (duplicates) {
        out << s.tt(Text::CheckCannotContinue);
        return check;
    }
    out << s.tt(Text::NoneFound);

    out << QString() << s.tt(Text::CheckScheme);
    // The warehouses' sections are written side by side, then put in order.
    const QStringList heading{repeated(u'-', 75), cell(s.tt(Text::CodeHeading), 6) + u'|' + cell(s.tt(Text::Name), 39) + u'|' + s.tt(Text::ReceivedIssuedRemainderHeading),
                              repeated(u'-', 75)};
    const QString noRemarks = s.tt(Text::NoRemarks);
    // Every code above 0 is given once now: its goods from a table by code,
    // in the order the sections ask for them.
    std::vector<const store::GoodsRecord *> goodsOfCode;
    for (const auto &[begin, end] : runs) {
        const qint64 code = byCode[begin].first;
        if (code <= 0 || code >= kFlatCodes)
            continue;
        if (goodsOfCode.size() <= size_t(code))
            goodsOfCode.resize(size_t(code) + 1);
        goodsOfCode[size_t(code)] = &goods.rows[byCode[begin].second];
    }
    const auto goodsOf = [&](qint64 code) {
        return code > 0 && size_t(code) < goodsOfCode.size() ? goodsOfCode[size_t(code)] : goods.find(code);
    };
    // The goods whose balance fails, by warehouse; then their lines, made
    // side by side in pieces straight into their places in the report.
    check.warehouses = files;
    std::vector<std::vector<FailedBalance>> &findings = check.failedBalances;
    findings.resize(size_t(files.size()));
    sideBySide(int(files.size()), [&](int i) {
        balances[size_t(i)].forEach([&](qint64 code, const Balance &b) {
            if (b.received != b.issued + b.remaining)
                findings[size_t(i)].push_back({code, b.received, b.issued, b.remaining});
        });
    });
    struct Rows {
        size_t warehouse;
        size_t from, to;  // of its findings
        qsizetype at;     // the line of the first in the report
    };
    std::vector<Rows> rows;
    constexpr size_t kRowsAPiece = 4096;
    for (size_t i = 0; i < findings.size(); ++i) {
        out << repeated(u'=', 75) << files[qsizetype(i)];
        if (findings[i].empty()) {
            out << noRemarks;
            continue;
        }
        out << heading;
        for (size_t from = 0; from < findings[i].size(); from += kRowsAPiece)
            rows.push_back({i, from, std::min(findings[i].size(), from + kRowsAPiece), out.size() + qsizetype(from)});
        out.resize(out.size() + qsizetype(findings[i].size()));
    }
    QString *lines = out.data();
    sideBySide(int(rows.size()), [&](int piece) {
        const Rows &r = rows[size_t(piece)];
        for (size_t k = r.from; k < r.to; ++k) {
            const FailedBalance &b = findings[r.warehouse][k];
            const qint64 code = b.code;
            const store::GoodsRecord *g = goodsOf(code);
            QString line;
            line.reserve(6 + 39 + 3 * 9 + 5);
            appendNumberCell(line, double(code), 6);
            line += u'|';
            appendCell(line, g ? QStringView(g->name) : QStringView(), 39);
            for (const store::Quantity quantity : {b.received, b.issued, b.remaining}) {
                line += u'|';
                appendNumberCell(line, quantity.value(), 9);
            }
            line += u'|';
            lines[r.at + qsizetype(k - r.from)] = std::move(line);
        }
    });
    return check;
}

sheets::Table databaseCheckTable(const ReportSession &s, const DatabaseCheck &check)
{
    const int lang = s.language;
    sheets::Table t;
    t.title = desk::ownText(lang, u"Проверка базы данных", u"Перевiрка бази даних", u"Праверка базы даных");
    // The stock test's heading names its three quantities as the printed one does.
    const QStringList quantities = s.tt(Text::ReceivedIssuedRemainderHeading).split(u'|');
    t.columns = {{desk::ownText(lang, u"Раздел", u"Роздiл", u"Раздзел"), sheets::Kind::Text},
                 {s.tt(Text::WarehouseLabel).remove(u':').trimmed(), sheets::Kind::Text},
                 {s.tt(Text::Code), sheets::Kind::Text},
                 {s.tt(Text::Name), sheets::Kind::Text}};
    for (const QString &heading : quantities)
        t.columns.append({heading.trimmed(), sheets::Kind::Quantity});
    const store::GoodsTable &goods = s.goodsTable();
    // A section as its heading names it, without the colon it ends with.
    const auto section = [&](Text heading) {
        QString name = s.tt(heading).trimmed();
        if (name.endsWith(u':'))
            name.chop(1);
        return sheets::Cell::ofText(name.trimmed());
    };
    const auto add = [&](Text heading, const QString &warehouse, qint64 code, const QString &name) -> sheets::Row & {
        t.rows.append({section(heading), warehouse.isEmpty() ? sheets::Cell::blank() : sheets::Cell::ofText(warehouse),
                       sheets::Cell::ofNumber(double(code)), name.isEmpty() ? sheets::Cell::blank() : sheets::Cell::ofText(name)});
        return t.rows.last();
    };
    for (qsizetype row : check.unusedGoods)
        add(Text::UnusedGoodsNames, {}, goods.rows[row].code, goods.rows[row].name);
    for (qint64 code : check.lostGoods)
        add(Text::LostGoodsCodes, {}, code, lostGoodsRecord(s, code).first());
    for (qint64 code : check.lostClients)
        add(Text::LostClientCodes, {}, code, {});
    for (qint64 code : check.lostBases)
        add(Text::LostBasisCodes, {}, code, {});
    for (const QVector<qsizetype> &rows : check.sameCode)
        for (qsizetype row : rows)
            add(Text::GoodsWithSameCode, {}, goods.rows[row].code, goods.rows[row].name);
    if (!check.sameCode.isEmpty())
        t.notes << s.tt(Text::CheckCannotContinue);
    for (size_t i = 0; i < check.failedBalances.size(); ++i) {
        for (const FailedBalance &b : check.failedBalances[i]) {
            const store::GoodsRecord *g = goods.find(b.code);
            sheets::Row &row = add(Text::CheckScheme, check.warehouses[qsizetype(i)], b.code, g ? g->name : QString());
            for (const store::Quantity quantity : {b.received, b.issued, b.remaining})
                row.append(sheets::Cell::ofNumber(quantity.value()));
        }
    }
    return t;
}

void addLostGoods(const ReportSession &s, const DatabaseCheck &check)
{
    QStringList records;
    for (qint64 code : check.lostGoods)
        records << lostGoodsRecord(s, code);
    if (!records.isEmpty())
        store::appendLines(s.paths.catalogue(), records);
}

void writeCheckLog(const ReportSession &s, const DatabaseCheck &check)
{
    store::writeLines(s.paths.inWork(u"test.txt"), check.lines);
}

void applyDatabaseCheck(const ReportSession &s, const DatabaseCheck &check)
{
    addLostGoods(s, check);
    writeCheckLog(s, check);
}

} // namespace reports
