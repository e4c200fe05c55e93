#include "store/money.h"

#include "store/numbers.h"

#include <cstdlib>
#include <string>

namespace store {
namespace {

// A number as whole units of 10^-scale, read from its decimal text.
struct Scaled {
    __int128 units = 0;
    int scale = 0;
};

Scaled scaledOf(double value)
{
    const std::string text = decimalText(value).toStdString();
    Scaled s;
    bool negative = false;
    bool inFraction = false;
    for (char c : text) {
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            s.units = s.units * 10 + (c - '0');
            if (inFraction)
                ++s.scale;
        }
    }
    if (negative)
        s.units = -s.units;
    return s;
}

__int128 powerOfTen(int exponent)
{
    __int128 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// units x 10^-scale as whole kopecks, half away from zero.
qint64 toKopecks(__int128 units, int scale)
{
    if (scale <= 2)
        return qint64(units * powerOfTen(2 - scale));
    const __int128 divisor = powerOfTen(scale - 2);
    const bool negative = units < 0;
    __int128 magnitude = negative ? -units : units;
    __int128 whole = magnitude / divisor;
    if ((magnitude % divisor) * 2 >= divisor)
        ++whole;
    return qint64(negative ? -whole : whole);
}

} // namespace

Money Money::fromValue(double value)
{
    const Scaled s = scaledOf(value);
    return Money{toKopecks(s.units, s.scale)};
}

Money amountOf(double quantity, double price)
{
    const Scaled q = scaledOf(quantity);
    const Scaled p = scaledOf(price);
    return Money{toKopecks(q.units * p.units, q.scale + p.scale)};
}

Money percentOf(Money amount, double percent)
{
    const Scaled p = scaledOf(percent);
    // kopecks x percent / 100 in roubles is kopecks x units x 10^-(scale + 4).
    return Money{toKopecks(__int128(amount.kopecks) * p.units, p.scale + 4)};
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
    return formatMoney(amount.value(), languageIndex);
}

QString numberItem(Money amount)
{
    return numberItem(amount.value());
}

} // namespace store
