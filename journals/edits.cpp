#include "journals/edits.h"

#include "journals/texts.h"
#include "store/changeset.h"
#include "store/codec.h"
#include "store/numbers.h"
#include "store/sessionfiles.h"
#include "store/settlements.h"
#include "store/smallfiles.h"

#include <QHash>
#include <QSet>

#include <cmath>

using desk::Text;

namespace journals {
namespace {

// Quantities in millionths, exact for what the files hold (at most three
// decimals are typed), so that filling a lot never drifts.
qint64 micro(double value)
{
    const store::Decimal d = store::Decimal::fromValue(value);
    if (d.scale <= 6) {
        qint64 units = d.units;
        for (int s = d.scale; s < 6; ++s)
            units *= 10;
        return units;
    }
    return qint64(std::llround(value * 1e6));
}
double fromMicro(qint64 units) { return store::Decimal{units, 6}.value(); }

bool sameSeries(double a, double b) { return (a < 0) == (b < 0); }

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

QString journalPath(const store::Paths &paths) { return paths.journal(); }

// The journal without the invoice's lines, the untouched lines as they
// stand; with a backup, every line also goes to it. With an edit record,
// the invoice's lines go there as they stood, with their places.
void writeJournalWithout(const store::Paths &paths, store::ChangeSet &change, const InvoiceKey &key,
                         store::NewVersion *backup = nullptr, store::EditRecord *edit = nullptr)
{
    store::NewVersion &journal = change.rewrite(journalPath(paths));
    store::RawRecords raw(journalPath(paths));
    for (qint64 index = 0; raw.next(); ++index) {
        if (backup) {
            backup->writeRaw(raw.line());
            backup->writeRaw(kLineEnd);
        }
        const bool ofInvoice = store::sameAscii(raw.item(2), key.date) && numberOfItem(raw.item(1)) == key.number
            && codeOfItem(raw.item(0)) == key.client && raw.itemCount() == store::kJournalLineItems;
        if (!ofInvoice) {
            journal.writeRaw(raw.line());
            journal.writeRaw(kLineEnd);
        } else if (edit) {
            edit->taken.append({index, raw.line().toByteArray()});
        }
    }
}

// A stock file anew with some lots changed: `changed` by their 0-based
// index among the file's lots, the others copied as they stand. With an
// edit record, a changed lot goes there as it stood and as it is written,
// a dropped one as it stood.
void writeStockFile(store::NewVersion &out, const QString &stockFile, const QHash<int, store::StockLot> &changed,
                    const QSet<int> &dropped = {}, store::NewVersion *droppedTo = nullptr,
                    store::EditRecord *edit = nullptr)
{
    store::RawRecords raw(stockFile);
    for (int index = 0; raw.next(); ++index) {
        if (dropped.contains(index)) {
            if (droppedTo)
                droppedTo->writeLine(store::stockLotLine(stockLotOf(raw)));
            if (edit)
                edit->taken.append({index, raw.line().toByteArray()});
            continue;
        }
        const auto it = changed.find(index);
        if (it != changed.end()) {
            const QString line = store::stockLotLine(it.value());
            out.writeLine(line);
            if (edit)
                edit->givenBack.append({index, raw.line().toByteArray(), store::toCp1251(line)});
        } else {
            out.writeRaw(raw.line());
            out.writeRaw(kLineEnd);
        }
    }
}

// The lots of a stock file with their index; the lines RawRecords passes
// over (blank ones) are not lots and keep no index.
QVector<store::StockLot> lotsOf(const QString &stockFile)
{
    QVector<store::StockLot> lots;
    store::RawRecords raw(stockFile);
    while (raw.next())
        lots.append(stockLotOf(raw));
    return lots;
}

bool sameRecord(const store::StockLot &a, const store::StockLot &b) { return store::stockLotLine(a) == store::stockLotLine(b); }

void dropSettlements(store::ChangeSet &change, const QString &log, const InvoiceKey &key)
{
    if (!QFile::exists(log))
        return;
    store::NewVersion &out = change.rewrite(log);
    store::RawRecords raw(log);
    while (raw.next()) {
        const bool ofInvoice = store::sameAscii(raw.item(1), key.date) && numberOfItem(raw.item(0)) == key.number
            && codeOfItem(raw.item(2)) == key.client;
        if (!ofInvoice) {
            out.writeRaw(raw.line());
            out.writeRaw(kLineEnd);
        }
    }
}

// The record of an edit about to begin; its files are filled in as the
// invoice leaves them.
store::EditRecord editRecordOf(store::EditRecord::Kind kind, const QString &warehouseFile, const InvoiceKey &key)
{
    store::EditRecord record;
    record.kind = kind;
    record.warehouseFile = warehouseFile;
    record.party = double(key.client);
    record.number = key.number;
    record.date = key.date;
    record.basis = double(key.basis);
    return record;
}

Outcome outgoingOf(const store::Paths &paths, const Directory &directory, const InvoiceKey &key)
{
    Outcome o;
    o.lines = outgoingInvoiceLines(journalPath(paths), key);
    if (o.lines.isEmpty()) {
        o.refusal = Refusal::Gone;
        return o;
    }
    o.warehouseFile = directory.warehouseFile(int(store::codeOf(o.lines.first().warehouse)));
    for (const store::JournalLine &line : o.lines) {
        if (line.settled == u"-1")
            o.refusal = Refusal::Internal;
    }
    return o;
}

// The deletion and the edit: the lots given back and the journal without
// the invoice, with the edit's files when `edit`.
Outcome takeOutgoingOut(const store::Paths &paths, const Directory &directory, const InvoiceKey &key, bool edit)
{
    Outcome o = outgoingOf(paths, directory, key);
    if (o.done() && edit && o.warehouseFile.isEmpty())
        o.refusal = Refusal::NoWarehouse;
    if (o.done() && edit && QFile::exists(paths.editRecord()))
        o.refusal = Refusal::EditOpen;
    if (!o.done())
        return o;
    store::ChangeSet change(paths);
    QHash<int, store::StockLot> changed;
    const QString stockFile = o.warehouseFile.isEmpty() ? QString() : paths.stockFile(o.warehouseFile);
    if (!stockFile.isEmpty()) {
        const QVector<store::StockLot> before = lotsOf(stockFile);
        QVector<store::StockLot> after = before;
        o.unreturned = giveBack(after, o.lines);
        for (int i = 0; i < after.size(); ++i) {
            if (!sameRecord(after[i], before[i]))
                changed.insert(i, after[i]);
        }
    } else {
        for (const store::JournalLine &line : o.lines)
            o.unreturned.append(Unreturned{store::codeOf(line.goods), line.quantity});
    }
    store::NewVersion *journalBackup = nullptr;
    store::EditRecord record;
    store::NewVersion *recordFile = nullptr;
    if (edit) {
        record = editRecordOf(store::EditRecord::Kind::Outgoing, o.warehouseFile, key);
        recordFile = &change.rewrite(paths.editRecord());
        journalBackup = &change.rewrite(paths.journalBackup());
        store::NewVersion &stockBackup = change.rewrite(paths.stockBackup());
        stockBackup.writeLine(o.warehouseFile);
        store::RawRecords raw(stockFile);
        while (raw.next()) {
            stockBackup.writeRaw(raw.line());
            stockBackup.writeRaw(kLineEnd);
        }
        store::NewVersion &edited = change.rewrite(paths.editedInvoice());
        for (const store::JournalLine &line : o.lines)
            edited.writeLine(store::journalLineText(line));
    }
    if (!changed.isEmpty()) {
        store::NewVersion &stock = change.rewrite(stockFile);
        writeStockFile(stock, stockFile, changed, {}, nullptr, recordFile ? &record : nullptr);
    }
    writeJournalWithout(paths, change, key, journalBackup, recordFile ? &record : nullptr);
    if (recordFile)
        store::writeEditRecord(*recordFile, record);
    change.commit();
    return o;
}

Outcome incomingOf(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key)
{
    Outcome o;
    o.warehouseFile = warehouseFile;
    o.lots = incomingInvoiceLots(paths.stockFile(warehouseFile), key, true);
    if (o.lots.isEmpty()) {
        o.refusal = Refusal::Gone;
        return o;
    }
    for (const store::StockLot &lot : o.lots) {
        if (lot.settled == u"-1")
            o.refusal = Refusal::Internal;
    }
    return o;
}

bool isLotOf(const store::StockLot &lot, const InvoiceKey &key)
{
    return isInvoiceLot(lot, key) && store::codeOf(lot.basis) == key.basis;
}

} // namespace

QVector<Unreturned> giveBack(QVector<store::StockLot> &lots, const QVector<store::JournalLine> &lines)
{
    QVector<Unreturned> left;
    for (const store::JournalLine &line : lines) {
        const qint64 goods = store::codeOf(line.goods);
        qint64 q = micro(line.quantity);
        for (int i = lots.size() - 1; i >= 0 && q > 0; --i) {
            store::StockLot &lot = lots[i];
            if (store::codeOf(lot.goods) != goods || !sameSeries(lot.number, line.number))
                continue;
            const qint64 received = micro(lot.received);
            const qint64 remaining = micro(lot.remaining);
            if (remaining >= received)
                continue;
            if (remaining + q > received) {
                q = remaining + q - received;
                lot.remaining = lot.received;
            } else {
                lot.remaining = fromMicro(remaining + q);
                q = 0;
            }
        }
        if (q > 0)
            left.append(Unreturned{goods, fromMicro(q)});
    }
    return left;
}

QString refusalText(Refusal refusal, int language)
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::Gone:
        return ownText(language, u"Этой накладной уже нет в файлах: она изменена или удалена после составления списка. Ничего не изменено.",
                       u"Цiєї накладної вже немає у файлах: її змiнено або видалено пiсля складання списку. Нiчого не змiнено.",
                       u"Гэтай накладной ужо няма ў файлах: яе зменена або выдалена пасля складання спiсу. Нiчога не зменена.");
    case Refusal::Internal:
        return tx(language, Text::InternalInvoiceNoEdit);
    case Refusal::NoWarehouse:
        return ownText(language, u"Склада, с которого выдана накладная, больше нет. Редактирование невозможно.",
                       u"Складу, з якого видано накладну, бiльше немає. Редагування неможливе.",
                       u"Склада, з якога выдадзена накладная, больш няма. Рэдагаванне немагчымае.");
    case Refusal::PartlyIssued:
        return tx(language, Text::CannotDeleteGoodsIssued) + u'\n' + tx(language, Text::DoItNow);
    case Refusal::EditOpen:
        return ownText(language, u"Правка другой накладной не закончена. Закончите ее, затем начните эту.",
                       u"Редагування iншої накладної не закiнчено. Закiнчiть його, потiм почнiть це.",
                       u"Рэдагаванне iншай накладной не скончана. Скончыце яго, потым пачнiце гэта.");
    }
    return {};
}

