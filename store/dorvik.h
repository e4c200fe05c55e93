#pragma once
// vorna/dorvik.vrd: the forwarder's reward in percent, one number item.
#include "store/files.h"

namespace store {

QString forwarderRewardPath(const Paths &paths);
// The stored reward; 0 when the file is missing or empty. A file that holds
// anything but one number throws MalformedFile (its text is no reward to go
// on with, nor to write over unseen).
double readForwarderReward(const Paths &paths);
// Creates the file holding "0" when it is missing or empty (at the start of
// the forwarder settlement); a stored value stays.
void ensureForwarderReward(const Paths &paths);
// Replaces the file with the reward written as a number item (" 10", " 2.5").
void writeForwarderReward(const Paths &paths, double percent);

} // namespace store
