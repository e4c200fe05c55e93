#pragma once
// The values of the goods card and the markup calculator, without the
// windows: what the fields accept, how they show a value, how catalogue
// texts are cleaned and how markups become prices.
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace catalogue {

// A field's value is shown with one blank in front.
QString shown(const QString &text);

// The quantity and purchase price fields take a number or one arithmetic
// operation: every "," becomes "."; then the text is split at its first "/",
// else "*", else "-", else "+" (an empty left side is 0) and worked out
// ("3*4" -> 12, "10/4" -> 2.5, "2,5" -> 2.5, "-5" -> -5). Each side must be a
// number; anything else (a letter, a price with two points) gives nothing.
// Dividing by zero gives 0.
std::optional<double> evaluateField(QStringView typed);

// The shown forms: the quantity "#0.###", a price in the language's money
// format; "," made ".", no trailing point, a blank in front.
QString quantityField(double quantity);
QString moneyField(double price, int languageIndex);
// Excise, VAT: number form; the weight "#0.000".
QString weightField(double weight);

// Catalogue texts never hold a line break (a record is six lines): CR and LF
// are dropped. Texts that stand as items of line 4 (the group) or that the
// card maps like them (manufacturer, in-package) also get "," made ".".
QString withoutLineBreaks(QStringView text);
QString catalogueItemText(QStringView text);
// The name is refused when it holds a line break (the card then shows
// "Ошибка"); its commas become points.
bool nameHasLineBreak(QStringView name);
QString catalogueName(QStringView name);

// The markup calculator. A percentage box is read with its "," made "."
// first, so "12,5" is 12.5.
double readPercent(QStringView typed);
// A box's text after leaving it: "#0.000" with a blank in front.
QString percentField(double percent);

struct MarkedUp {
    double purchase = 0;
    std::array<double, 3> prices{};
};
// New purchase price = purchase x (100 + purchase markup) / 100, rounded to
// the money format (or to whole units); each sale price = the rounded new
// purchase price x (100 + its markup) / 100, rounded the same way.
MarkedUp applyMarkups(double purchase, double purchaseMarkup, const std::array<double, 3> &markups,
                      bool wholeUnits, int languageIndex);
// The markups the prices stand at now: price x 100 / purchase - 100, 0 when
// negative; nothing when the purchase price is not above 0.
std::optional<std::array<double, 3>> currentMarkups(double purchase, const std::array<double, 3> &prices);

} // namespace catalogue
