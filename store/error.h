#pragma once
#include <QString>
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
};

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
    QString message() const { return m_message; }
    Fault kind() const { return m_kind; }
    QString file() const { return m_file; }
    QString detail() const { return m_detail; }
    qint64 line() const { return m_line; }

private:
    QString m_message;
    Fault m_kind = Fault::Other;
    QString m_file;
    QString m_detail;
    qint64 m_line = 0;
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
