#include "store/sidebyside.h"

#include <exception>
#include <system_error>
#include <thread>

namespace store {

void runSideBySide(const std::vector<std::function<void()>> &tasks)
{
    std::vector<std::exception_ptr> errors(tasks.size());
    const auto run = [&](std::size_t i) {
        try {
            tasks[i]();
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::size_t started = 1;
    try {
        for (; started < tasks.size(); ++started)
            threads.emplace_back(run, started);
    } catch (const std::system_error &) {
        // No thread to be had: the rest on this one.
    }
    for (std::size_t i = started; i < tasks.size(); ++i)
        run(i);
    if (!tasks.empty())
        run(0);
    for (std::thread &thread : threads)
        thread.join();
    for (const std::exception_ptr &error : errors)
        if (error)
            std::rethrow_exception(error);
}

} // namespace store
