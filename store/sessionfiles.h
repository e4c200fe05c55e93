#pragma once
// The files of a session of the main program: the session marker `pusk`,
// the start-up's copies of every stock file and the journal through their
// "~" copies, the merge of archived invoices that waits in those copies, and
// the record of an open edit of a posted invoice.
#include "store/files.h"
#include "store/journal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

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

// The edit record vorna/izm.vrd of an edit of a posted invoice: what the
// invoice browser took out of the files, written in the same change that
// takes it out and removed in the change that posts or leaves the edit. A
// record found when the program starts is an edit a crash cut short.
struct EditRecord {
    enum class Kind { Outgoing, Incoming }; // "IzmRas", "IzmPrih"
    Kind kind = Kind::Outgoing;
    QString warehouseFile; // the stock file the invoice left or came into
    // The invoice: client (supplier), number, date mm-dd-yyyy and basis.
    double party = 0;
    double number = 0;
    QString date;
    double basis = 0;
    // A record taken out of its file (the journal's lines, the stock file's
    // lots) as it stood, with its 0-based place among the file's records.
    struct Taken {
        qint64 index = 0;
        QByteArray line;
    };
    QVector<Taken> taken;
    // A lot of the stock file that took an outgoing invoice's goods back.
    struct GivenBack {
        qint64 index = 0;
        QByteArray before;
        QByteArray after;
    };
    QVector<GivenBack> givenBack;
};
void writeEditRecord(NewVersion &out, const EditRecord &record);
// A record that is not whole and well formed is a StoreError naming the
// file and the line.
EditRecord readEditRecord(const QString &path);

// Leaving an edit without posting it, in one change: an outgoing invoice's
// journal and stock file are copied back from JournalBackup and StockBackup,
// byte for byte as they stood when the edit began, whatever was written
// meanwhile; an incoming invoice's lots go back to their places in its stock
// file as the edit record took them out. The edit's files go. An outgoing
// edit without its backups is put back from its record as after a crash; an
// incoming one without a record gets the lots of the working file 2 at the
// end of `incomingWarehouse`. A damaged backup or record is a StoreError
// naming it, and nothing changes.
void leaveEdit(const Paths &paths, const QString &incomingWarehouse = QString());

// Run once at start-up, before anything reads the journal or the stock
// files. An edit record puts the invoice back, in one change, exactly as it
// stood before the edit (a given-back lot that changed since gives back
// again what it took), and the edit's files go: the record, the
// EditedInvoiceFile and both backups, or the working file 2. Without a
// record, or with a damaged one, nothing is changed. Returns what it found
// and did, for the operator; every outcome is also one ProtocolLog line (the
// store's words, `message`).
struct EditRecovery {
    enum class Outcome {
        None,          // no edit was interrupted
        NoRecord,      // edit files of an older version, without their record: left as they are
        DamagedRecord, // the record is damaged (`damage`): nothing changed
        WarehouseGone, // the incoming invoice's warehouse is gone: nothing changed
        AlreadyThere,  // the invoice stands in `target` already: nothing changed
        PutBack,       // the invoice is back as it stood
    };
    Outcome outcome = Outcome::None;
    bool outgoing = true;
    QString number;     // the invoice's number, as shown
    QString date;       // its date, dd-mm-yyyy
    QString warehouse;  // its stock file's name
    QString target;     // AlreadyThere: the file that holds it, relative to the firm
    QString files;      // the edit's files left there ("vorna/wwod1.vrd, ..."), as named
    QStringList missed; // PutBack: the lots, changed since, that did not take the goods again
    std::optional<StoreError> damage;
    QString message;    // the store's words
    bool found() const { return outcome != Outcome::None; }
};
EditRecovery restoreInterruptedEdit(const Paths &paths);

} // namespace store
