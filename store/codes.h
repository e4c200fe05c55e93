#pragma once
// Codes that records of several files share: goods (lot and journal item 5),
// clients (item 1) and settlement bases (item 4). Checking whether a code is
// in use, deleting an unused one and replacing one by another everywhere.
#include "store/files.h"

namespace store {

enum class CodeKind { Goods, Client, Basis };

// True when a lot of any warehouse or a journal line holds the code.
bool codeInUse(const Paths &paths, CodeKind kind, qint64 code);

// Replaces a code everywhere as one all-or-nothing change: item 1, 4 or 5
// of every lot of every warehouse and of every journal line, for a client
// item 3 of both settlement logs, and the old entry leaves its own file
// (the catalogue, the client directory or the basis list). A failure leaves
// every file as it was. Returns false, having changed nothing, when the
// catalogue's guard found nothing to keep (the protocol gets the line of
// `place`).
bool replaceCode(const Paths &paths, CodeKind kind, qint64 oldCode, qint64 newCode,
                 const QString &place = QString());

// Deletes an entry that no record uses (the caller checked codeInUse): the
// client directory or basis list is rewritten through `1`; goods: the
// catalogue through `1` with its guard.
bool deleteCodeEntry(const Paths &paths, CodeKind kind, qint64 code, const QString &place = QString());

} // namespace store
