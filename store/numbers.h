#pragma once
// Numbers as records hold them and as windows and printouts show them.
#include <QString>
#include <QStringView>

namespace store {

// A number item: a blank before a non-negative number, "-" before a negative
// one, "." as decimal point, no trailing zeros, at most 15 significant
// digits (" 0", "-2.5", " 1234.5", " 0.5").
QString numberItem(double value);
// The characters of numberItem(value) in `out`, which has room for
// kNumberItemChars; returns how many (writers that build lines as bytes).
constexpr int kNumberItemChars = 32;
int numberItemChars(double value, char *out);
// True when the bytes are numberItem of the value they read as: a blank
// or "-", then a plain decimal without trailing zeros, of at most 15
// digits and 10 decimals (copies that keep such items as they stand). A
// few rarer forms numberItem gives (exponents, long fractions) are false.
bool isNumberItem(const char *bytes, qsizetype size);

// The standard decimal conversion of a record item: blanks anywhere are
// ignored, reading stops at the first character that does not belong to the
// number; a text, an empty item or an overflow gives 0 (" 12" -> 12,
// "- 5" -> -5, " .5" -> 0.5, "abc" -> 0).
double parseNumber(QStringView text);
// As parseNumber, and tells whether the whole item was a well-formed number.
double parseNumber(QStringView text, bool *wellFormed);

// The value as a plain decimal text of at most 15 significant digits, with a
// leading zero and without exponent ("2.675", "-0.5", "1234.5").
QString decimalText(double value);

// Rounds half away from zero on the decimal text of the value, never on the
// binary value: 2.675 -> 2.68, 1.005 -> 1.01.
double roundDecimal(double value, int places);

// Formats a value with a pattern of "#", "0" and "." ("#0.00", "#0", "#0.###",
// "###0.###", "#0.0####", "#0.000"), rounding decimally. As in the original
// format routine, a pattern with "." keeps the point when no decimal follows
// ("#0.###" of 5 gives "5."); trimTrailingPoint removes it where callers do.
QString formatPattern(double value, QStringView pattern);
QString trimTrailingPoint(QString text);

// The money pattern of a language (Text::MoneyFormat): "#0.00", or "#0" in
// Belarusian (language 2), whose amounts have no fractional part.
QString moneyPattern(int languageIndex);
QString formatMoney(double value, int languageIndex);
// A price rounded by the money pattern and read back as a number.
double roundMoney(double value, int languageIndex);

} // namespace store
