#include "store/printsettings.h"

#include "store/numbers.h"
#include "store/records.h"

#include <cmath>

namespace store {

double PrintSettings::fontSize() const { return parseNumber(size); }
bool PrintSettings::isBold() const { return parseNumber(bold) != 0; }
bool PrintSettings::isLandscape() const { return parseNumber(orientation) != 0; }
int PrintSettings::lines() const { return int(parseNumber(linesPerSheet)); }
int PrintSettings::copyCount() const { return int(parseNumber(copies)); }

PrintSettings printSettingsFromLine(const QString &line)
{
    // The font name is the last item and takes the rest of the line.
    PrintSettings s;
    QStringList items = line.split(u',');
    if (items.size() > 6)
        items[5] = items.mid(5).join(u',');
    items.resize(6);
    s.size = items[0].trimmed();
    s.bold = items[1].trimmed();
    s.orientation = items[2].trimmed();
    s.linesPerSheet = items[3].trimmed();
    s.copies = items[4].trimmed();
    s.fontName = items[5].trimmed();
    return s;
}

QString printSettingsLine(const PrintSettings &s)
{
    return QStringList{s.size, s.bold, s.orientation, s.linesPerSheet, s.copies, s.fontName}.join(u',');
}

QVector<PrintSettings> readPrintSettings(const Paths &paths)
{
    const QStringList lines = readAllLines(paths.printSettings());
    QVector<PrintSettings> records;
    for (int kind = 0; kind < kPrintKinds; ++kind)
        records.append(kind < lines.size() ? printSettingsFromLine(lines[kind]) : PrintSettings{});
    return records;
}

PrintSettings readPrintSettings(const Paths &paths, PrintKind kind)
{
    return readPrintSettings(paths).value(qBound(0, recordOf(kind), kPrintKinds - 1));
}

void writePrintSettings(const Paths &paths, const QVector<PrintSettings> &records)
{
    QStringList lines;
    for (const PrintSettings &s : records)
        lines.append(printSettingsLine(s));
    writeLines(paths.printSettings(), lines);
}

void ensurePrintSettings(const Paths &paths)
{
    if (probeLength(paths.printSettings()) == 0)
        writeLines(paths.printSettings(), QStringList(kPrintKinds, kDefaultPrintSettingsLine));
}

PrintSettingsProblem printSettingsProblem(const PrintSettings &s)
{
    bool ok = false;
    const double size = parseNumber(s.size, &ok);
    if (!ok || size < 6 || size > 12)
        return PrintSettingsProblem::FontSize;
    if (parseNumber(s.linesPerSheet, &ok) < 1 || !ok)
        return PrintSettingsProblem::LinesPerSheet;
    if (parseNumber(s.copies, &ok) < 1 || !ok)
        return PrintSettingsProblem::Copies;
    return PrintSettingsProblem::None;
}

int nameColumnWidth(double fontSize)
{
    static const int widths[] = {78, 70, 42, 40, 30, 26, 20};
    if (fontSize >= 6 && fontSize <= 12 && fontSize == std::floor(fontSize))
        return widths[int(fontSize) - 6];
    // A name is cut into pieces of this width: a damaged size of 0 or less
    // would never come to an end.
    return fontSize >= 1 ? int(fontSize) : 1;
}

} // namespace store
