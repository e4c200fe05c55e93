#include "catalogue/cardvalues.h"

#include "store/numbers.h"

namespace catalogue {
namespace {

// A side of an operation: blanks around it are allowed, nothing else but a number.
std::optional<double> sideValue(QStringView side, bool emptyIsZero)
{
    if (side.trimmed().isEmpty())
        return emptyIsZero ? std::optional<double>(0) : std::nullopt;
    bool wellFormed = false;
    const double value = store::parseNumber(side, &wellFormed);
    if (!wellFormed)
        return std::nullopt;
    return value;
}

QString pointed(QString text) { return text.replace(u',', u'.'); }

double roundedTo(double value, bool wholeUnits, int languageIndex)
{
    return wholeUnits ? store::roundDecimal(value, 0) : store::roundMoney(value, languageIndex);
}

} // namespace

QString shown(const QString &text) { return text.startsWith(u' ') ? text : u' ' + text; }

std::optional<double> evaluateField(QStringView typed)
{
    const QString text = pointed(typed.toString());
    for (const QChar op : {u'/', u'*', u'-', u'+'}) {
        const qsizetype at = text.indexOf(op);
        if (at < 0)
            continue;
        const auto left = sideValue(QStringView(text).left(at), true);
        const auto right = sideValue(QStringView(text).mid(at + 1), false);
        if (!left || !right)
            return std::nullopt;
        switch (op.unicode()) {
        case u'/': return *right == 0 ? 0.0 : *left / *right;
        case u'*': return *left * *right;
        case u'-': return *left - *right;
        default: return *left + *right;
        }
    }
    return sideValue(text, false);
}

QString quantityField(double quantity)
{
    return shown(store::trimTrailingPoint(store::formatPattern(quantity, u"#0.###")));
}

QString moneyField(double price, int languageIndex)
{
    return shown(store::trimTrailingPoint(store::formatMoney(price, languageIndex)));
}

QString weightField(double weight) { return shown(store::formatPattern(weight, u"#0.000")); }

QString withoutLineBreaks(QStringView text)
{
    QString out = text.toString();
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

QString catalogueItemText(QStringView text) { return pointed(withoutLineBreaks(text)); }

bool nameHasLineBreak(QStringView name) { return name.contains(u'\r') || name.contains(u'\n'); }

QString catalogueName(QStringView name) { return pointed(name.toString()); }

double readPercent(QStringView typed) { return store::parseNumber(pointed(typed.toString())); }

QString percentField(double percent) { return shown(store::formatPattern(percent, u"#0.000")); }

MarkedUp applyMarkups(double purchase, double purchaseMarkup, const std::array<double, 3> &markups,
                      bool wholeUnits, int languageIndex)
{
    MarkedUp out;
    out.purchase = roundedTo(purchase * (100 + purchaseMarkup) / 100, wholeUnits, languageIndex);
    for (int k = 0; k < 3; ++k)
        out.prices[k] = roundedTo(out.purchase * (100 + markups[k]) / 100, wholeUnits, languageIndex);
    return out;
}

std::optional<std::array<double, 3>> currentMarkups(double purchase, const std::array<double, 3> &prices)
{
    if (!(purchase > 0))
        return std::nullopt;
    std::array<double, 3> out{};
    for (int k = 0; k < 3; ++k)
        out[k] = std::max(0.0, prices[k] * 100 / purchase - 100);
    return out;
}

} // namespace catalogue
