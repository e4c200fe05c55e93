#include "documents/posting.h"

#include "documents/filechanges.h"
#include "documents/numbering.h"
#include "documents/printouts.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/money.h"
#include "store/namedlist.h"
#include "store/error.h"
#include "store/numbers.h"
#include "store/rawrecords.h"
#include "store/records.h"
#include "store/settlements.h"
#include "store/sidebyside.h"
#include "store/smallfiles.h"
#include "store/sorting.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace documents {
namespace {


struct Rates {
    double ak = 0;
    double nds = 0;
};
Rates ratesOf(const store::GoodsTable &goods, qint64 code)
{
    const store::GoodsRecord *g = goods.find(code);
    return g ? Rates{g->ak, g->nds} : Rates{};
}

QString goodsName(const store::GoodsTable &goods, qint64 code)
{
    const store::GoodsRecord *g = goods.find(code);
    return g ? g->name : QStringLiteral("код %1").arg(code);
}

// "Гвозди (есть 4, нужно 10)".
QString shortItem(const store::GoodsTable &goods, qint64 code, double held, double needed)
{
    return QStringLiteral("%1 (есть %2, нужно %3)")
        .arg(goodsName(goods, code), store::decimalText(store::roundDecimal(held, 6)),
             store::decimalText(store::roundDecimal(needed, 6)));
}

// vorna.cnf with the SeriesCounter after posting document `number`; the
// other values as read just before, the firm name the session's. A damaged
// vorna.cnf is never rewritten from its reading: the posting is refused (a
// missing one, which holds nothing to lose, is written anew).
FileChange counterChange(const store::Paths &paths, const QString &firmName, double number)
{
    store::Config config =
        QFileInfo::exists(paths.config()) ? store::readSoundConfig(paths) : store::readConfig(paths);
    config.firmName = firmName;
    config.seriesCounter =
        store::seriesCounterText(store::afterPosting(store::parseSeriesCounter(config.seriesCounter), number));
    // The configuration holds the password's digest: its owner's alone.
    return FileChange::replaceWith(paths.config(), store::configLines(config), store::Access::Private);
}

// LotConsumption of the quantities in one stock file into its new version;
// what it could not take (stock sold meanwhile) is left in `shortfall`.
FileChange consumption(const QString &stockFile, const QHash<qint64, double> &toTake, QChar mode,
                       std::shared_ptr<QHash<qint64, double>> shortfall)
{
    return FileChange::rewrite(stockFile, [stockFile, toTake, mode, shortfall](const LineWriter &write) {
        *shortfall = store::consumeLotsInto(stockFile, toTake, mode, [&](QByteArrayView line) { write.raw(line); });
    });
}

// The refusal of a posting whose consumption fell short.
std::function<QString()> stockVeto(std::shared_ptr<QHash<qint64, double>> shortfall, const QHash<qint64, double> &toTake,
                                   const store::GoodsTable &goods)
{
    return [shortfall, toTake, &goods] {
        if (shortfall->isEmpty())
            return QString();
        QStringList names;
        for (auto it = shortfall->begin(); it != shortfall->end(); ++it)
            names.append(shortItem(goods, it.key(), toTake.value(it.key()) - it.value(), toTake.value(it.key())));
        names.sort();
        return shortageMessage(names);
    };
}

// The journal with an edited invoice's lines put back in number order.
FileChange journalWithInvoice(const QString &journal, const QVector<store::JournalLine> &lines)
{
    return FileChange::rewrite(journal, [journal, lines](const LineWriter &write) {
        store::writeWithEditedInvoice(journal, lines, [&](QByteArrayView line) { write.raw(line); });
    });
}

QStringList journalTexts(const QVector<store::JournalLine> &lines)
{
    QStringList texts;
    for (const store::JournalLine &l : lines)
        texts.append(store::journalLineText(l));
    return texts;
}

QStringList lotTexts(const QVector<store::StockLot> &lots)
{
    QStringList texts;
    for (const store::StockLot &l : lots)
        texts.append(store::stockLotLine(l));
    return texts;
}

std::function<QString()> staleCheck(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods)
{
    return [&paths, &doc, &goods] { return changedMeanwhile(paths, doc, goods); };
}

QVector<FileChange> editFilesGo(const store::Paths &paths)
{
    return {FileChange::remove(paths.editedInvoice()), FileChange::remove(paths.journalBackup()),
            FileChange::remove(paths.stockBackup()), FileChange::remove(paths.editRecord())};
}


} // namespace

