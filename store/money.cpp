#include "store/money.h"

#include "store/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace store {
namespace {

// A number as whole units of 10^-scale, read from its decimal text.
struct Scaled {
    WideInt units = 0;
    int scale = 0;
};

// The bounds no quantity, price or percent comes near: a larger magnitude
// is held at `largest` (10^36 keeps a number within 128 bits, 10^17 the
// product of two), digits past the 17th after the point are dropped.
constexpr double kLargestNumber = 1e36;
constexpr double kLargestFactor = 1e17;

Scaled scaledOf(double value, double largest = kLargestNumber)
{
    // Whole numbers and hundredths, nearly every quantity and price: the
    // double nearest to c / 100 has c / 100 as its 15-digit decimal text.
    const double cents = std::round(value * 100);
    if (std::fabs(cents) < 1e15 && cents / 100 == value) {
        Scaled s{WideInt(qint64(cents)), 2};
        for (; s.scale > 0 && s.units % 10 == 0; --s.scale)
            s.units /= 10; // the scale of the shortest text, as below
        return s;
    }
    constexpr int kFinestScale = 17;
    if (std::isnan(value))
        return {};
    if (!(std::fabs(value) < largest))
        return {value < 0 ? -WideInt(largest) : WideInt(largest), 0};
    const std::string text = decimalText(value).toStdString();
    Scaled s;
    bool negative = false;
    bool inFraction = false;
    for (char c : text) {
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            inFraction = true;
        } else if (c >= '0' && c <= '9' && !(inFraction && s.scale == kFinestScale)) {
            s.units = s.units * 10 + (c - '0');
            if (inFraction)
                ++s.scale;
        }
    }
    if (negative)
        s.units = -s.units;
    return s;
}

qint64 heldKopecks(WideInt kopecks)
{
    return qint64(std::clamp<WideInt>(kopecks, -kLargestKopecks, kLargestKopecks));
}

// units x 10^-scale as whole kopecks, half away from zero.
qint64 toKopecks(WideInt units, int scale)
{
    if (scale <= 2)
        return heldKopecks(units * powerOfTen(2 - scale));
    const bool negative = units < 0;
    WideInt magnitude = negative ? -units : units;
    // The common case (an amount of a record line) in 64 bits: a division of
    // 128 bits costs many times more.
    if (magnitude < (WideInt(1) << 62) && scale - 2 <= 18) {
        static constexpr qint64 powers[] = {1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL,
                                            100000000LL, 1000000000LL, 10000000000LL, 100000000000LL,
                                            1000000000000LL, 10000000000000LL, 100000000000000LL,
                                            1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
                                            1000000000000000000LL};
        const qint64 m = qint64(magnitude);
        const qint64 d = powers[scale - 2];
        qint64 whole = m / d;
        if ((m % d) >= d - m % d)
            ++whole;
        return heldKopecks(negative ? -whole : whole);
    }
    const WideInt divisor = powerOfTen(scale - 2);
    WideInt whole = magnitude / divisor;
    if ((magnitude % divisor) * 2 >= divisor)
        ++whole;
    return heldKopecks(negative ? -whole : whole);
}

} // namespace

Money Money::fromValue(double value)
{
    const Scaled s = scaledOf(value);
    return Money{toKopecks(s.units, s.scale)};
}

Decimal Decimal::fromValue(double value)
{
    Scaled s = scaledOf(value);
    // A large whole number (at most 15 significant digits) drops its
    // trailing zeros into a negative scale.
    while (s.units % 10 == 0 && (s.units > std::numeric_limits<qint64>::max() || s.units < std::numeric_limits<qint64>::min())) {
        s.units /= 10;
        --s.scale;
    }
    return Decimal{qint64(s.units), s.scale};
}

Quantity Quantity::fromValue(double value)
{
    const Scaled s = scaledOf(value);
    // Units past the bound are held there first: the product cannot overflow.
    if (s.scale <= 3)
        return Quantity{heldKopecks(std::clamp<WideInt>(s.units, -kLargestKopecks, kLargestKopecks)
                                    * powerOfTen(3 - s.scale))};
    // Thousandths are kopecks one place further: the same rounding.
    return Quantity{toKopecks(s.units, s.scale - 1)};
}

double Decimal::value() const
{
    constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    // Both are exact doubles below 2^53, so the quotient is the nearest
    // double to the decimal.
    if (scale >= 0 && scale <= 18)
        return double(units) / powers[scale];
    if (scale < 0)
        return double(units) * double(powerOfTen(-scale));
    return double(units) / double(powerOfTen(scale));
}

Money amountOf(Decimal quantity, Decimal price)
{
    return Money{toKopecks(WideInt(quantity.units) * price.units, quantity.scale + price.scale)};
}

Money amountOf(double quantity, double price)
{
    const Scaled q = scaledOf(quantity, kLargestFactor);
    const Scaled p = scaledOf(price, kLargestFactor);
    return Money{toKopecks(q.units * p.units, q.scale + p.scale)};
}

Money amountRoundedDown(double quantity, double price)
{
    const Scaled q = scaledOf(quantity, kLargestFactor);
    const Scaled p = scaledOf(price, kLargestFactor);
    const WideInt units = q.units * p.units;
    const int scale = q.scale + p.scale;
    if (scale <= 2)
        return Money{heldKopecks(units * powerOfTen(2 - scale))};
    const WideInt divisor = powerOfTen(scale - 2);
    WideInt whole = units / divisor; // toward zero
    if (units % divisor != 0 && units < 0)
        --whole;
    return Money{heldKopecks(whole)};
}

Money percentOf(Money amount, double percent)
{
    const Scaled p = scaledOf(percent, kLargestFactor);
    // kopecks x percent / 100 in roubles is kopecks x units x 10^-(scale + 4).
    return Money{toKopecks(WideInt(amount.kopecks) * p.units, p.scale + 4)};
}

Money inMoneyFormat(Money amount, int languageIndex)
{
    if (moneyPattern(languageIndex).contains(u'.'))
        return amount;
    const qint64 magnitude = amount.kopecks < 0 ? -amount.kopecks : amount.kopecks;
    const qint64 whole = (magnitude + 50) / 100 * 100;
    return Money{amount.kopecks < 0 ? -whole : whole};
}

QString formatMoney(Money amount, int languageIndex)
{
    // Whole kopecks need no rounding but the Belarusian one to whole units;
    // written from the integer, as formatPattern writes "#0.00" and "#0".
    const qint64 kopecks = inMoneyFormat(amount, languageIndex).kopecks;
    const quint64 magnitude = kopecks < 0 ? quint64(-kopecks) : quint64(kopecks);
    char out[32];
    char *p = out + sizeof out;
    const bool whole = languageIndex == 2;
    quint64 rest = whole ? magnitude / 100 : magnitude;
    if (!whole) {
        *--p = char('0' + rest % 10);
        rest /= 10;
        *--p = char('0' + rest % 10);
        rest /= 10;
        *--p = '.';
    }
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (kopecks < 0)
        *--p = '-';
    return QString::fromLatin1(p, out + sizeof out - p);
}

QString numberItem(Money amount)
{
    return numberItem(amount.value());
}

WideInt powerOfTen(int exponent)
{
    WideInt p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

} // namespace store
