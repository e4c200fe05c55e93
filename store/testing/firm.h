#pragma once
// The firm directory of every folder's tests: a fresh temporary folder with
// vorna/ and vorna/vorna/, its files written from lines (Windows-1251, CR LF)
// or from the store's record forms, copied from a fixture directory kept
// beside the tests, and read back as bytes or lines.
#include "store/goods.h"
#include "store/journal.h"
#include "store/paths.h"
#include "store/stock.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

namespace store::testing {

// The moment the tests run at unless they say otherwise: 11 December 2026, 10:15:30.
QDateTime testMoment();

// Lines in Windows-1251, each ending in CR LF: what a data file holds.
QByteArray crlf(const QStringList &lines);
// The bytes of a file; a missing file has none.
QByteArray readBytes(const QString &path);
// Writes a file whole (its folder made first); a failure ends the test run.
void writeBytes(const QString &path, const QByteArray &bytes);
// The same from lines, in Windows-1251 with CR LF.
void putLines(const QString &path, const QStringList &lines);
// The lines of a file split at CR LF, decoded; a missing file has none.
QStringList readLines(const QString &path);
// The lines of a file the programs wrote; fails the running test when a line
// does not end in CR LF or the file is missing.
QStringList readCrlfLines(const QString &path);
// A golden text kept beside the tests (UTF-8, one line a line); a missing
// one reads as a line that names it, so that a comparison fails.
QStringList readGoldenText(const QString &path);
// Compares two texts line by line: empty when equal, otherwise the first
// line that differs (use as QVERIFY2(diff.isEmpty(), qPrintable(diff))).
QString lineDifference(const QStringList &actual, const QStringList &expected);

// Copies every file below `from` (hidden ones too) to the same place below
// `to`, over what is there; a missing folder or a failed copy ends the run.
void copyTree(const QString &from, const QString &to);
// The files below a folder, relative, sorted.
QStringList filesBelow(const QString &root);
// The files and folders below a folder, relative, sorted (hidden ones too).
QStringList entriesBelow(const QString &root);
// Every file below a folder with its bytes: what "nothing changed" compares.
QMap<QString, QByteArray> snapshotOf(const QString &root);

// A goods record of the catalogue with the fields most tests read.
store::GoodsRecord goodsRecord(qint64 code, const QString &name, const QString &maker = {},
                               const QString &unit = QStringLiteral("шт."));
// A lot of a stock file: supplier, number, date mm-dd-yyyy, basis, goods, purchase, three sale prices, received, remaining.
store::StockLot lot(double supplier, double number, const QString &date, double basis, double goods,
                    double purchase, double price1, double price2, double price3, double received,
                    double remaining, const QString &settled = QStringLiteral("0"));
// A journal line: client, number, date mm-dd-yyyy, basis, goods, warehouse, quantity, price.
store::JournalLine sale(double client, double number, const QString &date, double basis, double goods,
                        double warehouse, double quantity, double price, const QString &settled = QStringLiteral("0"));

class Firm
{
public:
    enum class Layout {
        DataDirectories, // vorna/ and vorna/vorna/ made
        Empty,           // nothing at all, as before a first run
    };
    explicit Firm(Layout layout = Layout::DataDirectories);
    // A copy of a fixture directory (its vorna.cnf, vorna/ and vorna/vorna/).
    explicit Firm(const QString &copyOf);

    QString work() const { return paths.work; }
    // A file by its path relative to the working directory.
    QString path(const QString &relative) const { return paths.inWork(relative); }
    bool exists(const QString &relative) const;
    QByteArray bytes(const QString &relative) const { return readBytes(path(relative)); }
    QStringList lines(const QString &relative) const { return readLines(path(relative)); }
    // The lines of a file the programs wrote, each checked to end in CR LF.
    QStringList outputLines(const QString &relative) const { return readCrlfLines(path(relative)); }
    // Every file of the directory, relative, sorted: to see that no
    // temporary file was left behind.
    QStringList files() const { return filesBelow(paths.work); }
    QMap<QString, QByteArray> snapshot() const { return snapshotOf(paths.work); }

    void put(const QString &relative, const QByteArray &content) const { writeBytes(path(relative), content); }
    void put(const QString &relative, const QStringList &lines) const { putLines(path(relative), lines); }
    // Test tables write kNoFile for "the file is missing".
    static constexpr const char *kNoFile = "-";
    void putUnlessNoFile(const QString &relative, const QByteArray &content) const;
    // Copies a fixture folder (a firm directory) over this one.
    void copyFrom(const QString &folder) const { copyTree(folder, paths.work); }

    // vorna.cnf of a set-up firm with this name.
    Firm &config(const QString &firmName);
    // Lines added to klient.vrd / oplata.vrd as written ("name, code").
    Firm &clients(const QStringList &lines);
    Firm &bases(const QStringList &lines);
    // Records added to the catalogue, the journal, a stock file of vorna/vorna/
    // (the file made even without lots).
    Firm &goods(const QVector<store::GoodsRecord> &records);
    Firm &stock(const QString &fileName, const QVector<store::StockLot> &lots);
    Firm &journal(const QVector<store::JournalLine> &lines);

    store::Paths paths;

private:
    QTemporaryDir m_dir;
};

} // namespace store::testing
