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

// Runs a step whose failure the caller leaves unreported (probes at start-up,
// the clean-up at the end of a session).
template <class Step>
void ignoringErrors(Step step)
{
    try {
        step();
    } catch (const StoreError &) {
        // Left unreported by design: the caller goes on either way.
    }
}

} // namespace store
