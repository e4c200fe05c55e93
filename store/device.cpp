#include "store/device.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace store::device {
namespace {

int systemOpen(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int systemSyncDirectory(int fd) { return ::fsync(fd); }

const Calls kSystem{systemOpen, ::write, ::fdatasync, systemSyncDirectory, ::rename, ::unlink, ::close};

// The table is read on every call and replaced only by tests, between runs
// of the code under test.
std::atomic<const Calls *> g_calls{&kSystem};
Calls g_installed;

// What a FailingDevice knows while it lives.
struct Disk {
    std::mutex mutex;
    std::vector<Fault> faults;
    std::vector<int> seen; // matching calls per fault
    std::vector<std::pair<Call, QString>> log;
    QHash<int, QString> openFiles; // what each descriptor opened
    int failures = 0;
};
Disk *g_disk = nullptr;

QString pathOf(const char *path) { return QFile::decodeName(path); }

// Counts the call against every fault; true (errno set) when one fires.
bool fails(Call call, const QString &path, const QString &otherPath = QString())
{
    std::lock_guard lock(g_disk->mutex);
    g_disk->log.emplace_back(call, otherPath.isEmpty() ? path : path + u'\n' + otherPath);
    for (std::size_t i = 0; i < g_disk->faults.size(); ++i) {
        const Fault &fault = g_disk->faults[i];
        if (fault.call != call)
            continue;
        if (!fault.pathPart.isEmpty() && !path.contains(fault.pathPart) && !otherPath.contains(fault.pathPart))
            continue;
        const int n = ++g_disk->seen[i];
        if (n == fault.nth || (fault.lasting && n > fault.nth)) {
            ++g_disk->failures;
            errno = fault.error;
            return true;
        }
    }
    return false;
}

QString pathOfDescriptor(int fd)
{
    std::lock_guard lock(g_disk->mutex);
    return g_disk->openFiles.value(fd);
}

int failingOpen(const char *path, int flags, mode_t mode)
{
    if (fails(Call::Open, pathOf(path)))
        return -1;
    const int fd = kSystem.open(path, flags, mode);
    if (fd >= 0) {
        std::lock_guard lock(g_disk->mutex);
        g_disk->openFiles.insert(fd, pathOf(path));
    }
    return fd;
}

ssize_t failingWrite(int fd, const void *data, size_t size)
{
    return fails(Call::Write, pathOfDescriptor(fd)) ? -1 : kSystem.write(fd, data, size);
}

int failingSyncFile(int fd) { return fails(Call::SyncFile, pathOfDescriptor(fd)) ? -1 : kSystem.syncFile(fd); }

int failingSyncDirectory(int fd)
{
    return fails(Call::SyncDirectory, pathOfDescriptor(fd)) ? -1 : kSystem.syncDirectory(fd);
}

int failingRename(const char *from, const char *to)
{
    return fails(Call::Rename, pathOf(from), pathOf(to)) ? -1 : kSystem.rename(from, to);
}

int failingUnlink(const char *path) { return fails(Call::Unlink, pathOf(path)) ? -1 : kSystem.unlink(path); }

int failingClose(int fd)
{
    const QString path = pathOfDescriptor(fd);
    {
        std::lock_guard lock(g_disk->mutex);
        g_disk->openFiles.remove(fd);
    }
    if (fails(Call::Close, path)) {
        // A close that reports an error still frees the descriptor.
        const int error = errno;
        kSystem.close(fd);
        errno = error;
        return -1;
    }
    return kSystem.close(fd);
}

const Calls kFailing{failingOpen, failingWrite, failingSyncFile, failingSyncDirectory,
                     failingRename, failingUnlink, failingClose};

} // namespace

const Calls &calls() { return *g_calls.load(std::memory_order_acquire); }
const Calls &systemCalls() { return kSystem; }

Calls replaceCalls(const Calls &replacement)
{
    const Calls previous = calls();
    g_installed = replacement;
    g_calls.store(&g_installed, std::memory_order_release);
    return previous;
}

FailingDevice::FailingDevice(std::initializer_list<Fault> faults)
{
    Q_ASSERT_X(!g_disk, "FailingDevice", "one failing device at a time");
    g_disk = new Disk;
    g_disk->faults = faults;
    g_disk->seen.assign(g_disk->faults.size(), 0);
    m_previous = replaceCalls(kFailing);
}

FailingDevice::~FailingDevice()
{
    replaceCalls(m_previous);
    delete g_disk;
    g_disk = nullptr;
}

int FailingDevice::callsOf(Call call, const QString &pathPart) const
{
    std::lock_guard lock(g_disk->mutex);
    int n = 0;
    for (const auto &[kind, path] : g_disk->log)
        n += kind == call && (pathPart.isEmpty() || path.contains(pathPart));
    return n;
}

int FailingDevice::failures() const
{
    std::lock_guard lock(g_disk->mutex);
    return g_disk->failures;
}

} // namespace store::device
