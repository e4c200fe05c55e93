#include "reports/debtors.h"

#include "sheets/write.h"
#include "store/codec.h"
#include "store/dates.h"
#include "store/journal.h"
#include "store/numbers.h"
#include "store/stock.h"

using desk::Text;

namespace reports {

double paymentTerm(QStringView basisName)
{
    for (qsizetype i = 0; i < basisName.size(); ++i)
        if (basisName[i] >= u'1' && basisName[i] <= u'9')
            return store::parseNumber(basisName.mid(i));
    return 0;
}

namespace {

enum Column { kNumber, kDate, kDue, kParty, kSum, kPaid, kColumnCount };

// Consecutive lines of one client, number, date and basis are one document
// and one row of the list.
struct Document {
    qint64 client = 0;
    double number = 0;
    QByteArray date; // as the file holds it
    qint64 basis = 0;
    store::Money sum, paid;

    bool is(qint64 c, double n, QByteArrayView d, qint64 b) const
    {
        return client == c && number == n && date == d && basis == b;
    }
};

// A piece of a file: its documents in order.
using Documents = QVector<Document>;

// Joins a piece's documents to those before it in the same file: a document
// cut by the piece's start goes on.
void joinPiece(Documents &file, const Documents &piece, int language)
{
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const Document &d = piece[i];
        if (i == 0 && !file.isEmpty() && file.last().is(d.client, d.number, d.date, d.basis)) {
            file.last().sum = inMoneyFormat(file.last().sum + d.sum, language);
            file.last().paid = inMoneyFormat(file.last().paid + d.paid, language);
        } else {
            file.append(d);
        }
    }
}

class ListBuilder
{
public:
    ListBuilder(const ReportSession &session, const Period &period, bool includeTransfers)
        : m_s(session), m_period(period), m_transfers(includeTransfers)
    {
    }

    // Whether a line or lot with these items belongs to the list.
    bool qualifies(Record &r, int number, int date, int settled) const
    {
        if (r.text(settled).size() >= 3 || !m_period.containsKey(r.dateKey(date)))
            return false;
        if (!m_transfers && isTransferMark(r, settled))
            return false;
        return store::isVisible(r.number(number), m_s.numberingMode);
    }

    void add(Documents &piece, qint64 client, double number, QByteArrayView date, qint64 basis, store::Money value,
             store::Money paid) const
    {
        const int lang = m_s.language;
        if (piece.isEmpty() || !piece.last().is(client, number, date, basis))
            piece.append(Document{client, number, date.toByteArray(), basis, {}, {}});
        Document &d = piece.last();
        d.sum = inMoneyFormat(d.sum + value, lang);
        d.paid = inMoneyFormat(d.paid + paid, lang);
    }

    sheets::Table table(DebtList which, const QVector<Documents> &files) const
    {
        const int lang = m_s.language;
        const Directory clients = readClients(m_s);
        const Directory bases = readBases(m_s);
        const bool debtors = which == DebtList::Debtors;
        sheets::Table t;
        t.title = m_s.tt(debtors ? Text::DebtorListOn : Text::CreditorListOn) + store::windowDate(m_s.today);
        t.period = m_period.shown();
        t.columns = {{QStringLiteral("№№"), sheets::Kind::Text},
                     {m_s.tt(Text::Date), sheets::Kind::Date},
                     {m_s.tt(Text::Term), sheets::Kind::Date},
                     {m_s.tt(debtors ? Text::Buyer : Text::Supplier), sheets::Kind::Text},
                     {m_s.tt(Text::Sum), sheets::Kind::Money},
                     {m_s.tt(Text::Paid), sheets::Kind::Money}};
        store::Money total, paidTotal;
        for (const Documents &documents : files) {
            for (const Document &d : documents) {
                total = inMoneyFormat(total + d.sum, lang);
                paidTotal = inMoneyFormat(paidTotal + d.paid, lang);
                const QString date = store::fromCp1251(d.date);
                const QDate due = dueDate(bases, date, d.basis);
                t.rows << sheets::Row{sheets::Cell::ofNumber(d.number), sheets::fileDateCell(date),
                                      due.isValid() ? sheets::Cell::ofDate(due) : sheets::Cell::blank(),
                                      sheets::Cell::ofText(clients.nameOf(d.client)), sheets::Cell::ofMoney(d.sum),
                                      sheets::Cell::ofMoney(d.paid)};
            }
        }
        const auto totalRow = [&](const QString &label, store::Money amount) {
            sheets::Row row(kColumnCount);
            row[kParty] = sheets::Cell::ofText(label);
            row[kSum] = sheets::Cell::ofMoney(amount);
            t.totals << row;
        };
        totalRow(m_s.tt(Text::AllTogether) + m_s.tt(Text::DebtFragment), total);
        totalRow(m_s.tt(Text::AllTogether) + m_s.tt(Text::OfWhichPaidFragment), paidTotal);
        totalRow(m_s.tt(Text::DebtRemainder), total - paidTotal);
        return t;
    }

private:
    static QDate dueDate(const Directory &bases, QStringView date, qint64 basis)
    {
        const double term = bases.has(basis) ? paymentTerm(bases.nameOf(basis)) : 0;
        const QDate d = store::parseFileDate(date);
        if (term <= 0 || !d.isValid())
            return {};
        return d.addDays(qint64(term));
    }

