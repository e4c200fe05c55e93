#pragma once
// The start-up of vornadesk, from the first window's load to the login: the
// configuration probe, the session marker, the first-run set-up and the steps
// of the start-up window's timer. Everything here works on the firm directory
// alone; the few questions go through platform::Dialogs.
#include "desk/app.h"
#include "store/files.h"
#include "store/journal.h"

#include "platform/dialogs.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace shell {

// The catalogue guard's place name of the start-up.
inline const QString kStartupPlace = QStringLiteral("pusk.timmer1");

// The command line: vornadesk [/<firm>/<flag>] [--dir PATH] [--startup-only].
// The first argument of the form /<firm>/<flag> (how the programs of the
// system start each other) is accepted and ignored.
struct CommandLine {
    QString directory;        // empty: the current directory
    bool startupOnly = false; // the start-up steps without windows
    bool help = false;        // --help: the usage is printed, nothing else done
    QString restore;          // --restore ARCHIVE: that backup archive restored, without windows
    QString error;            // not empty: the arguments make no sense
};
CommandLine parseCommandLine(const QStringList &arguments);
// What --help prints (the form the tools' --help has, which the man page is made from).
QString usageText();

// Loading the first window.

// Probes vorna.cnf; when it is not empty its five values are written back,
// one a line (an unreadable fifth value as an empty line), and value 5
// becomes the session's language; a malformed file is left as it is.
// Returns false for an empty (or missing) file.
bool normaliseConfig(const store::Paths &paths, desk::SessionState &session);
// The session marker: an empty one is written; one left by a running or
// crashed session asks "База данных занята!" (default No). Returns false when
// the operator answers No and the program must end.
bool claimSessionMarker(const store::Paths &paths, QWidget *parent = nullptr);
// Probes vorna.cnf again: an empty one is deleted and true returned (first run).
bool takeEmptyConfig(const store::Paths &paths);

// Loading the start-up window: the two data directories and the " Старт" line.
void openStartupLog(const store::Paths &paths);

// The first-run set-up.

struct FirstRunAnswers {
    QString firmName;
    QString warehouse;
    QString client;
    QString basis;
    QString password; // may be empty: then every login gets access
    int languageIndex = 0;
};

// Writes the configuration, the directories and the few files that must not
// be empty; files that already hold data are kept, and the first warehouse is
// made only when no stock file has the number 1 yet. The first warehouse's name
// is made safe as the main window's new warehouses are (a name that maps to
// nothing creates none: the main window then asks for one). A configuration
// that cannot be written throws store::StoreError; other errors are ignored,
// as the start-up that follows finds and reports what is missing.
void installFirm(const store::Paths &paths, const FirstRunAnswers &answers);

// The steps of the start-up window's timer, each its own function.

// Steps 1-4: the delay setting, the two settlement logs, the details of every
// client, the print settings.
void writeMissingDefaults(const store::Paths &paths);
// Step 5: a catalogue whose first record has at most two commas in line 4
// gets ",Без группы,0" on line 4 of every record. Returns true when upgraded.
// A catalogue that is not wholly of that form throws store::MalformedFile
// (nothing is written).
bool upgradeCatalogue(const store::Paths &paths);
// Step 6 on one name: everything after the first ")" goes, and a "(" that the
// ")" follows at once goes with it.
QString cleanGoodsName(const QString &name);
void cleanCatalogue(const store::Paths &paths);
// Step 7: the catalogue in group and name order.
void sortCatalogueAtStart(const store::Paths &paths);
// Step 8: GoodsTable from the catalogue; MaxGoodsCode never goes down.
// A damaged catalogue is read as far as it goes; without `malformed` the
// damage throws store::MalformedFile.
void loadGoods(const store::Paths &paths, store::GoodsTable &table, std::optional<store::Malformed> *malformed = nullptr);
// Step 9: the firm's details, when firma.vrd is empty.
void writeFirmDetailsDefaults(const store::Paths &paths);
// Step 10: the batch file of the archive on a diskette.
void writeArchiveBatch(const store::Paths &paths);
// With step 10: an archive that the end of the last session was still
// writing when it was stopped (the temporary arhiw/~NN.zip.XXXXXX beside the
// archive) goes; the archives themselves stay.
void removePartialArchives(const store::Paths &paths);

// Step 15: the last journal line is of another year and it is January.
bool isNewYear(QStringView lastJournalDate, QDate today);
platform::Message newYearGreeting(QDate today);

// The warehouses of step 13 in the main window's order; nullopt when there is
// none yet and the program must end (the main window asked for one).
using WarehouseList = std::function<std::optional<QStringList>()>;

enum class StartupResult {
    Done,
    EndProgram,
    // Done, but files whose reading met a malformed record were left as they
    // were (logged, and told to the operator with the database test).
    DoneLeavingDamage,
};

// Steps 1-16 in order: the session's firm name and GoodsTable are set, the
// files rewritten, the greeting shown in January and vorna.cnf written.
// Throws store::StoreError when a file cannot be read or written.
StartupResult runStartupSteps(desk::App &app, const WarehouseList &warehouses, QWidget *parent = nullptr);

} // namespace shell
