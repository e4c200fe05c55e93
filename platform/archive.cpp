#include "platform/archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace platform {
namespace {

struct ArchiveDeleter {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveDeleter>;
using EntryPtr = std::unique_ptr<archive_entry, EntryDeleter>;

QString archiveError(archive *a) { return QString::fromLocal8Bit(archive_error_string(a)); }
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The paths below root, directories before their contents, in a stable order.
QStringList treeBelow(const QString &root)
{
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

bool addHeader(archive *a, const QFileInfo &info, const QString &name, bool directory, QString *error)
{
    EntryPtr entry(archive_entry_new());
    archive_entry_update_pathname_utf8(entry.get(), (directory ? name + QLatin1Char('/') : name).toUtf8().constData());
    archive_entry_set_filetype(entry.get(), directory ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), directory ? 0755 : 0644);
    archive_entry_set_size(entry.get(), directory ? 0 : info.size());
    archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK) {
        *error = QStringLiteral("%1: %2").arg(name, archiveError(a));
        return false;
    }
    return true;
}

bool addFileData(archive *a, const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0) {
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
            return false;
        }
        if (got == 0)
            return true;
        if (archive_write_data(a, chunk.constData(), size_t(got)) != got) {
            *error = QStringLiteral("%1: %2").arg(path, archiveError(a));
            return false;
        }
    }
}

// Writes the entries of the tree into an archive open on a file.
bool writeTree(archive *a, const QString &root, const QString &prefix, const QStringList &skip, int *files,
               QString *error)
{
    const QDir rootDir(root);
    for (const QString &path : treeBelow(root)) {
        const QFileInfo info(path);
        if (info.isSymLink() || skip.contains(info.absoluteFilePath()))
            continue;
        const bool directory = info.isDir();
        if (!directory && !info.isFile())
            continue;
        const QString relative = rootDir.relativeFilePath(path);
        const QString name = prefix.isEmpty() ? relative : prefix + QLatin1Char('/') + relative;
        if (!addHeader(a, info, name, directory, error))
            return false;
        if (!directory) {
            if (!addFileData(a, path, error))
                return false;
            ++*files;
        }
    }
    return true;
}

bool syncDirectory(const QString &directory)
{
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

ArchiveResult writeZipOfTree(const QString &zipPath, const QString &rootDir, const QString &nameInArchive)
{
    ArchiveResult result;
    const auto fail = [&](const QString &why) {
        result.ok = false;
        result.files = 0;
        result.message = QStringLiteral("Не удалось создать архив %1: %2").arg(zipPath, why);
        return result;
    };
    if (!QFileInfo(rootDir).isDir())
        return fail(QStringLiteral("нет каталога %1").arg(rootDir));
    const QString root = QFileInfo(rootDir).absoluteFilePath();

    const QFileInfo target(zipPath);
    QTemporaryFile temporary(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return fail(temporary.errorString());

    ArchivePtr a(archive_write_new());
    archive_write_set_format_zip(a.get());
    archive_write_set_option(a.get(), "zip", "hdrcharset", "UTF-8");
    // libarchive closes nothing it did not open: the descriptor stays QTemporaryFile's.
    if (archive_write_open_fd(a.get(), temporary.handle()) != ARCHIVE_OK)
        return fail(archiveError(a.get()));

    QString error;
    const QStringList skip{target.absoluteFilePath(), QFileInfo(temporary.fileName()).absoluteFilePath()};
    if (!writeTree(a.get(), root, nameInArchive, skip, &result.files, &error))
        return fail(error);
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return fail(archiveError(a.get()));
    if (::fsync(temporary.handle()) != 0)
        return fail(systemError());
    if (::rename(QFile::encodeName(temporary.fileName()).constData(),
                 QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(systemError());
    temporary.setAutoRemove(false);
    if (!syncDirectory(target.absolutePath()))
        return fail(QStringLiteral("каталог не записан на диск: ") + systemError());
    result.ok = true;
    return result;
}

} // namespace platform
