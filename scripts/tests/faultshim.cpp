// A preload library that makes a program's disk fail, or the program die,
// at exactly the nth call that changes a file below one directory: for the
// kill and I/O-error runs over the real programs (LD_PRELOAD).
//
//   VORNA_FAULT_DIR     the directory whose files count (the firm); unset: the shim does nothing
//   VORNA_FAULT_AT      the number of the call to act on (counted from 1); 0 or unset: none
//   VORNA_FAULT_PATH    count only calls on a path that ends so ("/pusk", ".chg")
//   VORNA_FAULT_KIND    count only this kind: open write sync rename unlink truncate close mkdir
//   VORNA_FAULT_ACTION  kill (SIGKILL, the default) or fail (the call fails with EIO)
//   VORNA_FAULT_LASTING 1: every counted call from the nth on fails too
//   VORNA_FAULT_REPORT  a file that gets the number of counted calls when the program ends
//
// Calls that change a file: opening it for writing (or a directory to sync
// it), writing, syncing, truncating and closing what was opened so, renames,
// removals and new directories. Reads are never counted.
#undef _FORTIFY_SOURCE
#include <atomic>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

enum Kind { kOpen, kWrite, kSync, kRename, kUnlink, kTruncate, kClose, kMkdir, kKinds };
static const char *const kNames[kKinds] = {"open", "write", "sync", "rename", "unlink", "truncate", "close", "mkdir"};

static char g_dir[PATH_MAX];
static size_t g_dirLength;
static long g_at;
static const char *g_pathPart;
static int g_kind = -1;
static int g_fail;
static int g_lasting;
static std::atomic<long> g_count;
constexpr int kMaxFd = 65536;
static std::atomic<bool> g_tracked[kMaxFd];
static int g_ready;

static void setUp(void)
{
    if (g_ready)
        return;
    g_ready = 1;
    const char *dir = getenv("VORNA_FAULT_DIR");
    if (!dir || !*dir || !realpath(dir, g_dir)) {
        g_dir[0] = 0;
        return;
    }
    g_dirLength = strlen(g_dir);
    g_pathPart = getenv("VORNA_FAULT_PATH");
    if (g_pathPart && !*g_pathPart)
        g_pathPart = NULL;
    const char *at = getenv("VORNA_FAULT_AT");
    g_at = at ? atol(at) : 0;
    const char *kind = getenv("VORNA_FAULT_KIND");
    for (int k = 0; kind && k < kKinds; ++k)
        if (strcmp(kind, kNames[k]) == 0)
            g_kind = k;
    const char *action = getenv("VORNA_FAULT_ACTION");
    g_fail = action && strcmp(action, "fail") == 0;
    const char *lasting = getenv("VORNA_FAULT_LASTING");
    g_lasting = lasting && strcmp(lasting, "1") == 0;
}

__attribute__((constructor)) static void onLoad(void) { setUp(); }

__attribute__((destructor)) static void onExit(void)
{
    const char *report = getenv("VORNA_FAULT_REPORT");
    if (!g_dir[0] || !report)
        return;
    FILE *file = fopen(report, "w");
    if (file) {
        fprintf(file, "%ld\n", g_count.load());
        fclose(file);
    }
}

static bool endsWith(const char *text, const char *end)
{
    const size_t n = strlen(text), m = strlen(end);
    return n >= m && strcmp(text + n - m, end) == 0;
}

// The path as an absolute one, relative names taken from dirfd or the working directory.
static bool below(int dirfd, const char *path)
{
    setUp();
    if (!g_dir[0] || !path)
        return 0;
    char full[PATH_MAX * 2];
    if (path[0] == '/') {
        snprintf(full, sizeof full, "%s", path);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base))
                return 0;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
            const ssize_t n = readlink(link, base, sizeof base - 1);
            if (n < 0)
                return 0;
            base[n] = 0;
        }
        snprintf(full, sizeof full, "%s/%s", base, path);
    }
    return strncmp(full, g_dir, g_dirLength) == 0 && (full[g_dirLength] == '/' || full[g_dirLength] == 0)
           && (!g_pathPart || endsWith(full, g_pathPart));
}

// Counts a call; true (errno set) when it is to fail. A kill does not return.
static bool strikes(int kind)
{
    if (g_kind >= 0 && kind != g_kind)
        return 0;
    const long n = g_count.fetch_add(1) + 1;
    if (g_at <= 0 || (n != g_at && !(g_lasting && n > g_at)))
        return 0;
    if (!g_fail)
        raise(SIGKILL);
    errno = EIO;
    return 1;
}

static bool trackedFd(int fd) { return fd >= 0 && fd < kMaxFd && g_tracked[fd].load(); }
static void track(int fd, bool on)
{
    if (fd >= 0 && fd < kMaxFd)
        g_tracked[fd].store(on);
}

