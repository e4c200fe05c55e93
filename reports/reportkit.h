#pragma once
// What every report of the main program shares: the session values it reads,
// the period of the period window, fixed-width cells, money as the reports
// sum and show it, the damaged-record check and the checked answers of the
// reports' questions. Nothing here touches a window.
#include "desk/textids.h"
#include "sheets/table.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/money.h"
#include "store/namedlist.h"
#include "store/rawrecords.h"
#include "store/records.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace reports {

// The session values a report reads.
struct ReportSession {
    store::Paths paths;
    const store::GoodsTable *goods = nullptr;
    QString firmName;
    QChar numberingMode = u' ';
    int language = 0;
    QString priceList = QStringLiteral("1"); // "1", "2" or "3"
    QDate today;
    // The smallest piece of a large file one reader takes when the file is
    // read side by side (the tests take a few bytes to see the pieces join).
    qint64 leastPiece = 4 << 20;

    // TextTable entry n in the session's language.
    QString tt(desk::Text entry) const;
    const store::GoodsTable &goodsTable() const;
};

// The current price list as a number: "2" and "3" are themselves, anything
// else (a list never chosen) is price list 1.
int priceListNumber(QStringView priceList);
// Sale price 1, 2 or 3 of a lot's items 7..9.
double salePrice(double price1, double price2, double price3, int priceList);

// The period of the window Tov: both ends as the combo boxes show them (day
// " 1", month name, year " 2026") and as yyyymmdd numbers.
struct Period {
    int startKey = 0;
    int endKey = 0;
    QString startDay, startMonth, startYear;
    QString endDay, endMonth, endYear;

    // A file date mm-dd-yyyy within the period, both ends included.
    bool contains(QStringView fileDate) const;
    bool containsKey(int key) const { return key >= startKey && key <= endKey; }
    // start day, a blank, start month, start year, " -/- ", the same of the end.
    QString shown() const;
    // The same with a blank between month and year (the expense list).
    QString shownSpaced() const;
};
// A period from the window's choices (months 1..12); none when its start lies
// after its end: then no report is made.
std::optional<Period> makePeriod(int startDay, int startMonth, int startYear, int endDay, int endMonth, int endYear,
                                 const ReportSession &session);

// Exactly `width` characters: blank-padded on the right, or cut.
QString cell(QStringView text, int width);
// Blanks in front up to `width`; a longer text stays whole.
QString rightAligned(QStringView text, int width);
// Blanks after up to `width`; a longer text stays whole: the cell of a
// figure, which widens its line rather than lose a digit.
QString padded(QStringView text, int width);
// A number in number form (" 12", "-3") and without its leading blank ("12").
QString numberForm(double value);
QString plainNumber(double value);
// n copies of a character.
QString repeated(QChar c, int n);
// cell(text, width) and padded(plainNumber(value), width) added to a line
// being written (long listings write each line in one buffer).
void appendCell(QString &line, QStringView text, int width);
void appendNumberCell(QString &line, double value, int width);

// A date cell as a report prints it (dd-mm-yyyy); a file's text that is
// no date (sheets::fileDateCell) day and month swapped as any file date.
QString shownDate(const sheets::Cell &cell);

// The reports round every sum by the money format of the language
// (store::inMoneyFormat): kopecks, or whole units in Belarusian.
using store::inMoneyFormat;
// quantity x price rounded by the money format.
store::Money lineAmount(double quantity, double price, int language);
store::Money lineAmount(store::Decimal quantity, store::Decimal price, int language);
store::Money moneyOf(double value, int language);
store::Money moneyOf(store::Decimal value, int language);
QString moneyText(store::Money amount, int language);
// The exact sum of two decimals (quantities summed without a binary detour).
store::Decimal plus(store::Decimal a, store::Decimal b);

// Throws StoreError naming the file and line of the first damaged record
// a reader met (the report is then not made at all).
void refuseDamaged(const std::optional<store::Malformed> &malformed);

// One record of a scan: its items as the bytes of the file, converted only
// when a report asks. A number item that is no number marks the record
// damaged.
class Record
{
public:
    explicit Record(store::RawRecords &raw) : m_raw(raw) {}
    QByteArrayView text(int i) { return m_raw.item(i); }
    QString string(int i);
    double number(int i);
    store::Decimal decimal(int i);
    qint64 code(int i); // as store::codeOf reads a code item
    // As store::Quantity::fromValue(number(i)), the usual items without the
    // detour through a double.
    store::Quantity quantity(int i);
    int dateKey(int i); // yyyymmdd of a date mm-dd-yyyy, 0 for no date
    bool is(int i, QStringView ascii) { return store::sameAscii(m_raw.item(i), ascii); }
    const std::optional<store::Malformed> &damage() const { return m_damage; }

private:
    void noteDamage(int i);
    store::RawRecords &m_raw;
    std::optional<store::Malformed> m_damage;
};

// Reads every record of `items` items of a file in order and hands it to
// visit; a damaged record refuses the report after the last one.
template <class Visit>
void scanRecords(const QString &path, int items, Visit &&visit)
{
    store::RawRecords raw(path);
    Record record(raw);
    while (raw.next()) {
        if (raw.splitItems(items))
            visit(record);
    }
    refuseDamaged(raw.firstMalformed());
    refuseDamaged(record.damage());
}

