#pragma once
// The files of a session of the main program: the session marker `pusk`,
// the start-up's copies of every stock file and the journal through their
// "~" copies, and the merge of archived invoices that waits in those copies.
#include "store/files.h"
#include "store/journal.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace store {

// What the session marker holds while a session runs.
inline const QString kSessionMarkerText = QStringLiteral("111111");
// A marker left by a running or crashed session (an empty one is none).
bool sessionMarkerTaken(const Paths &paths);
void writeSessionMarker(const Paths &paths);
void deleteSessionMarker(const Paths &paths);

// What the copy of a stock file does with a lot whose remainder is negative:
// the start-up writes it as 0, the merge of archived invoices keeps it.
enum class NegativeRemainders { BecomeZero, Stay };
// The start-up's copies (and the merge of archived invoices), as one change of
// the firm: every stock file through vorna/~<file name> and the journal
// through vorna/~naklout.vrd, the lines already in each "~" copy (archived
// ones) in front; a "~" copy goes in the same change that puts its lines in
// place. In the same pass: the counter over the lines of today's
// year of the journal as it was, and the date of its last line (a caller
// that gives no date gets no counter it could use).
JournalSummary copyStockAndJournal(const Paths &paths, const QStringList &stockFiles, NegativeRemainders negative,
                                   QDate today = QDate());
// The archived-invoice check: true when vorna/~naklout.vrd holds lines (an
// empty or missing one is deleted).
bool hasArchivedInvoices(const Paths &paths);
// Merges the archived lines back with the start-up's copies
// (copyStockAndJournal): each warehouse's lots go after the lines of its
// vorna/~<file name>, the journal after vorna/~naklout.vrd, and each merged
// file replaces the original (the "~" file is gone afterwards). A negative
// remainder stays as it is.
void mergeArchivedInvoices(const Paths &paths, const QStringList &warehouseFiles);

} // namespace store
