#pragma once
// The firm's own details vorna/firma.vrd: six whole lines (tax numbers
// "ИНН/КПП", bank, account, bank code, correspondent account, address).
// The firm's name is not here: it is the session's firm name.
#include "store/files.h"

#include <QString>
#include <QStringList>
#include <array>

namespace store {

constexpr int kFirmDetailLines = 6;

struct FirmDetails {
    std::array<QString, kFirmDetailLines> lines; // in file order

    QString taxNumbers() const { return lines[0]; }
    QString bank() const { return lines[1]; }
    QString account() const { return lines[2]; }
    QString bankCode() const { return lines[3]; }
    QString correspondentAccount() const { return lines[4]; }
    QString address() const { return lines[5]; }
    // The ИНН is the part of line 1 before "/", the КПП the part after it;
    // a line without "/" is the ИНН alone and the КПП is "0".
    QString inn() const;
    QString kpp() const;
    // The ИНН when one is typed in: empty while line 1 is empty or still
    // the start-up's placeholder. It names the firm (a backup archive
    // without vorna.cnf is known by it).
    QString typedInn() const;
};

// A typed text as one line of the file: its line breaks become blanks, so a
// bank or address typed over several lines never shifts the lines below.
QString firmDetailLine(const QString &typed);

// Missing lines read as empty.
FirmDetails readFirmDetails(const Paths &paths);
// Replaces the file with exactly six lines, each made one line.
void writeFirmDetails(const Paths &paths, const FirmDetails &details);
// Start-up: an empty or missing file gets the six placeholder lines
// "ИНН фирмы", "Банк фирмы", "Номер счета", "БИК", "Кор счет", "Адрес фирмы".
void ensureFirmDetails(const Paths &paths);

} // namespace store
