#include "tools/zeltune/optimizer.h"

#include "store/changeset.h"
#include "store/clients.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/money.h"
#include "store/numbers.h"
#include "store/rawrecords.h"
#include "store/records.h"
#include "store/settlements.h"
#include "store/stock.h"

#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <memory>
#include <exception>

namespace zeltune {
namespace {

// The pieces of one task (the parts of a file, the copies of the files) run
// in a pool of their own. A task of the global pool that waits for its
// pieces then never waits for a thread it holds itself: with as many files
// as the machine gives threads, every thread would wait for pieces that no
// thread is left to run.
QThreadPool &piecesPool()
{
    static QThreadPool pool;
    return pool;
}

const QString kErrorTitle = QStringLiteral("Ошибка!");
const QString kRunTest = QStringLiteral("Запустите тест базы данных (zeltest).");

// A check that failed before anything changed.
struct Refusal {
    QString message;
};

QString lineText(qint64 line) { return QString::number(line); }

QList<qint64> sortedKeys(const QHash<qint64, QString> &codes)
{
    QList<qint64> keys = codes.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

Refusal damaged(const QString &shown, qint64 line)
{
    return {u"\nФайл " + shown + u" поврежден (строка " + lineText(line) + u").\n" + kRunTest};
}

// Codes below this are kept in tables indexed by the code (every firm's
// codes are positions or near them); larger ones in hashes.
constexpr qint64 kTableCodes = 1 << 22;

// Old code -> new code.
class Renumbering
{
public:
    void insert(qint64 from, qint64 to)
    {
        if (from < 0 || from >= kTableCodes) {
            m_others.insert(from, to);
            return;
        }
        if (size_t(from) >= m_table.size())
            m_table.resize(std::max(2 * m_table.size(), size_t(from) + 1), kNone);
        m_table[size_t(from)] = to;
    }
    // The new code, or null.
    const qint64 *find(qint64 from) const
    {
        if (from >= 0 && size_t(from) < m_table.size())
            return m_table[size_t(from)] == kNone ? nullptr : &m_table[size_t(from)];
        const auto it = m_others.constFind(from);
        return it == m_others.constEnd() ? nullptr : &it.value();
    }
    bool contains(qint64 from) const { return find(from) != nullptr; }

private:
    static constexpr qint64 kNone = -1; // new codes are positions, never negative
    std::vector<qint64> m_table;
    QHash<qint64, qint64> m_others;
};

// The positive codes a part of a file names, as a table of flags for the
// small ones.
struct CodeFlags {
    std::vector<char> table;
    QSet<qint64> others;
    void note(double item)
    {
        const qint64 code = store::codeOf(item);
        if (code <= 0)
            return;
        if (code >= kTableCodes) {
            others.insert(code);
            return;
        }
        if (size_t(code) >= table.size())
            table.resize(std::max(2 * table.size(), size_t(code) + 1), 0);
        table[size_t(code)] = 1;
    }
    void unite(const CodeFlags &other)
    {
        if (table.size() < other.table.size())
            table.resize(other.table.size(), 0);
        for (size_t i = 0; i < other.table.size(); ++i)
            table[i] = char(table[i] | other.table[i]);
        others.unite(other.others);
    }
    void addTo(QSet<qint64> &codes) const
    {
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i])
                codes.insert(qint64(i));
        codes.unite(others);
    }
};

// Gives a code item its new code; `missing` is what an unknown code becomes
// (nothing: it stays).
void renumberItem(double &item, const Renumbering &codes, std::optional<double> missing = std::nullopt)
{
    const qint64 *to = codes.find(store::codeOf(item));
    item = to ? double(*to) : missing.value_or(item);
}

// Whether the settlement up to `key` changes a record of this date: one
// dated on or before that day is settled, a settlement date already there
// stays, another field becomes the document's date; the amount paid goes.
bool settles(int key, QStringView date, QStringView settled, double paid)
{
    const int dated = store::dateKey(date);
    if (dated <= 0 || dated > key)
        return false;
    return paid != 0 || (settled.size() <= 9 && settled != date);
}

// The number form of 0, the amount paid of a settled record.
QByteArrayView zeroItem()
{
    static const QByteArray zero = store::numberItem(0).toLatin1();
    return zero;
}

// Gives a code item of a record on bytes its new code (numberItem form in
// `chars`, which has room for store::kNumberItemChars), as renumberItem
// gives it to the record read whole.
QByteArrayView renumberedItem(QByteArrayView item, const Renumbering &codes, char *chars,
                              std::optional<double> missing = std::nullopt)
{
    double value = store::numberOfItem(item);
    renumberItem(value, codes, missing);
    return QByteArrayView(chars, store::numberItemChars(value, chars));
}

// Runs the work on the journal on another thread while the stock files are
// done on this one: two files, two temporaries, so the two streams never
// meet. A failure of either fails the operation once both have ended.
void alongside(const std::function<void()> &journalWork, const std::function<void()> &stockWork)
{
    using Failure = std::optional<store::StoreError>;
    QFuture<Failure> journal = QtConcurrent::run([&journalWork]() -> Failure {
        try {
            journalWork();
        } catch (const store::StoreError &error) {
            return error;
        }
        return std::nullopt;
    });
    Failure failure;
    try {
        stockWork();
    } catch (const store::StoreError &error) {
        failure = error;
    }
    const Failure journalFailure = journal.result();
    if (!failure)
        failure = journalFailure;
    // Thrown as it was, with its kind, file and line.
    if (failure)
        throw *failure;
}

// The placeholder entry of code 0 that renumbering puts first in the catalogue.
store::GoodsRecord lostGoodsEntry()
{
    store::GoodsRecord g;
    g.name = QStringLiteral("Потерянный товар");
    g.code = 0;
    g.group = QStringLiteral("Потерянный товар");
    g.unit = QStringLiteral("шт");
    return g;
}

class Optimizer
{
public:
    Optimizer(const store::Paths &paths, const Operations &operations, QDate today)
        : m_paths(paths), m_ops(operations), m_today(today)
    {
    }

