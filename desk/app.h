#pragma once
// The process-wide values of the running main program: the firm directory,
// SessionState and GoodsTable. Windows reach them through app().
#include "desk/session.h"
#include "desk/textids.h"
#include "store/files.h"
#include "store/goods.h"

#include <QString>

namespace desk {

struct App {
    store::Paths paths;
    SessionState session;
    store::GoodsTable goods;
};

App &app();

// An entry of TextTable in the session's language.
QString tt(Text entry);

} // namespace desk
