#include "store/files.h"

#include "platform/clock.h"
#include "store/codec.h"
#include "store/dates.h"
#include "store/device.h"
#include "store/error.h"
#include "store/numbers.h"
#include "store/records.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {
namespace {

constexpr qsizetype kFlushAt = 1 << 18;

QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

// Every call that changes a file goes through the device table.
const device::Calls &sys() { return device::calls(); }

mode_t creationMode(Access access) { return access == Access::Private ? 0600 : 0644; }

[[noreturn]] void fail(Fault kind, const QString &path)
{
    throw StoreError(kind, path, reason());
}

void writeAll(int fd, const char *data, qint64 size, const QString &path)
{
    while (size > 0) {
        const ssize_t done = sys().write(fd, data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            fail(Fault::Write, path);
        }
        data += done;
        size -= done;
    }
}

void syncDirectoryAt(const QString &dir)
{
    const int fd = sys().open(nativePath(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        fail(Fault::OpenFolder, dir);
    if (sys().syncDirectory(fd) != 0) {
        const int error = errno;
        sys().close(fd);
        errno = error;
        fail(Fault::SyncFolder, dir);
    }
    sys().close(fd);
}

void syncDirectoryOf(const QString &path) { syncDirectoryAt(QFileInfo(path).absolutePath()); }

// Opens a file for appending, creating it when missing; a file it creates
// has its directory entry synced too, so that it survives a crash.
int openForAppend(const QString &path)
{
    const QByteArray name = nativePath(path);
    // Never through a link planted where the file stands (O_NOFOLLOW: a
    // link, dangling or not, fails with ELOOP). Created while another
    // program created it too: it is opened again.
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        fd = sys().open(name.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0);
        if (fd >= 0)
            return fd;
        if (errno == ELOOP)
            refuseLink(path);
        if (errno != ENOENT)
            fail(Fault::Open, path);
        fd = sys().open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC,
                        creationMode(Access::Shared));
        if (fd < 0 && (errno != EEXIST || attempt > 0))
            fail(Fault::Open, path);
    }
    try {
        syncDirectoryOf(path);
    } catch (...) {
        sys().close(fd);
        throw;
    }
    return fd;
}

// Closes a descriptor the store wrote through; a close that reports an
// error (a write the disk refused late) fails the operation.
void closeWritten(int fd, const QString &path)
{
    if (sys().close(fd) != 0)
        fail(Fault::Close, path);
}

// Removes a temporary left behind by an earlier run, or a name planted in
// its place (a link to another file): a temporary is always created anew
// and never written through an existing name.
void removeStale(const QString &path)
{
    if (sys().unlink(nativePath(path).constData()) != 0 && errno != ENOENT)
        fail(Fault::Remove, path);
}

// The mode a new version is created with: that of the file it replaces (or
// copies), so that it is never readable by more than that file is; a new
// file's creation mode otherwise.
mode_t finalMode(const QString &modeOf, Access access)
{
    refuseLink(modeOf);
    struct stat existing;
    if (::stat(nativePath(modeOf).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 0777;
    return creationMode(access);
}

// The umask may have narrowed what open() was given: the mode is widened to
// the final one again (never beyond it).
void restoreMode(int fd, mode_t mode, const QString &temporary)
{
    struct stat created;
    if (::fstat(fd, &created) != 0)
        fail(Fault::SetMode, temporary);
    if ((created.st_mode & 0777) != mode && ::fchmod(fd, mode) != 0)
        fail(Fault::SetMode, temporary);
}

} // namespace

NewVersion::NewVersion(QString temporary, const QString &modeOf, Access access) : m_temporary(std::move(temporary))
{
    removeStale(m_temporary);
    const mode_t mode = finalMode(modeOf, access);
    m_fd = sys().open(nativePath(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (m_fd < 0)
        fail(Fault::Create, m_temporary);
    // Marked in use for as long as it is ours (see temporaryInUse).
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        m_inUse = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    restoreMode(m_fd, mode, m_temporary); // a failure: the destructor removes the temporary
}

void NewVersion::released()
{
    m_state = State::Released;
    if (m_inUse >= 0) {
        ::close(m_inUse);
        m_inUse = -1;
    }
}

NewVersion::~NewVersion()
{
    if (m_state != State::Released)
        discard();
}

void NewVersion::writeLinesOf(const QString &path)
{
    refuseLink(path);
    QFile kept(path);
    if (!kept.exists())
        return;
    if (!kept.open(QIODevice::ReadOnly))
        throw StoreError(Fault::Open, path, kept.errorString());
    char last = '\n';
    for (;;) {
        const QByteArray chunk = kept.read(1 << 20);
        if (chunk.isEmpty()) {
            if (kept.error() != QFile::NoError)
                throw StoreError(Fault::Read, path, kept.errorString());
            break;
        }
        writeRaw(chunk);
        last = chunk.back();
    }
    // The copied lines start a line of their own, as an append's do.
    if (last != '\n' && last != '\r')
        writeRaw("\r\n");
}

void NewVersion::writeLine(QStringView line)
{
    appendCp1251(m_buffer, line);
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= kFlushAt)
        flushBuffer();
}

void NewVersion::writeRecord(std::span<const LineItem> items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            m_buffer.append(',');
        if (items[i].isText) {
            appendCp1251(m_buffer, items[i].text);
        } else {
            char chars[kNumberItemChars];
            m_buffer.append(chars, numberItemChars(items[i].number, chars));
        }
    }
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= kFlushAt)
        flushBuffer();
}

void NewVersion::writeRaw(QByteArrayView bytes)
{
    m_buffer.append(bytes.data(), bytes.size());
    if (m_buffer.size() >= kFlushAt)
        flushBuffer();
}

void NewVersion::flushBuffer()
{
    if (m_state != State::Writing)
        throw StoreError(Fault::ChangedTwice, m_temporary);
    writeAll(m_fd, m_buffer.constData(), m_buffer.size(), m_temporary);
    m_size += m_buffer.size();
    m_buffer.resize(0); // keeps its capacity for the next lines
}

void NewVersion::finish()
{
    if (m_state != State::Writing)
        return;
    flushBuffer();
    if (sys().syncFile(m_fd) != 0)
        fail(Fault::Sync, m_temporary);
    const int fd = m_fd;
    m_fd = -1;
    closeWritten(fd, m_temporary);
    m_state = State::Finished;
}

void NewVersion::discard()
{
    if (m_fd >= 0) {
        sys().close(m_fd);
        m_fd = -1;
    }
    m_buffer.clear();
    if (m_state != State::Released)
        sys().unlink(nativePath(m_temporary).constData());
    released();
}

Rewrite::Rewrite(QString target, QString temporary, Temp temp, Access access, const QString &modeOf)
    : NewVersion(temp == Temp::KeepExisting ? temporary + QStringLiteral(".new") : temporary,
                 modeOf.isEmpty() ? target : modeOf, access),
      m_target(std::move(target))
{
    if (temp == Temp::KeepExisting) {
        // The lines already in the "~" file (archived records) are copied in
        // front into a work file of its own, and the "~" file goes only after
        // the new version is in place: a failure or a crash before that
        // leaves both the target and the "~" file as they were.
        m_kept = std::move(temporary);
        writeLinesOf(m_kept);
    }
}

void Rewrite::commit()
{
    // Until the rename, any failure leaves the target as it was; the
    // destructor (or abandon()) takes the temporary away.
    try {
        finish();
        // A rename that cannot be done in place (EXDEV: the temporary lies on
        // another file system) fails the operation: a copy would not replace
        // the file in one step.
        renameFile(temporary(), m_target);
    } catch (...) {
        discard();
        throw;
    }
    released();
    syncDirectoryOf(m_target);
    if (QFileInfo(temporary()).absolutePath() != QFileInfo(m_target).absolutePath())
        syncDirectoryOf(temporary());
    if (!m_kept.isEmpty()) {
        // Its lines are in the target now.
        deleteIfExists(m_kept);
        syncDirectoryOf(m_kept);
    }
}

// True when the file's last line has no line end (a damaged file, or one
// cut short): lines appended to it would be glued to that line.
static bool lastLineUnended(const QString &path)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    const bool unended = size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n' && last != '\r';
    ::close(fd);
    return unended;
}

