#pragma once
// How a prepared text is laid onto sheets: pages of L lines with a header
// line "-N-", the choice of pages and their parity, copies; the font-size
// rule of the print window. (The DOS method's code page is platform::toCp866.)
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace printing {

// The maker's name, at the foot of the cash receipt order, and with the
// maker's address at the foot of the printed invoices.
inline constexpr const char16_t *kMakerName = u"Vorna 2000";
inline constexpr const char16_t *kMakerAddress = u"www.vorna.example";

enum class Parity { All, Odd, Even };

struct PageChoice {
    bool all = true;   // "Все"; otherwise "Номера" with the list below
    QString numbers;   // "1,3,4"
    Parity parity = Parity::All;
};

struct Sheet {
    int copy = 1;        // 1-based
    int pageNumber = 1;  // 1-based page of the text
    QStringList lines;   // the header line first, then the page's lines
};

// "-N-" header: 37 blanks, "-", the number with its leading blank, " -".
QString pageHeader(int pageNumber);
// Empty preview lines are not printed; blank lines of a text are " ".
QStringList printableLines(const QStringList &previewLines);
// Whether a page is chosen: "Все", or its number at the start of the list
// or after any comma; then the parity removes even or odd pages.
bool pageChosen(int pageNumber, const PageChoice &choice);
// The sheets of a paper print, in order; lines per sheet below 1 count as 1.
QVector<Sheet> paperSheets(const QStringList &previewLines, int linesPerSheet, int copies, const PageChoice &choice);
// The pages of the DOS method: every page, header included, no choice.
QVector<Sheet> dosPages(const QStringList &previewLines, int linesPerSheet);

// The font size box on leaving it: outside 6..12 it becomes "10" with 70
// lines; the whole sizes 6..12 set 115, 95, 90, 80, 70, 60, 55 lines; a
// fraction in between changes nothing.
struct FontSizeChoice {
    QString size;
    QString linesPerSheet;
};
FontSizeChoice fontSizeLeft(const QString &typedSize, const QString &linesPerSheet);

} // namespace printing
