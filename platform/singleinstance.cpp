#include "platform/singleinstance.h"

#include <QDir>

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
    if (lock_->tryLock(0)) {
        message_.clear();
        return InstanceState::Only;
    }
    switch (lock_->error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host, app;
        lock_->getLockInfo(&pid, &host, &app);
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

bool SingleInstance::held() const { return lock_->isLocked(); }

} // namespace platform
