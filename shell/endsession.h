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
};
// Writes the archive of vorna/ under the next number, whole and in place,
// and only then counts vrlend.bat on to it. On failure the counter is reset
// and "Ошибка архиватора !" logged.
ArchiveOutcome writeBackupArchive(const store::Paths &paths);

// The whole end of a session in order; the clean-up of work files ignores
// errors, a compaction or an archive that failed is reported to the
// operator. Writes the protocol line.
void endSession(const store::Paths &paths, const desk::SessionState &session, QWidget *parent = nullptr);

} // namespace shell
