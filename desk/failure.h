#pragma once
// How a window tells the operator that a file operation failed: a message
// box titled "Внимание !" (TextTable entry 7) over the error's own text,
// which names the file. A malformed file is written to the protocol log too.
#include "store/error.h"

class QWidget;

namespace desk {

void showFailure(const store::StoreError &error, QWidget *parent = nullptr);

} // namespace desk