QString partyRefusal(const Document &doc)
{
    // Nothing to post: a posting would only raise the counter.
    if (quantitiesToTake(doc).isEmpty())
        return QStringLiteral("Ничего не выбрано: в документе нет строки с количеством больше 0.");
    if (doc.kind == DocumentKind::Transfer && doc.receivingFile == doc.warehouseFile)
        return QStringLiteral("Склад %1 не может передавать товар самому себе.").arg(doc.warehouseFile);
    if (store::entryCode(doc.partyEntry) <= 0 || store::entryCode(doc.basisEntry) <= 0)
        return QStringLiteral("Клиент или основание для расчета указаны без кода: \"%1\", \"%2\". "
                              "Выберите их из списка или заведите заново.")
            .arg(doc.partyEntry, doc.basisEntry);
    return QString();
}

QHash<qint64, double> quantitiesToTake(const Document &doc)
{
    QHash<qint64, double> take;
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity > 0)
            take[line.code] = store::quantitySum(take[line.code], line.quantity);
    }
    return take;
}

QStringList shortGoods(const QString &stockFile, const QHash<qint64, double> &toTake, QChar mode,
                       const store::GoodsTable &goods)
{
    if (toTake.isEmpty())
        return {};
    const QHash<qint64, store::GoodsStock> stock = store::stockByGoods(stockFile, mode);
    QStringList names;
    for (auto it = toTake.begin(); it != toTake.end(); ++it) {
        const double held = stock.value(it.key()).quantity;
        if (store::roundDecimal(held - it.value(), 6) < 0)
            names.append(shortItem(goods, it.key(), held, it.value()));
    }
    names.sort();
    return names;
}

QString shortageMessage(const QStringList &goodsNames)
{
    return QStringLiteral("На складе уже нет столько товара, сколько в документе: ") + goodsNames.join(QStringLiteral("; ")) +
           QStringLiteral(". Документ не проведен.");
}

namespace {

// Whether a line is a plain lot, in one pass over its bytes: printable
// ASCII without quotes (store::isPlainLine), fifteen items, and each item
// but the date and the settlement empty or a plain number once its blanks
// are dropped (store::isPlainNumber).
bool isPlainLot(QByteArrayView line)
{
    int item = 0;
    int digits = 0;
    bool started = false; // the number's first character met
    bool ended = false;   // a blank after it
    bool point = false;
    const auto numberDone = [&] {
        return item == store::kLotDate || item == store::kLotSettled || !started || (digits > 0 && digits <= 15);
    };
    for (const char c : line) {
        if ((c < 0x20 || c > 0x7e || c == '"') && c != '\t')
            return false;
        if (c == ',') {
            if (!numberDone())
                return false;
            ++item;
            digits = 0;
            started = ended = point = false;
            continue;
        }
        if (item == store::kLotDate || item == store::kLotSettled)
            continue;
        if (c == ' ' || c == '\t') {
            ended = started;
            continue;
        }
        if (ended)
            return false;
        if (!started) {
            started = true;
            if (c == '-' || c == '+')
                continue;
        }
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return item == store::kStockLotItems - 1 && numberDone();
}

// Whether a plain lot is of the invoice; false in `*plain` when the line is
// no plain lot, which the record reader must judge.
bool plainLotOf(store::RawRecords &raw, double supplier, double number, const QString &fileDate, bool *plain)
{
    *plain = isPlainLot(raw.line());
    return *plain && store::sameAscii(raw.item(store::kLotDate), fileDate) &&
           store::rawNumber(raw.item(store::kLotNumber)) == number &&
           store::rawNumber(raw.item(store::kLotSupplier)) == supplier;
}

} // namespace

bool incomingInvoiceExists(const QString &stockFile, double supplier, double number, const QString &fileDate)
{
    // The three items of each lot compared as bytes, the pieces of the file
    // read side by side; a file with a line that is no plain lot is read as
    // every reader of lots reads it, so a damaged one is reported as they
    // report it.
    const QVector<std::pair<qint64, qint64>> ranges = store::fileRanges(stockFile, 8, 1 << 20);
    std::vector<char> found(std::size_t(ranges.size()), 0);
    std::vector<char> plain(std::size_t(ranges.size()), 1);
    std::vector<std::function<void()>> pieces;
    for (qsizetype i = 0; i < ranges.size(); ++i)
        pieces.push_back([&, i] {
            bool isPlain = true;
            store::RawRecords raw(stockFile, ranges[i].first, ranges[i].second);
            while (isPlain && raw.next())
                found[std::size_t(i)] = plainLotOf(raw, supplier, number, fileDate, &isPlain) || found[std::size_t(i)];
            plain[std::size_t(i)] = isPlain;
        });
    store::runSideBySide(pieces);
    if (std::all_of(plain.begin(), plain.end(), [](char p) { return p != 0; }))
        return std::any_of(found.begin(), found.end(), [](char f) { return f != 0; });
    bool exists = false;
    store::forEachLot(stockFile, [&](const store::StockLot &lot) {
        if (lot.supplier == supplier && lot.number == number && lot.date == fileDate)
            exists = true;
    });
    return exists;
}

namespace {

// The goods of the document's lines are those that bear their codes in the
// catalogue now, with the same rates; unchanged when the catalogue is.
bool sameGoods(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods)
{
    if (!goods.readFrom || *goods.readFrom == store::stampOf(paths.catalogue()))
        return true;
    std::optional<store::Malformed> malformed;
    const store::GoodsTable now = store::loadGoodsTable(paths.catalogue(), &malformed);
    if (malformed)
        return false;
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity <= 0)
            continue;
        const store::GoodsRecord *was = goods.find(line.code);
        const store::GoodsRecord *is = now.find(line.code);
        if (!was || !is || was->name != is->name || was->ak != is->ak || was->nds != is->nds)
            return false;
    }
    return true;
}

