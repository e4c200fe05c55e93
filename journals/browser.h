#pragma once
// The InvoiceBrowser's list (form spsnakl): one BrowserLine per posted
// invoice of a period, each with the key of its invoice, a dash line and the
// total line.
#include "journals/invoices.h"
#include "desk/period.h"
#include "platform/keyedlist.h"
#include "sheets/table.h"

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

// A line of the browser and the invoice it stands for (none for the dash
// and the total line).
using InvoiceLine = platform::KeyedLine<InvoiceKey>;

// F5's list as a table: the caption as its title, the period, one row an
// invoice line of the view (number, date, party, amount, warehouse; the tax
// invoices' list: number, date, buyer, basis, warehouse) and, under a list
// that ends with its total line, the total of the amounts the view holds.
sheets::Table browserTable(BrowserMode mode, const QVector<InvoiceLine> &view, const Directory &directory,
                           const QString &period, int language);
// A listing's period as its table names it: the day, the month and year, or
// nothing for the whole period.
QString periodText(const desk::Period &period, int language);

struct Listing {
    QVector<InvoiceLine> lines; // the invoice lines, then the dash line and the total line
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
QVector<InvoiceLine> taxInvoiceList(const store::Paths &paths, const Directory &directory, const desk::Period &period,
                           QChar numberingMode, std::optional<store::Malformed> *malformed = nullptr);

// The closing lines: 78 "-", and the total right-aligned in 63.
QString dashLine();
QString totalLine(store::Money total, int language);

// Del in the view: the invoice line leaves the list and the total line, when
// the list ends with one, is made anew from the amounts of the remaining
// invoices. The dash line, the last line and rows outside the list stay;
// returns false then.
bool removeFromView(QVector<InvoiceLine> &view, int row, int language);

} // namespace journals
