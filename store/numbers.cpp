#include "store/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace store {
namespace {

// The 15 significant digits of |value| (trailing zeros stripped) and the
// decimal exponent of the first digit.
struct Digits {
    std::string digits; // at least one digit, "0" for zero
    int exponent = 0;
};

// GCC 12 at -O3 takes the string copies of the number texts below (from
// significantDigits to longNumberItem) for overlapping ones, its bug 105329;
// the warning is off for them only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
Digits significantDigits(double value)
{
    Digits d;
    if (value == 0 || !std::isfinite(value)) {
        d.digits = "0";
        return d;
    }
    // The exact binary value rounded to 15 significant digits, as printf's
    // "%.14e" gives them, without the cost of printf: d.dddddddddddddde[+-]XX
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14);
    *res.ptr = '\0';
    const char *e = std::find(buf, res.ptr, 'e');
    d.exponent = std::atoi(e + 1);
    d.digits.reserve(15);
    d.digits.push_back(buf[0]);
    d.digits.append(buf + 2, size_t(e - (buf + 2)));
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Plain decimal text of non-negative digits: integer part (at least "0") and fraction.
void plainParts(const Digits &d, std::string &intPart, std::string &fraction)
{
    intPart.clear();
    fraction.clear();
    if (d.digits == "0") {
        intPart = "0";
        return;
    }
    if (d.exponent >= 0) {
        for (int i = 0; i <= d.exponent; ++i)
            intPart += i < int(d.digits.size()) ? d.digits[i] : '0';
        if (int(d.digits.size()) > d.exponent + 1)
            fraction = d.digits.substr(d.exponent + 1);
    } else {
        intPart = "0";
        fraction = std::string(-d.exponent - 1, '0') + d.digits;
    }
}

// Adds one unit at the last digit of a decimal digit string.
void incrementDigits(std::string &digits)
{
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

// Rounds |value| to `places` decimals (half away from zero) on its decimal
// text; returns the integer part and exactly `places` fraction digits.
void roundedParts(double value, int places, std::string &intPart, std::string &fraction)
{
    plainParts(significantDigits(value), intPart, fraction);
    const bool up = int(fraction.size()) > places && fraction[places] >= '5';
    fraction.resize(places, '0');
    if (up) {
        std::string all = intPart + fraction;
        incrementDigits(all);
        intPart = all.substr(0, all.size() - places);
        fraction = all.substr(all.size() - places);
    }
}

bool isZeroDigits(const std::string &a, const std::string &b)
{
    for (char c : a + b)
        if (c != '0')
            return false;
    return true;
}

} // namespace

namespace {

// The short form of a value whose shortest exact decimal has at most 15
// significant digits and no exponent; false when the long path must decide.
bool shortPlainForm(double value, char *out, int *length)
{
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return false;
    const int n = int(res.ptr - buf);
    int significant = 0;
    bool leading = true;
    for (int i = 0; i < n; ++i) {
        const char c = buf[i];
        if (c < '0' || c > '9')
            continue;
        if (leading && c == '0')
            continue;
        leading = false;
        ++significant;
    }
    // Trailing zeros of a whole number are not significant digits here.
    if (significant > 15) {
        bool hasPoint = false;
        for (int i = 0; i < n; ++i)
            hasPoint = hasPoint || buf[i] == '.';
        if (hasPoint)
            return false;
        int trailing = 0;
        for (int i = n - 1; i >= 0 && buf[i] == '0'; --i)
            ++trailing;
        if (significant - trailing > 15)
            return false;
    }
    if (n + 1 > 40)
        return false;
    out[0] = value < 0 ? '-' : ' ';
    const int skip = value < 0 ? 1 : 0;
    std::memcpy(out + 1, buf + skip, size_t(n - skip));
    *length = n - skip + 1;
    return true;
}

// The short form of a whole number below 10^15, digit by digit.
int wholeForm(double value, char *out)
{
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    quint64 v = quint64(std::fabs(value));
    int digits = 1;
    for (quint64 bound = 10; digits < 16 && v >= bound; bound *= 10)
        ++digits;
    out[0] = value < 0 ? '-' : ' ';
    char *p = out + 1 + digits;
    while (v >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + (v % 100) * 2, 2);
        v /= 100;
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + v * 2, 2);
    } else {
        *--p = char('0' + v);
    }
    return 1 + digits;
}

