// Kills a child that posts outgoing invoices and transfers (SIGKILL at
// random moments), lets the store finish or undo the interrupted change as
// the next start would, and checks that every document is in every file it
// belongs to or in none: its journal lines, the shop's lots of a transfer,
// what it took from the sending warehouse, and the counter. It kills until
// it has seen postings of both kinds made and a posting cut short, within
// a time budget.
// (A kill before the commit record leaves temporaries that the recovery
// throws away; one after it, a change that the recovery carries out.)
#include "documents/tests/crash/postingfirm.h"
#include "platform/testing.h"
#include "store/changeset.h"
#include "store/config.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/numbers.h"
#include "store/stock.h"
#include "store/testing/firm.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

using namespace postingtest;

namespace {

constexpr int kMinimumKills = 30;
constexpr qint64 kBudgetMs = 120000;

void setUpFirm(const store::Paths &paths)
{
    store::writeLines(paths.config(), {QStringLiteral("pppppppppp"), QStringLiteral("Фирма"),
                                       QStringLiteral("12-11-2026"), QStringLiteral("0"), QStringLiteral(" 0")});
    store::writeLines(paths.clients(), {QStringLiteral("Иванов, 3"), QStringLiteral("Склад.1, 5"),
                                        QStringLiteral("Магазин.2, 6")});
    store::writeLines(paths.stockFile(kSender),
                      {QStringLiteral(" 4, 1,12-01-2026, 1, 1, 8, 10, 11, 12, 1000000, 1000000,0, 0, 0, 20"),
                       QStringLiteral(" 4, 1,12-01-2026, 1, 2, 8, 10, 11, 12, 1000000, 1000000,0, 0, 0, 20")});
    store::writeLines(paths.stockFile(kShop), {});
    store::writeLines(paths.journal(), {});
}

// Every document wholly in its files, or in none; returns the number of
// documents posted (the counter), or fails the test.
QString inconsistency(const store::Paths &paths, qint64 *posted)
{
    const store::SeriesCounter counter = store::parseSeriesCounter(store::readConfig(paths).seriesCounter);
    const qint64 n = qint64(counter.main);
    *posted = n;
    QMap<qint64, QVector<store::JournalLine>> journal;
    store::forEachJournalLine(paths.journal(), [&](const store::JournalLine &l) { journal[qint64(l.number)] << l; });
    if (journal.size() != n || (n > 0 && (journal.firstKey() != 1 || journal.lastKey() != n)))
        return QStringLiteral("the counter says %1 documents, the journal holds %2").arg(n).arg(journal.size());
    for (auto it = journal.begin(); it != journal.end(); ++it) {
        const bool transfer = isTransfer(double(it.key()));
        if (it->size() != 2)
            return QStringLiteral("document %1 has %2 journal lines").arg(it.key()).arg(it->size());
        for (const store::JournalLine &l : *it) {
            if (qint64(l.client) != (transfer ? kShopClient : kBuyer) || (l.settled == u"-1") != transfer ||
                l.quantity != l.goods)
                return QStringLiteral("document %1 has the journal line %2").arg(it.key()).arg(store::journalLineText(l));
        }
    }
    QMap<qint64, int> shopLots;
    store::forEachLot(paths.stockFile(kShop), [&](const store::StockLot &lot) { ++shopLots[qint64(lot.number)]; });
    for (qint64 k = 1; k <= n; ++k) {
        const int expected = isTransfer(double(k)) ? 2 : 0;
        if (shopLots.value(k) != expected)
            return QStringLiteral("document %1 has %2 lots in the shop").arg(k).arg(shopLots.value(k));
    }
    if (shopLots.size() > n / 2)
        return QStringLiteral("the shop holds lots of a document the journal lacks");
    const QHash<qint64, store::GoodsStock> stock = store::stockByGoods(paths.stockFile(kSender), u' ');
    if (stock.value(1).quantity != kInitialStock - double(n) || stock.value(2).quantity != kInitialStock - 2.0 * double(n))
        return QStringLiteral("after %1 documents the warehouse holds %2 and %3")
            .arg(n)
            .arg(store::decimalText(stock.value(1).quantity), store::decimalText(stock.value(2).quantity));
    QDirIterator files(paths.work, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString f = files.next();
        if (f.endsWith(u".chg") || f.endsWith(u"vorna.commit"))
            return QStringLiteral("the recovery left %1").arg(f);
    }
    return QString();
}

} // namespace

class TestPostingKills : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedPostingsAreWholeOrAbsent()
    {
        const store::testing::Firm firm;
        const store::Paths &paths = firm.paths;
        setUpFirm(paths);
        QRandomGenerator random(20261211);
        int finished = 0;  // killed after the commit record: the recovery carried the change out
        int discarded = 0; // killed before it: the recovery threw the temporaries away
        qint64 posted = 0;
        QElapsedTimer budget;
        budget.start();
        int kill = 0;
        for (; kill < kMinimumKills || finished == 0 || discarded == 0 || posted < 2; ++kill) {
            QVERIFY2(budget.elapsed() < kBudgetMs,
                     qPrintable(QStringLiteral("after %1 kills: %2 postings finished by the recovery, %3 undone")
                                   .arg(kill)
                                   .arg(finished)
                                   .arg(discarded)));
            QProcess child;
            child.start(QStringLiteral(DOCUMENTS_POSTING_CHILD), {paths.work});
            QVERIFY2(child.waitForReadyRead(60000), qPrintable(child.readAllStandardError()));
            QThread::usleep(random.bounded(20000));
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                     qPrintable(QStringLiteral("the child ended by itself: ") + child.readAllStandardError()));
            const store::Recovery recovery = store::recoverInterruptedChange(paths);
            finished += recovery.outcome == store::Recovery::Outcome::Finished;
            discarded += recovery.outcome == store::Recovery::Outcome::Discarded;
            const QString wrong = inconsistency(paths, &posted);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after kill %1: %2").arg(kill).arg(wrong)));
        }
        qInfo("%d kills; postings cut short: %d finished, %d undone by the recovery; %lld documents posted", kill,
              finished, discarded, posted);
    }
};

VORNA_TEST(TestPostingKills)
#include "test_postingkills.moc"