    Result run()
    {
        Result result;
        if (!m_ops.any())
            return result;
        m_warehouses = store::warehouseFiles(m_paths);
        // The copies are made while the checks run, beside the copies of the
        // last run, which they replace only when the checks have passed; the
        // first operation writes its new files meanwhile, and puts them in
        // place only once the copies are (commit()).
        const QString staging = openStaging();
        m_copies = staging.isEmpty() ? QtConcurrent::run([this] { return copyFilesBefore(); })
                                     : QtConcurrent::run([staging] { return staging; });
        QString refusal;
        try {
            check();
        } catch (const Refusal &r) {
            refusal = r.message;
        } catch (const store::StoreError &error) {
            refusal = error.message();
        }
        if (!refusal.isEmpty()) {
            m_copies.waitForFinished();
            return refused(refusal);
        }
        m_report << QStringLiteral("Копии файлов до изменения: vorna\\zeltune-backup");
        m_steps << Step{QStringLiteral("Копии файлов до изменения"), QStringLiteral("vorna\\zeltune-backup"), {}, {}};
        try {
            if (m_ops.balance)
                stockBalance(*m_ops.balance);
            if (m_ops.settleUntil > 0)
                settle(m_ops.settleUntil);
            if (m_ops.renumber)
                renumber();
            if (const QString copyRefusal = copiesInPlace(); !copyRefusal.isEmpty())
                return refused(copyRefusal); // no operation changed anything
            result.state = Result::State::Done;
        } catch (const Refusal &r) {
            return refused(r.message); // the copies failed: nothing was put in place
        } catch (const store::StoreError &error) {
            // A failure before the copies were in place: they are made first,
            // and when they fail, that refuses the run.
            if (const QString copyRefusal = copiesInPlace(); !copyRefusal.isEmpty())
                return refused(copyRefusal);
            result.state = Result::State::Failed;
            result.title = kErrorTitle;
            result.message = error.message() + u"\nКопии файлов до изменения: vorna\\zeltune-backup";
        }
        result.report = m_report;
        result.steps = m_steps;
        return result;
    }

private:
    Result refused(const QString &refusal)
    {
        m_stagingGuard.reset();
        QDir(stagingDir()).removeRecursively();
        Result result;
        result.state = Result::State::Refused;
        result.title = kErrorTitle;
        result.message = refusal;
        return result;
    }

    // Waits for the copies of the files and puts them in place of the last
    // run's, once; returns what failed (then nothing may change).
    QString copiesInPlace()
    {
        if (!m_copiesPlaced) {
            m_copyRefusal = m_copies.result();
            m_stagingGuard.reset();
            if (m_copyRefusal.isEmpty())
                m_copyRefusal = replaceLastCopies();
            m_copiesPlaced = true;
        }
        return m_copyRefusal;
    }

    // Every change of the run is put in place after the copies are.
    void commit(store::ChangeSet &change)
    {
        if (const QString refusal = copiesInPlace(); !refusal.isEmpty())
            throw Refusal{refusal};
        change.commit();
    }

    static QString shownData(QStringView name) { return QString(u"vorna\\" + name); }
    static QString shownStock(QStringView name) { return QString(u"vorna\\vorna\\" + name); }
    QString journal() const { return m_paths.journal(); }
    QString journalCopy() const { return m_paths.journalCopy(); }
    QString stockCopy(const QString &warehouse) const { return m_paths.stockCopy(warehouse); }
    static bool hasLines(const QString &path) { return QFileInfo(path).size() > 0; }

    // Checks, before anything changes.

    // What the check of one file found: the first fault, and the client and
    // basis codes its records name.
    struct Findings {
        QString path;
        QString shown;
        std::optional<Refusal> refusal;
        bool settles = false; // a record the settlement changes
        QSet<qint64> clients;
        QSet<qint64> bases;
        QSet<qint64> goods;
    };
    using FileCheck = std::function<Findings()>;

    void check()
    {
        // The catalogue is read once, while the other files are checked.
        const bool catalogue = m_ops.balance || m_ops.renumber;
        QFuture<void> catalogueRead;
        if (catalogue)
            catalogueRead = QtConcurrent::run([this] { readCatalogue(); });
        const QList<Findings> found = checkFiles();
        catalogueRead.waitForFinished();
        if (catalogue)
            checkCatalogue();
        if (m_ops.balance)
            checkBalanceParties(*m_ops.balance);
        for (const Findings &f : found) {
            if (f.refusal)
                throw *f.refusal;
            for (qint64 code : f.clients)
                m_clientUsers.insert(code, m_clientUsers.value(code, f.shown));
            for (qint64 code : f.bases)
                m_basisUsers.insert(code, m_basisUsers.value(code, f.shown));
            for (qint64 code : f.goods)
                m_goodsUsers.insert(code, m_goodsUsers.value(code, f.shown));
            if (f.settles)
                m_toSettle.insert(f.path);
        }
        if (m_ops.renumber)
            checkCodesDefined();
    }