// The entry's code still names the entry's name in the list; unchanged when the list is.
bool sameEntry(const std::optional<store::FileStamp> &read, const QString &list, const QString &entry)
{
    if (!read || *read == store::stampOf(list))
        return true;
    const qint64 code = store::entryCode(entry);
    for (const store::NamedEntry &e : store::readNamedList(list)) {
        if (e.code == code)
            return e.name.trimmed() == store::entryName(entry).trimmed();
    }
    return false;
}

} // namespace

QString changedMeanwhile(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods)
{
    QStringList changed;
    if (!sameGoods(paths, doc, goods))
        changed << QFileInfo(paths.catalogue()).fileName();
    if (!sameEntry(doc.clientsRead, paths.clients(), doc.partyEntry))
        changed << QFileInfo(paths.clients()).fileName();
    if (!sameEntry(doc.basesRead, paths.bases(), doc.basisEntry))
        changed << QFileInfo(paths.bases()).fileName();
    if (changed.isEmpty())
        return QString();
    return QStringLiteral("Данные изменены другой программой (%1), пока документ составлялся: его коды теперь "
                          "значат другое. Документ не проведен. Списки окна прочитаны заново.")
        .arg(changed.join(QStringLiteral(", ")));
}

QString duplicateIncomingMessage(const Document &doc)
{
    const double number = incomingNumber(doc.number.value, doc.date);
    return QStringLiteral("Приходная накладная № %1 от %2 поставщика %3 уже есть на складе %4. "
                          "Провести еще одну с тем же номером ?")
        .arg(store::numberItem(number).trimmed(), store::windowDate(doc.date), store::entryName(doc.partyEntry),
             doc.warehouseFile);
}

namespace {

// The items every journal line of a document shares, and the line's goods.
store::JournalLine journalLineOf(const Document &doc, const DocumentLine &line, const store::GoodsTable &goods)
{
    const Rates rates = ratesOf(goods, line.code);
    store::JournalLine l;
    l.client = double(store::entryCode(doc.partyEntry));
    l.number = doc.number.value;
    l.date = store::fileDate(doc.date);
    l.basis = double(store::entryCode(doc.basisEntry));
    l.goods = double(line.code);
    l.warehouse = store::warehouseNumber(doc.warehouseFile);
    l.quantity = line.quantity;
    l.price = line.price;
    l.ak = rates.ak;
    l.nds = rates.nds;
    return l;
}

// A lot received with the document: the line's prices and quantity.
store::StockLot lotOf(const Document &doc, const DocumentLine &line, const store::GoodsTable &goods)
{
    const Rates rates = ratesOf(goods, line.code);
    store::StockLot lot;
    lot.supplier = double(store::entryCode(doc.partyEntry));
    lot.number = doc.number.value;
    lot.date = store::fileDate(doc.date);
    lot.basis = double(store::entryCode(doc.basisEntry));
    lot.goods = double(line.code);
    lot.purchase = line.price;
    lot.price1 = line.price1;
    lot.price2 = line.price2;
    lot.price3 = line.price3;
    lot.received = line.quantity;
    lot.remaining = line.quantity;
    lot.ak = rates.ak;
    lot.nds = rates.nds;
    return lot;
}

} // namespace