QString unreturnedText(const QVector<Unreturned> &unreturned, const store::GoodsTable &goods, int language)
{
    if (unreturned.isEmpty())
        return {};
    QString text = ownText(language, u"Не удалось вернуть на склад (партии этой серии полны или их нет):",
                           u"Не вдалося повернути на склад (партiї цiєї серiї повнi або їх немає):",
                           u"Не ўдалося вярнуць на склад (партыi гэтай серыi поўныя або iх няма):");
    for (const Unreturned &u : unreturned) {
        const store::GoodsRecord *g = goods.find(u.goods);
        text += u'\n' + (g ? g->name : QString::number(u.goods)) + QStringLiteral(" - ")
            + store::trimTrailingPoint(store::formatPattern(u.quantity, u"#0.###"));
    }
    return text;
}

Outcome inspectOutgoing(const store::Paths &paths, const Directory &directory, const InvoiceKey &key)
{
    return outgoingOf(paths, directory, key);
}

Outcome inspectIncoming(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key)
{
    Outcome o = incomingOf(paths, warehouseFile, key);
    if (o.done()) {
        for (const store::StockLot &lot : o.lots) {
            if (micro(lot.remaining) < micro(lot.received))
                o.refusal = Refusal::PartlyIssued;
        }
    }
    return o;
}