    // The records of the files the marked operations rewrite, each file
    // checked on its own.
    QList<Findings> checkFiles() const
    {
        // The balance replaces the lots and the journal lines: what they
        // use then is the balance's supplier and basis.
        const bool recordsStay = !m_ops.balance;
        const bool noteCodes = m_ops.renumber && recordsStay;
        QList<FileCheck> checks;
        for (const QString &warehouse : m_warehouses) {
            checks << recordsCheck(m_paths.stockFile(warehouse), shownStock(warehouse), noteCodes, false);
            if (noteCodes && hasLines(stockCopy(warehouse)))
                checks << recordsCheck(stockCopy(warehouse), shownData(QString(u'~' + warehouse)), true, false);
        }
        if (recordsStay) {
            checks << recordsCheck(journal(), shownData(store::fileName::journal), noteCodes, true);
            if (noteCodes && hasLines(journalCopy()))
                checks << recordsCheck(journalCopy(), shownData(store::fileName::journalCopy), true, true);
        }
        if (m_ops.renumber) {
            checks << detailsCheck();
            checks << settlementLogCheck(store::incomingSettlementsPath(m_paths), shownData(store::fileName::incomingSettlements));
            checks << settlementLogCheck(store::outgoingSettlementsPath(m_paths), shownData(store::fileName::outgoingSettlements));
        }
        // The files are read side by side; what they found counts in the
        // order above, as if they had been read one after the other.
        return QtConcurrent::blockingMapped(checks, [](const FileCheck &c) {
            // A worker's failure is handed back as the file's finding.
            try {
                return c();
            } catch (const store::StoreError &error) {
                Findings f;
                f.refusal = Refusal{error.message()};
                return f;
            }
        });
    }

    // The catalogue's records, every one its reader gives (after a damaged
    // line too), and the damage; a failure to read it is kept for the check.
    void readCatalogue()
    {
        try {
            store::forEachGoods(m_paths.catalogue(), [this](const store::GoodsRecord &g) { m_catalogue.push_back(g); },
                                &m_catalogueDamage);
        } catch (...) {
            m_catalogueFailure = std::current_exception();
        }
    }

    // Two goods with one code cannot be told apart by the records that name
    // the code (code 0 is the lost-goods entry, which renumbering writes anew);
    // renumbering needs a name in every entry.
    void checkCatalogue()
    {
        if (m_catalogueFailure)
            std::rethrow_exception(m_catalogueFailure);
        QSet<qint64> codes;
        std::optional<Refusal> refusal;
        const std::optional<store::Malformed> &malformed = m_catalogueDamage;
        for (const store::GoodsRecord &g : m_catalogue) {
            if (refusal)
                break;
            if (g.code != 0 && codes.contains(g.code))
                refusal = Refusal{u"\nДва товара с одинаковым кодом (" + store::numberItem(double(g.code)) + u")"
                                  + u"в файле " + store::fileName::catalogue};
            else if (m_ops.renumber && g.name.isEmpty())
                refusal = Refusal{u"\nПустое название товара с кодом" + store::numberItem(double(g.code))
                                  + u"\nв файле " + store::fileName::catalogue};
            codes.insert(g.code);
        }
        if (malformed)
            throw damaged(shownData(store::fileName::catalogue), malformed->line);
        if (refusal)
            throw *refusal;
    }

    void checkBalanceParties(const Balance &balance)
    {
        if (!definedIn(store::fileName::clients).contains(balance.supplier))
            throw Refusal{u"\nПоставщика с кодом" + store::numberItem(double(balance.supplier))
                          + u" нет в файле " + store::fileName::clients};
        if (!definedIn(store::fileName::bases).contains(balance.basis))
            throw Refusal{u"\nОснования с кодом" + store::numberItem(double(balance.basis)) + u" нет в файле " + store::fileName::bases};
    }

    // The codes of a directory; a line that is no entry refuses the run (the
    // codes after it would be taken as missing).
    QSet<qint64> definedIn(QStringView name) const
    {
        QSet<qint64> codes;
        std::optional<store::Malformed> malformed;
        for (const store::NamedEntry &e : store::readNamedList(m_paths.inData(name), &malformed))
            codes.insert(e.code);
        if (malformed)
            throw damaged(shownData(name), malformed->line);
        return codes;
    }

    static void noteCode(QSet<qint64> &codes, double item)
    {
        const qint64 code = store::codeOf(item);
        if (code > 0)
            codes.insert(code);
    }

    // Where the items of a record are: how many, which are texts, whose
    // codes are noted (-1: none), and the settlement fields (date, settlement
    // date, amount paid) when the settlement up to `settleUntil` is to be
    // foreseen.
    struct Layout {
        int count = 0;
        QVector<int> texts;
        int client = -1;
        int basis = -1;
        int goods = -1;
        int date = -1;
        int settled = -1;
        int paid = -1;
        int settleUntil = 0;
    };

    // What the items of one record tell: its codes, whether it settles.
    static void noteRecord(Findings &f, const Layout &layout, int item, double value, double &paid)
    {
        if (item == layout.client)
            noteCode(f.clients, value);
        else if (item == layout.basis)
            noteCode(f.bases, value);
        else if (item == layout.goods)
            noteCode(f.goods, value);
        else if (item == layout.paid)
            paid = value;
    }

