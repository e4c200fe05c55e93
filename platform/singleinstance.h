#pragma once
// Detecting that another copy of a program runs in the same firm directory:
// each copy holds a lock file there (a hidden one, so that file lists of the
// directory do not show it). The lock of a copy that died is taken over, and
// so is one that names no copy at all (empty or unreadable: the copy was
// killed before it wrote its process id).
#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

enum class InstanceState {
    Only,        // this copy holds the lock
    Another,     // another live copy on this computer holds it
    ForeignLock, // the lock names another computer: whether its copy still
                 // runs cannot be told from here (message says which)
    Failed,      // the lock file cannot be written (message says why)
};

class SingleInstance
{
public:
    // The lock of program in directory: <directory>/.<program>.lock
    SingleInstance(const QString &directory, const QString &program);
    ~SingleInstance(); // releases the lock

    InstanceState acquire();
    // After ForeignLock, when the operator says that copy is gone: removes
    // its lock and takes it.
    InstanceState takeOverForeignLock();
    bool held() const;
    // Not empty when acquiring took over the lock of a copy that is gone:
    // what to log about it.
    QString takenOver() const { return m_takenOver; }
    QString lockPath() const { return m_path; }
    QString message() const { return m_message; }

private:
    InstanceState failed();

    QString m_path;
    QString m_message;
    QString m_takenOver;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