QByteArray appendedBytes(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    // The new lines start a line of their own; the unended one stays as it is.
    if (lastLineUnended(path))
        bytes = "\r\n";
    for (const QString &line : lines)
        bytes += encodeLine(line);
    return bytes;
}

void appendLines(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = appendedBytes(path, lines);
    const int fd = openForAppend(path);
    struct stat before;
    const bool sized = ::fstat(fd, &before) == 0;
    try {
        writeAll(fd, bytes.constData(), bytes.size(), path);
        if (sys().syncFile(fd) != 0)
            fail(Fault::Sync, path);
    } catch (...) {
        // What part of the lines got in goes again: the file stays whole,
        // with no half line for the next append to glue onto.
        if (sized && ::ftruncate(fd, before.st_size) == 0)
            sys().syncFile(fd);
        sys().close(fd);
        throw;
    }
    closeWritten(fd, path);
}

void appendLine(const QString &path, QStringView line) { appendLines(path, {line.toString()}); }

void writeLines(const QString &path, const QStringList &lines, Access access)
{
    Rewrite rewrite(path, path + QStringLiteral(".new"), Rewrite::Temp::Fresh, access);
    for (const QString &line : lines)
        rewrite.writeLine(line);
    rewrite.commit();
}

void writeAt(const QString &path, qint64 length, QByteArrayView bytes)
{
    const int fd = openForAppend(path);
    try {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (size < length)
            throw StoreError(Fault::Shrunk, path, QString::number(size), length);
        if (size > length && ::ftruncate(fd, length) != 0)
            fail(Fault::Write, path);
        // O_APPEND puts the write at the (new) end of the file.
        writeAll(fd, bytes.data(), bytes.size(), path);
        if (sys().syncFile(fd) != 0)
            fail(Fault::Sync, path);
    } catch (...) {
        sys().close(fd);
        throw;
    }
    closeWritten(fd, path);
}

