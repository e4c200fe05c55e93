#include "reports/debtors.h"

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
        : s_(session), period_(period), transfers_(includeTransfers)
    {
    }

    // Whether a line or lot with these items belongs to the list.
    bool qualifies(Record &r, int number, int date, int settled) const
    {
        if (r.text(settled).size() >= 3 || !period_.containsKey(r.dateKey(date)))
            return false;
        if (!transfers_ && isTransferMark(r, settled))
            return false;
        return store::isVisible(r.number(number), s_.numberingMode);
    }

    void add(Documents &piece, qint64 client, double number, QByteArrayView date, qint64 basis, store::Money value,
             store::Money paid) const
    {
        const int lang = s_.language;
        if (piece.isEmpty() || !piece.last().is(client, number, date, basis))
            piece.append(Document{client, number, date.toByteArray(), basis, {}, {}});
        Document &d = piece.last();
        d.sum = inMoneyFormat(d.sum + value, lang);
        d.paid = inMoneyFormat(d.paid + paid, lang);
    }

    QStringList text(DebtList which, const QVector<Documents> &files) const
    {
        const int lang = s_.language;
        const Directory clients = readClients(s_);
        const Directory bases = readBases(s_);
        const bool debtors = which == DebtList::Debtors;
        QStringList out;
        out << QString() << s_.tt(debtors ? Text::DebtorListOn : Text::CreditorListOn) + store::windowDate(s_.today) << QString() << repeated(u'-', 80)
            << u"  №№   |" + cell(s_.tt(Text::Date), 10) + u'|' + cell(s_.tt(Text::Term), 10) + u'|'
                   + cell(s_.tt(debtors ? Text::Buyer : Text::Supplier), 26) + u'|' + cell(s_.tt(Text::Sum), 11) + u'|' + cell(s_.tt(Text::Paid), 11) + u'|'
            << repeated(u'-', 7) + u'+' + repeated(u'-', 10) + u'+' + repeated(u'-', 10) + u'+' + repeated(u'-', 26)
                   + u'+' + repeated(u'-', 11) + u'+' + repeated(u'-', 11);
        store::Money total, paidTotal;
        for (const Documents &documents : files) {
            for (const Document &d : documents) {
                total = inMoneyFormat(total + d.sum, lang);
                paidTotal = inMoneyFormat(paidTotal + d.paid, lang);
                const QString date = store::fromCp1251(d.date);
                out << padded(numberForm(d.number), 7) + u'|' + store::fileToWindow(date) + u'|'
                           + cell(dueDate(bases, date, d.basis), 10) + u'|' + cell(clients.nameOf(d.client), 26) + u'|'
                           + rightAligned(moneyText(d.sum, lang), 11) + u'|' + rightAligned(moneyText(d.paid, lang), 11)
                           + u'|';
            }
        }
        out << QString() << cell(QString(s_.tt(Text::AllTogether) + s_.tt(Text::DebtFragment)), 25) + u" :" + moneyText(total, lang)
            << cell(QString(s_.tt(Text::AllTogether) + s_.tt(Text::OfWhichPaidFragment)), 25) + u" :" + moneyText(paidTotal, lang)
            << cell(s_.tt(Text::DebtRemainder), 25) + u" :" + moneyText(total - paidTotal, lang) << repeated(u'-', 80);
        return out;
    }

private:
    static QString dueDate(const Directory &bases, QStringView date, qint64 basis)
    {
        const double term = bases.has(basis) ? paymentTerm(bases.nameOf(basis)) : 0;
        const QDate d = store::parseFileDate(date);
        if (term <= 0 || !d.isValid())
            return QString();
        return store::windowDate(d.addDays(qint64(term)));
    }

    const ReportSession &s_;
    const Period &period_;
    bool transfers_;
};

} // namespace

QStringList debtList(const ReportSession &session, DebtList which, const Period &period, bool includeTransfers)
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
    return list.text(which, byFile);
}

} // namespace reports
