#pragma once
#include <QString>
#include <stdexcept>

namespace store {

// A file operation that could not be done: the message names the file and
// the reason, in words the operator can read. The data files are as they
// were before the failed step.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace store
