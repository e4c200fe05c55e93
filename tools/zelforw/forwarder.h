#pragma once
// The forwarder settlement: for one incoming invoice, the purchase value of
// the goods a forwarder delivered, their value at a price list, and his
// reward, a stored percentage of the difference.
#include "platform/keyedlist.h"
#include "sheets/table.h"
#include "store/files.h"
#include "store/money.h"
#include "store/stock.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace zelforw {

// An incoming invoice of a warehouse: the lots that share supplier, number,
// date and basis.
struct InvoiceKey {
    double supplier = 0;
    double number = 0;
    QString date; // mm-dd-yyyy
    double basis = 0;
    int warehouse = 0; // WarehouseNumber of its stock file
    bool operator==(const InvoiceKey &) const = default;
};

bool belongsTo(const store::StockLot &lot, const InvoiceKey &invoice);

// " № Нак.| Дата нак.| Поставщик              | Основание"
QString invoiceHeader();
// The list line: number, date dd-mm-yyyy, supplier and basis names in fixed
// columns, then "@" and the supplier code, basis code and warehouse number.
QString invoiceLine(const InvoiceKey &invoice, const QString &supplierName, const QString &basisName);

// The answer to the month-or-date question.
struct LotSelection {
    enum class Kind { All, Month, Date, Invalid };
    Kind kind = Kind::Invalid;
    QString month; // "03" (of the current year)
    QString year;  // "2026"
    QString date;  // mm-dd-yyyy
};
// "0": every lot; one or two characters: a month of the current year (1..12);
// longer: a date dd-mm-yyyy. Anything else is Invalid.
LotSelection parseSelection(const QString &answer, int currentYear);
bool selects(const LotSelection &selection, const QString &lotDate);

// The question: title, prompt and suggested answer (today).
QString selectionTitle();
QString selectionPrompt();

// A list line and the invoice it stands for: its number is kept whole even
// where the line's column cuts it.
using InvoiceLine = platform::KeyedLine<InvoiceKey>;
// The invoices of a warehouse's selected lots, in file order; lots of one
// invoice that stand together give one line.
QVector<InvoiceLine> invoiceList(const store::Paths &paths, const QString &warehouseFile,
                                  const LotSelection &selection);
// The stock file of a WarehouseNumber (the first in list order); empty when none.
QString warehouseFileOf(const store::Paths &paths, int warehouse);

// Summed in exact kopecks, each lot's quantity x price rounded once.
struct Settlement {
    store::Money delivered; // received x purchase price
    store::Money sales;     // received x price of the price list
    int lots = 0;
    store::Money profit() const { return sales - delivered; }
};
// priceList 1, 2 or 3.
Settlement settleInvoice(const QString &stockFile, const InvoiceKey &invoice, int priceList);

// The lines of the "Результаты" box.
QString resultsTitle();
QStringList resultLines(const InvoiceKey &invoice, const Settlement &settlement, double rewardPercent);
// The same as typed rows (each figure with its words; the invoice in the
// period's row) and the lines made from them.
sheets::Table resultTable(const InvoiceKey &invoice, const Settlement &settlement, double rewardPercent);
QStringList resultText(const sheets::Table &table);

// The price list box steps 1 -> 2 -> 3 -> 1.
QString nextPriceList(const QString &current);

} // namespace zelforw
