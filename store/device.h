#pragma once
// The system calls through which the store changes files, gathered in one
// table: every write, sync, rename and removal of a data file goes through
// it, so that a test can put a failing disk in the system's place without
// any rights of its own (FailingDevice below).
#include <QString>
#include <initializer_list>
#include <sys/types.h>
#include <vector>

namespace store::device {

struct Calls {
    int (*open)(const char *path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void *data, size_t size);
    int (*syncFile)(int fd);      // fdatasync of a file written
    int (*syncDirectory)(int fd); // fsync of a directory whose entries changed
    int (*rename)(const char *from, const char *to);
    int (*unlink)(const char *path);
    int (*close)(int fd);
};

// The table in use; the system's own unless a test replaced it.
const Calls &calls();
const Calls &systemCalls();
// Puts a table in place of the one in use and returns that one.
Calls replaceCalls(const Calls &replacement);

enum class Call { Open, Write, SyncFile, SyncDirectory, Rename, Unlink, Close };

// One way for the disk to fail: the nth call of a kind (counted from 1 among
// the calls on a path that contains pathPart; every path when it is empty)
// fails with errno `error`, and with `lasting` every later one too.
struct Fault {
    Call call;
    int nth = 1;
    int error = 5; // EIO
    QString pathPart = QString();
    bool lasting = false;
};

// While it lives, the store's calls go through a disk with these faults;
// everything else reaches the system. One at a time; safe for the threads
// that the store's callers start.
class FailingDevice
{
public:
    FailingDevice(std::initializer_list<Fault> faults);
    ~FailingDevice();
    FailingDevice(const FailingDevice &) = delete;
    FailingDevice &operator=(const FailingDevice &) = delete;

    // How many calls of a kind came in on a matching path, and how many
    // calls were made to fail.
    int callsOf(Call call, const QString &pathPart = QString()) const;
    int failures() const;

private:
    Calls m_previous;
};

} // namespace store::device
