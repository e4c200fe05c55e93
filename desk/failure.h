#pragma once
// How a window tells the operator that something went wrong: a message box
// titled "Внимание !" (TextTable entry 7) with OK. The document windows and
// the goods card show theirs with the error icon; the other windows with none.
#include "platform/dialogs.h"
#include "store/error.h"

class QWidget;

namespace desk {

void tellOperator(const QString &text, QWidget *parent = nullptr, platform::Icon icon = platform::Icon::None);

// A failed file operation, told over the error's own text, which names the
// file. A malformed file is written to the protocol log too.
void showFailure(const store::StoreError &error, QWidget *parent = nullptr, platform::Icon icon = platform::Icon::None);

} // namespace desk
