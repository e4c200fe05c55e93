#include "catalogue/pricetag.h"

#include "store/codec.h"
#include "store/numbers.h"
#include "store/records.h"
#include "store/stock.h"

#include <cmath>

namespace catalogue {

QString priceTagName(const QString &goodsName)
{
    const qsizetype open = goodsName.indexOf(u'(');
    return open < 0 ? goodsName : goodsName.left(open);
}

double priceTagPrice(const QString &stockFile, qint64 goods, QStringView priceList)
{
    const store::GoodsStock s = store::stockByGoods(stockFile, u'0').value(goods);
    if (priceList == u"2")
        return s.price2;
    if (priceList == u"3")
        return s.price3;
    return s.price1;
}

namespace {

QString settingsPath(const store::Paths &paths) { return paths.priceTags(); }

// A size item: a whole positive number.
std::optional<int> sizeItem(QStringView item)
{
    bool wellFormed = false;
    const double v = store::parseNumber(item, &wellFormed);
    if (!wellFormed || v < 1 || v > 1e6)
        return std::nullopt;
    return int(std::lround(v));
}

} // namespace

QString priceTagSettingsLine(const PriceTagSettings &s)
{
    return store::mapTypedText(s.heading) + u',' + store::numberItem(double(s.height)) + u','
           + store::numberItem(double(s.width));
}

PriceTagSettings readPriceTagSettings(const store::Paths &paths, const QString &firmName)
{
    const QStringList lines = store::readAllLines(settingsPath(paths));
    if (!lines.isEmpty()) {
        const QStringList items = lines.first().split(u',');
        if (items.size() >= 3) {
            const std::optional<int> height = sizeItem(items[items.size() - 2]);
            const std::optional<int> width = sizeItem(items[items.size() - 1]);
            if (height && width) {
                return {items.mid(0, items.size() - 2).join(u'.').trimmed(), *height, *width};
            }
        }
    }
    PriceTagSettings defaults{firmName, kDesignHeight, kDesignWidth};
    writePriceTagSettings(paths, defaults);
    defaults.heading = store::mapTypedText(firmName);
    return defaults;
}

void writePriceTagSettings(const store::Paths &paths, const PriceTagSettings &settings)
{
    store::writeLines(settingsPath(paths), {priceTagSettingsLine(settings)});
}

std::array<BoxPlace, 5> priceTagLayout(int windowWidth, int windowHeight)
{
    struct Design {
        int left, top, width, height;
        double font;
    };
    static constexpr Design design[5] = {
        {120, 120, 4455, 495, 16},   // heading
        {120, 720, 4455, 1095, 16},  // name
        {120, 1920, 3015, 1005, 36}, // price
        {3360, 1920, 1095, 255, 8},  // date
        {3240, 2280, 1335, 615, 8},  // firm
    };
    const double sx = double(windowWidth) / kDesignWidth;
    const double sy = double(windowHeight) / kDesignHeight;
    std::array<BoxPlace, 5> out;
    for (int i = 0; i < 5; ++i) {
        const Design &d = design[i];
        out[size_t(i)] = {int(std::lround(d.left * sx)), int(std::lround(d.top * sy)), int(std::lround(d.width * sx)),
                          int(std::lround(d.height * sy)), d.font * sy};
    }
    return out;
}

} // namespace catalogue