QVector<store::JournalLine> outgoingJournalLines(const Document &doc, const store::GoodsTable &goods,
                                                const EditedInvoice *edit)
{
    QVector<store::JournalLine> lines;
    const store::JournalLine *posted = edit && !edit->isEmpty() ? &edit->lines.first() : nullptr;
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity <= 0)
            continue;
        store::JournalLine l = journalLineOf(doc, line, goods);
        l.price = priceAfterDiscount(line.price, doc.discount, doc.language);
        // An edit keeps the posted date and settlement, its payment on the first line.
        if (posted) {
            l.date = posted->date;
            l.settled = posted->settled;
            l.paid = lines.isEmpty() ? posted->paid : 0;
        }
        lines.append(l);
    }
    return lines;
}

QVector<store::StockLot> incomingLots(const Document &doc, const store::GoodsTable &goods,
                                      const QVector<store::StockLot> &oldLots)
{
    QVector<store::StockLot> lots;
    const store::StockLot *old = oldLots.isEmpty() ? nullptr : &oldLots.first();
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity <= 0)
            continue;
        store::StockLot lot = lotOf(doc, line, goods);
        lot.number = incomingNumber(lot.number, doc.date);
        // What was already issued from the lot stays issued.
        if (line.oldReceived && line.oldRemaining)
            lot.remaining =
                store::quantityDifference(line.quantity, store::quantityDifference(*line.oldReceived, *line.oldRemaining));
        // An edit keeps the settlement of the invoice on its first lot.
        if (old && lots.isEmpty()) {
            lot.settled = old->settled;
            lot.paid = old->paid;
        }
        lots.append(lot);
    }
    return lots;
}

QVector<store::StockLot> transferLots(const Document &doc, const store::GoodsTable &goods)
{
    QVector<store::StockLot> lots;
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity <= 0)
            continue;
        store::StockLot lot = lotOf(doc, line, goods);
        lot.settled = QStringLiteral("-1");
        lots.append(lot);
    }
    return lots;
}

QVector<store::JournalLine> transferJournalLines(const Document &doc, const store::GoodsTable &goods,
                                                 double receiverCode)
{
    QVector<store::JournalLine> lines;
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity <= 0)
            continue;
        store::JournalLine l = journalLineOf(doc, line, goods);
        l.client = receiverCode;
        l.settled = QStringLiteral("-1");
        lines.append(l);
    }
    return lines;
}

qint64 warehouseClientCode(const store::Paths &paths, const QString &warehouseFile)
{
    for (const store::NamedEntry &e : store::readNamedList(paths.clients())) {
        if (e.name == warehouseFile)
            return e.code;
    }
    return 0;
}

EditedInvoice beginOutgoingEdit(const store::Paths &paths, QChar numberingMode)
{
    EditedInvoice edit;
    edit.numberingMode = numberingMode;
    edit.lines = store::readJournal(paths.editedInvoice());
    const QString backup = paths.stockBackup();
    if (QFile::exists(backup)) {
        store::RecordReader reader(backup);
        const QString named = reader.wholeLine().trimmed();
        if (!named.isEmpty() && QFile::exists(paths.stockFile(named)))
            edit.warehouseFile = named;
    }
    if (edit.warehouseFile.isEmpty() && !edit.lines.isEmpty()) {
        const int number = int(edit.lines.first().warehouse);
        for (const QString &file : store::warehouseFiles(paths)) {
            if (store::warehouseNumber(file) == number) {
                edit.warehouseFile = file;
                break;
            }
        }
    }
    return edit;
}

