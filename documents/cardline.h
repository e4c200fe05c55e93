#pragma once
// How a line that the goods card hands back joins a document's goods list:
// the question it asks first (a changed price, or a quantity for a line that
// has one), the quantities merged, and the stock cap of an issue. Pure rules;
// the document window asks the question and shows the outcome.

namespace documents {

struct CardLineInput {
    double entered = 0;       // the card's quantity
    double newPrice = 0;      // the card's price for the document (issue: the chosen list's; else the purchase)
    double lineQuantity = 0;  // the chosen line's (0: the separator or no line)
    double linePrice = 0;
    double goodsTaken = 0;    // what every line of this goods takes now, the chosen one included
    double available = 0;     // the chosen line's stock
    bool stockCapped = false; // an outgoing invoice or a transfer takes no more than the stock
    bool newReceipt = false;  // a new goods on an incoming invoice: no question
    bool lineChosen = false;  // a goods line (not the separator) was chosen
    bool lineEmpty = false;   // the chosen line holds nothing yet
};

enum class CardLineQuestion {
    None,
    PriceChanged, // the line's price differs (texts 70 / 74): Yes a new line beside it, No the new line in its place
    AddToLine,    // the line has a quantity (texts 71, 72): Yes added to it, No in its place
};
CardLineQuestion cardLineQuestion(const CardLineInput &in);

enum class CardLineAnswer { Yes, No, Cancel };

struct CardLineOutcome {
    bool changes = true;       // false: the question was cancelled, nothing changes
    bool dropsChosen = false;  // 0 entered while other lines take the goods: the chosen line goes, no new one
    bool replacesChosen = false; // the chosen line goes and the new one comes
    double quantity = 0;       // the new line's quantity
    bool capped = false;       // the stock cut the quantity: the operator is told (Text::TransferExceedsStock)
};
// The outcome for the answer to cardLineQuestion (ignored when it asks none).
CardLineOutcome mergeCardLine(const CardLineInput &in, CardLineAnswer answer = CardLineAnswer::Yes);

} // namespace documents
