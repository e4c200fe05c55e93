#include "shell/endsession.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "shell/commands.h"
#include "shell/startup.h"
#include "store/changeset.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/numbers.h"
#include "store/sessionfiles.h"
#include "store/settlements.h"

#include "platform/archive.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

using desk::Text;

namespace shell {

using desk::ownText;
using desk::tt;

using store::ignoringErrors;

namespace {

constexpr int kLastArchive = 30;

QString counterPath(const store::Paths &paths) { return paths.endBatch(); }

QString archiveNotWritten(int languageIndex, const QString &why)
{
    return ownText(languageIndex, u"Резервный архив данных не записан:\n%1\nДанные в каталоге vorna не затронуты.",
                   u"Резервний архiв даних не записано:\n%1\nДанi в каталозi vorna не змiнено.",
                   u"Рэзервовы архiў дадзеных не запiсаны:\n%1\nДадзеныя ў каталогу vorna не зменены.")
        .arg(why);
}

ArchiveOutcome archiveFailed(const store::Paths &paths, const QString &why)
{
    ignoringErrors([&] { store::writeLines(counterPath(paths), {kArchiveCounterReset}); });
    ignoringErrors([&] { store::logProtocol(paths, u"Ошибка архиватора !"); });
    return {false, 0, why};
}

} // namespace

QString archiveNumberText(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

QString archiveCounterLine(int number) { return u"RAR a -r arhiw\\~" + archiveNumberText(number) + u" vorna\\*"; }

int nextArchiveNumber(QStringView counterLine)
{
    const qsizetype tilde = counterLine.indexOf(u'~');
    const double last = tilde < 0 ? 0 : std::floor(store::parseNumber(counterLine.mid(tilde + 1)));
    const double next = last + 1;
    return next < 0 || next > kLastArchive ? 0 : int(next);
}

void compactSettlements(const store::Paths &paths)
{
    // Both logs in one change: compacted together, or both left as they are.
    const auto withAmount = [](store::SettlementRecord &record) { return record.amount != 0; };
    store::ChangeSet change(paths);
    for (const QString &log : {paths.incomingSettlements(), paths.outgoingSettlements()})
        store::writeSettlements(log, change.rewrite(log), withAmount);
    change.commit();
}

void removeWorkFiles(const store::Paths &paths)
{
    for (const QString &file : paths.sessionWorkFiles())
        ignoringErrors([&] { store::deleteIfExists(file); });
}

ArchiveOutcome writeBackupArchive(const store::Paths &paths, int languageIndex)
{
    QStringList counter;
    try {
        counter = store::readAllLines(counterPath(paths));
    } catch (const store::StoreError &error) {
        return archiveFailed(paths, desk::failureText(error, languageIndex));
    }
    if (counter.isEmpty())
        return archiveFailed(paths, ownText(languageIndex, u"Нет счетчика архивов %1", u"Немає лiчильника архiвiв %1",
                                            u"Няма лiчыльнiка архiваў %1")
                                        .arg(QDir::toNativeSeparators(counterPath(paths))));
    const int number = nextArchiveNumber(counter.first());
    // The archive is whole and in place (written to a temporary beside it and
    // renamed) before the counter names it: a session ended at any moment
    // never leaves a counter pointing past a missing or half-written archive.
    QDir().mkpath(paths.archiveDir());
    const platform::ArchiveResult written =
        platform::writeZipOfTree(paths.archive(number), paths.dataDir(), store::fileName::dataDir, {paths.config()});
    if (!written.ok)
        return archiveFailed(paths, written.message);
    try {
        store::writeLines(counterPath(paths), {archiveCounterLine(number)});
    } catch (const store::StoreError &error) {
        return archiveFailed(paths, desk::failureText(error, languageIndex));
    }
    ArchiveOutcome outcome{true, number, {}, {}};
    if (const QString folder = backupCopyFolder(); !folder.isEmpty()) {
        try {
            QDir().mkpath(folder);
            store::copyFile(paths.archive(number), QDir(folder).filePath(QFileInfo(paths.archive(number)).fileName()));
        } catch (const store::StoreError &error) {
            outcome.copyProblem = desk::failureText(error, languageIndex);
            ignoringErrors([&] { store::logProtocol(paths, QString(u" Копия архива не записана: " + error.message())); });
        }
    }
    return outcome;
}

QString backupCopyFolder() { return qEnvironmentVariable("VORNA_BACKUP_COPY"); }

void endSession(const store::Paths &paths, const desk::SessionState &session, QWidget *parent)
{
    ignoringErrors([&] { deleteSessionMarker(paths); });
    try {
        compactSettlements(paths);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, parent); // both logs stay as they were
    }
    removeWorkFiles(paths);
    ignoringErrors([&] {
        const QString today = store::fileDate(platform::today());
        store::rewriteConfig(paths, session.firmName, [&](store::Config &config) { config.workingDate = today; });
    });
    const ArchiveOutcome archive = writeBackupArchive(paths, session.languageIndex);
    if (!archive.ok) {
        platform::Message message;
        message.title = tt(Text::ArchiverError);
        message.text = archiveNotWritten(session.languageIndex, archive.error);
        message.icon = platform::Icon::Critical;
        message.systemModal = true;
        platform::ask(message, parent);
        return;
    }
    ignoringErrors([&] {
        store::logProtocol(paths, QString(u" Работа завершена корректно. arhiw\\`" + archiveNumberText(archive.number)
                                          + u".zip"));
    });
}

} // namespace shell
