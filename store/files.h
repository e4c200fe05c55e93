#pragma once
// The firm directory, and the only ways a data file changes: an append, or a
// whole new version written to a temporary file and put in place atomically.
#include "store/paths.h"
#include "store/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace store {

// Who may read a file the store creates: Shared as the umask allows (0644),
// Private its owner alone (the configuration, which holds the password
// digest). A file rewritten keeps the mode of the one it replaces.
enum class Access { Shared, Private };

class ChangeSet;

// The new version of a file, written to a temporary in large pieces. The
// temporary is always a new file: whatever has its name (a stale temporary,
// a planted link) is removed first and never written through; it is created
// with the mode of the file it will replace (never first wider, then narrowed). Only finish() makes it whole on disk
// (flushed, synced, closed); its owner (Rewrite, or a ChangeSet) puts it in
// place. Destroyed before that, it removes the temporary. Errors throw
// StoreError.
class NewVersion
{
public:
    ~NewVersion();
    NewVersion(const NewVersion &) = delete;
    NewVersion &operator=(const NewVersion &) = delete;

    void writeLine(QStringView line);
    // The line recordLine(items) gives, encoded straight into the buffer.
    void writeRecord(std::span<const LineItem> items);
    void writeRaw(QByteArrayView bytes);
    // Copies a file's lines as they are (the kept lines of a "~" copy); a
    // last line without its line end gets one. A missing file has none.
    void writeLinesOf(const QString &path);
    // Nothing is in the temporary file (the catalogue's guard).
    bool isEmpty() const { return m_size == 0 && m_buffer.isEmpty(); }

protected:
    // Created with the mode of `modeOf` (the target, or a copy's source);
    // with that of `access` when there is no such file.
    NewVersion(QString temporary, const QString &modeOf, Access access);
    void finish();
    void discard();
    // The temporary has been renamed away (or belongs to a commit record):
    // it is no longer ours to remove.
    void released();
    const QString &temporary() const { return m_temporary; }

private:
    friend class ChangeSet;
    enum class State { Writing, Finished, Released };
    void flushBuffer();

    QString m_temporary;
    int m_fd = -1;
    // A second descriptor of the temporary that holds a lock on it until it
    // is put in place or removed: a recovery never takes it for a leftover.
    int m_inUse = -1;
    State m_state = State::Writing;
    QByteArray m_buffer;
    qint64 m_size = 0;
};

// A whole-file rewrite. Lines go to the temporary file; commit() flushes and
// syncs it and renames it over the target, then syncs the directory, so a
// crash leaves the old or the new file and never a missing or half-written
// one. Destroyed without commit(), it removes the temporary and the target
// stays as it was. A rename the file system refuses (EXDEV among others)
// fails; nothing is copied in its place. Errors throw StoreError.
class Rewrite : public NewVersion
{
public:
    enum class Temp {
        Fresh,       // the temporary starts empty
        KeepExisting // lines already in the temporary stay in front (the "~" copies);
                     // the temporary is kept until the target is replaced
    };
    // The new version takes the mode of `modeOf` when given (a copy: its
    // source's), else that of the target.
    Rewrite(QString target, QString temporary, Temp temp = Temp::Fresh, Access access = Access::Shared,
            const QString &modeOf = QString());

    void commit();
    void abandon() { discard(); }

private:
    QString m_target;
    QString m_kept; // KeepExisting: the "~" file whose lines go in front
};

// Appends lines (each ends in CR LF) in one write and syncs; creates the file.
// A write or sync that fails cuts the file back to its old length.
void appendLines(const QString &path, const QStringList &lines);
// The bytes appendLines(path, lines) adds: the lines, after a line end of
// their own when the file's last line has none.
QByteArray appendedBytes(const QString &path, const QStringList &lines);
// Cuts the file back to `length` (creating it when missing) and writes
// `bytes` there, synced: an append that can be done again after a crash.
void writeAt(const QString &path, qint64 length, QByteArrayView bytes);
void appendLine(const QString &path, QStringView line);
// Writes a small file anew (atomically) with these lines.
void writeLines(const QString &path, const QStringList &lines, Access access = Access::Shared);
// True when a program is writing this temporary now (a NewVersion of it lives).
bool temporaryInUse(const QString &path);
// Deleting a file that does not exist is no error.
void deleteIfExists(const QString &path);
// Renames a file over another (no sync: see syncDirectory).
void renameFile(const QString &from, const QString &to);
// Makes the renames, creations and removals in a directory durable.
void syncDirectory(const QString &directory);
// Puts a file that a library wrote in full at `temporary` (beside the
// target) in its place as Rewrite::commit does: synced, renamed over the
// target, the directory synced. A failure removes the temporary and leaves
// the target as it was.
void putWrittenInPlace(const QString &temporary, const QString &target);
// The length of a file after opening it for appending: a missing file is
// created empty, so "missing" and "empty" read alike.
qint64 probeLength(const QString &path);
// Copies a file atomically (backups of the journal and a stock file); the
// copy has the mode of its source.
void copyFile(const QString &from, const QString &to);
// A small file's bytes; one that cannot be opened or read is a StoreError.
QByteArray readWholeFile(const QString &path);
// Reads a small file's whole lines (a missing file has none).
QStringList readAllLines(const QString &path);

// A file as it stood when it was read: a write to it, or a new version put
// in its place, gives another stamp (its change time is the system's own and
// no program sets it back). A missing file has the stamp of size -1.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modified = 0; // ns
    qint64 changed = 0;  // ns
    bool operator==(const FileStamp &) const = default;
};
FileStamp stampOf(const QString &path);

// protokol.txt: "<mm-dd-yyyy> <hh:mm:ss><message>", appended, never read.
void logProtocol(const Paths &paths, QStringView message);
// The catalogue guard's failure line: " Ошибка записи towar.vrd в <place>".
void logCatalogueWriteError(const Paths &paths, QStringView place);

} // namespace store
