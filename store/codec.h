#pragma once
// The one place where text crosses the file boundary: files are Windows-1251
// with CR LF line ends, memory holds QString.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace store {

QString fromCp1251(QByteArrayView bytes);
// The same into an existing string, reusing its buffer (a reader decoding
// line after line).
void decodeCp1251(QByteArrayView bytes, QString &into);
// Characters without a Windows-1251 code become "?".
QByteArray toCp1251(QStringView text);
// The same at the end of `out` (a writer filling its buffer line by line).
void appendCp1251(QByteArray &out, QStringView text);
// One record line as written to a file: the text in Windows-1251 and CR LF.
QByteArray encodeLine(QStringView line);

// The character of a Windows-1251 code (markers 1..7, 16, Cyrillic 192..255 ...).
QChar cp1251Char(unsigned char code);
// The Windows-1251 code of a character, or -1 when it has none.
int cp1251Code(QChar c);

// What a typed text becomes before it is stored in a record: a double quote
// becomes an apostrophe, "," a full stop, ";" a colon; CR and LF are dropped.
QString mapTypedText(QStringView typed);

} // namespace store
