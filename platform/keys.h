#pragma once
// The keys of the fields that show a value: what a key does to a field's
// shown value, the same in every window.
class QKeyEvent;
class QLineEdit;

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

} // namespace platform
