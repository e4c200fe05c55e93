#include "reports/debtors.h"

#include "store/dates.h"
#include "store/journal.h"
#include "store/numbers.h"
#include "store/stock.h"

namespace reports {

double paymentTerm(QStringView basisName)
{
    for (qsizetype i = 0; i < basisName.size(); ++i)
        if (basisName[i] >= u'1' && basisName[i] <= u'9')
            return store::parseNumber(basisName.mid(i));
    return 0;
}

namespace {

// The document whose row stands last in the list.
struct OpenDocument {
    qint64 client = 0;
    double number = 0;
    QString date;
    qint64 basis = 0;
    bool started = false;
    store::Money sum, paid;

    bool continuedBy(qint64 c, double n, QStringView d, qint64 b) const
    {
        return started && c == client && n == number && d == date && b == basis;
    }
};

class ListBuilder
{
public:
    ListBuilder(const ReportSession &session, const Period &period, bool includeTransfers)
        : s_(session), period_(period), transfers_(includeTransfers), clients_(readClients(session)),
          bases_(readBases(session))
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

    void add(qint64 client, double number, QStringView date, qint64 basis, store::Money value, store::Money paid)
    {
        if (doc_.continuedBy(client, number, date, basis)) {
            rows_.removeLast();
        } else {
            doc_ = OpenDocument{client, number, date.toString(), basis, true, {}, {}};
            due_ = dueDate(date, basis);
        }
        const int lang = s_.language;
        doc_.sum = inMoneyFormat(doc_.sum + value, lang);
        doc_.paid = inMoneyFormat(doc_.paid + paid, lang);
        total_ = inMoneyFormat(total_ + value, lang);
        paidTotal_ = inMoneyFormat(paidTotal_ + paid, lang);
        rows_ << cell(numberForm(number), 7) + u'|' + store::fileToWindow(doc_.date) + u'|' + cell(due_, 10) + u'|'
                     + cell(clients_.nameOf(client), 26) + u'|' + rightAligned(moneyText(doc_.sum, lang), 11) + u'|'
                     + rightAligned(moneyText(doc_.paid, lang), 11) + u'|';
    }

    // Each stock file is a list of its own for the grouping.
    void startFile() { doc_ = OpenDocument{}; }

    QStringList text(DebtList which) const
    {
        const int lang = s_.language;
        const bool debtors = which == DebtList::Debtors;
        QStringList out;
        out << QString() << s_.tt(debtors ? 484 : 489) + store::windowDate(s_.today) << QString() << repeated(u'-', 80)
            << u"  №№   |" + cell(s_.tt(36), 10) + u'|' + cell(s_.tt(12), 10) + u'|'
                   + cell(s_.tt(debtors ? 116 : 87), 26) + u'|' + cell(s_.tt(5), 11) + u'|' + cell(s_.tt(95), 11) + u'|'
            << repeated(u'-', 7) + u'+' + repeated(u'-', 10) + u'+' + repeated(u'-', 10) + u'+' + repeated(u'-', 26)
                   + u'+' + repeated(u'-', 11) + u'+' + repeated(u'-', 11);
        out << rows_;
        out << QString() << cell(QString(s_.tt(4) + s_.tt(486)), 25) + u" :" + moneyText(total_, lang)
            << cell(QString(s_.tt(4) + s_.tt(487)), 25) + u" :" + moneyText(paidTotal_, lang)
            << cell(s_.tt(488), 25) + u" :" + moneyText(total_ - paidTotal_, lang) << repeated(u'-', 80);
        return out;
    }

private:
    QString dueDate(QStringView date, qint64 basis) const
    {
        const double term = bases_.has(basis) ? paymentTerm(bases_.nameOf(basis)) : 0;
        const QDate d = store::parseFileDate(date);
        if (term <= 0 || !d.isValid())
            return QString();
        return store::windowDate(d.addDays(qint64(term)));
    }

    const ReportSession &s_;
    const Period &period_;
    bool transfers_;
    Directory clients_, bases_;
    OpenDocument doc_;
    QString due_;
    QStringList rows_;
    store::Money total_, paidTotal_;
};

} // namespace

QStringList debtList(const ReportSession &session, DebtList which, const Period &period, bool includeTransfers)
{
    const int lang = session.language;
    ListBuilder list(session, period, includeTransfers);
    if (which == DebtList::Debtors) {
        scanRecords(session.paths.journal(), store::kJournalLineItems,
                    [&](Record &r) {
                        if (!list.qualifies(r, 1, 2, 8))
                            return;
                        list.add(r.code(0), r.number(1), r.string(2),
                                 r.code(3),
                                 lineAmount(r.decimal(6), r.decimal(7), lang),
                                 moneyOf(r.decimal(9), lang));
                    });
    } else {
        for (const QString &file : store::warehouseFiles(session.paths)) {
            list.startFile();
            scanRecords(session.paths.stockFile(file), store::kStockLotItems,
                        [&](Record &r) {
                            if (!list.qualifies(r, 1, 2, 11))
                                return;
                            list.add(r.code(0), r.number(1), r.string(2),
                                     r.code(3),
                                     lineAmount(r.decimal(5), r.decimal(9), lang),
                                     moneyOf(r.decimal(12), lang));
                        });
        }
    }
    return list.text(which);
}

} // namespace reports
