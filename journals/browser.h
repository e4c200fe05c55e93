#pragma once
// The InvoiceBrowser's list (form spsnakl): one BrowserLine per posted
// invoice of a period, a dash line and the total line; and what a line
// tells of its invoice.
#include "journals/invoices.h"
#include "desk/period.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace journals {

enum class BrowserMode {
    OutgoingDuplicate, // "Дубликат накладной"
    IncomingDuplicate, // "Дубликат приходной"
    EditOutgoing,      // "Изменить расходную"
    EditIncoming,      // "Изменить приходную"
    TaxInvoice,        // "Счет фактура" (its list is made by its command)
};
bool listsOutgoing(BrowserMode mode);
// The mode of a window tag ("Дубликат накладной", ...); nullopt for another text.
std::optional<BrowserMode> browserModeOfTag(QStringView tag);
QString browserCaption(BrowserMode mode, int language);
QString browserHeader(BrowserMode mode, int language);
// F5: the listed lines as printed - the header, a rule of 75 "-", then the
// first 75 characters of every line (what lies beyond is the hidden tail).
QStringList browserPrintout(const QString &header, const QStringList &lines);

// The amounts of incoming invoices: the purchase price, or the sale price
// of the current price list (the answer No to Text::UsePurchasePriceQuestion).
enum class IncomingPrice { Purchase, PriceList1, PriceList2, PriceList3 };
IncomingPrice salePriceOf(QStringView priceListTag); // "1", "2", "3"

struct Listing {
    QStringList lines; // the invoice lines, then the dash line and the total line
    store::Money total;
    std::optional<store::Malformed> malformed; // the first damaged record passed over
};

// The outgoing invoices of the journal in the period and numbering mode,
// of one warehouse or (warehouseNumber 0) of every one.
Listing listOutgoing(const store::Paths &paths, const Directory &directory, const desk::Period &period, QChar numberingMode,
                     int warehouseNumber, int language);
// The incoming invoices of the given stock files (one, or every one).
Listing listIncoming(const store::Paths &paths, const Directory &directory, const QStringList &stockFiles,
                     const desk::Period &period, QChar numberingMode, IncomingPrice price, int language);

// The list of the command "Выписать счет-фактуру" (mode TaxInvoice): one
// line per outgoing invoice of the period in the numbering mode, in journal
// order, without amounts or a total line.
QStringList taxInvoiceList(const store::Paths &paths, const Directory &directory, const desk::Period &period,
                           QChar numberingMode, std::optional<store::Malformed> *malformed = nullptr);

// The closing lines: 78 "-", and the total right-aligned in 63.
QString dashLine();
QString totalLine(store::Money total, int language);
bool isClosingLine(QStringView line);

// Del in the view: the line leaves the list and the total line is made
// anew from the amount columns of the remaining invoice lines. The dash
// line, the total line and rows outside the list stay; returns false then.
bool removeFromView(QStringList &view, int row, int language);

// The invoice of a BrowserLine: number (columns 1-7), date (9-18), and
// client, basis and WarehouseNumber from the tail after the character 1.
// Nothing for an empty, dash or total line.
std::optional<InvoiceKey> invoiceOfLine(QStringView line);

} // namespace journals
