// The invoice journal reader over any bytes: the lines, the start-up summary,
// a rewrite that keeps every line, and the insertion of an edited invoice.
#include "store/fuzz/fuzzfile.h"
#include "store/error.h"
#include "store/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const store::Paths &firm = fuzz::scratchFirm();
    const QString path = firm.journal();
    const QByteArray input = fuzz::bytesOf(data, size);
    fuzz::writeFile(path, input);

    std::optional<store::Malformed> malformed;
    const QVector<store::JournalLine> lines = store::readJournal(path, &malformed);
    fuzz::checkMalformed(malformed, path, input);
    if (malformed) {
        fuzz::checkRefused(path, input, [&] {
            store::rewriteJournal(path, firm.journalCopy(), [](store::JournalLine &) { return true; });
        });
        return 0;
    }
    const store::JournalSummary summary = store::summarizeJournal(path, u"2026");
    fuzz::check(lines.isEmpty() || summary.lastDate == lines.last().date, "the summary's last date is not the last line's");
    fuzz::check(summary.counter.main >= 0 && summary.counter.second >= 0, "a negative series counter");
    store::parseSeriesCounter(store::seriesCounterText(summary.counter));

    try {
        store::rewriteJournal(path, firm.journalCopy(), [](store::JournalLine &) { return true; });
        if (!lines.isEmpty())
            store::insertEditedInvoice(path, firm.journalTemporary(), {lines.first()});
    } catch (const store::StoreError &) {
        return 0;
    }
    if (fuzz::hasQuote(input))
        return 0;
    // The rewritten journal holds the same lines, one a line, and the
    // inserted invoice once more (where, the insertion decides).
    std::optional<store::Malformed> again;
    const QVector<store::JournalLine> after = store::readJournal(path, &again);
    fuzz::check(!again, "a rewritten journal reads as malformed");
    fuzz::check(after.size() == lines.size() + (lines.isEmpty() ? 0 : 1), "the rewrites changed the number of lines");
    QStringList before, now;
    for (const store::JournalLine &l : lines)
        before << store::journalLineText(l);
    for (const store::JournalLine &l : after)
        now << store::journalLineText(l);
    if (!lines.isEmpty()) {
        // Taking the inserted line out again at one of its places gives the
        // journal as it was.
        const QString inserted = store::journalLineText(lines.first());
        bool found = false;
        for (qsizetype at = now.indexOf(inserted); at >= 0 && !found; at = now.indexOf(inserted, at + 1)) {
            QStringList without = now;
            without.removeAt(at);
            found = without == before;
        }
        fuzz::check(found, "the insertion changed, lost or reordered other lines");
        return 0;
    }
    fuzz::check(now == before, "the rewrite changed or reordered a line");
    return 0;
}
