#include "sheets/read.h"

#include "store/codec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace sheets {
namespace {

// A sheet is padded out to the cells its rows name; past this many it is
// refused rather than grown (a cell "XFD1048576" alone would ask for all).
constexpr qsizetype kLargestCellCount = 4'000'000;
constexpr int kLargestColumn = 16384;
constexpr int kLargestRow = 1048576;

QString decoded(QByteArrayView bytes, Encoding encoding)
{
    if (encoding == Encoding::Detect)
        encoding = detectEncoding(bytes);
    if (encoding == Encoding::Windows1251)
        return store::fromCp1251(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return QString::fromUtf8(bytes);
}

// The separator of the first row: a semicolon when it holds more of them
// than commas outside quotes.
QChar separatorOf(QStringView text)
{
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    return semicolons > commas ? u';' : u',';
}

} // namespace

Encoding detectEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Encoding::Windows1251 : Encoding::Utf8;
}

ReadTable parseCsv(QByteArrayView bytes, Encoding encoding)
{
    ReadTable table;
    if (bytes.size() > kLargestTable) {
        table.refusal = {Unreadable::TooLarge};
        return table;
    }
    const QString text = decoded(bytes, encoding);
    const QChar separator = separatorOf(text);
    QStringList row;
    QString cell;
    bool quoted = false;     // inside a quoted cell
    bool rowStarted = false; // the row holds something (a cell or a separator)
    const qsizetype n = text.size();
    auto endRow = [&] {
        if (rowStarted || !cell.isEmpty())
            row.append(cell);
        table.rows.append(row);
        row.clear();
        cell.clear();
        rowStarted = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"') {
                cell.append(c);
            } else if (i + 1 < n && text[i + 1] == u'"') {
                cell.append(u'"');
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == u'"') {
            quoted = true;
            rowStarted = true;
        } else if (c == separator) {
            row.append(cell);
            cell.clear();
            rowStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            endRow();
        } else {
            cell.append(c);
        }
    }
    if (quoted) {
        table.refusal = {Unreadable::QuoteNotClosed, {}, int(table.rows.size()) + 1};
        table.rows.clear();
        return table;
    }
    if (rowStarted || !cell.isEmpty())
        endRow();
    return table;
}

namespace {

struct ArchiveReader {
    archive *handle = archive_read_new();
    ~ArchiveReader() { archive_read_free(handle); }
};

// The entries of the zip that a workbook's first sheet needs.
struct WorkbookParts {
    QHash<QString, QByteArray> entries;
    TableRefusal refusal;
};

bool wanted(const QString &name)
{
    return name == u"xl/workbook.xml" || name == u"xl/_rels/workbook.xml.rels" || name == u"xl/sharedStrings.xml"
        || (name.startsWith(u"xl/worksheets/") && name.endsWith(u".xml") && !name.contains(u"/_rels/"));
}

WorkbookParts unzipped(QByteArrayView bytes)
{
    WorkbookParts parts;
    ArchiveReader reader;
    archive_read_support_format_zip(reader.handle);
    if (archive_read_open_memory(reader.handle, bytes.data(), size_t(bytes.size())) != ARCHIVE_OK) {
        parts.refusal = {Unreadable::NotZip};
        return parts;
    }
    archive_entry *entry = nullptr;
    qint64 total = 0;
    for (;;) {
        const int status = archive_read_next_header(reader.handle, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            parts.refusal = {Unreadable::DamagedZip, {}, 0, QString::fromUtf8(archive_error_string(reader.handle))};
            return parts;
        }
        const QString name = QString::fromUtf8(archive_entry_pathname(entry));
        if (!wanted(name))
            continue;
        QByteArray data;
        char buffer[65536];
        for (;;) {
            const la_ssize_t got = archive_read_data(reader.handle, buffer, sizeof buffer);
            if (got < 0) {
                parts.refusal = {Unreadable::DamagedZip, {}, 0, QString::fromUtf8(archive_error_string(reader.handle))};
                return parts;
            }
            if (got == 0)
                break;
            total += got;
            if (total > kLargestTable) {
                parts.refusal = {Unreadable::UnpackedTooLarge};
                return parts;
            }
            data.append(buffer, qsizetype(got));
        }
        parts.entries.insert(name, data);
    }
    return parts;
}

// The text of an element and every element inside it, phonetic runs left out.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == u"rPh")
                phonetic = true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == u"rPh")
                phonetic = false;
            break;
        case QXmlStreamReader::Characters:
            if (!phonetic)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

QStringList sharedStrings(const QByteArray &xmlBytes, TableRefusal *refusal)
{
    QStringList strings;
    if (xmlBytes.isEmpty())
        return strings; // a workbook without texts has no shared strings
    QXmlStreamReader xml(xmlBytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings.append(elementText(xml));
    }
    if (xml.hasError())
        *refusal = {Unreadable::DamagedStrings, {}, 0, xml.errorString()};
    return strings;
}

