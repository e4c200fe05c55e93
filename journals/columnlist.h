#pragma once
// The lists of posted invoices as the operator reads them: a fixed-pitch
// font so that the columns and their header line up, and each line shown
// without its hidden tail (the character 1 and the codes after it, which
// the window reads back from the line but which are no column).
class QLabel;
class QListWidget;

namespace journals {

void showAsColumns(QLabel *header, QListWidget *list);

} // namespace journals
