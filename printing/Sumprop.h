#pragma once
// Sumprop: an amount in words in the session's language, from words of the
// text table: the whole part with the currency word (split at 65
// characters) and the kopecks in figures with their word.
#include <QString>

namespace printing {

struct AmountInWords {
    QString line1;   // the words of the whole part, first line
    QString line2;   // the rest when the phrase was longer than 65 characters
    QString kopecks; // "56 копеек"; empty in Belarusian
    QString error;   // set (and the rest empty) for an amount the words cannot say
    bool ok() const { return error.isEmpty(); }
};

// The amount as text: a comma or a point serves as decimal separator. It
// covers 0 to 999 999 999 999.99; a negative amount or a larger one gives an
// error, never a wrong phrase.
AmountInWords Sumprop(const QString &amountText, int languageIndex);
AmountInWords Sumprop(double amount, int languageIndex);

} // namespace printing