// The first sheet's entry: the workbook's first <sheet> through its
// relationship, else the first worksheet by name.
QString firstSheet(const WorkbookParts &parts)
{
    QString relation;
    {
        QXmlStreamReader xml(parts.entries.value(QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd() && relation.isEmpty()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet") {
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == u"id")
                        relation = a.value().toString();
            }
        }
    }
    if (!relation.isEmpty()) {
        QXmlStreamReader xml(parts.entries.value(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship"
                || xml.attributes().value(QLatin1StringView("Id")) != relation)
                continue;
            QString target = xml.attributes().value(QLatin1StringView("Target")).toString();
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            if (parts.entries.contains(target))
                return target;
        }
    }
    QStringList sheets;
    for (auto it = parts.entries.cbegin(); it != parts.entries.cend(); ++it)
        if (it.key().startsWith(u"xl/worksheets/"))
            sheets.append(it.key());
    std::sort(sheets.begin(), sheets.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return sheets.value(0);
}

// "BC12" -> column 55 (1-based) and row 12; 0 where a part is missing or too large.
void cellPlace(QStringView reference, int *column, int *row)
{
    qint64 c = 0, r = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128; ++i) {
        c = c * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
        if (c > kLargestColumn)
            c = kLargestColumn + 1;
    }
    for (; i < reference.size() && reference[i].isDigit() && reference[i].unicode() < 128; ++i) {
        r = r * 10 + (reference[i].unicode() - '0');
        if (r > kLargestRow)
            r = kLargestRow + 1;
    }
    *column = int(c);
    *row = int(r);
}

} // namespace

ReadTable parseXlsx(QByteArrayView bytes)
{
    ReadTable table;
    if (bytes.size() > kLargestTable) {
        table.refusal = {Unreadable::TooLarge};
        return table;
    }
    const WorkbookParts parts = unzipped(bytes);
    if (parts.refusal.kind != Unreadable::None) {
        table.refusal = parts.refusal;
        return table;
    }
    const QString sheet = firstSheet(parts);
    if (sheet.isEmpty()) {
        table.refusal = {Unreadable::NoSheet};
        return table;
    }
    const QStringList strings = sharedStrings(parts.entries.value(QStringLiteral("xl/sharedStrings.xml")), &table.refusal);
    if (!table.ok())
        return table;

    QXmlStreamReader xml(parts.entries.value(sheet));
    qsizetype cells = 0;
    int rowNumber = 0;
    int columnNumber = 0;
    QString type;
    QString value;
    bool haveValue = false;
    auto fail = [&](Unreadable why, const QString &detail = {}) {
        table.rows.clear();
        table.refusal = {why, {}, rowNumber, detail};
    };
    while (!xml.atEnd() && table.ok()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == u"row") {
                int column = 0, row = 0;
                const auto r = xml.attributes().value(QLatin1StringView("r"));
                cellPlace(r, &column, &row);
                rowNumber = r.isEmpty() ? rowNumber + 1 : row;
                if (rowNumber <= int(table.rows.size()) || rowNumber > kLargestRow) {
                    fail(Unreadable::RowOutOfOrder);
                    break;
                }
                cells += rowNumber - table.rows.size();
                if (cells > kLargestCellCount) {
                    fail(Unreadable::TooManyCells);
                    break;
                }
                table.rows.resize(rowNumber);
                columnNumber = 0;
            } else if (name == u"c" && rowNumber > 0) {
                int column = 0, row = 0;
                const auto r = xml.attributes().value(QLatin1StringView("r"));
                cellPlace(r, &column, &row);
                columnNumber = r.isEmpty() || column == 0 ? columnNumber + 1 : column;
                if (columnNumber > kLargestColumn) {
                    fail(Unreadable::ColumnOutside);
                    break;
                }
                type = xml.attributes().value(QLatin1StringView("t")).toString();
                value.clear();
                haveValue = false;
            } else if ((name == u"v" && rowNumber > 0) || name == u"is") {
                value = elementText(xml);
                haveValue = true;
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"c" && rowNumber > 0 && haveValue) {
            if (type == u"s") {
                bool number = false;
                const int index = value.trimmed().toInt(&number);
                if (!number || index < 0 || index >= strings.size()) {
                    fail(Unreadable::NoSharedString);
                    break;
                }
                value = strings[index];
            }
            QStringList &row = table.rows[rowNumber - 1];
            if (row.size() < columnNumber) {
                cells += columnNumber - row.size();
                if (cells > kLargestCellCount) {
                    fail(Unreadable::TooManyCells);
                    break;
                }
                row.resize(columnNumber);
            }
            row[columnNumber - 1] = value;
            haveValue = false;
        }
    }
    if (table.ok() && xml.hasError())
        fail(Unreadable::DamagedSheet, xml.errorString());
    return table;
}

ReadTable readTableFile(const QString &path, Encoding encoding)
{
    ReadTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.refusal = {Unreadable::NotOpened, path, 0, file.errorString()};
        return table;
    }
    if (file.size() > kLargestTable) {
        table.refusal = {Unreadable::TooLarge, path};
        return table;
    }
    const QByteArray bytes = file.readAll();
    if (QFileInfo(path).suffix().compare(u"xlsx", Qt::CaseInsensitive) == 0)
        return parseXlsx(bytes);
    return parseCsv(bytes, encoding);
}

} // namespace sheets
