#include "printing/setprn.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/dialogs.h"
#include "printing/Printor.h"
#include "store/error.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using desk::Text;

namespace printing {
namespace {

QString indexed(const char *name, int kind) { return QString::fromLatin1(name) + QString::number(kind); }

} // namespace

// The font column shows every offered family and every stored name whole,
// and the note column every stand-in family.
setprn::Columns setprn::columnWidths(const QWidget *window, const QStringList &fontNames)
{
    const QFontMetrics m = window->fontMetrics();
    int note = 0;
    for (const QString &name : fontNames)
        note = std::max(note, m.horizontalAdvance(fontFallbackNote(name)) + 8);
    const int number = m.horizontalAdvance(QStringLiteral("0000000"));
    int orientation = 0;
    for (Text entry : {Text::Orientation, Text::Portrait, Text::Landscape})
        orientation = std::max(orientation, m.horizontalAdvance(desk::tt(entry)) + 30);
    return {fontBoxWidth(fontNames, window),
            std::max(44, m.horizontalAdvance(desk::tt(Text::Type)) + 8),
            std::max(number, m.horizontalAdvance(desk::tt(Text::Size)) + 8),
            std::max(number, m.horizontalAdvance(desk::tt(Text::LinesPerSheet)) + 8),
            orientation,
            std::max(number, m.horizontalAdvance(desk::tt(Text::CopyCount)) + 8),
            note};
}

Text printKindCaption(int printKind)
{
    static const Text captions[store::kPrintKinds] = {Text::IncomingInvoice, Text::OutgoingInvoice, Text::Account, Text::TaxInvoice, Text::PriceListWord, Text::Reports};
    return captions[qBound(0, printKind, store::kPrintKinds - 1)];
}

setprn::setprn(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("setprn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(desk::tt(Text::PrintSettingsTitle));
    QVector<store::PrintSettings> records(store::kPrintKinds);
    try {
        records = store::readPrintSettings(desk::app().paths);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
    QStringList fontNames = printerFonts();
    for (const store::PrintSettings &record : records)
        fontNames << record.fontName;
    m_widths = columnWidths(this, fontNames);
    buildWindow();
    showRecords(records);
}

void setprn::buildWindow()
{
    const Columns &widths = m_widths;
    auto *layout = new QVBoxLayout(this);

    // The column labels over the first frame, aligned with the frames' boxes.
    auto *labels = new QHBoxLayout;
    labels->setContentsMargins(12, 0, 12, 0);
    const std::pair<Text, int> heads[] = {{Text::Font, widths.font},   {Text::Type, widths.bold},
                                          {Text::Size, widths.size},   {Text::LinesPerSheet, widths.lines},
                                          {Text::Orientation, widths.orientation}, {Text::CopyCount, widths.copies}};
    for (auto [entry, width] : heads) {
        auto *head = new QLabel(desk::tt(entry), this);
        head->setFixedWidth(width);
        labels->addWidget(head);
    }
    labels->addSpacing(widths.note);
    labels->addStretch(1);
    layout->addLayout(labels);

    for (int kind = 0; kind < store::kPrintKinds; ++kind) {
        auto *frame = new QGroupBox(desk::tt(printKindCaption(kind)), this);
        frame->setObjectName(indexed("Frame", kind));
        m_rows.append(buildRow(kind, frame));
        layout->addWidget(frame);
    }

    m_save = new QPushButton(desk::tt(Text::Write) + QStringLiteral(" (Enter)"), this);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel (Esc)"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    connect(m_save, &QPushButton::clicked, this, &setprn::accept);
    connect(m_cancel, &QPushButton::clicked, this, &setprn::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
}

setprn::Row setprn::buildRow(int kind, QWidget *frame)
{
    const Columns &widths = m_widths;
    Row row;
    row.fontName = new QComboBox(frame);
    row.fontName->setObjectName(indexed("fontName", kind));
    row.fontName->setEditable(true);
    row.fontName->setInsertPolicy(QComboBox::NoInsert);
    row.fontName->addItems(printerFonts());
    row.fontName->setFixedWidth(widths.font);
    row.fontNote = new QLabel(frame);
    row.fontNote->setObjectName(indexed("fontNote", kind));
    row.fontNote->setFixedWidth(widths.note);
    QLabel *note = row.fontNote;
    connect(row.fontName, &QComboBox::currentTextChanged, note, [note](const QString &name) {
        note->setText(fontFallbackNote(name));
        note->setToolTip(note->text());
    });
    row.bold = boldToggle(indexed("bold", kind), frame);
    connect(row.bold, &QToolButton::clicked, this, [this] { m_save->setFocus(); });
    row.size = new QLineEdit(frame);
    row.size->setObjectName(indexed("size", kind));
    row.lines = new QLineEdit(frame);
    row.lines->setObjectName(indexed("lines", kind));
    row.copies = new QLineEdit(frame);
    row.copies->setObjectName(indexed("copies", kind));
    row.portrait = new QRadioButton(desk::tt(Text::Portrait), frame);
    row.portrait->setObjectName(indexed("portrait", kind));
    row.landscape = new QRadioButton(desk::tt(Text::Landscape), frame);
    row.landscape->setObjectName(indexed("landscape", kind));
    auto *orientation = new QButtonGroup(frame);
    orientation->addButton(row.portrait);
    orientation->addButton(row.landscape);

    auto *options = new QVBoxLayout;
    options->setSpacing(0);
    options->addWidget(row.portrait);
    options->addWidget(row.landscape);
    auto *optionsBox = new QWidget(frame);
    optionsBox->setLayout(options);
    options->setContentsMargins(0, 0, 0, 0);
    optionsBox->setFixedWidth(widths.orientation);

    auto *boldBox = new QWidget(frame);
    auto *boldLayout = new QHBoxLayout(boldBox);
    boldLayout->setContentsMargins(0, 0, 0, 0);
    boldLayout->addWidget(row.bold);
    boldLayout->addStretch(1);
    boldBox->setFixedWidth(widths.bold);

    row.size->setFixedWidth(widths.size - 8);
    row.lines->setFixedWidth(widths.lines - 8);
    row.copies->setFixedWidth(widths.copies - 8);

    auto *line = new QHBoxLayout(frame);
    line->addWidget(row.fontName);
    line->addWidget(boldBox);
    line->addWidget(row.size);
    line->addSpacing(8);
    line->addWidget(row.lines);
    line->addSpacing(8);
    line->addWidget(optionsBox);
    line->addWidget(row.copies);
    line->addSpacing(8);
    line->addWidget(row.fontNote);
    line->addStretch(1);
    return row;
}

void setprn::showRecords(const QVector<store::PrintSettings> &records)
{
    for (int kind = 0; kind < m_rows.size() && kind < records.size(); ++kind) {
        const store::PrintSettings &record = records[kind];
        const Row &row = m_rows[kind];
        row.fontName->setCurrentText(record.fontName);
        row.fontNote->setText(fontFallbackNote(record.fontName));
        row.fontNote->setToolTip(row.fontNote->text());
        row.bold->setChecked(record.isBold());
        row.size->setText(record.size);
        row.lines->setText(record.linesPerSheet);
        row.copies->setText(record.copies);
        (record.isLandscape() ? row.landscape : row.portrait)->setChecked(true);
    }
}

QVector<store::PrintSettings> setprn::records() const
{
    QVector<store::PrintSettings> out;
    for (const Row &row : m_rows) {
        store::PrintSettings record;
        record.size = row.size->text();
        record.bold = row.bold->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        record.orientation = row.portrait->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
        record.linesPerSheet = row.lines->text();
        record.copies = row.copies->text();
        record.fontName = row.fontName->currentText();
        out.append(record);
    }
    return out;
}

QString printSettingsProblemText(store::PrintSettingsProblem problem, int languageIndex)
{
    using Problem = store::PrintSettingsProblem;
    switch (problem) {
    case Problem::None: return QString();
    case Problem::FontSize:
        return desk::ownText(languageIndex, u"Размер шрифта должен быть от 6 до 12",
                             u"Розмiр шрифту має бути вiд 6 до 12", u"Памер шрыфту павiнен быць ад 6 да 12");
    case Problem::LinesPerSheet:
        return desk::ownText(languageIndex, u"Строк на листе должно быть не меньше 1",
                             u"Рядкiв на аркушi має бути не менше 1", u"Радкоў на аркушы павiнна быць не менш за 1");
    case Problem::Copies:
        return desk::ownText(languageIndex, u"Копий должно быть не меньше 1", u"Копiй має бути не менше 1",
                             u"Копiй павiнна быць не менш за 1");
    }
    return QString();
}

// The box of the refused value of a row.
QLineEdit *setprn::refusedBox(const Row &row, store::PrintSettingsProblem problem)
{
    switch (problem) {
    case store::PrintSettingsProblem::FontSize: return row.size;
    case store::PrintSettingsProblem::LinesPerSheet: return row.lines;
    case store::PrintSettingsProblem::None:
    case store::PrintSettingsProblem::Copies: break;
    }
    return row.copies;
}

bool setprn::save()
{
    const QVector<store::PrintSettings> typed = records();
    for (int kind = 0; kind < typed.size(); ++kind) {
        const store::PrintSettingsProblem problem = store::printSettingsProblem(typed[kind]);
        if (problem != store::PrintSettingsProblem::None) {
            desk::tellOperator(desk::tt(printKindCaption(kind)) + QStringLiteral(": ")
                                   + printSettingsProblemText(problem, desk::app().session.languageIndex),
                               this);
            refusedBox(m_rows[kind], problem)->setFocus();
            return false;
        }
    }
    try {
        store::writePrintSettings(desk::app().paths, typed);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
        return false;
    }
    return true;
}

void setprn::accept()
{
    if (save())
        QDialog::accept();
}

} // namespace printing