    // A record that is not of its shape, or a number item that holds no
    // number, would be written back wrong: the rewrite takes its items one by
    // one and writes numbers in number form. Plain lines (printable ASCII,
    // every number item a plain decimal or empty) are checked on their bytes,
    // a large file in parts side by side; from the first other line on, the
    // file is read as every reader reads it.
    static Findings checkItems(const QString &path, const QString &shown, const Layout &layout)
    {
        const QVector<std::pair<qint64, qint64>> ranges = store::fileRanges(path, QThread::idealThreadCount());
        const auto checkPart = [&](const std::pair<qint64, qint64> &range) {
            try {
                return checkPlainPart(path, layout, range.first, range.second);
            } catch (const store::StoreError &) {
                PlainPart failed;
                failed.failed = true;
                return failed;
            }
        };
        const QList<PlainPart> parts = QtConcurrent::blockingMapped(&piecesPool(), ranges, checkPart);
        Findings f;
        f.path = path;
        f.shown = shown;
        // A file that cannot be read is read as before, to fail as before.
        if (std::any_of(parts.begin(), parts.end(), [](const PlainPart &part) { return part.failed; }))
            return checkRead(std::move(f), layout, 0, 0);
        qint64 linesBefore = 0;
        CodeFlags clients, bases, goods;
        const auto noted = [&] {
            clients.addTo(f.clients);
            bases.addTo(f.bases);
            goods.addTo(f.goods);
        };
        for (const PlainPart &part : parts) {
            clients.unite(part.clients);
            bases.unite(part.bases);
            goods.unite(part.goods);
            f.settles = f.settles || part.settles;
            if (part.readFrom >= 0) {
                noted();
                return checkRead(std::move(f), layout, part.readFrom, linesBefore + part.linesBeforeRead);
            }
            linesBefore += part.lines;
        }
        noted();
        return f;
    }

    // What the plain lines of one part of a file hold; where the first other
    // line starts (-1: none), and the part's lines before it.
    struct PlainPart {
        CodeFlags clients, bases, goods;
        bool settles = false;
        qint64 readFrom = -1;
        qint64 linesBeforeRead = 0;
        qint64 lines = 0;
        bool failed = false; // the part could not be read
    };

    static PlainPart checkPlainPart(const QString &path, const Layout &layout, qint64 begin, qint64 end)
    {
        PlainPart part;
        std::vector<bool> isText(size_t(layout.count), false);
        for (int i : layout.texts)
            isText[size_t(i)] = true;
        store::RawRecords raw(path, begin, end);
        const auto readFromHere = [&] {
            part.readFrom = raw.lineOffset();
            part.linesBeforeRead = raw.lineNumber() - 1;
        };
        while (raw.next()) {
            if (raw.itemCount() != layout.count || !store::isPlainLine(raw.line())) {
                readFromHere();
                break;
            }
            double paid = 0;
            bool plain = true;
            for (int i = 0; i < layout.count && plain; ++i) {
                if (isText[size_t(i)])
                    continue;
                const QByteArrayView item = raw.item(i);
                plain = item.isEmpty() || store::isPlainNumber(item);
                // Only the codes and the amount paid are wanted as numbers.
                if (!plain || (i != layout.client && i != layout.basis && i != layout.goods && i != layout.paid))
                    continue;
                const double value = item.isEmpty() ? 0.0 : store::numberOfItem(item);
                if (i == layout.client)
                    part.clients.note(value);
                else if (i == layout.basis)
                    part.bases.note(value);
                else if (i == layout.goods)
                    part.goods.note(value);
                else
                    paid = value;
            }
            if (!plain) {
                readFromHere();
                break;
            }
            if (layout.settleUntil > 0 && !part.settles)
                part.settles = settles(layout.settleUntil, QString::fromLatin1(raw.item(layout.date)),
                                       QString::fromLatin1(raw.item(layout.settled)), paid);
        }
        part.lines = raw.lineNumber();
        return part;
    }

    // The check of the records from byte `offset` (a line's start, after
    // `linesBefore` lines) to the end, read by a RecordReader.
    static Findings checkRead(Findings f, const Layout &layout, qint64 offset, qint64 linesBefore)
    {
        store::RecordReader reader(f.path, offset, linesBefore);
        while (!reader.atEnd()) {
            const qint64 line = reader.lineNumber();
            const std::span<const QStringView> items = reader.itemViews(layout.count);
            if (reader.firstMalformed()) {
                f.refusal = damaged(f.shown, reader.firstMalformed()->line);
                return f;
            }
            double paid = 0;
            for (int i = 0; i < layout.count; ++i) {
                if (layout.texts.contains(i))
                    continue;
                bool number = true;
                const double value = store::parseNumber(items[i], &number);
                if (!number && !items[i].isEmpty()) {
                    f.refusal = Refusal{u"\nВ файле " + f.shown + u", строка " + lineText(line) + u", вместо числа: "
                                        + items[i].toString() + u'\n' + kRunTest};
                    return f;
                }
                noteRecord(f, layout, i, value, paid);
            }
            if (layout.settleUntil > 0 && !f.settles)
                f.settles = settles(layout.settleUntil, items[layout.date], items[layout.settled], paid);
        }
        return f;
    }

    // Stock lots and journal lines: what the marked operations need to know.
    FileCheck recordsCheck(const QString &path, const QString &shown, bool noteCodes, bool isJournal) const
    {
        Layout layout;
        layout.count = isJournal ? store::kJournalLineItems : store::kStockLotItems;
        layout.date = 2;
        layout.settled = isJournal ? 8 : 11;
        layout.paid = isJournal ? 9 : 12;
        layout.texts = {layout.date, layout.settled};
        if (noteCodes) {
            layout.client = 0;
            layout.basis = 3;
            layout.goods = 4;
        }
        if (!m_ops.balance)
            layout.settleUntil = m_ops.settleUntil;
        return [=] { return checkItems(path, shown, layout); };
    }

    static FileCheck settlementLogCheck(const QString &path, const QString &shown)
    {
        Layout layout;
        layout.count = store::kSettlementItems;
        layout.texts = {1, 3};
        layout.client = 2;
        return [=] { return checkItems(path, shown, layout); };
    }

