#include "reports/reportkit.h"

#include "desk/texttable.h"
#include "store/dates.h"
#include "store/codec.h"
#include "store/error.h"
#include "store/numbers.h"
#include "store/stock.h"

#include <QDir>
#include <QtConcurrent/QtConcurrentMap>

#include <exception>
#include <numeric>

namespace reports {

QString shownDate(const sheets::Cell &c)
{
    return c.holds == sheets::Cell::Holds::Date ? store::windowDate(c.date) : store::fileToWindow(c.text);
}

QString ReportSession::tt(desk::Text entry) const { return desk::text(language, entry); }

const store::GoodsTable &ReportSession::goodsTable() const
{
    static const store::GoodsTable none;
    return goods ? *goods : none;
}

int priceListNumber(QStringView priceList)
{
    if (priceList == u"2")
        return 2;
    if (priceList == u"3")
        return 3;
    return 1;
}

double salePrice(double price1, double price2, double price3, int priceList)
{
    return priceList == 2 ? price2 : priceList == 3 ? price3 : price1;
}

namespace {

// yyyymmdd of mm-dd-yyyy without building a text; 0 for no date.
int quickDateKey(QStringView d)
{
    if (d.size() != 10 || d[2] != u'-' || d[5] != u'-')
        return 0;
    int digits[8];
    const int at[8] = {6, 7, 8, 9, 0, 1, 3, 4};
    for (int i = 0; i < 8; ++i) {
        const char16_t c = d[at[i]].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        digits[i] = c - u'0';
    }
    int key = 0;
    for (int v : digits)
        key = key * 10 + v;
    return key;
}

} // namespace

bool Period::contains(QStringView fileDate) const { return containsKey(quickDateKey(fileDate)); }

QString Period::shown() const
{
    return startDay + u' ' + startMonth + startYear + u" -/- " + endDay + u' ' + endMonth + endYear;
}

QString Period::shownSpaced() const
{
    return startDay + u' ' + startMonth + u' ' + startYear + u" -/- " + endDay + u' ' + endMonth + u' ' + endYear;
}

std::optional<Period> makePeriod(int startDay, int startMonth, int startYear, int endDay, int endMonth, int endYear,
                                 const ReportSession &session)
{
    Period p;
    p.startKey = startYear * 10000 + startMonth * 100 + startDay;
    p.endKey = endYear * 10000 + endMonth * 100 + endDay;
    if (p.startKey > p.endKey)
        return std::nullopt;
    // "с 1 апреля 2026": a month in a date is the genitive.
    const auto month = [&](int m) { return desk::monthOfDate(session.language, m); };
    p.startDay = numberForm(startDay);
    p.startMonth = month(startMonth);
    p.startYear = numberForm(startYear);
    p.endDay = numberForm(endDay);
    p.endMonth = month(endMonth);
    p.endYear = numberForm(endYear);
    return p;
}

QString cell(QStringView text, int width)
{
    if (text.size() >= width)
        return text.left(width).toString();
    return text.toString() + QString(width - text.size(), u' ');
}

QString rightAligned(QStringView text, int width)
{
    if (text.size() >= width)
        return text.toString();
    return QString(width - text.size(), u' ') + text;
}

QString padded(QStringView text, int width)
{
    if (text.size() >= width)
        return text.toString();
    return text.toString() + QString(width - text.size(), u' ');
}

QString numberForm(double value) { return store::numberItem(value); }

QString plainNumber(double value)
{
    QString s = store::numberItem(value);
    if (s.startsWith(u' '))
        s.remove(0, 1);
    return s;
}

QString repeated(QChar c, int n) { return QString(qMax(0, n), c); }

void appendCell(QString &line, QStringView text, int width)
{
    const qsizetype end = line.size() + width;
    line += text.left(width);
    line.resize(end, u' ');
}

void appendNumberCell(QString &line, double value, int width)
{
    char chars[store::kNumberItemChars];
    const int n = store::numberItemChars(value, chars);
    const int blank = n > 0 && chars[0] == ' ' ? 1 : 0;
    const int shown = n - blank;
    line += QLatin1StringView(chars + blank, shown);
    for (int i = shown; i < width; ++i)
        line += u' ';
}

store::Money lineAmount(double quantity, double price, int language)
{
    return store::inMoneyFormat(store::amountOf(quantity, price), language);
}

store::Money lineAmount(store::Decimal quantity, store::Decimal price, int language)
{
    return store::inMoneyFormat(store::amountOf(quantity, price), language);
}

store::Money moneyOf(store::Decimal value, int language)
{
    return store::inMoneyFormat(store::amountOf(value, store::Decimal{1, 0}), language);
}

store::Money moneyOf(double value, int language) { return store::inMoneyFormat(store::Money::fromValue(value), language); }

store::Decimal plus(store::Decimal a, store::Decimal b)
{
    while (a.scale < b.scale) {
        a.units *= 10;
        ++a.scale;
    }
    while (b.scale < a.scale) {
        b.units *= 10;
        ++b.scale;
    }
    return {a.units + b.units, a.scale};
}

QString moneyText(store::Money amount, int language) { return store::formatMoney(amount, language); }

void refuseDamaged(const std::optional<store::Malformed> &malformed)
{
    if (!malformed)
        return;
    throw store::StoreError(store::Fault::NoReport, malformed->file, QString(), malformed->line);
}

void sideBySide(int n, const std::function<void(int)> &work)
{
    std::vector<std::exception_ptr> failures(size_t(std::max(n, 0)));
    const auto guarded = [&](int i) {
        try {
            work(i);
        } catch (...) {
            failures[size_t(i)] = std::current_exception();
        }
    };
    if (n == 1) {
        guarded(0);
    } else {
        std::vector<int> pieces(failures.size());
        std::iota(pieces.begin(), pieces.end(), 0);
        QtConcurrent::blockingMap(pieces, guarded);
    }
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

QVector<ScanFile> stockScan(const ReportSession &session, const QStringList &warehouses)
{
    QVector<ScanFile> files;
    for (const QString &w : warehouses)
        files.append({session.paths.stockFile(w), store::kStockLotItems});
    return files;
}

QVector<ScanPiece> scanPieces(const ReportSession &session, const QVector<ScanFile> &files)
{
    // As many pieces on any machine, so that a report reads alike on all.
    constexpr int kPieces = 8;
    QVector<ScanPiece> pieces;
    for (qsizetype f = 0; f < files.size(); ++f)
        for (const auto &[begin, end] : store::fileRanges(files[f].path, kPieces, session.leastPiece))
            pieces.append({int(f), begin, end, {}, {}, 0});
    return pieces;
}

void refuseDamagedPieces(const QVector<ScanPiece> &pieces)
{
    // A file's damage is met before the next file is read; within a file
    // a record of the wrong number of items comes before a bad number.
    for (qsizetype first = 0; first < pieces.size();) {
        qsizetype last = first;
        while (last < pieces.size() && pieces[last].file == pieces[first].file)
            ++last;
        for (const auto which : {&ScanPiece::malformed, &ScanPiece::damage}) {
            qint64 before = 0;
            for (qsizetype i = first; i < last; before += pieces[i].lines, ++i)
                refuseDamaged(store::inWholeFile(pieces[i].*which, before));
        }
        first = last;
    }
}

QString Record::string(int i) { return store::fromCp1251(m_raw.item(i)); }

void Record::noteDamage(int i)
{
    if (!m_damage)
        m_damage = store::Malformed{m_raw.path(), m_raw.lineNumber(),
                                    QStringLiteral("item %1 is no number").arg(i + 1)};
}

namespace {

// The usual number item, read in one pass: an optional "-", digits and at
// most one point, short enough for its digits to fit.
bool plainDecimal(QByteArrayView item, store::Decimal *d)
{
    const char *p = item.data();
    const char *end = p + item.size();
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    if (p == end || end - p > 18)
        return false;
    qint64 units = 0;
    int scale = 0;
    bool point = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            units = units * 10 + (c - '0');
            scale += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    d->units = negative ? -units : units;
    d->scale = scale;
    return true;
}

} // namespace

store::Decimal Record::decimal(int i)
{
    const QByteArrayView item = m_raw.item(i);
    store::Decimal d;
    if (plainDecimal(item, &d))
        return d;
    // A number item holds blanks, a sign, digits and a point; anything else
    // is read as the standard conversion reads it and marks the record.
    for (char c : item) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == ' ' || c == '+')) {
            bool wellFormed = false;
            const double v = store::parseNumber(store::fromCp1251(item), &wellFormed);
            if (!wellFormed)
                noteDamage(i);
            return store::Decimal::fromValue(v);
        }
    }
    return store::decimalOfItem(item);
}

