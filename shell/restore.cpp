// Restoring a backup archive: checked whole, the current state archived, then
// the firm's files replaced as one change.
#include "shell/endsession.h"

#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/archive.h"
#include "store/changeset.h"
#include "store/config.h"
#include "store/error.h"
#include "store/files.h"
#include "store/firmdetails.h"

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

// What `read` takes from an archived file (name as in the firm: vorna.cnf,
// vorna/firma.vrd), read as the store reads it; nothing from a damaged one.
template <class Read>
auto readArchived(const platform::ZipEntry &entry, Read read) -> std::optional<decltype(read(store::Paths{}))>
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const store::Paths there{dir.path()};
    QDir(dir.path()).mkpath(store::fileName::dataDir);
    QFile file(there.inWork(entry.name));
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.bytes) != entry.bytes.size())
        return std::nullopt;
    file.close();
    try {
        return read(there);
    } catch (const store::StoreError &) {
        return std::nullopt; // a damaged file names no firm
    }
}

// Whether the archive is this firm's: its vorna.cnf names the firm; an
// archive written before the archives held vorna.cnf is known by the ИНН of
// its firm details, when the firm's and the archive's give the same one.
enum class Belonging { ThisFirm, AnotherFirm, Unknown };
Belonging belonging(const store::Paths &paths, const platform::ZipContents &archive)
{
    const platform::ZipEntry *config = nullptr;
    const platform::ZipEntry *details = nullptr;
    const QString detailsName = QDir(paths.work).relativeFilePath(paths.firmDetails());
    for (const platform::ZipEntry &entry : archive.entries) {
        if (entry.directory)
            continue;
        if (entry.name == store::fileName::config)
            config = &entry;
        else if (entry.name == detailsName)
            details = &entry;
    }
    if (config) {
        const std::optional<QString> archivedFirm =
            readArchived(*config, [](const store::Paths &there) { return store::readConfig(there).firmName; });
        const QString currentFirm = store::readConfig(paths).firmName;
        return archivedFirm && archivedFirm->trimmed() == currentFirm.trimmed() ? Belonging::ThisFirm
                                                                                : Belonging::AnotherFirm;
    }
    const QString currentInn = store::readFirmDetails(paths).typedInn();
    const std::optional<QString> archivedInn =
        details ? readArchived(*details, [](const store::Paths &there) { return store::readFirmDetails(there).typedInn(); })
                : std::nullopt;
    if (currentInn.isEmpty() || !archivedInn || archivedInn->isEmpty())
        return Belonging::Unknown;
    return *archivedInn == currentInn ? Belonging::ThisFirm : Belonging::AnotherFirm;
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
    for (const platform::ZipEntry &entry : archive.entries) {
        if (!isFirmName(entry.name))
            return refused(language, desk::ownText(language, u"в архиве чужой файл %1", u"в архiвi чужий файл %1",
                                                   u"у архiве чужы файл %1")
                                         .arg(entry.name));
    }
    Belonging owner = Belonging::Unknown;
    try {
        owner = belonging(paths, archive);
    } catch (const store::StoreError &error) {
        return refused(language, desk::failureText(error, language));
    }
    if (owner == Belonging::AnotherFirm)
        return refused(language, desk::ownText(language, u"это архив не этой фирмы", u"це архiв не цiєї фiрми",
                                               u"гэта архiў не гэтай фiрмы"));
    if (owner == Belonging::Unknown)
        return refused(language,
                       desk::ownText(language,
                                     u"в архиве нет vorna.cnf (его записала прежняя версия программы), и ИНН в "
                                     u"реквизитах фирмы (%1) не назван в архиве или у фирмы, так что "
                                     u"не видно, чей это архив. Впишите ИНН фирмы в ее реквизиты, если в архиве "
                                     u"он есть, или распакуйте папку vorna/ из архива сами, закрыв программы",
                                     u"в архiвi немає vorna.cnf (його записала попередня версiя програми), i IПН у "
                                     u"реквiзитах фiрми (%1) не названо в архiвi або у фiрми, тож "
                                     u"не видно, чий це архiв. Впишiть IПН фiрми в її реквiзити, якщо в архiвi "
                                     u"вiн є, або розпакуйте теку vorna/ з архiву самi, закривши програми",
                                     u"у архiве няма vorna.cnf (яго запiсала ранейшая версiя праграмы), i УНП у "
                                     u"рэквiзiтах фiрмы (%1) не названы ў архiве або ў фiрмы, таму "
                                     u"не вiдаць, чый гэта архiў. Упiшыце УНП фiрмы ў яе рэквiзiты, калi ў архiве "
                                     u"ён ёсць, або распакуйце тэчку vorna/ з архiва самi, закрыўшы праграмы")
                           .arg(QDir::toNativeSeparators(QDir(paths.work).relativeFilePath(paths.firmDetails()))));

    const ArchiveOutcome saved = writeBackupArchive(paths, language);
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
        return refused(language, desk::failureText(error, language));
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
