#include "catalogue/cardrules.h"

#include "catalogue/cardvalues.h"
#include "store/money.h"

namespace catalogue {

CardMode cardModeOf(desk::Operation operation)
{
    switch (operation) {
    case desk::Operation::Receive: return CardMode::Incoming;
    case desk::Operation::Transfer: return CardMode::Transfer;
    case desk::Operation::Bill: return CardMode::Bill;
    case desk::Operation::Issue:
    case desk::Operation::EditOutgoing: return CardMode::Outgoing;
    case desk::Operation::Reprice: return CardMode::Repricing;
    default: return CardMode::Catalogue;
    }
}

CardCheck checkCard(CardMode mode, bool editingReceipt, const CardLine &line, const CardEntry &entry)
{
    if (!entry.nameAccepted || entry.goods.name.isEmpty())
        return {CardRefusal::Name};
    if (entry.quantity < 0)
        return {CardRefusal::NegativeQuantity};
    // A posted receipt under edit keeps at least what was issued from it.
    if (mode == CardMode::Incoming && editingReceipt && line.oldReceived && line.oldRemaining) {
        const double sold = store::quantityDifference(*line.oldReceived, *line.oldRemaining);
        if (entry.quantity < sold)
            return {CardRefusal::BelowSold, sold};
    }
    return {};
}

QString groupOrNone(const QString &group) { return group.isEmpty() ? QStringLiteral("Без группы") : group; }

int goodsRowNamed(const store::GoodsTable &goods, const QString &name)
{
    for (int row = 0; row < goods.rows.size(); ++row)
        if (goods.rows[row].name == name)
            return row;
    return -1;
}

bool catalogueDataChanged(const store::GoodsRecord &now, const store::GoodsRecord &typed)
{
    const auto same = [](const QString &left, const QString &right) { return shown(left) == shown(right); };
    return !same(now.name, typed.name) || now.date != typed.date || !same(now.maker, typed.maker)
        || now.ak != typed.ak || now.nds != typed.nds || now.weight != typed.weight || now.group != typed.group
        || now.perPackage != typed.perPackage || !same(now.customs, typed.customs) || !same(now.unit, typed.unit);
}

bool asksRepricing(CardMode mode, bool newGoods, const CardLine &line, const std::array<double, 3> &prices)
{
    const bool pricesDiffer = !line.empty && prices != line.prices;
    switch (mode) {
    case CardMode::Outgoing:
    case CardMode::Transfer:
        return pricesDiffer;
    case CardMode::Incoming:
        return !newGoods && pricesDiffer;
    case CardMode::Repricing:
        return true;
    case CardMode::Bill:
    case CardMode::Catalogue:
        return false;
    }
    return false;
}

} // namespace catalogue