namespace {

double valueOf(store::Decimal d) { return d.scale == 0 ? double(d.units) : d.value(); }

} // namespace

double Record::number(int i) { return valueOf(decimal(i)); }

qint64 Record::code(int i)
{
    const store::Decimal d = decimal(i);
    // A whole number is its own code up to the 15 digits codeOf keeps.
    constexpr qint64 kCodeLimit = 1'000'000'000'000'000;
    if (d.scale == 0)
        return d.units > -kCodeLimit && d.units < kCodeLimit ? d.units : 0;
    return store::codeOf(d.value());
}

store::Quantity Record::quantity(int i)
{
    const store::Decimal d = decimal(i);
    // At most three decimals and twelve digits: the decimal is the shortest
    // text of its double, and its thousandths are held as they are.
    constexpr qint64 kPlain = 1'000'000'000'000;
    static constexpr qint64 kScale[] = {1000, 100, 10, 1};
    if (d.scale >= 0 && d.scale <= 3 && d.units > -kPlain && d.units < kPlain)
        return store::Quantity{d.units * kScale[d.scale]};
    return store::Quantity::fromValue(valueOf(d));
}

int Record::dateKey(int i)
{
    const QByteArrayView d = m_raw.item(i);
    if (d.size() != 10 || d[2] != '-' || d[5] != '-')
        return 0;
    static constexpr int at[8] = {6, 7, 8, 9, 0, 1, 3, 4};
    int key = 0;
    for (int k : at) {
        const char c = d[k];
        if (c < '0' || c > '9')
            return 0;
        key = key * 10 + (c - '0');
    }
    return key;
}

