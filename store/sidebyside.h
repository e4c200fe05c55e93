#pragma once
// Work that waits on the disk or fills a core, done side by side: syncs of
// different files (which the disk then serves together), or the pieces of
// one large file read at once.
#include <functional>
#include <vector>

namespace store {

// Runs the tasks side by side (the first on the calling thread) and waits
// for every one; the first failure, in the tasks' order, is thrown once all
// have ended. Where no thread is to be had, the rest run one after another.
void runSideBySide(const std::vector<std::function<void()>> &tasks);

} // namespace store
