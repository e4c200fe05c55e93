#pragma once
// Codes that records of several files share: goods (lot and journal item 5),
// clients (item 1) and settlement bases (item 4). Checking whether a code is
// in use, deleting an unused one and replacing one by another everywhere.
#include "store/files.h"

namespace store {

enum class CodeKind { Goods, Client, Basis };

// True when a lot of any warehouse or a journal line holds the code.
bool codeInUse(const Paths &paths, CodeKind kind, qint64 code);

// Replaces a code everywhere, in this order: every stock file in the order
// of the warehouse list (through vorna/vrd.tmp), the journal (through
// vorna/naklout), for a client item 3 of both settlement logs (through
// tmp.tmp), then the old entry leaves its own file: the catalogue
// (through `1`, guarded, `place` names the caller for the protocol), the
// client directory (through vorna/klient) or the basis list (through
// vorna/oplata). There is no transaction: a failure leaves the files done so
// far changed. Returns false when the catalogue guard kept the old catalogue.
bool replaceCode(const Paths &paths, CodeKind kind, qint64 oldCode, qint64 newCode,
                 const QString &place = QString());

// Deletes an entry that no record uses (the caller checked codeInUse): the
// client directory or basis list is rewritten through `1`; goods: the
// catalogue through `1` with its guard.
bool deleteCodeEntry(const Paths &paths, CodeKind kind, qint64 code, const QString &place = QString());

} // namespace store
