#include "store/config.h"

#include "store/numbers.h"
#include "store/records.h"

namespace store {

Config readConfig(const Paths &paths, bool *complete)
{
    Config c;
    RecordReader reader(paths.config());
    QStringList values;
    for (int i = 0; i < 5 && !reader.atEnd(); ++i)
        values.append(reader.items(1).first());
    if (complete)
        *complete = values.size() == 5;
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

void writeConfig(const Paths &paths, const Config &c)
{
    writeLines(paths.config(), {c.password, c.firmName, c.workingDate, c.seriesCounter,
                                c.languageRead ? numberItem(c.languageIndex) : QString()});
}

Config readConfigForSession(const Paths &paths, SessionState &session)
{
    Config c = readConfig(paths);
    c.firmName = session.firmName;
    session.languageIndex = c.languageIndex;
    return c;
}

} // namespace store
