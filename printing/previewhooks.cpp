#include "printing/previewhooks.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace printing {
namespace {

struct Registration {
    QPointer<QObject> owner;
    QList<desk::Operation> operations;
    std::optional<ClosingHooks> closing;
    std::optional<LineDeletion> deletion;
};

std::vector<Registration> &registrations()
{
    static std::vector<Registration> all;
    return all;
}

// Drops the registrations whose owner is gone.
std::vector<Registration> &live()
{
    auto &all = registrations();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Registration &r) { return r.owner.isNull(); }),
              all.end());
    return all;
}

void add(QObject *owner, Registration registration)
{
    if (!owner)
        return;
    registration.owner = owner;
    live().push_back(std::move(registration));
}

} // namespace

void registerClosing(QObject *owner, const QList<desk::Operation> &operations, ClosingHooks hooks)
{
    add(owner, Registration{nullptr, operations, std::move(hooks), std::nullopt});
}

void registerLineDeletion(QObject *owner, desk::Operation operation, LineDeletion hooks)
{
    add(owner, Registration{nullptr, QList<desk::Operation>{operation}, std::nullopt, std::move(hooks)});
}

void unregisterPreviewHooks(QObject *owner)
{
    auto &all = live();
    all.erase(std::remove_if(all.begin(), all.end(), [owner](const Registration &r) { return r.owner == owner; }),
              all.end());
}

QList<ClosingHooks> closingHooks(const QObject *owner, desk::Operation operation)
{
    QList<ClosingHooks> out;
    if (!owner)
        return out;
    for (const Registration &r : live())
        if (r.closing && r.owner == owner && r.operations.contains(operation))
            out.append(*r.closing);
    return out;
}

QList<ClosingHooks> closingHooksOfEveryOperation()
{
    QList<ClosingHooks> out;
    for (const Registration &r : live())
        if (r.closing && r.operations.isEmpty())
            out.append(*r.closing);
    return out;
}

std::optional<LineDeletion> lineDeletion(desk::Operation operation)
{
    // The newest registration wins: the list window opened last made the text.
    const auto &all = live();
    for (auto r = all.rbegin(); r != all.rend(); ++r)
        if (r->deletion && r->operations.contains(operation))
            return r->deletion;
    return std::nullopt;
}

} // namespace printing
