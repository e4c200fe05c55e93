// The small shared files over any bytes: the rate, the delay, whole-line
// reading, and restoring an edit from a damaged stock backup.
#include "store/fuzz/fuzzfile.h"
#include "store/error.h"
#include "store/smallfiles.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const store::Paths &firm = fuzz::scratchFirm();
    const QByteArray input = fuzz::bytesOf(data, size);
    try {
        fuzz::writeFile(firm.rate(), input);
        fuzz::check(std::isfinite(store::readRate(firm)), "a rate that is no number");
        fuzz::writeFile(firm.delay(), input);
        fuzz::check(std::isfinite(store::readDelay(firm)), "a delay that is no number");
        store::ensureDelaySetting(firm);
        const QStringList lines = store::readAllLines(firm.delay());
        fuzz::check(lines.size() <= fuzz::lineCount(input) + 1, "more lines than the file has");

        // A damaged s.bak: its first line must name a warehouse file.
        fuzz::writeFile(firm.stockBackup(), input);
        fuzz::writeFile(firm.journalBackup(), QByteArrayView(" 1, 1,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n"));
        if (store::restoreEditBackups(firm)) {
            fuzz::check(!QFile::exists(firm.stockBackup()), "a restored backup is left behind");
            const QStringList files = QDir(firm.warehouseDir()).entryList(QDir::Files | QDir::Hidden);
            for (const QString &f : files)
                QFile::remove(firm.stockFile(f));
        }
    } catch (const store::StoreError &) {
        // Refusing damaged input is allowed; only a crash or a broken check is a finding.
    }
    // Nothing may have been written outside the firm directory's own files.
    const QStringList top = QDir(firm.work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    fuzz::check(top == QStringList{QStringLiteral("vorna")}, "a file was written beside the data directory");
    return 0;
}
