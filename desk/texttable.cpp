#include "desk/texttable.h"

#include "platform/translations.h"

#include <QFile>
#include <QStringDecoder>
#include <QtGlobal>

#include <algorithm>

// The resource of texts.tsv lives in a static library: make sure its
// registration is linked in and has run before the first read.
static void initTextResource()
{
    Q_INIT_RESOURCE(texttable);
}

namespace desk {

namespace {

constexpr int kTrimmedEntries = 541; // entries 0..540 are emptied by the trim

std::array<std::array<QString, kTextEntries>, kLanguages> &table()
{
    static std::array<std::array<QString, kTextEntries>, kLanguages> texts;
    return texts;
}

// Reads one quoted text starting at pos (which must be at the opening quote);
// on success pos is just past the closing quote. Returns an error or "".
QString readQuoted(QStringView line, qsizetype &pos, QString &out)
{
    if (pos >= line.size() || line[pos] != u'"')
        return QStringLiteral("a text must stand in double quotes");
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return {};
        }
        if (c.unicode() < 0x20)
            return QStringLiteral("raw control character inside a text (write \\t or \\n)");
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            break;
        switch (line[pos].unicode()) {
        case u'"': out += u'"'; break;
        case u'\\': out += u'\\'; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        default: return QStringLiteral("unknown escape \\%1").arg(line[pos]);
        }
    }
    return QStringLiteral("text without its closing quote");
}

bool isName(QStringView name)
{
    const auto letterOrFigure = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    return !name.isEmpty() && name[0] >= u'A' && name[0] <= u'Z' && std::all_of(name.begin(), name.end(), letterOrFigure);
}

// Parses one data row: the entry number, its name and three quoted texts,
// tab-separated.
QString readRow(QStringView line, int &entry, QString &name, TextRow &row)
{
    const qsizetype tab = line.indexOf(u'\t');
    const QStringView number = tab > 0 ? line.first(tab) : QStringView();
    const bool digits = !number.isEmpty()
        && std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    entry = digits ? number.toInt(&ok) : -1;
    if (!ok || entry >= kTextEntries)
        return QStringLiteral("no entry number 0..%1 before the first tab").arg(kTextEntries - 1);
    const qsizetype nameEnd = line.indexOf(u'\t', tab + 1);
    name = nameEnd > tab ? line.sliced(tab + 1, nameEnd - tab - 1).toString() : QString();
    if (!isName(name))
        return QStringLiteral("no name (a letter A-Z, then letters and figures) after the entry number");
    qsizetype pos = nameEnd;
    for (int language = 0; language < kLanguages; ++language) {
        if (pos >= line.size() || line[pos] != u'\t')
            return QStringLiteral("%1 texts where %2 are needed").arg(language).arg(kLanguages);
        ++pos;
        const QString error = readQuoted(line, pos, row[language]);
        if (!error.isEmpty())
            return QStringLiteral("column %1: %2").arg(language + 3).arg(error);
    }
    if (pos != line.size())
        return QStringLiteral("something after the last text");
    return {};
}

} // namespace

TextData parseTextData(QByteArrayView tsv)
{
    TextData data;
    data.rows.resize(kTextEntries);
    data.names.resize(kTextEntries);
    std::vector<bool> seen(kTextEntries, false);
    int expected = 0;
    int lineNumber = 0;
    for (QByteArrayView rest = tsv; !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView bytes = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        ++lineNumber;
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const auto problem = [&](const QString &what) {
            data.problems << QStringLiteral("line %1: %2").arg(lineNumber).arg(what);
        };
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = utf8(bytes);
        if (utf8.hasError()) {
            problem(QStringLiteral("not UTF-8"));
            continue;
        }
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        int entry = -1;
        QString name;
        TextRow row;
        const QString error = readRow(line, entry, name, row);
        if (!error.isEmpty()) {
            problem(error);
            continue;
        }
        if (seen[entry]) {
            problem(QStringLiteral("entry %1 again").arg(entry));
            continue;
        }
        if (entry != expected)
            problem(QStringLiteral("entry %1 where entry %2 was expected").arg(entry).arg(expected));
        seen[entry] = true;
        data.rows[entry] = row;
        data.names[entry] = name;
        expected = entry + 1;
    }
    for (int entry = 0; entry < kTextEntries; ++entry) {
        if (!seen[entry])
            data.problems << QStringLiteral("entry %1 is missing").arg(entry);
    }
    return data;
}

QByteArray compiledTextData()
{
    initTextResource();
    QFile file(QStringLiteral(":/desk/texts.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void buildTextTable()
{
    const TextData data = parseTextData(compiledTextData());
    // Sound data is guaranteed by the tests; should a damaged file ever be
    // built in, say so instead of showing blank captions without a word.
    for (const QString &problem : data.problems)
        qCritical("texts.tsv: %s", qUtf8Printable(problem));
    for (int entry = 0; entry < kTextEntries; ++entry) {
        for (int language = 0; language < kLanguages; ++language)
            table()[language][entry] = data.rows[entry][language];
    }
}

QString text(int language, Text entry)
{
    const int n = static_cast<int>(entry);
    if (language < 0 || language >= kLanguages || n < 0 || n >= kTextEntries)
        return {};
    return table()[language][n];
}

void trimTextTable(int keepLanguage)
{
    for (int language = 0; language < kLanguages; ++language) {
        if (language == keepLanguage)
            continue;
        for (int entry = 0; entry < std::min(kTrimmedEntries, kTextEntries); ++entry)
            table()[language][entry].clear();
    }
}

QString ownText(int languageIndex, QStringView russian, QStringView ukrainian, QStringView belarusian)
{
    switch (languageIndex) {
    case 1: return ukrainian.toString();
    case 2: return belarusian.toString();
    default: return russian.toString();
    }
}

QString monthOfDate(int languageIndex, int month)
{
    static const std::array<std::array<const char16_t *, 12>, kLanguages> genitive = {{
        {u"января", u"февраля", u"марта", u"апреля", u"мая", u"июня", u"июля", u"августа", u"сентября", u"октября",
         u"ноября", u"декабря"},
        {u"сiчня", u"лютого", u"березня", u"квiтня", u"травня", u"червня", u"липня", u"серпня", u"вересня",
         u"жовтня", u"листопада", u"грудня"},
        {u"студзеня", u"лютага", u"сакавiка", u"красавiка", u"мая", u"чэрвеня", u"лiпеня", u"жнiўня", u"верасня",
         u"кастрычнiка", u"лiстапада", u"снежня"},
    }};
    if (month < 1 || month > 12)
        return {};
    const auto &names = genitive[size_t(languageIndex >= 0 && languageIndex < kLanguages ? languageIndex : 0)];
    return QString::fromUtf16(names[size_t(month - 1)]);
}

QString dateInWords(int languageIndex, int day, int month, int year)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(day, 2, 10, QChar(u'0'))
        .arg(monthOfDate(languageIndex, month))
        .arg(year)
        .arg(ownText(languageIndex, u"г.", u"р.", u"г."));
}

void useLanguageForQt(int languageIndex)
{
    platform::useQtTranslations(languageIndex == 1 ? QStringLiteral("uk") : QStringLiteral("ru"));
}

QString cancelText(int languageIndex) { return ownText(languageIndex, u"Отмена", u"Скасувати", u"Адмена"); }

QString helpKeyText(int languageIndex) { return ownText(languageIndex, u"F1-Помощь", u"F1-Довiдка", u"F1-Дапамога"); }

} // namespace desk
