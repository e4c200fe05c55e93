#include "documents/cardline.h"

#include "store/money.h"

#include <algorithm>

namespace documents {
namespace {

// A quantity of 0 clears the chosen line's price for the comparison.
double comparedLinePrice(const CardLineInput &in) { return in.entered == 0 ? 0 : in.linePrice; }
double comparedNewPrice(const CardLineInput &in) { return in.entered == 0 ? 0 : in.newPrice; }

} // namespace

CardLineQuestion cardLineQuestion(const CardLineInput &in)
{
    if ((in.entered == 0 && in.goodsTaken > in.lineQuantity) || in.newReceipt)
        return CardLineQuestion::None;
    const double linePrice = comparedLinePrice(in);
    if (linePrice != 0 && comparedNewPrice(in) != linePrice)
        return CardLineQuestion::PriceChanged;
    if (in.lineQuantity != 0)
        return CardLineQuestion::AddToLine;
    return CardLineQuestion::None;
}

CardLineOutcome mergeCardLine(const CardLineInput &in, CardLineAnswer answer)
{
    CardLineOutcome out;
    if (in.entered == 0 && in.goodsTaken > in.lineQuantity) {
        out.dropsChosen = true;
        return out;
    }
    const CardLineQuestion question = cardLineQuestion(in);
    if (question != CardLineQuestion::None && answer == CardLineAnswer::Cancel) {
        out.changes = false;
        return out;
    }
    double quantity = in.entered;
    double taken = in.goodsTaken;
    const auto withoutChosenLine = [&] { taken = std::max(0.0, store::quantityDifference(taken, in.lineQuantity)); };
    if (question == CardLineQuestion::PriceChanged && answer == CardLineAnswer::No) {
        out.replacesChosen = true;
        withoutChosenLine();
    } else if (question == CardLineQuestion::AddToLine) {
        if (answer == CardLineAnswer::Yes)
            quantity = store::quantitySum(quantity, in.lineQuantity);
        out.replacesChosen = true;
        withoutChosenLine();
    }
    if (in.stockCapped && store::quantitySum(taken, quantity) > in.available) {
        quantity = std::max(0.0, store::quantityDifference(in.available, taken));
        out.capped = true;
    }
    if (in.lineChosen && !out.replacesChosen)
        out.replacesChosen = in.lineEmpty;
    out.quantity = quantity;
    return out;
}

} // namespace documents
