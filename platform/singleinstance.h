#pragma once
// Detecting that another copy of a program runs in the same firm directory:
// each copy holds a lock file there (a hidden one, so that file lists of the
// directory do not show it). The lock of a copy that died is taken over.
#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

enum class InstanceState {
    Only,     // this copy holds the lock
    Another,  // another live copy holds it
    Failed,   // the lock file cannot be written (message says why)
};

class SingleInstance
{
public:
    // The lock of program in directory: <directory>/.<program>.lock
    SingleInstance(const QString &directory, const QString &program);
    ~SingleInstance(); // releases the lock

    InstanceState acquire();
    bool held() const;
    QString lockPath() const { return path_; }
    QString message() const { return message_; }

private:
    QString path_;
    QString message_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace platform
