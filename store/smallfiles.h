#pragma once
// Small shared files of DataDir: the exchange rate, the list-choice delay,
// the invoice under edit and the two backups of an edit.
#include "store/files.h"
#include "store/journal.h"

#include <QString>

namespace store {

// RateFile vorna/kurs.vrd: one line, a blank and the rate ("1.0000" by default).
inline const QString kDefaultRate = QStringLiteral("1.0000");
// Creates the file with the default when it is empty or missing; returns the rate.
double readRate(const Paths &paths);
// The rate field's text as typed, with a blank in front and "." as point.
void writeRate(const Paths &paths, const QString &typed);
// The rate file's one line for a typed rate (" 2.4" for "2,4").
QString rateLine(const QString &typed);

// DelaySetting vorna/adjustment.vrd: "<seconds>,Время задержки при выборе из списка".
inline const QString kDelayText = QStringLiteral("Время задержки при выборе из списка");
double readDelay(const Paths &paths); // 4 when the file is missing or empty
void writeDelay(const Paths &paths, const QString &boxText);
// Writes the default line when the file is empty (start-up).
void ensureDelaySetting(const Paths &paths);

// EditedInvoiceFile vorna/wwod1.vrd: the journal lines of the invoice under edit.
QString editedInvoicePath(const Paths &paths);

// JournalBackup vorna/n.bak and StockBackup vorna/s.bak (first line: the
// warehouse file name, then that stock file line by line).
void saveEditBackups(const Paths &paths, const QString &warehouseFile);
// Copies both backups back over the journal and the stock file and deletes
// them (an edit left without posting). Returns false when there is none.
bool restoreEditBackups(const Paths &paths);

} // namespace store