    const ReportSession &m_s;
    const Period &m_period;
    bool m_transfers;
};

} // namespace

sheets::Table debtTable(const ReportSession &session, DebtList which, const Period &period, bool includeTransfers)
{
    const int lang = session.language;
    const ListBuilder list(session, period, includeTransfers);
    const bool journal = which == DebtList::Debtors;
    const QVector<ScanFile> files = journal ? QVector<ScanFile>{{session.paths.journal(), store::kJournalLineItems}}
                                            : stockScan(session, store::warehouseFiles(session.paths));
    const QVector<QVector<Documents>> pieces =
        scanInParts<Documents>(session, files, [&](int, Documents &piece, Record &r) {
            if (journal) {
                if (list.qualifies(r, store::kLineNumber, store::kLineDate, store::kLineSettled))
                    list.add(piece, r.code(store::kLineClient), r.number(store::kLineNumber), r.text(store::kLineDate),
                             r.code(store::kLineBasis),
                             lineAmount(r.decimal(store::kLineQuantity), r.decimal(store::kLinePrice), lang),
                             moneyOf(r.decimal(store::kLinePaid), lang));
            } else if (list.qualifies(r, store::kLotNumber, store::kLotDate, store::kLotSettled)) {
                list.add(piece, r.code(store::kLotSupplier), r.number(store::kLotNumber), r.text(store::kLotDate),
                         r.code(store::kLotBasis),
                         lineAmount(r.decimal(store::kLotPurchase), r.decimal(store::kLotReceived), lang),
                         moneyOf(r.decimal(store::kLotPaid), lang));
            }
        });
    // Each file is a list of its own for the grouping.
    QVector<Documents> byFile;
    for (const QVector<Documents> &filePieces : pieces) {
        Documents documents;
        for (const Documents &piece : filePieces)
            joinPiece(documents, piece, lang);
        byFile.append(documents);
    }
    return list.table(which, byFile);
}

QStringList debtText(const ReportSession &session, DebtList which, const sheets::Table &table)
{
    const int lang = session.language;
    const bool debtors = which == DebtList::Debtors;
    const auto money = [&](const sheets::Cell &c) { return moneyText(store::Money::fromValue(c.number), lang); };
    QStringList out;
    out << QString() << table.title << QString() << repeated(u'-', 80)
        << u"  №№   |" + cell(session.tt(Text::Date), 10) + u'|' + cell(session.tt(Text::Term), 10) + u'|'
               + cell(session.tt(debtors ? Text::Buyer : Text::Supplier), 26) + u'|' + cell(session.tt(Text::Sum), 11) + u'|'
               + cell(session.tt(Text::Paid), 11) + u'|'
        << repeated(u'-', 7) + u'+' + repeated(u'-', 10) + u'+' + repeated(u'-', 10) + u'+' + repeated(u'-', 26)
               + u'+' + repeated(u'-', 11) + u'+' + repeated(u'-', 11);
    const auto dateText = [](const sheets::Cell &c) {
        return c.holds == sheets::Cell::Holds::Date ? store::windowDate(c.date) : store::fileToWindow(c.text);
    };
    for (const sheets::Row &row : table.rows)
        out << padded(numberForm(row[kNumber].number), 7) + u'|' + dateText(row[kDate]) + u'|'
                   + cell(row[kDue].isBlank() ? QString() : store::windowDate(row[kDue].date), 10) + u'|'
                   + cell(row[kParty].text, 26) + u'|' + rightAligned(money(row[kSum]), 11) + u'|'
                   + rightAligned(money(row[kPaid]), 11) + u'|';
    out << QString();
    for (const sheets::Row &total : table.totals)
        out << cell(total[kParty].text, 25) + u" :" + money(total[kSum]);
    out << repeated(u'-', 80);
    return out;
}

QStringList debtList(const ReportSession &session, DebtList which, const Period &period, bool includeTransfers)
{
    return debtText(session, which, debtTable(session, which, period, includeTransfers));
}

} // namespace reports
