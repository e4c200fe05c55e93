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

// A whole-file rewrite. Lines go to the temporary file; commit() flushes and
// syncs it and renames it over the target, then syncs the directory, so a
// crash leaves the old or the new file and never a missing or half-written
// one. Destroyed without commit(), it removes the temporary and the target
// stays as it was. The temporary is always a new file: whatever has its
// name (a stale temporary, a planted link) is removed first and never
// written through. A rename the file system refuses (EXDEV among others)
// fails; nothing is copied in its place. Errors throw StoreError.
class Rewrite
{
public:
    enum class Temp {
        Fresh,       // the temporary starts empty
        KeepExisting // lines already in the temporary stay in front (the "~" copies);
                     // the temporary is kept until the target is replaced
    };
    Rewrite(QString target, QString temporary, Temp temp = Temp::Fresh, Access access = Access::Shared);
    ~Rewrite();
    Rewrite(const Rewrite &) = delete;
    Rewrite &operator=(const Rewrite &) = delete;

    void writeLine(QStringView line);
    // The line recordLine(items) gives, encoded straight into the buffer.
    void writeRecord(std::span<const LineItem> items);
    void writeRaw(QByteArrayView bytes);
    // Nothing is in the temporary file (the catalogue's guard).
    bool isEmpty() const { return m_size == 0 && m_buffer.isEmpty(); }
    void commit();
    void abandon();

private:
    void flushBuffer();
    void copyKeptLines();

    QString m_target;
    QString m_temporary;
    QString m_kept; // KeepExisting: the "~" file whose lines go in front
    int m_fd = -1;
    QByteArray m_buffer;
    qint64 m_size = 0;
};

// Appends lines (each ends in CR LF) in one write and syncs; creates the file.
// A write or sync that fails cuts the file back to its old length.
void appendLines(const QString &path, const QStringList &lines);
void appendLine(const QString &path, QStringView line);
// Writes a small file anew (atomically) with these lines.
void writeLines(const QString &path, const QStringList &lines, Access access = Access::Shared);
// Deleting a file that does not exist is no error.
void deleteIfExists(const QString &path);
// The length of a file after opening it for appending: a missing file is
// created empty, so "missing" and "empty" read alike.
qint64 probeLength(const QString &path);
// Copies a file atomically (backups of the journal and a stock file).
void copyFile(const QString &from, const QString &to);
// Reads a small file's whole lines (a missing file has none).
QStringList readAllLines(const QString &path);

// protokol.txt: "<mm-dd-yyyy> <hh:mm:ss><message>", appended, never read.
void logProtocol(const Paths &paths, QStringView message);
// The catalogue guard's failure line: " Ошибка записи towar.vrd в <place>".
void logCatalogueWriteError(const Paths &paths, QStringView place);

} // namespace store
