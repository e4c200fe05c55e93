#pragma once
// TextTable: every caption, message and printed word of vornadesk, in three
// languages (0 Russian, 1 Ukrainian, 2 Belarusian). The texts are kept as data
// in texts.tsv (one named row per entry) and compiled in; the code names an
// entry by desk::Text, made of the same file.
#include "desk/textids.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace desk {

constexpr int kLanguages = 3;

// The entry count after first: months (January), the number words, a run of
// captions kept in order in texts.tsv.
constexpr Text textAfter(Text first, int count) { return Text(static_cast<int>(first) + count); }
// The name of a month 1..12.
constexpr Text monthName(int month) { return textAfter(Text::January, month - 1); }

// Fills the table from the compiled-in data; called once at start-up.
void buildTextTable();
// An entry of a language; an empty entry (or one out of range) is empty.
QString text(int language, Text entry);
// Empties entries 0..540 of the languages other than keepLanguage (the main
// window does this when it loads; the language cannot change afterwards).
void trimTextTable(int keepLanguage);

// A message of this program's own that TextTable has no entry for, in the
// language of languageIndex (Russian, Ukrainian or Belarusian).
QString ownText(int languageIndex, QStringView russian, QStringView ukrainian, QStringView belarusian);

// Qt's own texts in the language of languageIndex (Belarusian, which Qt
// does not translate, reads Qt's Russian).
void useLanguageForQt(int languageIndex);
// "Cancel" and "F1 - help" in a language.
QString cancelText(int languageIndex);
QString helpKeyText(int languageIndex);

// The month (1..12) as a date in a sentence names it: the genitive,
// "января", "сiчня", "студзеня"; empty for another number. Lists and boxes
// of months keep the nominative of entries 100..111.
QString monthOfDate(int languageIndex, int month);
// A date in words: "04 января 2027 г." ("р." in Ukrainian).
QString dateInWords(int languageIndex, int day, int month, int year);

// The texts of one entry, indexed by language.
using TextRow = std::array<QString, kLanguages>;

// Text data as read from the form of texts.tsv (its top comment describes
// the form). rows has kTextEntries rows, index = entry number, and names the
// name of each; problems names
// every damaged line or missing entry, and is empty for sound data.
struct TextData {
    std::vector<TextRow> rows;
    QStringList names;
    QStringList problems;
};
TextData parseTextData(QByteArrayView tsv);
// texts.tsv as compiled into the program.
QByteArray compiledTextData();

} // namespace desk