Outcome unsettleOutgoing(const store::Paths &paths, const Directory &directory, const InvoiceKey &key)
{
    Outcome o = outgoingOf(paths, directory, key);
    if (!o.done())
        return o;
    store::ChangeSet change(paths);
    store::NewVersion &journal = change.rewrite(journalPath(paths));
    store::RawRecords raw(journalPath(paths));
    while (raw.next()) {
        if (store::sameAscii(raw.item(2), key.date) && numberOfItem(raw.item(1)) == key.number
            && codeOfItem(raw.item(0)) == key.client && raw.itemCount() == store::kJournalLineItems) {
            store::JournalLine line = journalLineOf(raw);
            line.settled = QStringLiteral("0");
            line.paid = 0;
            journal.writeLine(store::journalLineText(line));
        } else {
            journal.writeRaw(raw.line());
            journal.writeRaw(kLineEnd);
        }
    }
    dropSettlements(change, paths.outgoingSettlements(), key);
    change.commit();
    return o;
}

Outcome deleteOutgoing(const store::Paths &paths, const Directory &directory, const InvoiceKey &key)
{
    return takeOutgoingOut(paths, directory, key, false);
}

Outcome openOutgoingEdit(const store::Paths &paths, const Directory &directory, const InvoiceKey &key)
{
    return takeOutgoingOut(paths, directory, key, true);
}

