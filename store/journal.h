#pragma once
// The invoice journal vorna/naklout.vrd: one JournalLine per goods line of an
// outgoing invoice or a transfer; and the document numbering it drives.
#include "store/files.h"
#include "store/rawrecords.h"
#include "store/records.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace store {

struct JournalLine {
    double client = 0;    // 1
    double number = 0;    // 2: negative in the second series
    QString date;         // 3: mm-dd-yyyy
    double basis = 0;     // 4
    double goods = 0;     // 5
    double warehouse = 0; // 6: WarehouseNumber the goods left
    double quantity = 0;  // 7
    double price = 0;     // 8
    QString settled = QStringLiteral("0"); // 9: settlement date, "0", "-1" for a transfer
    double paid = 0;      // 10: on the first line of the invoice only
    double ak = 0;        // 11
    double nds = 0;       // 12
};

constexpr int kJournalLineItems = 12;
// The 0-based positions of the items, for readers that take a few of them.
enum JournalItem {
    kLineClient = 0, kLineNumber, kLineDate, kLineBasis, kLineGoods, kLineWarehouse,
    kLineQuantity, kLinePrice, kLineSettled, kLinePaid, kLineAk, kLineNds,
};

QString journalLineText(const JournalLine &line);
JournalLine journalLineFromItems(const QStringList &items);
JournalLine readJournalLine(RecordReader &reader);
void forEachJournalLine(const QString &path, const std::function<void(const JournalLine &)> &visit,
                        std::optional<Malformed> *malformed = nullptr);
QVector<JournalLine> readJournal(const QString &path, std::optional<Malformed> *malformed = nullptr);
void appendJournalLines(const QString &path, const QVector<JournalLine> &lines);
// As rewriteStockFile, for the journal.
void rewriteJournal(const QString &path, const QString &temporary,
                    const std::function<bool(JournalLine &)> &keepAndChange,
                    Rewrite::Temp temp = Rewrite::Temp::Fresh);
// The same into a new version of a change (store/changeset.h).
void writeJournalLines(NewVersion &out, const QString &path, const std::function<bool(JournalLine &)> &keepAndChange);
// The same for a change that leaves most lines as they are: a line that
// `untouched` (given its items' bytes) says the change leaves is neither
// read into a JournalLine nor given to keepAndChange, and goes as its own
// bytes where they are in record form (store::copyRecords).
void writeJournalLines(NewVersion &out, const QString &path, const std::function<bool(JournalLine &)> &keepAndChange,
                       const std::function<bool(std::span<const QByteArrayView>)> &untouched);
// The same for a change that sets a few items of most lines: a plain line
// goes to `edit` first and is written on its bytes where it says so
// (store::editRecords), any other is read into a JournalLine.
void writeJournalLines(NewVersion &out, const QString &path, const std::function<bool(JournalLine &)> &keepAndChange,
                       const RecordEdit &edit);
// The same with the plain lines of a large journal edited in parts side by
// side (store::editRecordsInParts); keepAndChange runs on this thread.
// Returns how many lines were written on their bytes with an item replaced.
qint64 writeJournalLinesInParts(NewVersion &out, const QString &path, const std::function<bool(JournalLine &)> &keepAndChange,
                              const std::function<RecordEdit()> &editOfPart);

// SeriesCounter (value 4 of vorna.cnf): the highest main-series number, a
// point, the highest absolute second-series number; or "0".
struct SeriesCounter {
    double main = 0;   // N
    double second = 0; // M (absolute)
};
SeriesCounter parseSeriesCounter(QStringView value4);
QString seriesCounterText(const SeriesCounter &counter);
inline double nextMainNumber(const SeriesCounter &c) { return double(qint64(c.main)) + 1; }
inline double nextSecondNumber(const SeriesCounter &c) { return -(c.second + 1); }
// The counter after posting document `number` of its series.
SeriesCounter afterPosting(SeriesCounter counter, double number);

// What the start-up takes from the journal: the counter over the lines of
// the current year, and the date of the last line of the file.
struct JournalSummary {
    SeriesCounter counter;
    QString lastDate;
};
JournalSummary summarizeJournal(const QString &path, QStringView currentYear);
// Takes one more line (in file order) into a summary: what summarizeJournal
// does for each line, for a reader that goes through the journal anyway.
void addToSummary(JournalSummary &summary, const JournalLine &line, QStringView currentYear);
// The start-up's copy: the journal into `out` as writeJournalLines writes
// it with every line kept, and the summary of its lines. A line already in
// that form (nearly every line) is copied as its bytes.
JournalSummary copyJournal(NewVersion &out, const QString &path, QStringView currentYear);

// Puts an edited invoice's lines back in number order within its year:
// before the first line of the same year whose number has a larger absolute
// value, or at the end. Rewrites through `temporary`.
void insertEditedInvoice(const QString &journal, const QString &temporary, const QVector<JournalLine> &lines);
// The same journal, line by line, to `write` (the new version of a change):
// the journal's own lines as they stand, each with its line end.
void writeWithEditedInvoice(const QString &journal, const QVector<JournalLine> &lines,
                            const std::function<void(QByteArrayView)> &write);

} // namespace store