// The system's own function of that name (looked up once).
template <class Function>
static Function *next(Function *&slot, const char *name)
{
    if (!slot)
        slot = reinterpret_cast<Function *>(dlsym(RTLD_NEXT, name));
    return slot;
}
#define NEXT(name) next(m_real##name, #name)
#define REAL(name) static decltype(&::name) m_real##name = nullptr

static bool changes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) || (flags & O_DIRECTORY); }

REAL(openat);
REAL(openat64);
REAL(write);
REAL(pwrite);
REAL(pwrite64);
REAL(fsync);
REAL(fdatasync);
REAL(ftruncate);
REAL(ftruncate64);
REAL(close);
REAL(rename);
REAL(renameat);
REAL(renameat2);
REAL(unlink);
REAL(unlinkat);
REAL(remove);
REAL(rmdir);
REAL(mkdir);

static int opened(int dirfd, const char *path, int flags, int fd)
{
    if (fd >= 0)
        track(fd, changes(flags) && below(dirfd, path));
    return fd;
}

static int openCall(int dirfd, const char *path, int flags, mode_t mode, int (*real)(int, const char *, int, ...))
{
    if (changes(flags) && below(dirfd, path) && strikes(kOpen))
        return -1;
    return opened(dirfd, path, flags, real(dirfd, path, flags, mode));
}

static mode_t modeOf(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
}

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCall(AT_FDCWD, path, flags, mode, NEXT(openat));
}
int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCall(AT_FDCWD, path, flags, mode, NEXT(openat64));
}
int openat(int dirfd, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCall(dirfd, path, flags, mode, NEXT(openat));
}
int openat64(int dirfd, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCall(dirfd, path, flags, mode, NEXT(openat64));
}
int creat(const char *path, mode_t mode) { return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode); }
int creat64(const char *path, mode_t mode) { return open64(path, O_WRONLY | O_CREAT | O_TRUNC, mode); }

ssize_t write(int fd, const void *data, size_t size)
{
    if (trackedFd(fd) && strikes(kWrite))
        return -1;
    return NEXT(write)(fd, data, size);
}
ssize_t pwrite(int fd, const void *data, size_t size, off_t at)
{
    if (trackedFd(fd) && strikes(kWrite))
        return -1;
    return NEXT(pwrite)(fd, data, size, at);
}
ssize_t pwrite64(int fd, const void *data, size_t size, off64_t at)
{
    if (trackedFd(fd) && strikes(kWrite))
        return -1;
    return NEXT(pwrite64)(fd, data, size, at);
}
int fsync(int fd)
{
    if (trackedFd(fd) && strikes(kSync))
        return -1;
    return NEXT(fsync)(fd);
}
int fdatasync(int fd)
{
    if (trackedFd(fd) && strikes(kSync))
        return -1;
    return NEXT(fdatasync)(fd);
}
int ftruncate(int fd, off_t length)
{
    if (trackedFd(fd) && strikes(kTruncate))
        return -1;
    return NEXT(ftruncate)(fd, length);
}
int ftruncate64(int fd, off64_t length)
{
    if (trackedFd(fd) && strikes(kTruncate))
        return -1;
    return NEXT(ftruncate64)(fd, length);
}
int close(int fd)
{
    if (trackedFd(fd)) {
        track(fd, 0);
        if (strikes(kClose)) {
            NEXT(close)(fd); // the descriptor goes all the same
            errno = EIO;
            return -1;
        }
    }
    return NEXT(close)(fd);
}
int rename(const char *from, const char *to)
{
    if ((below(AT_FDCWD, from) || below(AT_FDCWD, to)) && strikes(kRename))
        return -1;
    return NEXT(rename)(from, to);
}
int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    if ((below(fromDir, from) || below(toDir, to)) && strikes(kRename))
        return -1;
    return NEXT(renameat)(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    if ((below(fromDir, from) || below(toDir, to)) && strikes(kRename))
        return -1;
    return NEXT(renameat2)(fromDir, from, toDir, to, flags);
}
int unlink(const char *path)
{
    if (below(AT_FDCWD, path) && strikes(kUnlink))
        return -1;
    return NEXT(unlink)(path);
}
int unlinkat(int dirfd, const char *path, int flags)
{
    if (below(dirfd, path) && strikes(kUnlink))
        return -1;
    return NEXT(unlinkat)(dirfd, path, flags);
}
int remove(const char *path)
{
    if (below(AT_FDCWD, path) && strikes(kUnlink))
        return -1;
    return NEXT(remove)(path);
}
int rmdir(const char *path)
{
    if (below(AT_FDCWD, path) && strikes(kUnlink))
        return -1;
    return NEXT(rmdir)(path);
}
int mkdir(const char *path, mode_t mode)
{
    if (below(AT_FDCWD, path) && strikes(kMkdir))
        return -1;
    return NEXT(mkdir)(path, mode);
}

} // extern "C"
