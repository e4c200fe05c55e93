#include "journals/settling.h"

#include "journals/texts.h"
#include "sheets/write.h"
#include "store/changeset.h"
#include "store/codec.h"
#include "store/dates.h"
#include "store/goods.h"
#include "store/numbers.h"
#include "store/settlements.h"

using desk::Text;

namespace journals {
namespace {

QString cell(const QString &text, int width) { return text.leftJustified(width, u' ', true); }

bool isDate(QStringView value) { return value.size() == 10 && value[2] == u'-' && value[5] == u'-'; }
bool isDate(QByteArrayView value) { return value.size() == 10 && value[2] == '-' && value[5] == '-'; }

Text nameText(Side side) { return side == Side::Incoming ? Text::Supplier : Text::Buyer; }
int blanksAfterWarehouse(Side side) { return side == Side::Incoming ? 10 : 15; }

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

SettlingLine settlingLine(Side side, const Directory &directory, double number, bool settled, const QString &date,
                          qint64 client, qint64 basis, const QString &warehouseFile)
{
    return {cell(store::numberItem(number), 7) + (settled ? u'+' : u'|') + store::fileToWindow(date) + u'|'
                + cell(directory.client(client), 24) + u'|' + cell(directory.basis(basis), 19) + u'|' + warehouseFile
                + QString(blanksAfterWarehouse(side), u' '),
            SettlingKey{number, date, warehouseFile, client, settled}};
}

InvoiceKey invoiceKeyOf(const SettlingKey &key) { return InvoiceKey{key.number, key.date, key.client, 0, 0}; }

// The records of the invoice in file order, as the settlement reads them.
struct Records {
    QVector<store::StockLot> lots;
    QVector<store::JournalLine> lines;
};

Records recordsOf(const store::Paths &paths, Side side, const SettlingKey &key)
{
    Records r;
    if (side == Side::Incoming) {
        if (!key.warehouseFile.isEmpty())
            r.lots = incomingInvoiceLots(paths.stockFile(key.warehouseFile), invoiceKeyOf(key), false);
    } else {
        r.lines = outgoingInvoiceLines(paths.journal(), invoiceKeyOf(key));
    }
    return r;
}

template <class Record>
void account(Account &a, const Record &record, store::Money amount)
{
    a.total += amount;
    if (a.paid.isZero() && record.paid != 0)
        a.paid = store::Money::fromValue(record.paid);
    if (isDate(QStringView(record.settled))) {
        a.paid = a.total;
        a.settled = true;
    } else {
        a.settled = false;
    }
    ++a.records;
}

} // namespace

QString settlingCaption(Side side, int language) { return tx(language, side == Side::Incoming ? Text::SettleIncomingTitle : Text::SettleOutgoingTitle); }

QStringList settlingHeader(Side side, int language)
{
    return {QStringLiteral(" № ") + tx(language, Text::InvoiceShort) + QStringLiteral(" |"),
            QStringLiteral("  ") + tx(language, Text::Date) + QStringLiteral("    |"), cell(tx(language, nameText(side)), 24) + u'|',
            cell(tx(language, Text::Basis), 19) + u'|', tx(language, side == Side::Incoming ? Text::ToWarehouse : Text::FromWarehouse)};
}

SettlingList settlingList(const store::Paths &paths, const Directory &directory, Side side, const QStringList &stockFiles,
                          int warehouseNumber, const desk::Period &period, QChar mode, bool withSettled, int language)
{
    Q_UNUSED(language);
    SettlingList list;
    auto add = [&](SettlingLine line) {
        if (list.lines.isEmpty() || list.lines.last().text != line.text
            || list.lines.last().key->client != line.key->client)
            list.lines.append(std::move(line));
    };
    auto note = [&](const std::optional<store::Malformed> &m) {
        if (!list.malformed)
            list.malformed = m;
    };
    // Items 1..4 and the settlement date, shared by lots and journal lines.
    auto take = [&](store::RawRecords &raw, int items, int settledItem, const QString &warehouseFile) {
        if (!period.contains(raw.item(2)) || !raw.hasItems(items))
            return;
        const double number = numberOfItem(raw.item(1));
        const QByteArrayView settled = raw.item(settledItem);
        if (!store::isVisible(number, mode) || settled == "-1")
            return;
        add(settlingLine(side, directory, number, isDate(settled), store::fromCp1251(raw.item(2)),
                         codeOfItem(raw.item(0)), codeOfItem(raw.item(3)), warehouseFile));
    };
    if (side == Side::Incoming) {
        for (const QString &file : stockFiles) {
            store::RawRecords raw(paths.stockFile(file));
            while (raw.next())
                take(raw, store::kStockLotItems, 11, file);
            note(raw.firstMalformed());
        }
    } else {
        QHash<int, QString> files;
        store::RawRecords raw(paths.journal());
        while (raw.next()) {
            const int warehouse = int(codeOfItem(raw.item(5)));
            if (warehouseNumber != 0 && warehouse != warehouseNumber)
                continue;
            auto file = files.find(warehouse);
            if (file == files.end())
                file = files.insert(warehouse, directory.warehouseFile(warehouse));
            take(raw, store::kJournalLineItems, 8, file.value());
        }
        note(raw.firstMalformed());
    }
    if (!withSettled)
        list.lines.removeIf([](const SettlingLine &line) { return line.key->settled; });
    return list;
}

Account readAccount(const store::Paths &paths, Side side, const SettlingKey &key, int language)
{
    Account a;
    const Records r = recordsOf(paths, side, key);
    for (const store::StockLot &lot : r.lots)
        account(a, lot, store::inMoneyFormat(store::amountOf(lot.received, lot.purchase), language));
    for (const store::JournalLine &line : r.lines)
        account(a, line, store::inMoneyFormat(store::amountOf(line.quantity, line.price), language));
    return a;
}

QString paymentProposal(store::Money amount, int language) { return store::formatMoney(amount, language); }

QString paymentPrompt(Side side, QStringView line, const Account &a, int language)
{
    auto money = [&](store::Money m) { return store::formatMoney(m, language); };
    return tx(language, Text::Invoice) + QStringLiteral(" №") + line.mid(1, 7) + line.mid(8, 10) + u'\n'
        + cell(tx(language, nameText(side)), 12) + QStringLiteral(":\n") + line.mid(19, 24) + u'\n'
        + cell(tx(language, Text::Basis), 12) + u':' + line.mid(44, 15) + u'\n' + cell(tx(language, Text::Sum), 12) + u':'
        + money(a.total) + u'\n' + cell(tx(language, Text::Paid), 12) + u':' + money(a.paid) + u'\n'
        + cell(tx(language, Text::Remainder), 12) + u':' + money(a.rest()) + QStringLiteral("\n\n") + tx(language, Text::Specify)
        + tx(language, Text::PaidSumFragment) + QStringLiteral("...");
}

PaymentAnswer readPayment(QStringView typed, int language)
{
    PaymentAnswer answer;
    QString text = typed.trimmed().toString();
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    bool wellFormed = false;
    const double value = store::parseNumber(text, &wellFormed);
    if (!wellFormed || text.isEmpty()) {
        answer.error = ownText(language, u"Сумма оплаты должна быть числом: ", u"Сума оплати має бути числом: ",
                               u"Сума аплаты павiнна быць лiкам: ")
            + typed.toString();
    } else if (value < 0) {
        answer.error = ownText(language, u"Сумма оплаты не может быть отрицательной. Ничего не изменено.",
                               u"Сума оплати не може бути вiд'ємною. Нiчого не змiнено.",
                               u"Сума аплаты не можа быць адмоўнай. Нiчога не зменена.");
    } else {
        answer.amount = store::Money::fromValue(value);
    }
    return answer;
}

Payment applyPayment(const store::Paths &paths, Side side, const SettlingKey &key, store::Money amount,
                     const QString &workingDate, int language)
{
    Payment p;
    const Account a = readAccount(paths, side, key, language);
    if (a.records == 0)
        return p;
    if (a.settled) {
        p.kind = Payment::AlreadySettled;
        p.surplus = amount;
        return p;
    }
    const store::Money rest = a.rest();
    const store::Money d = rest - amount;
    p.kind = d.kopecks > 0 ? Payment::Part : d.isZero() ? Payment::PaidOff : Payment::Overpaid;
    p.applied = p.kind == Payment::Overpaid ? rest : amount;
    p.surplus = p.kind == Payment::Overpaid ? amount - rest : store::Money();
    if (p.kind == Payment::Part && amount.isZero())
        return p; // a part payment of 0 changes nothing

    const bool settle = p.kind != Payment::Part;
    const double firstPaid = settle ? 0 : (a.paid + amount).value();
    store::ChangeSet change(paths);
    const QString file = side == Side::Incoming ? paths.stockFile(key.warehouseFile) : paths.journal();
    store::NewVersion &out = change.rewrite(file);
    const InvoiceKey invoice = invoiceKeyOf(key);
    bool first = true;
    store::RawRecords raw(file);
    while (raw.next()) {
        const int items = side == Side::Incoming ? store::kStockLotItems : store::kJournalLineItems;
        const bool ofInvoice = store::sameAscii(raw.item(2), key.date) && numberOfItem(raw.item(1)) == key.number
            && codeOfItem(raw.item(0)) == key.client && raw.itemCount() == items;
        if (!ofInvoice) {
            out.writeRaw(raw.line());
            out.writeRaw(kLineEnd);
            continue;
        }
        auto mark = [&](auto &record) {
            record.settled = settle ? workingDate : QStringLiteral("0");
            record.paid = first ? firstPaid : 0;
            first = false;
        };
        if (side == Side::Incoming) {
            store::StockLot lot = stockLotOf(raw);
            mark(lot);
            out.writeLine(store::stockLotLine(lot));
        } else {
            store::JournalLine line = journalLineOf(raw);
            mark(line);
            out.writeLine(store::journalLineText(line));
        }
    }
    if (p.applied.kopecks > 0) {
        const QString log = side == Side::Incoming ? paths.incomingSettlements() : paths.outgoingSettlements();
        change.append(log, {store::settlementLine(
                               store::SettlementRecord{key.number, key.date, double(key.client), workingDate,
                                                       p.applied.value()})});
    }
    change.commit();
    return p;
}

QString noMoreInvoicesText(store::Money surplus, int language)
{
    return tx(language, Text::NoMoreUnsettledInvoices) + u'\n' + tx(language, Text::Remainder) + QStringLiteral(" = ") + store::formatMoney(surplus, language);
}

QString nothingDueText(int language)
{
    return ownText(language, u"Эта накладная уже погашена: по ней ничего не причитается.",
                   u"Цю накладну вже погашено: за нею нiчого не належить.",
                   u"Гэта накладная ўжо пагашана: па ёй нiчога не належыць.");
}

int nextUnsettledOfClient(const QVector<SettlingLine> &lines, qint64 client)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].key && !lines[i].key->settled && lines[i].key->client == client)
            return i;
    }
    return -1;
}

