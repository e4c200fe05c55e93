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
    : m_path(QDir(directory).absoluteFilePath(QLatin1Char('.') + program + QStringLiteral(".lock"))),
      m_lock(std::make_unique<QLockFile>(m_path))
{
    // Never stale by age: a session may run for days. A lock whose process is
    // gone is still taken over (QLockFile checks the process on this host).
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

InstanceState SingleInstance::acquire()
{
    if (m_lock->isLocked())
        return InstanceState::Only;
    // A lock there before this copy took it was left by one that is gone.
    qint64 pid = 0;
    QString host, app;
    const bool leftBefore = m_lock->getLockInfo(&pid, &host, &app);
    if (m_lock->tryLock(0)) {
        m_message.clear();
        if (leftBefore)
            m_takenOver = QStringLiteral("Блокировка %1 снята: процесс %2 уже не работает").arg(m_path).arg(pid);
        return InstanceState::Only;
    }
    switch (m_lock->error()) {
    case QLockFile::LockFailedError: {
        if (namesNobody(*m_lock)) {
            if (!m_lock->removeStaleLockFile()) {
                m_message = QStringLiteral("Файл блокировки %1 пуст или не читается, и удалить его не удалось").arg(m_path);
                return InstanceState::Failed;
            }
            if (m_lock->tryLock(0)) {
                m_message.clear();
                m_takenOver = QStringLiteral("Блокировка %1 снята: она пуста или не читается, и ее программы нет").arg(m_path);
                return InstanceState::Only;
            }
            if (m_lock->error() != QLockFile::LockFailedError)
                return failed();
            // Another copy took it meanwhile: told as any live copy is.
        }
        m_lock->getLockInfo(&pid, &host, &app);
        if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
            m_message = QStringLiteral("Программа запущена на компьютере %1 (процесс %2) или завершилась там "
                                      "некорректно: файл блокировки %3")
                           .arg(host)
                           .arg(pid)
                           .arg(m_path);
            return InstanceState::ForeignLock;
        }
        m_message = QStringLiteral("Программа уже запущена (процесс %1)").arg(pid);
        return InstanceState::Another;
    }
    default:
        return failed();
    }
}

InstanceState SingleInstance::failed()
{
    if (m_lock->error() == QLockFile::PermissionError)
        m_message = QStringLiteral("Нет права записи в каталог: %1").arg(m_path);
    else
        m_message = QStringLiteral("Не удалось создать файл блокировки %1").arg(m_path);
    return InstanceState::Failed;
}

InstanceState SingleInstance::takeOverForeignLock()
{
    qint64 pid = 0;
    QString host, app;
    m_lock->getLockInfo(&pid, &host, &app);
    if (!m_lock->removeStaleLockFile()) {
        m_message = QStringLiteral("Не удалось удалить файл блокировки %1").arg(m_path);
        return InstanceState::Failed;
    }
    const InstanceState state = acquire();
    if (state == InstanceState::Only)
        m_takenOver = QStringLiteral("Блокировка %1 компьютера %2 (процесс %3) снята по решению оператора")
                         .arg(m_path, host)
                         .arg(pid);
    return state;
}

bool SingleInstance::held() const { return m_lock->isLocked(); }

} // namespace platform