QString Directory::nameOf(qint64 code) const
{
    const auto it = names.constFind(code);
    if (it != names.constEnd())
        return it.value();
    return placeholder + plainNumber(double(code));
}

namespace {

Directory readDirectory(const QString &path, const QString &placeholder)
{
    Directory d;
    d.placeholder = placeholder;
    std::optional<store::Malformed> malformed;
    d.entries = store::readNamedList(path, &malformed);
    refuseDamaged(malformed);
    for (const store::NamedEntry &e : d.entries) {
        if (!d.names.contains(e.code))
            d.names.insert(e.code, e.name);
        d.maxCode = qMax(d.maxCode, e.code);
    }
    return d;
}

} // namespace

Directory readClients(const ReportSession &session)
{
    return readDirectory(session.paths.clients(), QStringLiteral("Потерянный клиент с кодом "));
}

Directory readBases(const ReportSession &session)
{
    return readDirectory(session.paths.bases(), QStringLiteral("Потерянный тип оплаты с кодом "));
}

std::optional<double> answerNumber(QStringView typed)
{
    QString text = typed.trimmed().toString();
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    if (text.isEmpty())
        return std::nullopt;
    bool wellFormed = false;
    const double value = store::parseNumber(text, &wellFormed);
    if (!wellFormed)
        return std::nullopt;
    return value;
}

std::optional<double> parseCount(QStringView typed)
{
    const std::optional<double> n = answerNumber(typed);
    if (!n || *n < 0)
        return std::nullopt;
    return n;
}

std::optional<double> parseDiscount(QStringView typed)
{
    if (typed.trimmed().isEmpty())
        return 0.0;
    return answerNumber(typed);
}

std::optional<double> parseDays(QStringView typed)
{
    if (typed.trimmed().isEmpty())
        return 1.0;
    const std::optional<double> n = answerNumber(typed);
    if (!n || *n < 0)
        return std::nullopt;
    return *n == 0 ? 1.0 : *n;
}

} // namespace reports