bool temporaryInUse(const QString &path)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool inUse = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return inUse;
}

void deleteIfExists(const QString &path)
{
    if (sys().unlink(nativePath(path).constData()) != 0 && errno != ENOENT)
        fail(Fault::Remove, path);
}

void renameFile(const QString &from, const QString &to)
{
    if (sys().rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
        throw StoreError(Fault::Replace, to, reason());
}

void syncDirectory(const QString &directory) { syncDirectoryAt(directory); }

void putWrittenInPlace(const QString &temporary, const QString &target)
{
    try {
        const int fd = sys().open(nativePath(temporary).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
        if (fd < 0)
            fail(Fault::Open, temporary);
        if (sys().syncFile(fd) != 0) {
            const int error = errno;
            sys().close(fd);
            errno = error;
            fail(Fault::Sync, temporary);
        }
        sys().close(fd);
        renameFile(temporary, target);
    } catch (...) {
        sys().unlink(nativePath(temporary).constData());
        throw;
    }
    syncDirectoryOf(target);
}

qint64 probeLength(const QString &path)
{
    const int fd = openForAppend(path);
    const qint64 size = ::lseek(fd, 0, SEEK_END);
    sys().close(fd);
    return size < 0 ? 0 : size;
}

void copyFile(const QString &from, const QString &to)
{
    refuseLink(from);
    refuseLink(to);
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw StoreError(Fault::Open, from, source.errorString());
    Rewrite copy(to, to + QStringLiteral(".copy"), Rewrite::Temp::Fresh, Access::Shared, from);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFile::NoError)
            throw StoreError(Fault::Read, from, source.errorString());
        copy.writeRaw(chunk);
    }
    copy.commit();
}

QStringList readAllLines(const QString &path)
{
    RecordReader reader(path);
    QStringList lines;
    while (!reader.atEndForLines())
        lines.append(reader.wholeLine());
    return lines;
}

FileStamp stampOf(const QString &path)
{
    struct stat st;
    if (::stat(nativePath(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

void logProtocol(const Paths &paths, QStringView message)
{
    const QDateTime moment = platform::now();
    const QString line = fileDate(moment.date()) + u' ' + moment.time().toString(QStringLiteral("hh:mm:ss")) + message;
    appendLine(paths.protocol(), line);
}

void logCatalogueWriteError(const Paths &paths, QStringView place)
{
    logProtocol(paths, QString(u" Ошибка записи towar.vrd в " + place));
}

QByteArray readWholeFile(const QString &path)
{
    refuseLink(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(Fault::Open, path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        throw StoreError(Fault::Read, path, file.errorString());
    return bytes;
}

} // namespace store
