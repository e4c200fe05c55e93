#include "documents/documentline.h"

#include "store/codec.h"
#include "store/goods.h"
#include "store/numbers.h"
#include "store/records.h"
#include "store/stock.h"

#include <cmath>

namespace documents {
namespace {

QString textColumn(const QString &text, int width) { return text.leftJustified(width, u' ', true) + u'|'; }

// A number is never cut: a wider one shifts the columns after it rather
// than show a wrong value.
QString numberColumn(const QString &text) { return text.rightJustified(10, u' ') + u'|'; }

// Cyrillic small letters (Windows-1251 codes 224..255) made capital.
QChar capitalCyrillic(QChar c)
{
    const int code = store::cp1251Code(c);
    return code >= 224 ? store::cp1251Char(static_cast<unsigned char>(code - 32)) : c;
}

bool startsWithCapitalized(QStringView text, QStringView search)
{
    if (text.size() < search.size())
        return false;
    for (qsizetype i = 0; i < search.size(); ++i) {
        if (capitalCyrillic(text[i]) != search[i])
            return false;
    }
    return true;
}

} // namespace

QString quantityText(double quantity) { return store::trimTrailingPoint(store::formatPattern(quantity, u"###0.###")); }

QString priceText(double price, int languageIndex)
{
    return store::trimTrailingPoint(store::formatMoney(price, languageIndex));
}

double cutToThousandths(double value)
{
    // On the decimal text, so that 2.9999 stays 2.999 and 0.3 stays 0.3.
    const QString text = store::decimalText(value);
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? value : store::parseNumber(QStringView(text).left(point + 4));
}

QString visibleText(DocumentKind kind, const ListLine &line, int lang)
{
    const DocumentLine &v = line.values;
    if (isOutgoingLayout(kind))
        return textColumn(line.name, 32) + textColumn(v.unit, 8) + numberColumn(priceText(line.shownPrice, lang)) +
               numberColumn(quantityText(v.stock)) + numberColumn(quantityText(v.quantity)) +
               numberColumn(priceText(v.price, lang));
    if (kind == DocumentKind::Incoming)
        return textColumn(line.name, 41) + textColumn(v.unit, 10) + numberColumn(priceText(v.price, lang)) +
               numberColumn(priceText(v.price1, lang)) + numberColumn(quantityText(v.quantity));
    return textColumn(line.name, 32) + textColumn(v.unit, 8) + numberColumn(priceText(v.price, lang)) +
           numberColumn(priceText(v.price1, lang)) + numberColumn(quantityText(v.stock)) +
           numberColumn(quantityText(v.quantity));
}

int quantityColumn(DocumentKind kind) { return isOutgoingLayout(kind) ? 65 : 76; }

QString separatorText(const QString &caption)
{
    const QString bar(35, u'=');
    return bar + u' ' + caption + u' ' + bar;
}

QString replaceMarked(DocumentKind kind, const QString &visible)
{
    const int kept = kind == DocumentKind::Transfer ? 31 : 40;
    return store::cp1251Char(16) + visible.left(kept) + visible.mid(kept + 1);
}

std::optional<QChar> typeAheadKey(QChar key, bool cyrillicOnly)
{
    const int code = store::cp1251Code(key);
    if (code < 0 || code < (cyrillicOnly ? 192 : 32))
        return std::nullopt;
    return capitalCyrillic(key);
}

int typeAheadMatch(const QStringList &texts, QStringView search)
{
    if (search.isEmpty())
        return -1;
    for (int i = 0; i < texts.size(); ++i) {
        if (startsWithCapitalized(texts[i], search))
            return i;
    }
    return -1;
}

int nextContaining(const QStringList &texts, int from, QStringView search)
{
    for (int i = std::max(from + 1, 0); i < texts.size(); ++i) {
        if (texts[i].contains(search))
            return i;
    }
    return -1;
}

ListLine lineOfGoods(DocumentKind kind, const store::GoodsRecord &g, int row, const store::GoodsStock &here,
                     const store::GoodsStock *receiver, const LinePrices &p)
{
    const int lang = p.languageIndex;
    const int priceList = p.priceList;
    ListLine l;
    l.name = g.name;
    l.group = g.group;
    l.goodsRow = row;
    DocumentLine &v = l.values;
    v.code = g.code;
    v.unit = g.unit;
    v.purchase = here.purchase;
    v.price1 = here.price1;
    v.price2 = here.price2;
    v.price3 = here.price3;
    switch (kind) {
    case DocumentKind::Outgoing:
    case DocumentKind::Bill:
        v.stock = here.quantity;
        l.shownPrice = l.salePrice(priceList);
        break;
    case DocumentKind::Requisition:
        v.stock = here.quantity;
        l.shownPrice = here.purchase;
        break;
    case DocumentKind::Incoming:
        v.price = v.purchase = store::roundMoney(here.purchase, lang);
        v.price1 = store::roundMoney(here.price1, lang);
        v.price2 = store::roundMoney(here.price2, lang);
        v.price3 = store::roundMoney(here.price3, lang);
        break;
    case DocumentKind::Transfer: {
        v.stock = cutToThousandths(here.quantity);
        v.purchase = here.stockedPurchase;
        if (p.transferAtPurchase) {
            v.price = here.stockedPurchase;
        } else {
            v.price = l.salePrice(priceList);
            v.price1 = v.price2 = v.price3 = v.price;
        }
        if (!p.sendersSalePrices && receiver && receiver->hasLots) {
            v.price1 = receiver->price1;
            v.price2 = receiver->price2;
            v.price3 = receiver->price3;
        }
        break;
    }
    }
    return l;
}

} // namespace documents
