// Restoring a backup archive: checked whole, the current state archived, then
// the firm's files replaced as one change.
#include "shell/endsession.h"

#include "desk/texttable.h"
#include "platform/archive.h"
#include "store/changeset.h"
#include "store/config.h"
#include "store/error.h"
#include "store/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace shell {
namespace {

RestoreOutcome refused(int language, const QString &why)
{
    return {false,
            desk::ownText(language, u"Архив не восстановлен: %1\nДанные фирмы не изменены.",
                          u"Архiв не вiдновлено: %1\nДанi фiрми не змiнено.",
                          u"Архiў не адноўлены: %1\nДадзеныя фiрмы не зменены.")
                .arg(why),
            0};
}

// A name the archive may hold: vorna.cnf, or a path below vorna/ that goes
// nowhere else ("..", an absolute path or an empty step are refused).
bool isFirmName(const QString &name)
{
    if (name == store::fileName::config || name == store::fileName::dataDir)
        return true;
    if (!name.startsWith(store::fileName::dataDir + u'/'))
        return false;
    const QStringList steps = name.split(u'/');
    for (const QString &step : steps)
        if (step.isEmpty() || step == u"." || step == u"..")
            return false;
    return true;
}

// The firm name of an archived vorna.cnf (value 2), read as the store reads one.
std::optional<QString> firmNameOf(const QByteArray &config)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const store::Paths there{dir.path()};
    QFile file(there.config());
    if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size())
        return std::nullopt;
    file.close();
    try {
        return store::readConfig(there).firmName;
    } catch (const store::StoreError &) {
        return std::nullopt; // a damaged vorna.cnf names no firm
    }
}

// Every regular file below the data directory, relative to the firm directory.
QSet<QString> currentDataFiles(const store::Paths &paths)
{
    QSet<QString> files;
    const QDir firm(paths.work);
    QDirIterator it(paths.dataDir(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(firm.relativeFilePath(it.next()));
    return files;
}

} // namespace

RestoreOutcome restoreBackup(const store::Paths &paths, const QString &zipPath, int language)
{
    const platform::ZipContents archive = platform::readZip(zipPath);
    if (!archive.ok)
        return refused(language, archive.message);
    const QByteArray *config = nullptr;
    for (const platform::ZipEntry &entry : archive.entries) {
        if (!isFirmName(entry.name))
            return refused(language, desk::ownText(language, u"в архиве чужой файл %1", u"в архiвi чужий файл %1",
                                                   u"у архiве чужы файл %1")
                                         .arg(entry.name));
        if (entry.name == store::fileName::config && !entry.directory)
            config = &entry.bytes;
    }
    const auto notThisFirm = [&] {
        return refused(language, desk::ownText(language, u"это архив не этой фирмы", u"це архiв не цiєї фiрми",
                                               u"гэта архiў не гэтай фiрмы"));
    };
    if (!config)
        return notThisFirm();
    const std::optional<QString> archivedFirm = firmNameOf(*config);
    QString currentFirm;
    try {
        currentFirm = store::readConfig(paths).firmName;
    } catch (const store::StoreError &error) {
        return refused(language, error.message());
    }
    if (!archivedFirm || archivedFirm->trimmed() != currentFirm.trimmed())
        return notThisFirm();

    const ArchiveOutcome saved = writeBackupArchive(paths);
    if (!saved.ok)
        return refused(language, saved.error);
    try {
        store::ChangeSet change(paths);
        QSet<QString> gone = currentDataFiles(paths);
        for (const platform::ZipEntry &entry : archive.entries) {
            const QString target = paths.inWork(entry.name);
            if (entry.directory) {
                QDir().mkpath(target);
                continue;
            }
            QDir().mkpath(QFileInfo(target).absolutePath());
            change.rewrite(target).writeRaw(entry.bytes);
            gone.remove(entry.name);
        }
        for (const QString &file : gone)
            change.remove(paths.inWork(file));
        change.commit();
    } catch (const store::StoreError &error) {
        return refused(language, error.message());
    }
    const QString savedName = QFileInfo(paths.archive(saved.number)).fileName();
    return {true,
            desk::ownText(language, u"Данные фирмы восстановлены из %1; прежние данные сохранены в arhiw/%2.",
                          u"Данi фiрми вiдновлено з %1; попереднi данi збережено в arhiw/%2.",
                          u"Дадзеныя фiрмы адноўлены з %1; ранейшыя дадзеныя захаваны ў arhiw/%2.")
                .arg(QDir::toNativeSeparators(zipPath), savedName),
            saved.number};
}

} // namespace shell
