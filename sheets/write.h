#pragma once
// A Table written as a spreadsheet: .xlsx (libxlsxwriter) or .csv (UTF-8,
// comma, RFC 4180 quoting), chosen by the file name's extension. Both hold
// the title and the period in the first rows, then the header row, the rows
// and the totals; the file is written in full beside the old one and put in
// its place, so a failed write leaves what was there.
#include "sheets/table.h"

#include <QByteArray>
#include <QString>

namespace sheets {

// The CSV text of a table.
QByteArray csvBytes(const Table &table);
// One CSV row: cells quoted where they hold a comma, a quote or a line break.
QByteArray csvRow(const QStringList &cells);

// Writes the table; a failure is a store::StoreError naming the file.
void writeTable(const Table &table, const QString &path);
void writeCsv(const Table &table, const QString &path);
void writeXlsx(const Table &table, const QString &path);

// A file date (mm-dd-yyyy) as a date; anything else (a settlement's "0" or
// "-1", a date a damaged file holds) stays its text.
Cell fileDateCell(const QString &text);

// The row of the sheet (1-based) where the table's header stands: after the
// title, the period when there is one and the notes, and one empty row.
int headerRow(const Table &table);

} // namespace sheets