// The short form of hundredths below 10^15 (prices and amounts): the
// whole part, and the fraction without trailing zeros.
int centsForm(double value, double cents, char *out)
{
    const qint64 all = qint64(std::fabs(cents));
    int length = wholeForm(value < 0 ? -double(all / 100) : double(all / 100), out);
    if (value < 0 && all / 100 == 0)
        out[0] = '-';
    const int fraction = int(all % 100);
    if (fraction != 0) {
        out[length++] = '.';
        out[length++] = char('0' + fraction / 10);
        if (fraction % 10 != 0)
            out[length++] = char('0' + fraction % 10);
    }
    return length;
}

// The forms that need no digit analysis: 0, whole numbers, hundredths (the
// value is the double nearest to them, so they are its shortest exact
// decimal), and values whose shortest exact decimal is short and plain.
// False for the rest.
bool quickForm(double value, char *out, int *length)
{
    if (!std::isfinite(value) || value == 0) {
        out[0] = ' ';
        out[1] = '0';
        *length = 2;
        return true;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && value == std::trunc(value)) {
        *length = wholeForm(value, out);
        return true;
    }
    const double cents = std::round(value * 100);
    if (std::fabs(cents) < 1e15 && cents / 100 == value) {
        *length = centsForm(value, cents, out);
        return true;
    }
    return magnitude >= 1e-4 && magnitude < 1e15 && shortPlainForm(value, out, length);
}

QString longNumberItem(double value)
{
    const Digits d = significantDigits(value);
    std::string out(value < 0 ? "-" : " ");
    if (d.exponent >= 15 || d.exponent < -10) {
        // Outside the plain range the short form uses an exponent.
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%+03d", d.exponent);
        out += exp;
        return QString::fromLatin1(out.c_str());
    }
    std::string intPart, fraction;
    plainParts(d, intPart, fraction);
    out += intPart;
    if (!fraction.empty())
        out += "." + fraction;
    return QString::fromLatin1(out.c_str());
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

} // namespace

int numberItemChars(double value, char *out)
{
    int length = 0;
    if (quickForm(value, out, &length))
        return length;
    const QString text = longNumberItem(value);
    length = int(std::min<qsizetype>(text.size(), kNumberItemChars));
    for (int i = 0; i < length; ++i)
        out[i] = char(text[i].unicode());
    return length;
}

bool isNumberItem(const char *b, qsizetype n)
{
    if (n < 2 || (b[0] != ' ' && b[0] != '-'))
        return false;
    const auto digit = [&](qsizetype i) { return i < n && b[i] >= '0' && b[i] <= '9'; };
    qsizetype i = 1;
    int digits = 0;
    const bool zero = b[1] == '0';
    if (zero)
        i = 2;
    for (; !zero && digit(i); ++i)
        ++digits;
    if (digits == 0 && !zero)
        return false;
    int decimals = 0;
    if (i < n) {
        if (b[i] != '.')
            return false;
        for (++i; digit(i); ++i)
            ++decimals;
        if (i != n || decimals == 0 || b[n - 1] == '0')
            return false;
    }
    // "-0" is no number item: zero is " 0".
    if (zero && decimals == 0 && b[0] == '-')
        return false;
    return digits + decimals <= 15 && decimals <= 10;
}

QString numberItem(double value)
{
    char chars[kNumberItemChars];
    return QString::fromLatin1(chars, numberItemChars(value, chars));
}

