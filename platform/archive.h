#pragma once
// The backup archive: a zip file of a directory tree, written with libarchive.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

struct ArchiveResult {
    bool ok = false;
    QString message; // why it failed, for the operator
    int files = 0;   // regular files stored
};

// Writes zipPath holding every directory and regular file below rootDir,
// named nameInArchive/<relative path> (just <relative path> when
// nameInArchive is empty), names in UTF-8. The archive is written under a
// temporary name in the same folder, synced and then renamed, so zipPath is
// either the complete new archive or what it was before; on failure no
// temporary file stays behind. Symbolic links and special files are skipped.
// besideFiles are stored at the top of the archive under their own names.
ArchiveResult writeZipOfTree(const QString &zipPath, const QString &rootDir, const QString &nameInArchive,
                             const QStringList &besideFiles = {});

// One entry of an archive, read whole.
struct ZipEntry {
    QString name; // as stored, "/"-separated, without a trailing "/"
    bool directory = false;
    QByteArray bytes;
};
struct ZipContents {
    bool ok = false;
    QString message; // why it cannot be read (a damaged archive), for the operator
    std::vector<ZipEntry> entries;
};
// Reads every entry of a zip file; an archive that libarchive cannot read to
// its end, or whose entry is cut short, is not ok.
ZipContents readZip(const QString &zipPath);

} // namespace platform
