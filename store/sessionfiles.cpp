#include "store/sessionfiles.h"

#include "store/changeset.h"
#include "store/codec.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/money.h"
#include "store/numbers.h"
#include "store/rawrecords.h"
#include "store/stock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <limits>
#include <exception>
#include <future>
#include <vector>

namespace store {

bool sessionMarkerTaken(const Paths &paths) { return probeLength(paths.sessionMarker()) != 0; }

void writeSessionMarker(const Paths &paths) { writeLines(paths.sessionMarker(), {kSessionMarkerText}); }

void deleteSessionMarker(const Paths &paths) { deleteIfExists(paths.sessionMarker()); }

JournalSummary copyStockAndJournal(const Paths &paths, const QStringList &stockFiles,
                                   NegativeRemainders negative, QDate today)
{
    ChangeSet change(paths);
    std::vector<std::pair<NewVersion *, QString>> stock;
    for (const QString &fileName : stockFiles)
        stock.emplace_back(&change.rewriteKeeping(paths.stockFile(fileName), paths.stockCopy(fileName)),
                           paths.stockFile(fileName));
    NewVersion &journal = change.rewriteKeeping(paths.journal(), paths.journalCopy());

    // The stock files and the journal are copied side by side (they share
    // no file), a lot in record form as its bytes where its remainder stays;
    // the counter comes from the lines the journal copy reads.
    const bool zeroNegative = negative == NegativeRemainders::BecomeZero;
    std::vector<std::future<void>> stockCopies;
    for (const auto &[out, stockFile] : stock)
        stockCopies.push_back(std::async(std::launch::async, [out = out, &stockFile = stockFile, zeroNegative] { // clang cannot capture a binding itself
            writeStockLots(
                *out, stockFile,
                [zeroNegative](StockLot &lot) {
                    if (zeroNegative && lot.remaining < 0)
                        lot.remaining = 0;
                    return true;
                },
                [zeroNegative](std::span<const QByteArrayView> items) {
                    return !zeroNegative || !(numberOfItem(items[kLotRemaining]) < 0);
                });
        }));
    const QString year = today.isValid() ? QString::number(today.year()) : QString();
    JournalSummary summary;
    std::exception_ptr failure;
    try {
        summary = copyJournal(journal, paths.journal(), year);
    } catch (...) {
        failure = std::current_exception();
    }
    // Every copy ends before the change goes; the first failure in the
    // files' order is the one told.
    for (std::future<void> &copy : stockCopies) {
        try {
            copy.get();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    change.commit();
    return summary;
}

bool hasArchivedInvoices(const Paths &paths)
{
    const QString archived = paths.journalCopy();
    if (QFileInfo(archived).size() > 0)
        return true;
    deleteIfExists(archived);
    return false;
}

void mergeArchivedInvoices(const Paths &paths, const QStringList &warehouseFiles)
{
    // The start-up's copies, every remainder as it is.
    copyStockAndJournal(paths, warehouseFiles, NegativeRemainders::Stay);
}

namespace {

constexpr char kEditHeader[] = "VORNA EDIT 1";
constexpr char kOutgoingEdit[] = "IzmRas";
constexpr char kIncomingEdit[] = "IzmPrih";
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

int itemsOfTaken(EditRecord::Kind kind)
{
    return kind == EditRecord::Kind::Outgoing ? kJournalLineItems : kStockLotItems;
}

qsizetype itemCount(QByteArrayView line)
{
    std::array<QByteArrayView, kStockLotItems + 1> items;
    return splitRawItems(line, items);
}

// A stock file's name as a name, never a path.
bool isFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

[[noreturn]] void damagedEditRecord(const QString &path, qsizetype line, const QString &what)
{
    throw StoreError(Fault::DamagedEdit, path, what, line);
}

// Whether a record of `file` belongs to the invoice: client (supplier),
// number and date, for a lot the basis too.
bool ofInvoice(QByteArrayView line, const EditRecord &record)
{
    std::array<QByteArrayView, kStockLotItems + 1> items;
    const qsizetype count = splitRawItems(line, items);
    if (count != itemsOfTaken(record.kind))
        return false;
    return rawNumber(items[0]) == record.party && rawNumber(items[1]) == record.number
        && sameAscii(items[2].trimmed(), record.date)
        && (record.kind == EditRecord::Kind::Outgoing || rawNumber(items[3]) == record.basis);
}

bool invoiceStandsIn(const QString &file, const EditRecord &record)
{
    RawRecords raw(file);
    while (raw.next())
        if (ofInvoice(raw.line(), record))
            return true;
    return false;
}

// The file with the taken records back at their places: record k of the
// new version is the one taken from place k, or the next of the file.
void putBack(NewVersion &out, const QString &file, const QVector<EditRecord::Taken> &taken)
{
    auto next = taken.begin();
    qint64 place = 0;
    auto write = [&out](QByteArrayView line) {
        out.writeRaw(line);
        out.writeRaw(kLineEnd);
    };
    // Every taken record whose place has come, the place moving on with each:
    // lines taken side by side come back side by side.
    auto takenHere = [&]() {
        for (; next != taken.end() && next->index <= place; ++next, ++place)
            write(next->line);
    };
    RawRecords raw(file);
    while (raw.next()) {
        takenHere();
        write(raw.line());
        ++place;
    }
    for (; next != taken.end(); ++next)
        write(next->line);
}

StockLot lotOfLine(QByteArrayView line)
{
    QStringList items = fromCp1251(line).split(u',');
    for (QString &item : items)
        item = item.trimmed();
    return stockLotFromItems(items);
}

// The same lot, whatever its remainder.
bool sameLot(QByteArrayView a, QByteArrayView b)
{
    StockLot x = lotOfLine(a);
    StockLot y = lotOfLine(b);
    x.remaining = y.remaining = 0;
    return stockLotLine(x) == stockLotLine(y);
}

// The stock file with the lots that took the goods back as they were: a lot
// still as the edit left it gets its old line, one whose remainder changed
// since gives back what it took; a lot no longer in its place is left as it
// is and named in `missed`.
void takeBackAgain(NewVersion &out, const QString &stockFile, const QVector<EditRecord::GivenBack> &lots,
                   QStringList &missed)
{
    auto next = lots.begin();
    qint64 index = 0;
    RawRecords raw(stockFile);
    for (; raw.next(); ++index) {
        for (; next != lots.end() && next->index < index; ++next)
            missed << fromCp1251(next->before);
        if (next != lots.end() && next->index == index) {
            const EditRecord::GivenBack &lot = *next++;
            if (raw.line() == QByteArrayView(lot.after)) {
                out.writeRaw(lot.before);
                out.writeRaw(kLineEnd);
                continue;
            }
            if (itemCount(raw.line()) == kStockLotItems && sameLot(raw.line(), lot.after)) {
                StockLot now = lotOfLine(raw.line());
                const double given = quantityDifference(lotOfLine(lot.after).remaining, lotOfLine(lot.before).remaining);
                now.remaining = quantityDifference(now.remaining, given);
                out.writeLine(stockLotLine(now));
                continue;
            }
            missed << fromCp1251(lot.before);
        }
        out.writeRaw(raw.line());
        out.writeRaw(kLineEnd);
    }
    for (; next != lots.end(); ++next)
        missed << fromCp1251(next->before);
}

QString relative(const Paths &paths, const QString &path) { return QDir(paths.work).relativeFilePath(path); }

// The files of an edit that are there, as the operator is told them.
QString editFilesThere(const Paths &paths)
{
    QStringList there;
    for (const QString &file : {paths.editRecord(), paths.editedInvoice(), paths.journalBackup(), paths.stockBackup(),
                                paths.editedLots()})
        if (QFileInfo::exists(file))
            there << QDir::toNativeSeparators(relative(paths, file));
    return there.join(u", ");
}

// An edit of an older version of the program, which kept no record: its
// EditedInvoiceFile with both backups, or lots in the working file 2.
bool editFilesWithoutRecord(const Paths &paths)
{
    return (QFileInfo::exists(paths.editedInvoice()) && QFileInfo::exists(paths.journalBackup())
            && QFileInfo::exists(paths.stockBackup()))
        || QFileInfo(paths.editedLots()).size() > 0;
}

// The invoice of `record` back in its file, the lots that took its goods
// back as they were; returns the lots that changed since and were left.
QStringList putInvoiceBack(const Paths &paths, ChangeSet &change, const EditRecord &record)
{
    const QString stockFile = paths.stockFile(record.warehouseFile);
    const QString target = record.kind == EditRecord::Kind::Outgoing ? paths.journal() : stockFile;
    putBack(change.rewrite(target), target, record.taken);
    // A warehouse gone since keeps no lot to take the goods again.
    QStringList missed;
    if (!record.givenBack.isEmpty() && QFileInfo::exists(stockFile))
        takeBackAgain(change.rewrite(stockFile), stockFile, record.givenBack, missed);
    else
        for (const EditRecord::GivenBack &lot : record.givenBack)
            missed << fromCp1251(lot.before);
    return missed;
}

void removeEditFiles(const Paths &paths, ChangeSet &change, bool outgoing)
{
    change.remove(paths.editRecord());
    if (outgoing) {
        change.remove(paths.editedInvoice());
        change.remove(paths.journalBackup());
        change.remove(paths.stockBackup());
    } else {
        change.remove(paths.editedLots());
    }
}

// JournalBackup and StockBackup copied back over the journal and the stock
// file named in StockBackup's first line, every byte as the backups hold it.
void copyBackupsBack(const Paths &paths, ChangeSet &change)
{
    const QByteArray stock = readWholeFile(paths.stockBackup());
    qsizetype end = stock.indexOf('\n');
    const qsizetype rest = end < 0 ? stock.size() : end + 1;
    if (end > 0 && stock[end - 1] == '\r')
        --end;
    const QString warehouse = fromCp1251(stock.left(end < 0 ? stock.size() : end)).trimmed();
    if (!isFileName(warehouse))
        throw StoreError(Fault::NoWarehouse, paths.stockBackup(), QString(), 1);
    change.rewrite(paths.journal()).writeRaw(readWholeFile(paths.journalBackup()));
    change.rewrite(paths.stockFile(warehouse)).writeRaw(QByteArrayView(stock).sliced(rest));
}

} // namespace

void leaveEdit(const Paths &paths, const QString &incomingWarehouse)
{
    const bool hasRecord = QFileInfo::exists(paths.editRecord());
    const EditRecord record = hasRecord ? readEditRecord(paths.editRecord()) : EditRecord();
    const bool backups = QFileInfo::exists(paths.journalBackup()) && QFileInfo::exists(paths.stockBackup());
    const bool outgoing = hasRecord ? record.kind == EditRecord::Kind::Outgoing : !QFileInfo::exists(paths.editedLots());
    ChangeSet change(paths);
    if (outgoing && backups) {
        copyBackupsBack(paths, change);
    } else if (hasRecord) {
        const QString target = outgoing ? paths.journal() : paths.stockFile(record.warehouseFile);
        if ((outgoing || QFileInfo::exists(target)) && !invoiceStandsIn(target, record))
            putInvoiceBack(paths, change, record);
    } else if (!outgoing && !incomingWarehouse.isEmpty() && probeLength(paths.editedLots()) > 0) {
        change.append(paths.stockFile(incomingWarehouse), readAllLines(paths.editedLots()));
    }
    removeEditFiles(paths, change, outgoing);
    change.commit();
}

void writeEditRecord(NewVersion &out, const EditRecord &record)
{
    out.writeLine(QString::fromLatin1(kEditHeader));
    out.writeLine(QString::fromLatin1(record.kind == EditRecord::Kind::Outgoing ? kOutgoingEdit : kIncomingEdit));
    out.writeLine(record.warehouseFile);
    out.writeLine(QString(numberItem(record.party) + u',' + numberItem(record.number) + u',' + record.date + u','
                          + numberItem(record.basis)));
    out.writeLine(QString(u"taken " + QString::number(record.taken.size())));
    for (const EditRecord::Taken &t : record.taken) {
        out.writeLine(QString::number(t.index));
        out.writeRaw(t.line);
        out.writeRaw(kLineEnd);
    }
    out.writeLine(QString(u"given " + QString::number(record.givenBack.size())));
    for (const EditRecord::GivenBack &g : record.givenBack) {
        out.writeLine(QString::number(g.index));
        for (const QByteArray &line : {g.before, g.after}) {
            out.writeRaw(line);
            out.writeRaw(kLineEnd);
        }
    }
    out.writeLine(u"end");
}

EditRecord readEditRecord(const QString &path)
{
    QList<QByteArray> lines = readWholeFile(path).split('\n');
    if (!lines.back().isEmpty())
        damagedEditRecord(path, lines.size(), QStringLiteral("последняя строка оборвана"));
    lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    qsizetype at = 0;
    auto next = [&]() -> const QByteArray & {
        if (at >= lines.size())
            damagedEditRecord(path, at + 1, QStringLiteral("запись кончается раньше своего конца"));
        return lines[at++];
    };
    auto nextCount = [&](const char *word) {
        const QList<QByteArray> words = next().split(' ');
        bool ok = false;
        const qint64 count = words.size() == 2 && words[0] == word ? words[1].toLongLong(&ok) : -1;
        if (!ok || count < 0)
            damagedEditRecord(path, at, QStringLiteral("нет числа строк \"%1\"").arg(QLatin1StringView(word)));
        return count;
    };
    auto nextIndex = [&](qint64 after) {
        bool ok = false;
        const qint64 index = next().toLongLong(&ok);
        if (!ok || index <= after)
            damagedEditRecord(path, at, QStringLiteral("неверное место строки"));
        return index;
    };
    auto nextLine = [&](int items) {
        const QByteArray &line = next();
        if (itemCount(line) != items)
            damagedEditRecord(path, at, QStringLiteral("строка не из %1 значений").arg(items));
        return line;
    };

    EditRecord record;
    if (next() != kEditHeader)
        damagedEditRecord(path, 1, QStringLiteral("нет заголовка"));
    const QByteArray &kind = next();
    if (kind == kOutgoingEdit)
        record.kind = EditRecord::Kind::Outgoing;
    else if (kind == kIncomingEdit)
        record.kind = EditRecord::Kind::Incoming;
    else
        damagedEditRecord(path, at, QStringLiteral("неизвестный вид правки"));
    record.warehouseFile = fromCp1251(next());
    if (!isFileName(record.warehouseFile))
        damagedEditRecord(path, at, QStringLiteral("нет имени склада"));
    const QStringList invoice = fromCp1251(next()).split(u',');
    bool numbers = invoice.size() == 4;
    for (int i : {0, 1, 3})
        if (numbers)
            parseNumber(invoice[i], &numbers);
    if (!numbers || invoice[2].trimmed().size() != 10)
        damagedEditRecord(path, at, QStringLiteral("нет клиента, номера и даты накладной"));
    record.party = parseNumber(invoice[0]);
    record.number = parseNumber(invoice[1]);
    record.date = invoice[2].trimmed();
    record.basis = parseNumber(invoice[3]);

    const qint64 taken = nextCount("taken");
    if (taken == 0)
        damagedEditRecord(path, at, QStringLiteral("нет строк накладной"));
    for (qint64 i = 0, after = -1; i < taken; ++i) {
        EditRecord::Taken t;
        t.index = after = nextIndex(after);
        t.line = nextLine(itemsOfTaken(record.kind));
        if (!ofInvoice(t.line, record))
            damagedEditRecord(path, at, QStringLiteral("строка другой накладной"));
        record.taken.append(t);
    }
    const qint64 given = nextCount("given");
    for (qint64 i = 0, after = -1; i < given; ++i) {
        EditRecord::GivenBack g;
        g.index = after = nextIndex(after);
        g.before = nextLine(kStockLotItems);
        g.after = nextLine(kStockLotItems);
        record.givenBack.append(g);
    }
    if (next() != "end")
        damagedEditRecord(path, at, QStringLiteral("нет конца записи"));
    if (at != lines.size())
        damagedEditRecord(path, at + 1, QStringLiteral("строки после конца записи"));
    return record;
}

namespace {

// The store's words for what a recovery found and did.
QString recoveryMessage(const EditRecovery &r)
{
    using Outcome = EditRecovery::Outcome;
    const QString invoice = QStringLiteral("№ %1 от %2").arg(r.number, r.date);
    switch (r.outcome) {
    case Outcome::None: return QString();
    case Outcome::NoRecord:
        return QStringLiteral("Найдены файлы незаконченной правки накладной без ее записи: %1. "
                              "Накладная не восстановлена; ее копия в этих файлах.")
            .arg(r.files);
    case Outcome::DamagedRecord:
        return r.damage->message()
            + QStringLiteral(". Прерванная правка накладной не восстановлена; копия накладной в файлах: %1.").arg(r.files);
    case Outcome::WarehouseGone:
        return QStringLiteral("Прерванная правка накладной %1 не восстановлена: склада %2 больше нет. "
                              "Ничего не изменено; копия накладной в файлах: %3.")
            .arg(invoice, r.warehouse, r.files);
    case Outcome::AlreadyThere:
        return QStringLiteral("Прерванная правка накладной %1 не восстановлена: накладная уже есть в "
                              "файле %2. Ничего не изменено; копия накладной в файлах: %3.")
            .arg(invoice, r.target, r.files);
    case Outcome::PutBack: {
        QString message = r.outgoing
            ? QStringLiteral("Правка накладной %1 была прервана; накладная возвращена в журнал как была, ее товар "
                             "снова снят со склада %2.")
            : QStringLiteral("Правка приходной накладной %1 была прервана; накладная возвращена на склад %2 как была.");
        message = message.arg(invoice, r.warehouse);
        if (!r.missed.isEmpty())
            message += QStringLiteral(" Партии, принявшие ее товар, изменились после начала правки, и их остаток не "
                                      "уменьшен снова: ")
                + r.missed.join(QStringLiteral("; ")) + u'.';
        return message;
    }
    }
    return QString();
}

EditRecovery told(const Paths &paths, EditRecovery recovery)
{
    recovery.message = recoveryMessage(recovery);
    logProtocol(paths, QString(u' ' + recovery.message));
    return recovery;
}

} // namespace

EditRecovery restoreInterruptedEdit(const Paths &paths)
{
    using Outcome = EditRecovery::Outcome;
    EditRecovery found;
    const QString recordPath = paths.editRecord();
    if (!QFileInfo::exists(recordPath)) {
        if (!editFilesWithoutRecord(paths))
            return found;
        found.outcome = Outcome::NoRecord;
        found.files = editFilesThere(paths);
        return told(paths, found);
    }
    EditRecord record;
    try {
        record = readEditRecord(recordPath);
    } catch (const StoreError &damage) {
        found.outcome = Outcome::DamagedRecord;
        found.damage = damage;
        found.files = editFilesThere(paths);
        return told(paths, found);
    }
    found.outgoing = record.kind == EditRecord::Kind::Outgoing;
    found.number = numberItem(record.number).trimmed();
    found.date = fileToWindow(record.date);
    found.warehouse = record.warehouseFile;
    const QString target = found.outgoing ? paths.journal() : paths.stockFile(record.warehouseFile);
    if (!found.outgoing && !QFileInfo::exists(target)) {
        found.outcome = Outcome::WarehouseGone;
        found.files = editFilesThere(paths);
        return told(paths, found);
    }
    if (invoiceStandsIn(target, record)) {
        found.outcome = Outcome::AlreadyThere;
        found.target = QDir::toNativeSeparators(relative(paths, target));
        found.files = editFilesThere(paths);
        return told(paths, found);
    }
    ChangeSet change(paths);
    found.missed = putInvoiceBack(paths, change, record);
    removeEditFiles(paths, change, found.outgoing);
    change.commit();
    found.outcome = Outcome::PutBack;
    return told(paths, found);
}

} // namespace store
