#pragma once
// What the print preview does for the window that prepared its text: the
// document windows post their document when the preview closes, the expense
// list deletes an expense with its line. Each window registers its hooks for
// the current operations it serves; a registration ends when its owner is
// destroyed.
#include "desk/session.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

namespace printing {

class LForm;

// Closing the preview while the current operation is one of the registered ones.
struct ClosingHooks {
    // The operator answered Yes to "Накладная НЕ ЗАРЕГИСТРИРОВАНА ! Сделать это сейчас ?":
    // post the document (runs under the hourglass).
    std::function<void()> post;
    // The operator answered No: nothing is posted.
    std::function<void()> declined;
    // At the end of the closing, whatever was answered (also for operations
    // that ask nothing, such as the bill).
    std::function<void()> closed;
};

// An empty list of operations: the hooks' `closed` runs at the end of every
// closing of the preview, whatever the operation.
void registerClosing(QObject *owner, const QList<desk::Operation> &operations, ClosingHooks hooks);

// Del in the preview while the current operation is the registered one.
struct LineDeletion {
    // Before the line at row leaves the list; returning false keeps it.
    std::function<bool(LForm &preview, int row)> deleting;
    // After it left the list (the expense list recomputes its total line).
    std::function<void(LForm &preview, int row)> deleted;
};
void registerLineDeletion(QObject *owner, desk::Operation operation, LineDeletion hooks);

// Ends every registration of an owner at once.
void unregisterPreviewHooks(QObject *owner);

// What the preview looks up (the live registrations, in registration order).
// The hooks that one owner registered for exactly this operation (the window
// that made the document shown); the generic ones come separately.
QList<ClosingHooks> closingHooks(const QObject *owner, desk::Operation operation);
QList<ClosingHooks> closingHooksOfEveryOperation();
std::optional<LineDeletion> lineDeletion(desk::Operation operation);

} // namespace printing
