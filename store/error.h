#pragma once
#include <QString>
#include <memory>
#include <stdexcept>

namespace store {

// What went wrong, so that a program can tell it in its operator's language.
enum class Fault {
    Other,         // only the message says what
    Open,          // a file cannot be opened
    Read,          // ... read
    Write,         // ... written
    Sync,          // ... synced to the disk
    Close,         // ... closed
    Create,        // a temporary cannot be made
    Remove,        // a file (or an old temporary) cannot be removed
    Replace,       // a temporary cannot be renamed over its file
    SetMode,       // a file's access rights cannot be set
    OpenFolder,    // a folder cannot be opened
    SyncFolder,    // ... synced
    Lock,          // the write lock's file cannot be made
    Busy,          // another program holds the write lock; detail: "program, process"
    BusyHere,      // this program is already changing the firm's files
    Damaged,       // a file's record at line is not of its kind
    DamagedChange, // the record of an interrupted change is damaged at line; detail: how
    DamagedEdit,   // the record of an interrupted invoice edit is damaged at line; detail: how
    CreateFolder,  // a folder cannot be made
    RemoveFolder,  // a folder cannot be removed
    NotStockFile,  // file: the warehouses' folder; detail: an entry there that is no stock file
    NoWarehouse,   // a stock file's copy names no warehouse in its first line
    Shrunk,        // a file is shorter than before the change began; line: its length then
    ChangeDone,    // a change of files is used after its commit (a fault of the program)
    OutsideFirm,   // a change of files names a file outside the firm's folders
    ChangedTwice,  // a change of files names one file twice
    Unfinished,    // a change is made but not finished; cause: why; the next program finishes it
    NewFile,       // a new file (a warehouse's stock file) cannot be made
    WarehouseExists, // file: a stock file that is there already; detail: its warehouse as named
    NoReport,      // a report is not made: the file it reads is damaged at line
    Linked,        // a link stands where a data file belongs: it is not opened
    // A new kind goes here, above kLastFault.
};
constexpr Fault kLastFault = Fault::Linked;

// A file operation that could not be done: the message names the file and
// the reason, in words the operator can read. The data files are as they
// were before the failed step. kind, file, line and detail let a program
// compose the message in another language; message() is the store's own
// (Russian) wording, which the tools and the protocol log use.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    // file as the store holds it; detail is the system's reason (or what
    // the kind says it is).
    StoreError(Fault kind, const QString &file, const QString &detail = {}, qint64 line = 0);
    // A fault that another one caused (Unfinished).
    StoreError(Fault kind, const StoreError &cause);
    QString message() const { return m_message; }
    Fault kind() const { return m_kind; }
    QString file() const { return m_file; }
    QString detail() const { return m_detail; }
    qint64 line() const { return m_line; }
    // What caused this fault, if another fault did.
    const StoreError *cause() const { return m_cause.get(); }

private:
    QString m_message;
    Fault m_kind = Fault::Other;
    QString m_file;
    QString m_detail;
    qint64 m_line = 0;
    std::shared_ptr<const StoreError> m_cause;
};

// The store's own wording of a fault (the message of StoreError).
QString faultMessage(Fault kind, const QString &file, const QString &detail, qint64 line);

// Runs a step whose failure the caller leaves unreported (probes at start-up,
// the clean-up at the end of a session).
template <class Step>
void ignoringErrors(Step step)
{
    try {
        step();
    } catch (const StoreError &) {
        // Left unreported by design: the caller goes on either way.
    }
}

} // namespace store