// Runs work(i) for every i in [0, n) side by side; the first failure (in
// the order of i) is thrown once every piece of work is done.
void sideBySide(int n, const std::function<void(int)> &work);

// A file a scan reads and the number of items of its records.
struct ScanFile {
    QString path;
    int items = 0;
};
// The stock files of these warehouses as a scan reads them.
QVector<ScanFile> stockScan(const ReportSession &session, const QStringList &warehouses);
// Where a piece of a scan read its records, and what it met.
struct ScanPiece {
    int file = 0;
    qint64 begin = 0, end = 0;
    std::optional<store::Malformed> malformed, damage;
    qint64 lines = 0;
};
// The pieces of the files for readers side by side, in file order.
QVector<ScanPiece> scanPieces(const ReportSession &session, const QVector<ScanFile> &files);
// Throws as scanRecords would have, reading the files one after another.
void refuseDamagedPieces(const QVector<ScanPiece> &pieces);

// Reads every record of the files in pieces side by side: visit(file,
// part, record) gets a piece's records in order, and part is that piece's
// own. The parts come back by file, each file's in file order, for the
// report to join; a damaged record refuses the report.
template <class Part, class Visit>
QVector<QVector<Part>> scanInParts(const ReportSession &session, const QVector<ScanFile> &files, Visit &&visit)
{
    QVector<ScanPiece> pieces = scanPieces(session, files);
    QVector<Part> parts(pieces.size());
    sideBySide(int(pieces.size()), [&](int i) {
        ScanPiece &piece = pieces[i];
        const ScanFile &file = files[piece.file];
        store::RawRecords raw(file.path, piece.begin, piece.end);
        Record record(raw);
        while (raw.next()) {
            if (raw.splitItems(file.items))
                visit(piece.file, parts[i], record);
        }
        piece.malformed = raw.firstMalformed();
        piece.damage = record.damage();
        piece.lines = raw.lineNumber();
    });
    refuseDamagedPieces(pieces);
    QVector<QVector<Part>> byFile(files.size());
    for (qsizetype i = 0; i < pieces.size(); ++i)
        byFile[pieces[i].file].append(std::move(parts[i]));
    return byFile;
}

// Values by code: a flat table for the codes a firm uses (whole numbers
// from 0 up), a hash for any other (a damaged file's), so that a report
// touching a value per record does not pay a hash look-up for each.
template <class T>
class ByCode
{
public:
    T &operator[](qint64 code)
    {
        if (code >= 0 && code < kFlat) {
            if (m_flat.size() <= size_t(code)) {
                m_flat.resize(size_t(code) + 1);
                m_used.resize(size_t(code) + 1);
            }
            m_used[size_t(code)] = true;
            return m_flat[size_t(code)];
        }
        return m_other[code];
    }
    T value(qint64 code) const
    {
        if (code >= 0 && code < kFlat)
            return size_t(code) < m_flat.size() ? m_flat[size_t(code)] : T{};
        return m_other.value(code);
    }
    // Calls visit(code, value) for every code touched, in rising order.
    template <class Visit>
    void forEach(Visit &&visit) const
    {
        QList<qint64> other = m_other.keys();
        std::sort(other.begin(), other.end());
        auto o = other.cbegin();
        for (; o != other.cend() && *o < 0; ++o)
            visit(*o, m_other[*o]);
        for (size_t c = 0; c < m_flat.size(); ++c)
            if (m_used[c])
                visit(qint64(c), m_flat[c]);
        for (; o != other.cend(); ++o)
            visit(*o, m_other[*o]);
    }

    // Joins the values of another table (a later piece of the same files):
    // join(mine, theirs) for each code it touched, in rising order.
    template <class U, class Join>
    void join(const ByCode<U> &other, Join &&join)
    {
        other.forEach([&](qint64 code, const U &theirs) { join((*this)[code], theirs); });
    }

private:
    static constexpr qint64 kFlat = 1 << 22;
    std::vector<T> m_flat;
    std::vector<bool> m_used;
    QHash<qint64, T> m_other;
};

// A settlement item that marks a transfer ("-1").
inline bool isTransferMark(Record &r, int i) { return r.is(i, u"-1"); }

// The ClientDirectory or the SettlementBasisList as a report reads it.
struct Directory {
    QVector<store::NamedEntry> entries; // file order
    QHash<qint64, QString> names;
    qint64 maxCode = 0;
    QString placeholder; // a code without a line is shown as placeholder + code

    bool has(qint64 code) const { return names.contains(code); }
    QString nameOf(qint64 code) const;
};
Directory readClients(const ReportSession &session);
Directory readBases(const ReportSession &session);

// The answers the reports ask for, checked: the first "," becomes "."; an
// answer that is no number is refused (none), so the window asks again.
std::optional<double> answerNumber(QStringView typed);
// A counted quantity or a quantity limit: a number >= 0.
std::optional<double> parseCount(QStringView typed);
// A discount in percent: empty is 0, otherwise a number.
std::optional<double> parseDiscount(QStringView typed);
// The number of days of a supply request: empty or 0 plans for one day; a
// negative number or a text is refused.
std::optional<double> parseDays(QStringView typed);

} // namespace reports
