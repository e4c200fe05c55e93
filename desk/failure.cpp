#include "desk/failure.h"

#include "desk/app.h"

#include "platform/dialogs.h"

namespace desk {

void showFailure(const store::StoreError &error, QWidget *parent) { platform::inform(tt(7), error.message(), parent); }

} // namespace desk
