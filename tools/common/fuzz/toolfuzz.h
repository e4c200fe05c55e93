#pragma once
// Shared by the tools' fuzz targets: every input becomes one file of a
// fresh copy of a sound firm, and the tool's run without a window (its
// batch logic, in this process) works on that firm as on any damaged one.
//   VORNA_FUZZ_FIRM  the sound firm, copied before every run
//   VORNA_FUZZ_FILE  the file the input replaces, relative to the firm
// bench/fuzz.sh sets both.
#include "store/clients.h"
#include "store/config.h"
#include "store/fuzz/fuzzfile.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/paths.h"
#include "store/settlements.h"
#include "store/stock.h"
#include "tools/common/commandline.h"

#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>
#include <filesystem>

namespace fuzz {

// What a tool may do to the data files.
enum class Writes {
    Never,       // a report: it reads them only
    OnSoundData, // a maintenance tool: it rewrites them when they read sound
};

// The faults a tool owes a report of.
enum class Faults {
    Shape,  // a record out of shape (the values are read by the tool's own rules)
    Values, // that, and a text in a number item (as the store's readers take them)
};

// Every file of the firm's data (vorna/ and vorna.cnf) with its bytes.
inline QMap<QString, QByteArray> dataFiles(const store::Paths &firm)
{
    QMap<QString, QByteArray> files;
    const QDir root(firm.work);
    QDirIterator it(firm.dataDir(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList paths{firm.config()};
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(root.relativeFilePath(path), file.readAll());
    }
    return files;
}

// What the store's own reader of a data file finds in it: the first
// malformed record, or nothing (also for files it has no reader for).
inline std::optional<store::Malformed> storeReading(const store::Paths &firm, const QString &relative)
{
    const QString path = firm.work + u'/' + relative;
    const QString name = QFileInfo(relative).fileName();
    std::optional<store::Malformed> m;
    try {
        if (relative == store::fileName::config)
            store::readConfig(firm, nullptr, &m);
        else if (relative.startsWith(QStringLiteral("vorna/vorna/")))
            store::readStockFile(path, &m);
        else if (name == store::fileName::journal)
            store::readJournal(path, &m);
        else if (name == store::fileName::catalogue)
            store::loadGoodsTable(path, &m);
        else if (name == store::fileName::clients || name == store::fileName::bases)
            store::readNamedList(path, &m);
        else if (name == store::fileName::clientDetails)
            store::readClientDetails(path, &m);
        else if (name == store::fileName::incomingSettlements || name == store::fileName::outgoingSettlements)
            store::readSettlements(path, &m);
    } catch (const store::StoreError &) {
        fail("the store cannot read the damaged file");
    }
    return m;
}

// The number of items of each record of a file of records of items: a
// line of the journal, a lot, an entry of a directory; 0 for other files.
inline int itemsOfRecord(const QString &relative)
{
    const QString name = QFileInfo(relative).fileName();
    if (relative.startsWith(QStringLiteral("vorna/vorna/")))
        return store::kStockLotItems;
    if (name == store::fileName::journal)
        return store::kJournalLineItems;
    if (name == store::fileName::clients || name == store::fileName::bases)
        return 2;
    return 0;
}

inline bool isDirectory(const QString &relative) { return itemsOfRecord(relative) == 2; }

inline std::optional<store::Malformed> itemsReading(const store::Paths &firm, const QString &relative)
{
    store::RecordReader reader(firm.work + u'/' + relative);
    while (!reader.atEnd())
        reader.items(itemsOfRecord(relative));
    return reader.firstMalformed();
}

// The first record of a file that is not of the shape of its records, or
// holds a byte of no character: what shifts a reading from there on. A
// text in a number item is no such fault (the store's readers note it as
// well). A directory is read as whole lines by the store and as records
// of two items by the database test (a quote opens an item that may go on
// to another line): its fault is one both readings see. Files of other
// records have the shape their store reader gives them; the configuration
// is lines of any text.
inline std::optional<store::Malformed> shapeReading(const store::Paths &firm, const QString &relative)
{
    if (relative == store::fileName::config)
        return std::nullopt;
    if (itemsOfRecord(relative) == 0) {
        // A client's details are 18 lines whatever their first holds: a first
        // line that is no code is a text in a number item.
        std::optional<store::Malformed> m = storeReading(firm, relative);
        if (m && QFileInfo(relative).fileName() == store::fileName::clientDetails
            && m->what == QStringLiteral("a record does not begin with a client code"))
            m.reset();
        return m;
    }
    if (isDirectory(relative)) {
        const std::optional<store::Malformed> lines = storeReading(firm, relative);
        return lines && itemsReading(firm, relative) ? lines : std::nullopt;
    }
    return itemsReading(firm, relative);
}

struct ToolRun {
    store::Paths firm;
    QString relative; // the damaged file
    QByteArray input;
    std::optional<store::Malformed> malformed; // as the store reads the damaged file
    std::optional<store::Malformed> shape;     // its first record out of shape
    QMap<QString, QByteArray> before;
    int code = 0;
    QString told; // standard output and error
};

// A fresh copy of the sound firm with the input in the place of its file.
inline ToolRun prepare(const uint8_t *data, size_t size)
{
    static const QString seed = qEnvironmentVariable("VORNA_FUZZ_FIRM");
    static const QString relative = qEnvironmentVariable("VORNA_FUZZ_FILE");
    if (seed.isEmpty() || relative.isEmpty() || !QFileInfo(seed + u'/' + relative).isFile())
        fail("VORNA_FUZZ_FIRM and VORNA_FUZZ_FILE must name a firm and one of its files");
    const store::Paths &scratch = scratchFirm();
    const std::filesystem::path copy = QString(scratch.work + QStringLiteral("/firm")).toStdString();
    std::error_code error;
    // A signal of the fuzzer's own may interrupt a call: tried again.
    for (int attempt = 0; attempt < 5 && (attempt == 0 || error); ++attempt) {
        error.clear();
        std::filesystem::remove_all(copy, error);
        if (!error)
            std::filesystem::copy(seed.toStdString(), copy, std::filesystem::copy_options::recursive, error);
    }
    if (error) {
        std::fprintf(stderr, "%s\n", error.message().c_str());
        fail("cannot copy the sound firm");
    }
    ToolRun run;
    run.firm = store::Paths{QString::fromStdString(copy.string())};
    run.relative = relative;
    run.input = bytesOf(data, size);
    writeFile(run.firm.work + u'/' + relative, run.input);
    run.malformed = storeReading(run.firm, relative);
    run.shape = shapeReading(run.firm, relative);
    run.before = dataFiles(run.firm);
    return run;
}

// Runs the tool as `tool --dir FIRM --batch ARGUMENTS...` would.
inline void runTool(ToolRun &run, const tools::ToolDefinition &tool, const QStringList &arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    run.code = tools::runWithoutWindow(
        tool, QStringList{tool.name, QStringLiteral("--dir"), run.firm.work, QStringLiteral("--batch")} + arguments,
        outStream, errStream);
    run.told = out + err;
}

// The lines the tool's messages name ("строка 12", "Строка 12").
inline QList<qint64> namedLines(const QString &told)
{
    static const QRegularExpression line(QStringLiteral("[Сс]трока +(\\d+)"));
    QList<qint64> lines;
    for (auto it = line.globalMatch(told); it.hasNext();)
        lines << it.next().captured(1).toLongLong();
    return lines;
}

// What every tool owes a damaged file: a run over a file out of shape
// fails, names the file and a line no later than the first record out of
// shape, and leaves every data file as it was. So does a tool that owes
// reports of texts in number items (a report reads only the items it
// shows; the database test checks values by its own rules). A report never
// changes a data file; a maintenance tool that changed them left every one
// readable.
inline void checkRun(const ToolRun &run, Writes writes, Faults faults)
{
    const QMap<QString, QByteArray> after = dataFiles(run.firm);
    // What a finding is about, printed before it stops the run.
    const auto check = [&](bool holds, const char *what) {
        if (holds)
            return;
        const auto where = [](const std::optional<store::Malformed> &m) {
            return m ? QStringLiteral("line %1: %2").arg(m->line).arg(m->what) : QStringLiteral("sound");
        };
        std::fprintf(stderr, "exit %d; the store's reader: %s; the shape: %s\n%s\n", run.code,
                     qPrintable(where(run.malformed)), qPrintable(where(run.shape)), qPrintable(run.told));
        fail(what);
    };
    const std::optional<store::Malformed> &fault = faults == Faults::Shape ? run.shape : run.malformed;
    if (fault) {
        // Where the shapes of records are known here, the first line out of
        // shape; elsewhere a program may read the shape of its records its
        // own way (the database test reads each file's shape first, then
        // the values), and the line is one the file has.
        const bool items = itemsOfRecord(run.relative) > 0 && !isDirectory(run.relative);
        const qint64 last = items && run.shape ? std::max<qint64>(run.shape->line, 1) : lineCount(run.input) + 1;
        check(run.code != tools::kExitOk, "a run over a malformed file reported success");
        check(run.told.contains(QFileInfo(run.relative).fileName()), "a malformed file was not named");
        const QList<qint64> lines = namedLines(run.told);
        check(!lines.isEmpty(), "the line of a malformed file was not named");
        check(std::any_of(lines.begin(), lines.end(), [&](qint64 l) { return l >= 1 && l <= last; }),
              "the line named is after the first malformed one");
        check(after == run.before, "a run over a malformed file changed a data file");
        return;
    }
    if (writes == Writes::Never || after == run.before) {
        check(after == run.before, "a report changed a data file");
        return;
    }
    // Every file of the sound firm, and the damaged one when it read sound.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (run.before.value(it.key()) != it.value() && (it.key() != run.relative || !run.malformed))
            check(!storeReading(run.firm, it.key()), "a rewritten data file reads as malformed");
}

} // namespace fuzz
