#pragma once
// vorna.cnf, the five-value configuration of the working directory.
#include "store/files.h"
#include "store/records.h"

#include <QString>
#include <functional>
#include <optional>

namespace store {

struct Config {
    QString password;       // 1: exactly 10 characters, the one-way form
    QString firmName;       // 2
    QString workingDate;    // 3: mm-dd-yyyy
    QString seriesCounter = QStringLiteral("0"); // 4: "N.M" or "0"
    int languageIndex = 0;  // 5: 0 Russian, 1 Ukrainian, 2 Belarusian
    bool languageRead = true; // false when value 5 could not be read
};

// Reads the five values (comma-separated item reading: blanks around a
// value are dropped). Values missing at the end read as empty; `complete`
// tells whether all five were there.
// A value that does not fill its line, or a file of fewer than four values,
// is noted in `malformed`.
Config readConfig(const Paths &paths, bool *complete = nullptr, std::optional<Malformed> *malformed = nullptr);
// The same for a reader that must not go on from a damaged file: a
// malformed one throws MalformedFile, naming the file and the line.
Config readSoundConfig(const Paths &paths);
// Always a full rewrite of the five lines; value 5 as a number, or an empty
// line when it could not be read.
void writeConfig(const Paths &paths, const Config &config);
// vorna.cnf rewritten whole with one change: the other values as just read,
// value 2 the session's firm name. Returns false (and changes nothing) when
// the file does not hold all five values; throws MalformedFile (changing
// nothing) when a value holds a comma, StoreError when it cannot be written.
bool rewriteConfig(const Paths &paths, const QString &firmName, const std::function<void(Config &)> &change);
// The five lines writeConfig writes (a change that rewrites the file with others).
QStringList configLines(const Config &config);

} // namespace store
