#include "platform/singleinstance.h"

#include <QDir>
#include <QSysInfo>

namespace platform {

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
    case QLockFile::PermissionError:
        message_ = QStringLiteral("Нет права записи в каталог: %1").arg(path_);
        break;
    default:
        message_ = QStringLiteral("Не удалось создать файл блокировки %1").arg(path_);
        break;
    }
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
