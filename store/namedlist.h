#pragma once
// The two "name,code" files: the ClientDirectory vorna/klient.vrd and the
// SettlementBasisList vorna/oplata.vrd. Windows show each line unsplit.
#include "store/files.h"
#include "store/records.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace store {

struct NamedEntry {
    QString line; // the line as the file holds it (what a box shows)
    QString name; // the text before the first comma
    qint64 code = 0;
};

// The code of a box entry: the number after the first comma; 0 for an entry
// without a comma (a name still to be created).
qint64 entryCode(QStringView entry);
QString entryName(QStringView entry);
NamedEntry namedEntry(const QString &line);

// A line without a comma or without a number after it is noted as the
// file's first malformed record (it is still returned as read).
QVector<NamedEntry> readNamedList(const QString &path, std::optional<Malformed> *malformed = nullptr);
// The same for a reader that writes from what it read (a next code, records
// made for every entry): a malformed line throws MalformedFile, naming the
// file and the line.
QVector<NamedEntry> readSoundNamedList(const QString &path);
// The largest code plus 1 (1 for an empty file).
qint64 nextCode(const QVector<NamedEntry> &entries);
// Appends "name, code" (the code as a number item) and returns the entry.
NamedEntry appendNamedEntry(const QString &path, const QString &mappedName, qint64 code);
// Rewrites the list through `temporary`: entries for which keepAndChange
// returns true stay, with the line it may have changed.
// The same into a new version that the caller puts in place (a change of several files).
void writeNamedList(const QString &path, NewVersion &out, const std::function<bool(NamedEntry &)> &keepAndChange);
void rewriteNamedList(const QString &path, const QString &temporary,
                      const std::function<bool(NamedEntry &)> &keepAndChange);
// Removes the line(s) of one code; the copied lines keep their code as read.
void removeNamedEntry(const QString &path, const QString &temporary, qint64 code);
// Gives the line of one code a new name.
void renameNamedEntry(const QString &path, const QString &temporary, qint64 code, const QString &mappedName);

} // namespace store
