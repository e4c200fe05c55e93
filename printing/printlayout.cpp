#include "printing/printlayout.h"

#include "store/numbers.h"

#include <cmath>

namespace printing {
namespace {

QVector<QStringList> pagesOf(const QStringList &previewLines, int linesPerSheet)
{
    const QStringList lines = printableLines(previewLines);
    const int perPage = std::max(1, linesPerSheet);
    QVector<QStringList> pages;
    for (qsizetype i = 0; i < lines.size(); i += perPage)
        pages.append(lines.mid(i, perPage));
    return pages;
}

} // namespace

QString pageHeader(int pageNumber)
{
    return QString(37, u' ') + u'-' + store::numberItem(pageNumber) + QStringLiteral(" -");
}

QStringList printableLines(const QStringList &previewLines)
{
    QStringList out;
    out.reserve(previewLines.size());
    for (const QString &line : previewLines)
        if (!line.isEmpty())
            out.append(line);
    return out;
}

bool pageChosen(int pageNumber, const PageChoice &choice)
{
    if (!choice.all) {
        bool listed = false;
        for (const QString &item : choice.numbers.split(u','))
            listed = listed || int(store::parseNumber(item)) == pageNumber;
        if (!listed)
            return false;
    }
    if (choice.parity == Parity::Odd && pageNumber % 2 == 0)
        return false;
    if (choice.parity == Parity::Even && pageNumber % 2 == 1)
        return false;
    return true;
}

QVector<Sheet> paperSheets(const QStringList &previewLines, int linesPerSheet, int copies, const PageChoice &choice)
{
    const QVector<QStringList> pages = pagesOf(previewLines, linesPerSheet);
    QVector<Sheet> sheets;
    for (int copy = 1; copy <= copies; ++copy) {
        for (int p = 0; p < pages.size(); ++p) {
            if (!pageChosen(p + 1, choice))
                continue;
            sheets.append(Sheet{copy, p + 1, QStringList{pageHeader(p + 1)} + pages[p]});
        }
    }
    return sheets;
}

QVector<Sheet> dosPages(const QStringList &previewLines, int linesPerSheet)
{
    const QVector<QStringList> pages = pagesOf(previewLines, linesPerSheet);
    QVector<Sheet> sheets;
    for (int p = 0; p < pages.size(); ++p)
        sheets.append(Sheet{1, p + 1, QStringList{pageHeader(p + 1)} + pages[p]});
    return sheets;
}

FontSizeChoice fontSizeLeft(const QString &typedSize, const QString &linesPerSheet)
{
    const double size = store::parseNumber(typedSize);
    if (size < 6 || size > 12)
        return {QStringLiteral("10"), QStringLiteral("70")};
    if (size != std::floor(size))
        return {typedSize, linesPerSheet};
    static const char *lines[] = {"115", "95", "90", "80", "70", "60", "55"};
    return {typedSize, QString::fromLatin1(lines[int(size) - 6])};
}

} // namespace printing
