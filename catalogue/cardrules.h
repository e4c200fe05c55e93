#pragma once
// The rules of the goods card `Ftowarinp`, apart from its window: who opened
// it, the line it opens on, what it hands back, and what confirming it
// checks, writes and asks. The window reads its fields into a CardEntry,
// asks these functions, and shows what they decide.
#include "desk/session.h"
#include "store/goods.h"

#include <QString>
#include <array>
#include <optional>

namespace catalogue {

// Who opened the card (the session's current operation).
enum class CardMode {
    Incoming,   // "Prihod": ltowinp
    Transfer,   // "PrihRash": ltowmove
    Bill,       // "scet"
    Outgoing,   // "Rashod", "IzmRas": Ltowout
    Repricing,  // "pereo": the warehouse goods list
    Catalogue,  // any other: catalogue data only
};
CardMode cardModeOf(desk::Operation operation);
inline bool isOutgoingMode(CardMode mode) { return mode == CardMode::Outgoing; }

// The line a document window opens the card on.
struct CardLine {
    bool empty = true;  // the separator, or no line: the card starts empty
    QString name;
    qint64 code = 0;
    int goodsRow = -1;
    QString group;
    double purchase = 0;  // Text3: the purchase (in a transfer the transfer) price
    std::array<double, 3> prices{};
    double quantity = 0;  // the line's quantity
    double price = 0;     // the line's document price
    double available = 0; // Text2: what the warehouse holds
    std::optional<double> oldReceived; // a posted receipt under edit
    std::optional<double> oldRemaining;
};

// What the card hands back to its document window.
struct CardResult {
    qint64 code = 0;
    int goodsRow = -1;
    bool newGoods = false;
    QString name;
    QString unit;
    QString group;
    double purchase = 0;
    std::array<double, 3> prices{};
    int priceList = 1; // the chosen Option1
    double quantity = 0;
};

// The card's fields when it is confirmed, as values.
struct CardEntry {
    bool nameAccepted = true; // the name field holds no line break and does not show "Ошибка"
    double quantity = 0;      // Text5
    std::array<double, 3> prices{}; // Text4(0..2)
    store::GoodsRecord goods; // the catalogue data: Text1, Command4, Combo2, Text24, Text20, Text16, Combo1, Text6, Text18, Text23
};

// What confirming refuses, before anything is written.
enum class CardRefusal {
    None,
    Name,             // no name, or one refused
    NegativeQuantity, // a quantity below 0
    BelowSold,        // an edited receipt's line below what was already issued from its lot
};
struct CardCheck {
    CardRefusal refusal = CardRefusal::None;
    double sold = 0; // BelowSold: what was issued from the lot, the least the line may hold
};
CardCheck checkCard(CardMode mode, bool editingReceipt, const CardLine &line, const CardEntry &entry);

// The group an empty group box stands for.
QString groupOrNone(const QString &group);
// The catalogue row of the goods named exactly `name` (a new goods of that
// name is that goods), or -1.
int goodsRowNamed(const store::GoodsTable &goods, const QString &name);
// Whether the typed catalogue data differ from the record: texts are
// compared with their leading blank, so an empty value equals " ".
bool catalogueDataChanged(const store::GoodsRecord &now, const store::GoodsRecord &typed);
// Whether confirming asks to change the warehouse's sale prices of the
// goods: a repricing always; an issue or a transfer whose prices differ
// from its line's; a receipt likewise, unless the goods is new.
bool asksRepricing(CardMode mode, bool newGoods, const CardLine &line, const std::array<double, 3> &prices);

} // namespace catalogue