SettlingLine markedSettled(SettlingLine line)
{
    if (line.text.size() > 7)
        line.text[7] = u'+';
    if (line.key)
        line.key->settled = true;
    return line;
}

documents::PrintedDocument printedSettlementHistory(const store::Paths &paths, Side side, const SettlingLine &shown,
                                                    const Account &a, int language)
{
    using sheets::Cell;
    documents::PrintedDocument printed;
    QStringList &out = printed.lines;
    sheets::Table &table = printed.table;
    const QStringView line = shown.text;
    const std::optional<SettlingKey> &key = shown.key;
    auto money = [&](store::Money m) { return store::formatMoney(m, language); };
    // The invoice's number whole, from its key: the list's cell cuts a long one.
    const QString number = key ? store::numberItem(key->number).mid(1).leftJustified(6) : line.mid(1, 6).toString();
    const QString party = line.mid(19, 24).toString();
    const QString basis = line.mid(44, 15).toString();
    out << tx(language, Text::Invoice) + QStringLiteral(" N") + number + u' ' + tx(language, Text::Dated) + u' ' + line.mid(8, 10)
        << cell(tx(language, nameText(side)), 15) + u':' + party
        << cell(tx(language, Text::Basis), 15) + u':' + basis << QString(35, u'-')
        << QStringLiteral(" N п/п |") + cell(tx(language, Text::Date), 10) + u'|' + cell(tx(language, Text::Sum), 15) + u'|'
        << QString(35, u'-');
    table.title = QString(tx(language, Text::Invoice) + u' ' + number.trimmed() + u' ' + tx(language, Text::Dated) + u' '
                          + line.mid(8, 10)).trimmed();
    table.notes = {documents::headNote(tx(language, nameText(side)), party), documents::headNote(tx(language, Text::Basis), basis)};
    table.columns = {{QStringLiteral("N п/п"), sheets::Kind::Text}, {tx(language, Text::Date), sheets::Kind::Date},
                     {tx(language, Text::Sum), sheets::Kind::Money}};
    QStringList rows;
    store::Money logged;
    if (key) {
        const QString log = side == Side::Incoming ? paths.incomingSettlements() : paths.outgoingSettlements();
        store::RawRecords raw(log);
        while (raw.next()) {
            if (!raw.hasItems(store::kSettlementItems) || !store::sameAscii(raw.item(1), key->date)
                || numberOfItem(raw.item(0)) != key->number || codeOfItem(raw.item(2)) != key->client)
                continue;
            const store::Money amount = store::Money::fromValue(store::decimalOfItem(raw.item(4)).value());
            if (amount.kopecks <= 0)
                continue;
            logged += amount;
            const QString paidOn = store::fromCp1251(raw.item(3));
            rows << QString::number(rows.size() + 1).rightJustified(6) + QStringLiteral(" |") + store::fileToWindow(paidOn)
                    + u'|' + money(amount).rightJustified(15) + u'|';
            table.rows << sheets::Row{Cell::ofNumber(double(rows.size())), sheets::fileDateCell(paidOn), Cell::ofMoney(amount)};
        }
    }
    // What the invoice counts as paid beyond its log: a row of no known day.
    if (a.paid != logged) {
        out << QStringLiteral("       |?\?-?\?-?\?\?\?|") + money(a.paid - logged).rightJustified(15) + u'|';
        table.rows.prepend(sheets::Row{Cell::blank(), Cell::blank(), Cell::ofMoney(a.paid - logged)});
    }
    out << rows << QString(35, u'-');
    auto total = [&](Text entry, store::Money value) -> QString {
        return QString(tx(language, Text::Total) + u' ' + tx(language, entry)).leftJustified(20) + QStringLiteral(" - ")
            + money(value).rightJustified(13) + u'|';
    };
    out << total(Text::ByInvoice, a.total) << total(Text::PaidOut, a.paid) << total(Text::RemainderLower, a.rest());
    const auto totalRow = [&](Text entry, Cell figure) {
        table.totals << sheets::Row{Cell::ofText(tx(language, Text::Total) + u' ' + tx(language, entry)), Cell::blank(), figure};
    };
    totalRow(Text::ByInvoice, Cell::ofMoney(a.total));
    totalRow(Text::PaidOut, Cell::columnSum(a.paid.value())); // the rows hold every payment counted
    totalRow(Text::RemainderLower, Cell::ofMoney(a.rest()));
    return printed;
}

QStringList settlementHistory(const store::Paths &paths, Side side, const SettlingLine &line, const Account &account,
                              int language)
{
    return printedSettlementHistory(paths, side, line, account, language).lines;
}

} // namespace journals
