#pragma once
// The backup archive: a zip file of a directory tree, written with libarchive.
#include <QString>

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
ArchiveResult writeZipOfTree(const QString &zipPath, const QString &rootDir, const QString &nameInArchive);

} // namespace platform