namespace {

// The shape of nearly every number item: [blanks][sign]digits[.digits]
// [blanks] with at most 15 digits. Its value is m / 10^k with both exact
// doubles, and the one rounding of the division gives exactly the nearest
// double, as the general conversion does.
bool quickParse(QStringView text, double *value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    quint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + (c - u'0');
            decimals += point ? 1 : 0;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (digits == 0 || i != n)
        return false;
    const double magnitude = double(mantissa) / kPowers[decimals];
    *value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

double parseNumber(QStringView text, bool *wellFormed)
{
    double quick = 0;
    if (quickParse(text, &quick)) {
        if (wellFormed)
            *wellFormed = true;
        return quick == 0 ? 0.0 : quick; // no negative zero
    }
    // The number's characters, blanks left out; a longer text than any
    // number keeps its first digits (the value then overflows or is cut).
    char s[96];
    int len = 0;
    auto put = [&](char c) {
        if (len < int(sizeof s) - 1)
            s[len++] = c;
    };
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
            ++i;
    };
    auto digitsInto = [&] {
        int count = 0;
        for (skipBlanks(); i < n && text[i] >= u'0' && text[i] <= u'9'; skipBlanks()) {
            put(char(text[i].unicode()));
            ++i;
            ++count;
        }
        return count;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int mantissaDigits = digitsInto();
    if (i < n && text[i] == u'.') {
        put('.');
        ++i;
        mantissaDigits += digitsInto();
    }
    if (mantissaDigits > 0 && i < n && QStringView(u"eEdD").contains(text[i])) {
        const qsizetype back = i;
        const int keep = len;
        put('e');
        ++i;
        skipBlanks();
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            put(char(text[i].unicode()));
            ++i;
        }
        if (digitsInto() == 0) {
            i = back;
            len = keep;
        }
    }
    skipBlanks();
    double value = 0;
    bool ok = mantissaDigits > 0 && i == n;
    if (mantissaDigits > 0) {
        const auto res = std::from_chars(s, s + len, value);
        if (res.ec != std::errc() || !std::isfinite(value)) {
            value = 0;
            ok = false;
        }
    }
    if (negative)
        value = -value;
    if (wellFormed)
        *wellFormed = ok;
    return value == 0 ? 0.0 : value; // no negative zero
}

double parseNumber(QStringView text) { return parseNumber(text, nullptr); }

QString decimalText(double value)
{
    std::string intPart, fraction;
    plainParts(significantDigits(value), intPart, fraction);
    std::string out = (value < 0 && std::isfinite(value)) ? "-" : "";
    out += intPart;
    if (!fraction.empty())
        out += "." + fraction;
    return QString::fromLatin1(out.c_str());
}

double roundDecimal(double value, int places)
{
    if (!std::isfinite(value))
        return 0;
    std::string intPart, fraction;
    roundedParts(value, places, intPart, fraction);
    std::string text = intPart + (places > 0 ? "." + fraction : std::string());
    const double magnitude = std::strtod(text.c_str(), nullptr);
    return value < 0 && magnitude != 0 ? -magnitude : magnitude;
}

QString formatPattern(double value, QStringView pattern)
{
    if (!std::isfinite(value))
        value = 0;
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView intPattern = point < 0 ? pattern : pattern.left(point);
    const QStringView fracPattern = point < 0 ? QStringView() : pattern.mid(point + 1);
    const int minInt = int(intPattern.count(u'0'));
    const int minFrac = int(fracPattern.count(u'0'));
    const int maxFrac = int(fracPattern.size());

    std::string intPart, fraction;
    roundedParts(value, maxFrac, intPart, fraction);
    while (int(fraction.size()) > minFrac && fraction.back() == '0')
        fraction.pop_back();
    while (intPart.size() > 1 && intPart.front() == '0')
        intPart.erase(intPart.begin());
    if (intPart == "0" && minInt == 0)
        intPart.clear();
    while (int(intPart.size()) < minInt)
        intPart.insert(intPart.begin(), '0');

    std::string out = (value < 0 && !isZeroDigits(intPart, fraction)) ? "-" : "";
    out += intPart;
    if (point >= 0)
        out += "." + fraction;
    return QString::fromLatin1(out.c_str());
}

QString trimTrailingPoint(QString text)
{
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString moneyPattern(int languageIndex)
{
    return languageIndex == 2 ? QStringLiteral("#0") : QStringLiteral("#0.00");
}

QString formatMoney(double value, int languageIndex)
{
    return formatPattern(value, moneyPattern(languageIndex));
}

double roundMoney(double value, int languageIndex)
{
    return roundDecimal(value, languageIndex == 2 ? 0 : 2);
}

} // namespace store
