#pragma once
// The orderly end of a session: the settlement logs compacted, the work files
// removed, today's date in the configuration, the next of the 31 rotating
// backup archives arhiw/~00.zip .. arhiw/~30.zip of vorna/, and the protocol line.
#include "desk/session.h"
#include "store/config.h"
#include "store/files.h"

#include <QString>

class QWidget;

namespace shell {

// vrlend.bat keeps the number of the last archive in its one line.
QString archiveCounterLine(int number); // "RAR a -r arhiw\~07 vorna\*"
// What the counter holds after an archive could not be written.
inline const QString kArchiveCounterReset = QStringLiteral("RAR  a -r arhiw\\~0 vorna\\*");
// The number after the "~" plus 1, and 0 after 30 (the archives go round).
int nextArchiveNumber(QStringView counterLine);
// Two digits: "00" .. "30".
QString archiveNumberText(int number);

// Both settlement logs keep only the records with an amount (item 5 not 0),
// as one change of the firm: both compacted, or both as they were. Throws
// StoreError.
void compactSettlements(const store::Paths &paths);
// temp, 1, 2 and sb of the working directory and vorna/wwod.vrd.
void removeWorkFiles(const store::Paths &paths);

struct ArchiveOutcome {
    bool ok = false;
    int number = 0;
    QString error; // why no archive was written, for the operator
    QString copyProblem; // the copy to the second folder failed: why
};
// Writes the archive of vorna/ under the next number, whole and in place,
// and only then counts vrlend.bat on to it. On failure the counter is reset
// and "Ошибка архиватора !" logged.
// The archive holds vorna/ and vorna.cnf. Where the setting VORNA_BACKUP_COPY
// names a folder (another disk), the archive is copied there as well under
// its own name; a copy that fails is logged and told in `copyProblem`, the
// archive itself stands.
// What failed is told in the language of languageIndex.
ArchiveOutcome writeBackupArchive(const store::Paths &paths, int languageIndex = 0);

// The archive's second folder: VORNA_BACKUP_COPY, or empty.
QString backupCopyFolder();

// A restore of a backup archive ("vornadesk --restore arhiw/~05.zip"):
// the archive is read whole and checked first (it must read to its end, hold
// only vorna/ and vorna.cnf, and its vorna.cnf must name this firm); then the
// current state is archived under the next number; then the firm's files are
// replaced by the archive's as one change of the firm (files the archive
// lacks go). A refusal changes nothing.
struct RestoreOutcome {
    bool ok = false;
    QString message; // what was done, or why nothing was
    int savedAs = 0; // the number of the archive of the state before
};
RestoreOutcome restoreBackup(const store::Paths &paths, const QString &zipPath, int languageIndex);

// The whole end of a session in order; the clean-up of work files ignores
// errors, a compaction or an archive that failed is reported to the
// operator. Writes the protocol line.
void endSession(const store::Paths &paths, const desk::SessionState &session, QWidget *parent = nullptr);

} // namespace shell
