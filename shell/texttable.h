#pragma once
// TextTable: every caption, message and printed word of vornadesk, in three
// languages (0 Russian, 1 Ukrainian, 2 Belarusian) by 601 entries. The texts
// are kept as data in texts.tsv (one row per entry) and compiled in.
#include <QString>

namespace shell {

constexpr int kLanguages = 3;
constexpr int kTextEntries = 601;

// Fills the table from the compiled-in data; called once at start-up.
void buildTextTable();
// Entry n of a language; an empty entry (or one out of range) is empty.
QString text(int language, int entry);
// Empties entries 0..540 of the languages other than keepLanguage (the main
// window does this when it loads; the language cannot change afterwards).
void trimTextTable(int keepLanguage);

} // namespace shell