Posting postOutgoing(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods,
                     QChar numberingMode, const EditedInvoice *edit)
{
    if (const QString refusal = partyRefusal(doc); !refusal.isEmpty())
        return {refusal};
    const bool editing = edit && !edit->isEmpty();
    const QString warehouse = editing && !edit->warehouseFile.isEmpty() ? edit->warehouseFile : doc.warehouseFile;
    const QString stockFile = paths.stockFile(warehouse);
    const QHash<qint64, double> toTake = quantitiesToTake(doc);
    Document fixed = doc;
    fixed.warehouseFile = warehouse;
    const QVector<store::JournalLine> lines = outgoingJournalLines(fixed, goods, editing ? edit : nullptr);
    QVector<FileChange> changes;
    if (editing) {
        changes.append(journalWithInvoice(paths.journal(), lines));
    } else {
        changes.append(FileChange::append(paths.journal(), journalTexts(lines)));
    }
    auto shortfall = std::make_shared<QHash<qint64, double>>();
    changes.append(consumption(stockFile, toTake, numberingMode, shortfall));
    if (editing)
        changes += editFilesGo(paths);
    else
        changes.append(counterChange(paths, doc.firmName, doc.number.value));
    return commitChanges(paths, changes, stockVeto(shortfall, toTake, goods), staleCheck(paths, doc, goods));
}

QVector<store::StockLot> incomingEditLots(const store::Paths &paths)
{
    return store::readStockFile(paths.editedLots());
}

Posting postIncoming(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods)
{
    if (const QString refusal = partyRefusal(doc); !refusal.isEmpty())
        return {refusal};
    const QVector<store::StockLot> oldLots = doc.editing ? incomingEditLots(paths) : QVector<store::StockLot>{};
    const QVector<store::StockLot> lots = incomingLots(doc, goods, oldLots);
    QVector<FileChange> changes;
    if (!oldLots.isEmpty() && !lots.isEmpty()) {
        const store::StockLot &old = oldLots.first();
        const store::StockLot &now = lots.first();
        if (old.supplier != now.supplier || old.number != now.number || old.date != now.date) {
            const QString log = paths.incomingSettlements();
            changes.append(FileChange::rewrite(log, [log, old, now](const LineWriter &write) {
                // The other records stay as they are written.
                store::RecordReader reader(log);
                while (!reader.atEndForLines()) {
                    const QString text = reader.wholeLine();
                    QStringList items = text.split(u',');
                    if (items.size() != store::kSettlementItems) {
                        write(text);
                        continue;
                    }
                    for (QString &item : items)
                        item = item.trimmed();
                    store::SettlementRecord r = store::settlementFromItems(items);
                    if (r.number == old.number && r.invoiceDate == old.date && r.client == old.supplier) {
                        r.number = now.number;
                        r.invoiceDate = now.date;
                        r.client = now.supplier;
                        write(store::settlementLine(r));
                    } else {
                        write(text);
                    }
                }
            }));
        }
    }
    changes.append(FileChange::append(paths.stockFile(doc.warehouseFile), lotTexts(lots)));
    if (doc.editing) {
        changes.append(FileChange::remove(paths.editedLots()));
        changes.append(FileChange::remove(paths.editRecord()));
    }
    Posting posting = commitChanges(paths, changes, {}, staleCheck(paths, doc, goods));
    // The edited invoice's lots go back to their place by date; a reordering
    // of lots already posted, so it need not be part of the posting, and its
    // failure is no failure of the posting.
    if (posting.posted() && doc.editing) {
        try {
            store::sortStockFile(paths, doc.warehouseFile);
        } catch (const store::StoreError &error) {
            posting.warning = PostedWarning{error, doc.warehouseFile};
        }
    }
    return posting;
}

Posting postTransfer(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods,
                     QChar numberingMode)
{
    const double sender = double(store::entryCode(doc.partyEntry));
    if (const QString refusal = partyRefusal(doc); !refusal.isEmpty())
        return {refusal};
    const QString stockFile = paths.stockFile(doc.warehouseFile);
    const QHash<qint64, double> toTake = quantitiesToTake(doc);
    const qint64 receiver = warehouseClientCode(paths, doc.receivingFile);
    QVector<FileChange> changes;
    changes.append(FileChange::append(paths.stockFile(doc.receivingFile), lotTexts(transferLots(doc, goods))));
    changes.append(FileChange::append(
        paths.journal(), journalTexts(transferJournalLines(doc, goods, receiver > 0 ? double(receiver) : sender))));
    auto shortfall = std::make_shared<QHash<qint64, double>>();
    changes.append(consumption(stockFile, toTake, numberingMode, shortfall));
    changes.append(counterChange(paths, doc.firmName, doc.number.value));
    return commitChanges(paths, changes, stockVeto(shortfall, toTake, goods), staleCheck(paths, doc, goods));
}

} // namespace documents