Outcome unsettleIncoming(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key)
{
    Outcome o = incomingOf(paths, warehouseFile, key);
    if (!o.done())
        return o;
    const QString stockFile = paths.stockFile(warehouseFile);
    QHash<int, store::StockLot> changed;
    const QVector<store::StockLot> lots = lotsOf(stockFile);
    for (int i = 0; i < lots.size(); ++i) {
        if (isLotOf(lots[i], key) && lots[i].settled != u"-1") {
            store::StockLot lot = lots[i];
            lot.settled = QStringLiteral("0");
            lot.paid = 0;
            changed.insert(i, lot);
        }
    }
    store::ChangeSet change(paths);
    writeStockFile(change.rewrite(stockFile), stockFile, changed);
    dropSettlements(change, paths.incomingSettlements(), key);
    change.commit();
    return o;
}

namespace {

// The stock file without the invoice's lots; with `to`, the lots go there.
Outcome takeIncomingOut(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key, bool edit)
{
    Outcome o = edit ? incomingOf(paths, warehouseFile, key) : inspectIncoming(paths, warehouseFile, key);
    if (o.done() && edit && QFile::exists(paths.editRecord()))
        o.refusal = Refusal::EditOpen;
    if (!o.done())
        return o;
    const QString stockFile = paths.stockFile(warehouseFile);
    QSet<int> dropped;
    const QVector<store::StockLot> lots = lotsOf(stockFile);
    for (int i = 0; i < lots.size(); ++i) {
        if (isLotOf(lots[i], key))
            dropped.insert(i);
    }
    store::ChangeSet change(paths);
    store::NewVersion &stock = change.rewrite(stockFile);
    if (!edit) {
        writeStockFile(stock, stockFile, {}, dropped);
        change.commit();
        return o;
    }
    store::EditRecord record = editRecordOf(store::EditRecord::Kind::Incoming, warehouseFile, key);
    store::NewVersion &recordFile = change.rewrite(paths.editRecord());
    writeStockFile(stock, stockFile, {}, dropped, &change.rewrite(incomingEditPath(paths)), &record);
    store::writeEditRecord(recordFile, record);
    change.commit();
    return o;
}

} // namespace

Outcome deleteIncoming(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key)
{
    return takeIncomingOut(paths, warehouseFile, key, false);
}

Outcome openIncomingEdit(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key)
{
    return takeIncomingOut(paths, warehouseFile, key, true);
}

QString incomingEditPath(const store::Paths &paths) { return paths.editedLots(); }

} // namespace journals
