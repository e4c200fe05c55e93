#include "store/config.h"

#include "store/numbers.h"
#include "store/records.h"

namespace store {

Config readConfig(const Paths &paths, bool *complete, std::optional<Malformed> *malformed)
{
    Config c;
    // One value a line, so that an empty value (a blank line) keeps the
    // others in their places; blanks around a value are dropped.
    RecordReader reader(paths.config());
    QStringList values;
    for (int i = 0; i < 5 && !reader.atEndForLines(); ++i) {
        const QString line = reader.wholeLine();
        if (line.contains(u','))
            reader.noteMalformed(QStringLiteral("a value holds a comma"));
        values.append(line.section(u',', 0, 0).trimmed());
    }
    if (complete)
        *complete = values.size() == 5;
    // A file of four values is the form before the language: not damaged.
    if (values.size() < 4)
        reader.noteMalformed(QStringLiteral("the file has fewer than four values"));
    if (malformed)
        *malformed = reader.firstMalformed();
    values.resize(5);
    c.password = values[0];
    c.firmName = values[1];
    c.workingDate = values[2];
    c.seriesCounter = values[3];
    bool wellFormed = false;
    const double language = parseNumber(values[4], &wellFormed);
    c.languageRead = wellFormed && (language == 0 || language == 1 || language == 2);
    c.languageIndex = c.languageRead ? int(language) : 0;
    return c;
}

Config readSoundConfig(const Paths &paths)
{
    std::optional<Malformed> malformed;
    Config config = readConfig(paths, nullptr, &malformed);
    throwIfMalformed(malformed);
    return config;
}

QStringList configLines(const Config &c)
{
    return {c.password, c.firmName, c.workingDate, c.seriesCounter,
            c.languageRead ? numberItem(c.languageIndex) : QString()};
}

void writeConfig(const Paths &paths, const Config &c) { writeLines(paths.config(), configLines(c), Access::Private); }

bool rewriteConfig(const Paths &paths, const QString &firmName, const std::function<void(Config &)> &change)
{
    bool complete = false;
    std::optional<Malformed> malformed;
    Config config = readConfig(paths, &complete, &malformed);
    if (!complete)
        return false;
    throwIfMalformed(malformed);
    config.firmName = firmName;
    change(config);
    writeConfig(paths, config);
    return true;
}

} // namespace store
