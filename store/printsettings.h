#pragma once
// Print settings vorna/setprn.vrd: six lines, one per print kind (0 incoming
// invoice, 1 outgoing invoice, 2 bill, 3 tax invoice, 4 price list, 5 reports),
// each "size,bold,orientation,lines per sheet,copies,font name".
#include "store/files.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace store {

// PrintKind: the kind of printed document, which selects its record (line)
// of the file.
enum class PrintKind : int {
    IncomingInvoice = 0, // also the transfer
    OutgoingInvoice = 1,
    Bill = 2,
    TaxInvoice = 3,
    PriceList = 4,
    Report = 5,
};
constexpr int kPrintKinds = 6;
// The record index of a kind, and the kind of a record index (0..5).
constexpr int recordOf(PrintKind kind) { return static_cast<int>(kind); }
constexpr PrintKind printKindOf(int record) { return static_cast<PrintKind>(record); }
inline const QString kDefaultPrintSettingsLine = QStringLiteral("10,0,0,65,1,Courier New Cyr");

// One record as the file holds it: the items are kept as text, so that a
// rewrite without changes gives the same line.
struct PrintSettings {
    QString size = QStringLiteral("10");
    QString bold = QStringLiteral("0");
    QString orientation = QStringLiteral("0");
    QString linesPerSheet = QStringLiteral("65");
    QString copies = QStringLiteral("1");
    QString fontName = QStringLiteral("Courier New Cyr");

    double fontSize() const;
    bool isBold() const;      // any value other than 0
    bool isLandscape() const; // any value other than 0
    int lines() const;
    int copyCount() const;
};

PrintSettings printSettingsFromLine(const QString &line);
QString printSettingsLine(const PrintSettings &settings);

// The six records; missing ones are the default.
QVector<PrintSettings> readPrintSettings(const Paths &paths);
// The record of one print kind.
PrintSettings readPrintSettings(const Paths &paths, PrintKind kind);
void writePrintSettings(const Paths &paths, const QVector<PrintSettings> &records);
// Start-up: an empty or missing file gets six default lines.
void ensurePrintSettings(const Paths &paths);

// The first setting that a caller would refuse to save: a font size outside
// 6..12, lines per sheet or copies below 1 (or no number); None when the
// record is sound.
enum class PrintSettingsProblem { None, FontSize, LinesPerSheet, Copies };
PrintSettingsProblem printSettingsProblem(const PrintSettings &settings);

// The width of the goods-name column for a font size: 6..12 give 78, 70,
// 42, 40, 30, 26, 20; any other size is its own width, at least 1.
int nameColumnWidth(double fontSize);

} // namespace store
