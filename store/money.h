#pragma once
// Amounts of money in exact kopecks. Sums, differences and comparisons of
// amounts are exact; a value enters as the decimal text of the number (2.675
// is 2.675, not the binary value below it) and is rounded once, half away
// from zero, where it becomes an amount.
#include <QString>
#include <QtGlobal>

#include <compare>

namespace store {

// No amount of a firm comes near it; a number of a damaged file can. An
// amount past it is held at it (sums and products alike), so that the
// arithmetic never overflows.
inline constexpr qint64 kLargestKopecks = 100'000'000'000'000'000; // 10^15 roubles

struct Money {
    qint64 kopecks = 0;

    // The value rounded to kopecks on its decimal text (2.675 -> 2.68).
    static Money fromValue(double value);
    static constexpr Money fromKopecks(qint64 kopecks) { return Money{kopecks}; }
    // The nearest double; its shortest decimal text is the exact amount.
    double value() const { return double(kopecks) / 100.0; }
    bool isZero() const { return kopecks == 0; }

    friend constexpr auto operator<=>(Money, Money) = default;
    constexpr Money &operator+=(Money other) { kopecks = held(kopecks + other.kopecks); return *this; }
    constexpr Money &operator-=(Money other) { kopecks = held(kopecks - other.kopecks); return *this; }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr Money operator-(Money a) { return Money{-a.kopecks}; }

    // Within +-kLargestKopecks (a sum of two held amounts cannot overflow).
    static constexpr qint64 held(qint64 k)
    {
        return k > kLargestKopecks ? kLargestKopecks : k < -kLargestKopecks ? -kLargestKopecks : k;
    }
};

// The integer exact products are worked in: 128 bits (GCC's and Clang's
// own type, which ISO C++ lacks).
__extension__ typedef __int128 WideInt;
// 10^exponent (0 <= exponent <= 38).
WideInt powerOfTen(int exponent);

// A number exactly as its decimal text holds it: units x 10^-scale (the
// quantities and prices of records, read without a binary detour).
struct Decimal {
    qint64 units = 0;
    int scale = 0;
    // From the value's shortest decimal text (at most 15 digits).
    static Decimal fromValue(double value);
    double value() const;
    bool isZero() const { return units == 0; }
    bool isNegative() const { return units < 0; }
};

// A quantity of goods in exact thousandths: the records' quantities have
// three places ("#0.###"), and sums and differences of quantities are made
// on them, never on doubles (11.8 - 11.5 is 0.3, not 0.300000000000001).
struct Quantity {
    qint64 thousandths = 0;

    // The value rounded to thousandths on its decimal text, half away from zero.
    static Quantity fromValue(double value);
    // The nearest double; its shortest decimal text is the exact quantity.
    double value() const { return double(thousandths) / 1000.0; }
    bool isZero() const { return thousandths == 0; }

    friend constexpr auto operator<=>(Quantity, Quantity) = default;
    constexpr Quantity &operator+=(Quantity other) { thousandths = Money::held(thousandths + other.thousandths); return *this; }
    constexpr Quantity &operator-=(Quantity other) { thousandths = Money::held(thousandths - other.thousandths); return *this; }
    friend constexpr Quantity operator+(Quantity a, Quantity b) { return a += b; }
    friend constexpr Quantity operator-(Quantity a, Quantity b) { return a -= b; }
    friend constexpr Quantity operator-(Quantity a) { return Quantity{-a.thousandths}; }
};
// The exact sum and difference of two quantities as doubles, for the
// records' fields that hold them so.
inline double quantitySum(double a, double b) { return (Quantity::fromValue(a) + Quantity::fromValue(b)).value(); }
inline double quantityDifference(double a, double b) { return (Quantity::fromValue(a) - Quantity::fromValue(b)).value(); }

// quantity x price as an amount: the exact decimal product of the two
// numbers' decimal texts, rounded once to kopecks (3 x 0.335 -> 1.01).
Money amountOf(double quantity, double price);
Money amountOf(Decimal quantity, Decimal price);
// The same product rounded down (toward minus infinity) to kopecks: the
// whole part of 100 x quantity x price, on the exact decimal product
// (3 x 1.999 -> 5.99, -3 x 1.999 -> -6.00).
Money amountRoundedDown(double quantity, double price);
// percent % of an amount, rounded once to kopecks (10 % of 99.90 -> 9.99).
Money percentOf(Money amount, double percent);

// The amount as the language's money pattern shows it: kopecks as they are,
// or whole units in Belarusian (half away from zero), so that sums of
// printed amounts are the printed sum.
Money inMoneyFormat(Money amount, int languageIndex);
// The amount by the language's money pattern ("#0.00"; "#0" in Belarusian).
QString formatMoney(Money amount, int languageIndex);
// The amount as a record's number item (" 89.9", "-0.5", " 0").
QString numberItem(Money amount);

} // namespace store
