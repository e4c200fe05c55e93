#include "platform/archive.h"
#include "platform/wording.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <clocale>
#include <string>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace platform {
namespace {

struct ArchiveDeleter {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct ReaderDeleter {
    void operator()(archive *a) const { archive_read_free(a); }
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

ArchiveResult writeZipOfTree(const QString &zipPath, const QString &rootDir, const QString &nameInArchive,
                             const QStringList &besideFiles)
{
    ArchiveResult result;
    const auto fail = [&](const QString &why) {
        result.ok = false;
        result.files = 0;
        result.message = say(Said::ArchiveNotWritten, {zipPath, why});
        return result;
    };
    if (!QFileInfo(rootDir).isDir())
        return fail(say(Said::NoFolder, {rootDir}));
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
    for (const QString &file : besideFiles) {
        const QFileInfo info(file);
        if (!info.isFile())
            continue;
        if (!addHeader(a.get(), info, info.fileName(), false, &error) || !addFileData(a.get(), file, &error))
            return fail(error);
        ++result.files;
    }
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return fail(archiveError(a.get()));
    if (::fsync(temporary.handle()) != 0)
        return fail(systemError());
    if (::rename(QFile::encodeName(temporary.fileName()).constData(),
                 QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(systemError());
    temporary.setAutoRemove(false);
    if (!syncDirectory(target.absolutePath()))
        return fail(say(Said::FolderNotSynced, {systemError()}));
    result.ok = true;
    return result;
}

ZipContents readZip(const QString &zipPath)
{
    // The reader gives names in the locale's character set: a UTF-8 one
    // while it reads, so that Cyrillic names come back whole.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const auto restoreLocale = qScopeGuard([&locale] { std::setlocale(LC_CTYPE, locale.c_str()); });
    ZipContents contents;
    const auto fail = [&](const QString &why) {
        contents.ok = false;
        contents.entries.clear();
        contents.message = say(Said::ArchiveUnreadable, {zipPath, why});
        return contents;
    };
    std::unique_ptr<archive, ReaderDeleter> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(zipPath).constData(), 64 * 1024) != ARCHIVE_OK)
        return fail(archiveError(a.get()));
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK)
            return fail(archiveError(a.get()));
        ZipEntry read;
        const char *utf8 = archive_entry_pathname_utf8(entry);
        read.name = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
        read.directory = archive_entry_filetype(entry) == AE_IFDIR || read.name.endsWith(u'/');
        while (read.name.endsWith(u'/'))
            read.name.chop(1);
        if (!read.directory) {
            QByteArray chunk(64 * 1024, Qt::Uninitialized);
            for (;;) {
                const la_ssize_t got = archive_read_data(a.get(), chunk.data(), size_t(chunk.size()));
                if (got < 0)
                    return fail(archiveError(a.get()));
                if (got == 0)
                    break;
                read.bytes.append(chunk.constData(), qsizetype(got));
            }
        }
        contents.entries.push_back(std::move(read));
    }
    contents.ok = true;
    return contents;
}

} // namespace platform
