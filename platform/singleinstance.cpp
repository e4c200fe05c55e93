#include "platform/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSysInfo>
#include <QThread>

namespace platform {
namespace {

// A copy writes who it is into the lock file at once after it creates it:
// a lock that names nobody for a whole second (empty, cut short, or not
// readable) was left by a copy killed between the two, and nothing can
// tell whether that copy still runs.
bool namesNobody(const QLockFile &lock)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        qint64 pid = 0;
        QString host, app;
        if (lock.getLockInfo(&pid, &host, &app) && pid > 0)
            return false;
        if (waited.elapsed() >= 1000)
            return true;
        QThread::msleep(50);
    }
}

} // namespace

SingleInstance::SingleInstance(const QString &directory, const QString &program)
    : path_(QDir(directory).absoluteFilePath(QLatin1Char('.') + program + QStringLiteral(".lock"))),
      lock_(std::make_unique<QLockFile>(path_))
{
    // Never stale by age: a session may run for days. A lock whose process is
    // gone is still taken over (QLockFile checks the process on this host).
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

InstanceState SingleInstance::acquire()
{
    if (lock_->isLocked())
        return InstanceState::Only;
    // A lock there before this copy took it was left by one that is gone.
    qint64 pid = 0;
    QString host, app;
    const bool leftBefore = lock_->getLockInfo(&pid, &host, &app);
    if (lock_->tryLock(0)) {
        message_.clear();
        if (leftBefore)
            takenOver_ = QStringLiteral("Блокировка %1 снята: процесс %2 уже не работает").arg(path_).arg(pid);
        return InstanceState::Only;
    }
    switch (lock_->error()) {
    case QLockFile::LockFailedError: {
        if (namesNobody(*lock_)) {
            if (!lock_->removeStaleLockFile()) {
                message_ = QStringLiteral("Файл блокировки %1 пуст или не читается, и удалить его не удалось").arg(path_);
                return InstanceState::Failed;
            }
            if (lock_->tryLock(0)) {
                message_.clear();
                takenOver_ = QStringLiteral("Блокировка %1 снята: она пуста или не читается, и ее программы нет").arg(path_);
                return InstanceState::Only;
            }
            if (lock_->error() != QLockFile::LockFailedError)
                return failed();
            // Another copy took it meanwhile: told as any live copy is.
        }
        lock_->getLockInfo(&pid, &host, &app);
        if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
            message_ = QStringLiteral("Программа запущена на компьютере %1 (процесс %2) или завершилась там "
                                      "некорректно: файл блокировки %3")
                           .arg(host)
                           .arg(pid)
                           .arg(path_);
            return InstanceState::ForeignLock;
        }
        message_ = QStringLiteral("Программа уже запущена (процесс %1)").arg(pid);
        return InstanceState::Another;
    }
    default:
        return failed();
    }
}

InstanceState SingleInstance::failed()
{
    if (lock_->error() == QLockFile::PermissionError)
        message_ = QStringLiteral("Нет права записи в каталог: %1").arg(path_);
    else
        message_ = QStringLiteral("Не удалось создать файл блокировки %1").arg(path_);
    return InstanceState::Failed;
}

InstanceState SingleInstance::takeOverForeignLock()
{
    qint64 pid = 0;
    QString host, app;
    lock_->getLockInfo(&pid, &host, &app);
    if (!lock_->removeStaleLockFile()) {
        message_ = QStringLiteral("Не удалось удалить файл блокировки %1").arg(path_);
        return InstanceState::Failed;
    }
    const InstanceState state = acquire();
    if (state == InstanceState::Only)
        takenOver_ = QStringLiteral("Блокировка %1 компьютера %2 (процесс %3) снята по решению оператора")
                         .arg(path_, host)
                         .arg(pid);
    return state;
}

bool SingleInstance::held() const { return lock_->isLocked(); }

} // namespace platform
