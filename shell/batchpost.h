#pragma once
// vornadesk --batch --post incoming|outgoing|transfer ...: a document posted
// from a table without a window (documents/batchpost.h).
#include <QStringList>

namespace shell {

// The arguments ask for a posting without a window.
bool wantsBatchPost(const QStringList &arguments);
// Posts and returns the exit code: 0 posted (its number on the standard
// output), 2 a wrong command line, 1 a file that cannot be read or
// written, 7 a document refused (each row and reason on the error output).
int runBatchPost(const QStringList &arguments);

} // namespace shell
