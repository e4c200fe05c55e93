#include "store/numbers.h"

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

Digits significantDigits(double value)
{
    Digits d;
    if (value == 0 || !std::isfinite(value)) {
        d.digits = "0";
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]XX
    std::string s(buf);
    const auto e = s.find('e');
    d.exponent = std::atoi(s.c_str() + e + 1);
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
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

} // namespace

QString numberItem(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral(" 0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-4 && magnitude < 1e15) {
        char out[48];
        int length = 0;
        if (shortPlainForm(value, out, &length))
            return QString::fromLatin1(out, length);
    }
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

double parseNumber(QStringView text, bool *wellFormed)
{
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
