#pragma once
// F1 help: every help context number has a local page help-<context>.html in
// the help folder, opened in the desktop's browser, or in the built-in help
// viewer where the desktop cannot show it.
#include "platform/launcher.h"

#include <functional>

class QWidget;

namespace platform {

// The help pages of the windows (the main window's controls have 101..104).
namespace help {
inline constexpr int kDocuments = 110;   // the incoming and outgoing invoice, the transfer, the bill
inline constexpr int kBrowser = 111;     // the invoice browser
inline constexpr int kSettlements = 112; // settling incoming and outgoing invoices
inline constexpr int kPeriod = 113;      // the period window of the reports
inline constexpr int kGoodsList = 114;   // the goods and client lists
inline constexpr int kGoodsCard = 115;
inline constexpr int kClientCard = 116;
inline constexpr int kPreview = 117;     // the print preview and the print window
// The six tools, in this order: zeltest, zeltune, zelmaker, zelforw, zelturn, zelcount.
inline constexpr int kFirstTool = 120;
int toolPage(const QString &programName); // 0 for no tool of that name
} // namespace help

// The folder of the help pages: the one set, else help/ beside the program,
// else the installed share/vornadesk/help.
void setHelpFolder(const QString &folder);
QString helpFolder();

// The page of a context number (whether or not it exists).
QString helpPagePath(int context);

// Opens the page of a context number; fails with a message when there is no help
// folder or no page for that number.
LaunchResult openHelp(int context);

// F1 anywhere in the window opens its page; a page that cannot be opened is
// told through `tell`.
void addHelpKey(QWidget *window, int context, const std::function<void(const QString &)> &tell);

} // namespace platform
