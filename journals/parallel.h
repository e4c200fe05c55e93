#pragma once
// Readers of the large files working side by side: the file cut into byte
// ranges, one thread per range, the parts handed back in file order. A
// failure in any part (a file that cannot be read) is thrown to the caller.
#include "store/rawrecords.h"

#include <QThread>
#include <QVector>
#include <algorithm>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace journals {

inline int readerThreads() { return std::clamp(QThread::idealThreadCount(), 1, 8); }

// Runs work(i) for i in [0, n) on up to n threads.
inline void inParallel(int n, const std::function<void(int)> &work)
{
    if (n <= 1) {
        if (n == 1)
            work(0);
        return;
    }
    std::vector<std::exception_ptr> failures(static_cast<size_t>(n));
    std::vector<std::thread> threads;
    threads.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        threads.emplace_back([&, i] {
            try {
                work(i);
            } catch (...) {
                failures[size_t(i)] = std::current_exception();
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &f : failures) {
        if (f)
            std::rethrow_exception(f);
    }
}

// scan(records, part) over every range of the file; part i holds what the
// ith range gave, and the lines it read (to number a damaged line).
template <class Part>
QVector<Part> overRanges(const QString &path, const std::function<void(store::RawRecords &, Part &)> &scan,
                         QVector<qint64> *linesPerPart = nullptr)
{
    const auto ranges = store::fileRanges(path, readerThreads());
    QVector<Part> parts(ranges.size());
    QVector<qint64> lines(ranges.size());
    inParallel(int(ranges.size()), [&](int i) {
        store::RawRecords raw(path, ranges[i].first, ranges[i].second);
        scan(raw, parts[i]);
        while (raw.next()) {
        }
        lines[i] = raw.lineNumber();
    });
    if (linesPerPart)
        *linesPerPart = lines;
    return parts;
}

} // namespace journals
