#include "store/sessionfiles.h"

#include "store/changeset.h"
#include "store/stock.h"

#include <QFileInfo>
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
    // no file); the counter comes from the lines the journal copy reads.
    std::future<void> stockCopies = std::async(std::launch::async, [&stock, negative] {
        for (const auto &[out, stockFile] : stock)
            writeStockLots(*out, stockFile, [negative](StockLot &lot) {
                if (negative == NegativeRemainders::BecomeZero && lot.remaining < 0)
                    lot.remaining = 0;
                return true;
            });
    });
    const QString year = today.isValid() ? QString::number(today.year()) : QString();
    JournalSummary summary;
    try {
        writeJournalLines(journal, paths.journal(), [&](JournalLine &line) {
            addToSummary(summary, line, year);
            return true;
        });
    } catch (...) {
        stockCopies.wait();
        throw;
    }
    stockCopies.get();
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

} // namespace store
