// The vorna.cnf reader over any bytes, and the full rewrite that follows it.
#include "store/fuzz/fuzzfile.h"
#include "store/config.h"
#include "store/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const store::Paths &firm = fuzz::scratchFirm();
    const QByteArray input = fuzz::bytesOf(data, size);
    fuzz::writeFile(firm.config(), input);

    bool complete = false;
    const store::Config config = store::readConfig(firm, &complete);
    fuzz::check(config.languageIndex >= 0 && config.languageIndex <= 2, "a language outside 0..2");
    try {
        store::writeConfig(firm, config);
    } catch (const store::StoreError &) {
        return 0;
    }
    // Written back, the values read back the same, as long as none is
    // empty: an empty value makes a blank line, which readers skip (so does
    // an unreadable language, written back as an empty line).
    const QStringList values = {config.password, config.firmName, config.workingDate, config.seriesCounter};
    if (!complete || !config.languageRead || values.contains(QString()) || fuzz::hasQuote(input))
        return 0;
    bool completeAgain = false;
    const store::Config again = store::readConfig(firm, &completeAgain);
    fuzz::check(completeAgain, "a rewritten configuration is short");
    fuzz::check(QStringList({again.password, again.firmName, again.workingDate, again.seriesCounter}) == values,
                "the rewrite changed a value");
    fuzz::check(again.languageIndex == config.languageIndex && again.languageRead == config.languageRead,
                "the rewrite changed the language");
    return 0;
}
