#pragma once
// The keys of the fields that show a value: what a key does to a field's
// shown value, the same in every window.
class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace platform {

bool isEnter(const QKeyEvent &key);

// A key that edits a field's text: a character, Backspace or Delete. Keys
// that move the focus (Tab, Shift+Tab) or the caret, Enter, Esc, the F-keys
// and a modifier held alone never do.
bool editsText(const QKeyEvent &key);

// A value placed into a field is shown after one blank; a key that edits
// such a field empties it first, so that typing replaces the shown value.
// Returns whether the field was emptied.
bool replaceShownValue(QLineEdit &field, const QKeyEvent &key);
// The same rule for a field whose window has no key handling of its own.
void keepShownValueRule(QLineEdit &field);

// The keys of a dialog, for a window: Enter presses the push button that has
// the focus, or else `accept`; Esc presses `exit`, or closes the window when it
// has none. Only what the control with the focus leaves unused reaches the
// window, so a list's or a box's own Enter still comes first.
void giveDialogKeys(QWidget &window, QAbstractButton *accept, QAbstractButton *exit = nullptr);

} // namespace platform