    // Client details are read by the store's reader, which the rewrite
    // uses: a record it refuses there is refused here, before any change.
    FileCheck detailsCheck() const
    {
        const QString path = m_paths.clientDetails();
        return [path] {
            Findings f;
            f.shown = shownData(store::fileName::clientDetails);
            std::optional<store::Malformed> malformed;
            for (const QStringList &record : store::readClientDetails(path, &malformed))
                noteCode(f.clients, double(store::detailsCode(record)));
            if (malformed)
                f.refusal = damaged(f.shown, malformed->line);
            return f;
        };
    }

    // A record that names a client or basis missing from its directory would
    // name another one after renumbering: the new codes are positions.
    void checkCodesDefined()
    {
        QSet<qint64> clients = definedIn(store::fileName::clients);
        QSet<qint64> bases = definedIn(store::fileName::bases);
        if (m_ops.balance) {
            clients.insert(m_ops.balance->supplier);
            bases.insert(m_ops.balance->basis);
        }
        for (qint64 code : sortedKeys(m_clientUsers))
            if (!clients.contains(code))
                throw Refusal{u"\nКлиента с кодом" + store::numberItem(double(code)) + u" нет в файле " + store::fileName::clients + u",\nа в файле "
                              + m_clientUsers[code] + u" он есть.\n" + kRunTest};
        // Goods the catalogue lacks would all become the lost goods 0.
        QSet<qint64> goods;
        for (const store::GoodsRecord &g : m_catalogue)
            goods.insert(g.code);
        for (qint64 code : sortedKeys(m_goodsUsers))
            if (!goods.contains(code))
                throw Refusal{u"\nТовара с кодом" + store::numberItem(double(code)) + u" нет в файле " + store::fileName::catalogue + u",\nа в файле "
                              + m_goodsUsers[code] + u" он есть.\n" + kRunTest};
        for (qint64 code : sortedKeys(m_basisUsers))
            if (!bases.contains(code))
                throw Refusal{u"\nОснования с кодом" + store::numberItem(double(code)) + u" нет в файле " + store::fileName::bases + u",\nа в файле "
                              + m_basisUsers[code] + u" оно есть.\n" + kRunTest};
    }

    // The copy of every file the run may rewrite or delete.

    QString stagingDir() const { return backupDir(m_paths) + QStringLiteral(".new"); }

    // Copies every file the run may rewrite or delete into the staging
    // folder; returns what failed, or nothing.
    QString copyFilesBefore() const
    {
        // Every operation rewrites the stock files; these are the files of DataDir.
        QSet<QString> data;
        if (m_ops.balance) {
            data << store::fileName::journal;
            for (const QString &name : tildeFiles())
                data << name;
        }
        if (m_ops.settleUntil > 0)
            data << store::fileName::journal;
        if (m_ops.renumber) {
            data << store::fileName::catalogue << store::fileName::clients << store::fileName::bases
                 << store::fileName::clientDetails << store::fileName::incomingSettlements << store::fileName::outgoingSettlements
                 << store::fileName::journal << store::fileName::journalCopy;
            for (const QString &warehouse : m_warehouses)
                data << u'~' + warehouse;
        }
        const QString dir = stagingDir();
        try {
            QStringList names = data.values();
            names.sort();
            QList<std::pair<QString, QString>> copies;
            for (const QString &name : names)
                if (QFileInfo::exists(m_paths.inData(name)))
                    copies.append({m_paths.inData(name), dir + u'/' + name});
            for (const QString &warehouse : m_warehouses)
                copies.append({m_paths.stockFile(warehouse), dir + u"/vorna/" + warehouse});
            // The files are copied side by side; the first failure in this
            // order is the one told.
            const QList<QString> failures =
                QtConcurrent::blockingMapped(&piecesPool(), copies, [](const std::pair<QString, QString> &copy) {
                try {
                    store::copyFile(copy.first, copy.second);
                } catch (const store::StoreError &error) {
                    return error.message();
                }
                return QString();
            });
            for (const QString &failure : failures)
                if (!failure.isEmpty())
                    return failure;
        } catch (const store::StoreError &error) {
            return error.message();
        }
        return {};
    }

    // The staging folder made anew, with a temporary held open in it while
    // the copies are made: the first change of the run, prepared meanwhile,
    // must not take the folder for one a stopped run left (store::ChangeSet
    // removes those). Returns what failed.
    QString openStaging()
    {
        const QString dir = stagingDir();
        try {
            if (QFileInfo::exists(dir) && !QDir(dir).removeRecursively())
                throw store::StoreError(store::Fault::RemoveFolder, dir);
            if (!QDir().mkpath(dir + u"/vorna"))
                throw store::StoreError(store::Fault::CreateFolder, dir);
            m_stagingGuard = std::make_unique<store::Rewrite>(dir + u"/vorna/.copies", dir + u"/vorna/.copies.new");
        } catch (const store::StoreError &error) {
            return error.message();
        }
        return {};
    }

    // The new copies take the place of the last run's; returns what failed.
    QString replaceLastCopies() const
    {
        const QString dir = backupDir(m_paths);
        if (QFileInfo::exists(dir) && !QDir(dir).removeRecursively())
            return u"Не удалось удалить старые копии в " + QDir::toNativeSeparators(dir);
        if (!QDir().rename(stagingDir(), dir))
            return u"Не удалось переименовать папку " + QDir::toNativeSeparators(stagingDir());
        return {};
    }

