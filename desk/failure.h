#pragma once
// How a window tells the operator that something went wrong: a message box
// titled "Внимание !" (Text::Attention) with OK. The document windows and
// the goods card show theirs with the error icon; the other windows with none.
#include "platform/dialogs.h"
#include "platform/wording.h"
#include "store/error.h"
#include "store/sessionfiles.h"

class QWidget;

namespace desk {

void tellOperator(const QString &text, QWidget *parent = nullptr, platform::Icon icon = platform::Icon::None);

// F1 in the window opens its help page (platform/help.h); one that cannot be
// opened is told in a box.
void addHelpKey(QWidget *window, int page);

// The operator's text of a failed file operation, in the session's language:
// what failed, the file (and its line), and the system's reason. An error of
// no known kind is told in its own words.
QString failureText(const store::StoreError &error);
QString failureText(const store::StoreError &error, int languageIndex);

// What the platform layer tells (a print, a program or a page that failed,
// an archive) in the language of languageIndex; the main program installs
// it as the layer's wording (platform::setWording).
QString platformText(platform::Said what, const QStringList &arguments, int languageIndex);

// What the start-up found of an interrupted invoice edit and did, in the
// language of languageIndex; empty when it found none.
QString editRecoveryText(const store::EditRecovery &recovery, int languageIndex);

// A failed file operation, told by failureText, which names the file. A
// malformed file is written to the protocol log too (in the store's words).
void showFailure(const store::StoreError &error, QWidget *parent = nullptr, platform::Icon icon = platform::Icon::None);

} // namespace desk
