#include "store/dorvik.h"

#include "store/numbers.h"
#include "store/records.h"

namespace store {

QString forwarderRewardPath(const Paths &paths) { return paths.forwarderReward(); }

double readForwarderReward(const Paths &paths)
{
    RecordReader reader(forwarderRewardPath(paths));
    if (reader.atEnd())
        return 0;
    const double reward = reader.number(reader.items(1).first());
    if (!reader.atEnd())
        reader.noteMalformed(QStringLiteral("the file holds more than the reward"));
    throwIfMalformed(reader.firstMalformed());
    return reward;
}

void ensureForwarderReward(const Paths &paths)
{
    if (probeLength(forwarderRewardPath(paths)) == 0)
        writeLines(forwarderRewardPath(paths), {QStringLiteral("0")});
}

void writeForwarderReward(const Paths &paths, double percent)
{
    writeLines(forwarderRewardPath(paths), {numberItem(percent)});
}

} // namespace store