    QStringList tildeFiles() const
    {
        return QDir(m_paths.dataDir()).entryList({QStringLiteral("~*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Stock balance: the journal goes, each warehouse keeps one receipt per
    // series with the remaining quantity of every goods.

    struct GoodsBalance {
        store::Quantity quantity;
        // The prices and rates of the goods' last lot.
        double purchase = 0, price1 = 0, price2 = 0, price3 = 0, ak = 0, nds = 0;
    };
    // A series' balances by goods, in the order of the goods codes.
    struct SeriesBalance {
        QHash<qint64, GoodsBalance> byGoods;
        QList<qint64> codes() const
        {
            QList<qint64> sorted = byGoods.keys();
            std::sort(sorted.begin(), sorted.end());
            return sorted;
        }
    };

    // One change of the firm: the journal emptied, its and the stock files'
    // "~" copies gone and every stock file replaced by its balance, or
    // nothing at all.
    void stockBalance(const Balance &balance)
    {
        store::ChangeSet change(m_paths);
        change.rewrite(journal());
        for (const QString &name : tildeFiles())
            change.remove(m_paths.inData(name));
        QStringList report{u"Удалены все накладные: vorna\\" + store::fileName::journal};
        QVector<Step> steps{{QStringLiteral("Удалены все накладные"), u"vorna\\" + store::fileName::journal, {}, {}}};

        const double number = m_today.month() * 100 + m_today.day();
        // The warehouses are summed up and written side by side, each into
        // its own new version; a failure is told for the first warehouse it
        // stopped, as one after the other.
        QList<std::pair<qsizetype, store::NewVersion *>> outs;
        for (qsizetype w = 0; w < m_warehouses.size(); ++w)
            outs.append({w, &change.rewrite(m_paths.stockFile(m_warehouses[w]))});
        struct Written {
            int lots = 0;
            std::exception_ptr failure;
        };
        const QList<Written> written =
            QtConcurrent::blockingMapped(outs, [&](const std::pair<qsizetype, store::NewVersion *> &out) {
                Written w;
                try {
                    const auto [second, main] = balancesOf(m_paths.stockFile(m_warehouses[out.first]));
                    for (const auto &[series, sign] : {std::pair{&second, -1.0}, std::pair{&main, 1.0}}) {
                        for (const qint64 goods : series->codes()) {
                            const GoodsBalance &b = series->byGoods[goods];
                            if (b.quantity <= store::Quantity())
                                continue;
                            out.second->writeLine(store::stockLotLine(balanceLot(balance, sign * number, goods, b)));
                            ++w.lots;
                        }
                    }
                } catch (...) {
                    w.failure = std::current_exception();
                }
                return w;
            });
        for (qsizetype w = 0; w < m_warehouses.size(); ++w) {
            const QString &warehouse = m_warehouses[w];
            if (written[w].failure)
                std::rethrow_exception(written[w].failure);
            const int lots = written[w].lots;
            report << u"Остатки: " + shownStock(warehouse) + u" - партий: " + QString::number(lots);
            steps << Step{QStringLiteral("Остатки"), shownStock(warehouse), QStringLiteral("партий"), lots};
        }
        commit(change);
        m_report += report;
        m_steps += steps;
    }

    // A stock file's balances: first the second series (negative numbers),
    // then the main one; lots numbered 0 are dropped. Plain lines are read on
    // their bytes; from the first other line on, as every reader reads them.
    static std::pair<SeriesBalance, SeriesBalance> balancesOf(const QString &stockFile)
    {
        SeriesBalance second, main;
        const auto add = [&](double lotNumber, double goods, double remaining, const std::array<double, 6> &rates) {
            if (lotNumber == 0)
                return;
            GoodsBalance &b = (lotNumber < 0 ? second : main).byGoods[store::codeOf(goods)];
            b.quantity += store::Quantity::fromValue(remaining);
            std::tie(b.purchase, b.price1, b.price2, b.price3, b.ak, b.nds) =
                std::tuple(rates[0], rates[1], rates[2], rates[3], rates[4], rates[5]);
        };
        std::array<double, store::kStockLotItems> values{};
        store::RawRecords raw(stockFile);
        while (raw.next()) {
            bool plain = raw.itemCount() == store::kStockLotItems && store::isPlainLine(raw.line());
            for (int i = 0; i < store::kStockLotItems && plain; ++i) {
                if (i == store::kLotDate || i == store::kLotSettled)
                    continue;
                const QByteArrayView item = raw.item(i);
                plain = item.isEmpty() || store::isPlainNumber(item);
                values[size_t(i)] = plain && !item.isEmpty() ? store::numberOfItem(item) : 0.0;
            }
            if (!plain) {
                store::RecordReader reader(stockFile, raw.lineOffset(), raw.lineNumber() - 1);
                while (!reader.atEnd()) {
                    const store::StockLot lot = store::readStockLot(reader);
                    add(lot.number, lot.goods, lot.remaining, {lot.purchase, lot.price1, lot.price2, lot.price3, lot.ak, lot.nds});
                }
                store::throwIfMalformed(reader.firstMalformed());
                break;
            }
            add(values[store::kLotNumber], values[store::kLotGoods], values[store::kLotRemaining],
                {values[store::kLotPurchase], values[store::kLotPrice1], values[store::kLotPrice2], values[store::kLotPrice3],
                 values[store::kLotAk], values[store::kLotNds]});
        }
        return {std::move(second), std::move(main)};
    }

    store::StockLot balanceLot(const Balance &balance, double number, qint64 goods, const GoodsBalance &b) const
    {
        store::StockLot lot;
        lot.supplier = double(balance.supplier);
        lot.number = number;
        lot.date = store::fileDate(m_today);
        lot.basis = double(balance.basis);
        lot.goods = double(goods);
        lot.purchase = b.purchase;
        lot.price1 = b.price1;
        lot.price2 = b.price2;
        lot.price3 = b.price3;
        lot.received = b.quantity.value();
        lot.remaining = b.quantity.value();
        lot.settled = QStringLiteral(" 0");
        lot.paid = 0;
        lot.ak = b.ak;
        lot.nds = b.nds;
        return lot;
    }

    // Settlement: every document dated on or before the day is settled; a
    // settlement date already there stays, others become the document's date.

    void settle(int key)
    {
        const auto settleOne = [key](QString &date, QString &settled, double &paid) {
            if (!settles(key, date, settled, paid))
                return false;
            if (settled.size() <= 9)
                settled = date;
            paid = 0;
            return true;
        };
        // The records are settled on their bytes; only those that are not in
        // record form are read whole.
        // A record settled on its bytes is one with its items set.
        const auto onBytes = [key](int date, int settled, int paid) {
            return [key, date, settled, paid]() -> store::RecordEdit {
                return [key, date, settled, paid](std::span<const QByteArrayView> items, std::span<QByteArrayView> replaced) {
                const QByteArrayView dated = items[size_t(date)];
                const QByteArrayView mark = items[size_t(settled)];
                if (!settles(key, QString::fromLatin1(dated), QString::fromLatin1(mark), store::numberOfItem(items[size_t(paid)])))
                    return true;
                if (mark.size() <= 9)
                    replaced[size_t(settled)] = dated;
                replaced[size_t(paid)] = zeroItem();
                return true;
                };
            };
        };
        // A file with nothing to settle stays as it is; after the balance
        // every stock file holds new lots. The files settled are one change.
        store::ChangeSet change(m_paths);
        store::NewVersion *journalOut = m_toSettle.contains(journal()) ? &change.rewrite(journal()) : nullptr;
        std::vector<std::pair<QString, store::NewVersion *>> stock;
        for (const QString &warehouse : m_warehouses) {
            const QString path = m_paths.stockFile(warehouse);
            if (m_ops.balance || m_toSettle.contains(path))
                stock.emplace_back(warehouse, &change.rewrite(path));
        }
        QStringList stockReport;
        QString journalReport;
        QVector<Step> stockSteps;
        std::optional<Step> journalStep;
        alongside(
            [&] {
                if (!journalOut)
                    return;
                int n = 0;
                const qint64 onItsBytes = store::writeJournalLinesInParts(
                    *journalOut, journal(),
                    [&](store::JournalLine &line) {
                        n += settleOne(line.date, line.settled, line.paid) ? 1 : 0;
                        return true;
                    },
                    onBytes(store::kLineDate, store::kLineSettled, store::kLinePaid));
                n += int(onItsBytes);
                journalReport = u"Погашено: vorna\\" + store::fileName::journal + u" - записей: " + QString::number(n);
                journalStep = Step{QStringLiteral("Погашено"), u"vorna\\" + store::fileName::journal, QStringLiteral("записей"), n};
            },
            [&] {
                for (const auto &[warehouse, out] : stock) {
                    int n = 0;
                    const qint64 onItsBytes = store::writeStockLotsInParts(
                        *out, m_paths.stockFile(warehouse),
                        [&](store::StockLot &lot) {
                            n += settleOne(lot.date, lot.settled, lot.paid) ? 1 : 0;
                            return true;
                        },
                        onBytes(store::kLotDate, store::kLotSettled, store::kLotPaid));
                    n += int(onItsBytes);
                    stockReport << u"Погашено: " + shownStock(warehouse) + u" - записей: " + QString::number(n);
                    stockSteps << Step{QStringLiteral("Погашено"), shownStock(warehouse), QStringLiteral("записей"), n};
                }
            });
        commit(change);
        m_report += stockReport;
        m_steps += stockSteps;
        if (!journalReport.isEmpty())
            m_report << journalReport;
        if (journalStep)
            m_steps << *journalStep;
    }

    // Renumbering: new codes are positions in the catalogue, the client
    // directory and the basis list.

    void renumber()
    {
        Renumbering goods, clients, bases;
        qint64 position = 0;
        for (const store::GoodsRecord &g : m_catalogue) {
            if (g.code != 0)
                goods.insert(g.code, ++position);
        }
        goods.insert(0, 0);
        const auto positions = [](const QString &path) {
            Renumbering codes;
            qint64 n = 0;
            for (const store::NamedEntry &e : store::readNamedList(path)) {
                ++n;
                if (e.code > 0 && !codes.contains(e.code))
                    codes.insert(e.code, n);
            }
            return codes;
        };
        clients = positions(m_paths.clients());
        bases = positions(m_paths.bases());

        // Every file that names a code is one change: no firm is left with
        // some files renumbered and others not.
        store::ChangeSet change(m_paths);
        renumberCatalogue(change);
        renumberList(change, m_paths.clients());
        renumberList(change, m_paths.bases());
        renumberDetails(change, clients);
        const auto lots = [&](store::StockLot &lot) {
            renumberItem(lot.supplier, clients);
            renumberItem(lot.basis, bases);
            renumberItem(lot.goods, goods, 0.0);
            return true;
        };
        const auto lines = [&](store::JournalLine &line) {
            renumberItem(line.client, clients);
            renumberItem(line.basis, bases);
            renumberItem(line.goods, goods, 0.0);
            return true;
        };
        // The new versions are made here; the journal's and the stock files'
        // are written side by side.
        std::vector<std::pair<QString, store::NewVersion *>> journalFiles, stockFiles;
        journalFiles.emplace_back(journal(), &change.rewrite(journal()));
        if (store::NewVersion *copy = renumberedCopy(change, journalCopy()))
            journalFiles.emplace_back(journalCopy(), copy);
        for (const QString &warehouse : m_warehouses) {
            stockFiles.emplace_back(m_paths.stockFile(warehouse), &change.rewrite(m_paths.stockFile(warehouse)));
            if (store::NewVersion *copy = renumberedCopy(change, stockCopy(warehouse)))
                stockFiles.emplace_back(stockCopy(warehouse), copy);
        }
        // Records in record form are renumbered on their bytes.
        const auto codesOnBytes = [&](int party, int basis, int code) {
            return [&, party, basis, code]() -> store::RecordEdit {
                return [&, party, basis, code, chars = std::vector<char>(3 * store::kNumberItemChars)](
                       std::span<const QByteArrayView> items, std::span<QByteArrayView> replaced) mutable {
                char *at = chars.data();
                replaced[size_t(party)] = renumberedItem(items[size_t(party)], clients, at);
                replaced[size_t(basis)] = renumberedItem(items[size_t(basis)], bases, at + store::kNumberItemChars);
                replaced[size_t(code)] = renumberedItem(items[size_t(code)], goods, at + 2 * store::kNumberItemChars, 0.0);
                return true;
                };
            };
        };
        alongside(
            [&] {
                for (const auto &[path, out] : journalFiles)
                    store::writeJournalLinesInParts(*out, path, lines,
                                             codesOnBytes(store::kLineClient, store::kLineBasis, store::kLineGoods));
            },
            [&] {
                for (const auto &[path, out] : stockFiles)
                    store::writeStockLotsInParts(*out, path, lots, codesOnBytes(store::kLotSupplier, store::kLotBasis, store::kLotGoods));
            });
        // The settlement logs find an invoice by its client's code: they
        // follow the client directory.
        for (const QString &log : {store::incomingSettlementsPath(m_paths), store::outgoingSettlementsPath(m_paths)})
            store::writeSettlements(log, change.rewrite(log), [&](store::SettlementRecord &r) {
                renumberItem(r.client, clients);
                return true;
            });
        const qint64 clientCount = store::readNamedList(m_paths.clients()).size();
        const qint64 basisCount = store::readNamedList(m_paths.bases()).size();
        commit(change);
        m_report << u"Переиндексация: товаров " + QString::number(position) + u", клиентов "
                       + QString::number(clientCount) + u", оснований " + QString::number(basisCount);
        for (const auto &[counted, count] : {std::pair{QStringLiteral("товаров"), qint64(position)},
                                             std::pair{QStringLiteral("клиентов"), clientCount},
                                             std::pair{QStringLiteral("оснований"), basisCount}})
            m_steps << Step{QStringLiteral("Переиндексация"), {}, counted, count};
    }

    // The lost-goods entry first, then every entry with its position as code.
    void renumberCatalogue(store::ChangeSet &change)
    {
        const QString path = m_paths.catalogue();
        store::NewVersion &out = change.rewrite(path);
        for (const QString &line : store::goodsLines(lostGoodsEntry()))
            out.writeLine(line);
        qint64 position = 0;
        for (const store::GoodsRecord &read : m_catalogue) {
            if (read.code == 0)
                continue; // an earlier lost-goods entry: the new one stands first
            store::GoodsRecord g = read;
            g.code = ++position;
            for (const QString &line : store::goodsLines(g))
                out.writeLine(line);
        }
    }

    void renumberList(store::ChangeSet &change, const QString &path)
    {
        qint64 position = 0;
        store::writeNamedList(path, change.rewrite(path), [&](store::NamedEntry &e) {
            e.line = e.name + u',' + store::numberItem(double(++position));
            return true;
        });
    }

    void renumberDetails(store::ChangeSet &change, const Renumbering &clients)
    {
        const QString path = m_paths.clientDetails();
        QVector<QStringList> records = store::readClientDetails(path);
        bool changed = false;
        for (QStringList &record : records) {
            const qint64 *to = clients.find(store::detailsCode(record));
            if (to && *to != store::detailsCode(record)) {
                record[0] = store::numberItem(double(*to));
                changed = true;
            }
        }
        if (!changed)
            return;
        store::NewVersion &out = change.rewrite(path);
        for (const QStringList &record : records)
            for (const QString &line : record)
                out.writeLine(line);
    }

    // A "~" copy left by an interrupted start-up: renumbered like its file
    // when it holds lines (the new version to fill), deleted when empty.
    static store::NewVersion *renumberedCopy(store::ChangeSet &change, const QString &path)
    {
        if (!QFileInfo::exists(path))
            return nullptr;
        if (hasLines(path))
            return &change.rewrite(path);
        change.remove(path);
        return nullptr;
    }

    store::Paths m_paths;
    Operations m_ops;
    QDate m_today;
    QStringList m_warehouses;
    QHash<qint64, QString> m_clientUsers; // code -> the file that first names it
    QHash<qint64, QString> m_basisUsers;
    QHash<qint64, QString> m_goodsUsers;
    // The catalogue as the checks read it (none change it before the renumbering).
    std::vector<store::GoodsRecord> m_catalogue;
    std::optional<store::Malformed> m_catalogueDamage;
    std::exception_ptr m_catalogueFailure;
    QSet<QString> m_toSettle; // the files with records to settle
    QStringList m_report;
    QFuture<QString> m_copies;
    std::unique_ptr<store::Rewrite> m_stagingGuard;
    bool m_copiesPlaced = false;
    QString m_copyRefusal;
    QVector<Step> m_steps;
};

} // namespace

int settlementKey(int day, int month, int year) { return year * 10000 + month * 100 + day; }

QString backupDir(const store::Paths &paths) { return paths.optimizerBackupDir(); }

Result runOptimizer(const store::Paths &paths, const Operations &operations, QDate today)
{
    return Optimizer(paths, operations, today).run();
}

int exitCode(const Result &result)
{
    switch (result.state) {
    case Result::State::NothingMarked:
    case Result::State::Done: return 0;
    case Result::State::Refused: return 1;
    case Result::State::Failed: return 3;
    }
    return 1;
}

} // namespace zeltune
