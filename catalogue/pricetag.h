#pragma once
// The price tag `cennik`: what it shows of a goods, its settings file
// vorna/cennik.vrd (heading, window height, window width in twips) and the
// places of its boxes at any window size. Nothing here touches a window.
#include "store/files.h"

#include <QString>
#include <array>

namespace catalogue {

// The goods name up to its first "(", the blank in front of it kept.
QString priceTagName(const QString &goodsName);

// The sale price of the current price list (1, 2 or 3; anything else is 1)
// of the goods' last lot in a stock file; 0 when it has none.
double priceTagPrice(const QString &stockFile, qint64 goods, QStringView priceList);

struct PriceTagSettings {
    QString heading;
    int height = 3420; // twips
    int width = 4800;
};
// The design size of the card.
constexpr int kDesignWidth = 4800;
constexpr int kDesignHeight = 3420;

// Reads cennik.vrd. A file that cannot be read (missing, empty, sizes that
// are no numbers) gets the default written first: the firm name, 3420, 4800.
// A heading stored with commas in it (older files) is read back whole, its
// commas as points, with the two sizes after it.
PriceTagSettings readPriceTagSettings(const store::Paths &paths, const QString &firmName);
// Writes the settings; the heading is mapped as typed texts are (a comma
// becomes a point), so that it stays one item.
void writePriceTagSettings(const store::Paths &paths, const PriceTagSettings &settings);
// The line cennik.vrd holds.
QString priceTagSettingsLine(const PriceTagSettings &settings);

// A box of the card: its place in twips and its font size in points.
struct BoxPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    double fontSize = 0;
};
enum PriceTagBox { HeadingBox, NameBox, PriceBox, DateBox, FirmBox };
// Every box keeps its design place: left and width scaled by the window width
// / 4800, top, height and font size by the window height / 3420.
std::array<BoxPlace, 5> priceTagLayout(int windowWidth, int windowHeight);

} // namespace catalogue
