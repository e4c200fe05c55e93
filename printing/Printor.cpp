#include "printing/Printor.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/widgets.h"
#include "printing/LForm.h"
#include "printing/setprn.h"
#include "store/error.h"
#include "store/files.h"
#include "store/numbers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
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

const store::Paths &paths() { return desk::app().paths; }

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    return l;
}

// A short box for a number, wide enough for a few digits.
QLineEdit *numberBox(const char *name, QWidget *parent)
{
    auto *box = platform::named(new QLineEdit(parent), name);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    return box;
}

// The outside DOS print program in the working directory, when it is there
// and not empty; an empty one is removed.
QString dosPrintProgram()
{
    for (const QString &name : {QStringLiteral("prndos"), QStringLiteral("prndos.exe")}) {
        const QFileInfo program(paths().inWork(name));
        if (!program.isFile())
            continue;
        if (program.size() > 0)
            return program.absoluteFilePath();
        try {
            store::deleteIfExists(program.absoluteFilePath());
        } catch (const store::StoreError &) {
            // Only tidying: the job goes to the raw print command all the same.
        }
    }
    return {};
}

QByteArray dosBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += platform::toCp866(line) + "\r\n";
    return bytes;
}

} // namespace

QToolButton *boldToggle(const QString &name, QWidget *parent)
{
    auto *toggle = new QToolButton(parent);
    toggle->setObjectName(name);
    toggle->setText(QStringLiteral("Ж"));
    toggle->setCheckable(true);
    toggle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto showState = [toggle](bool bold) {
        QFont font = toggle->font();
        font.setBold(bold);
        toggle->setFont(font);
    };
    QObject::connect(toggle, &QToolButton::toggled, toggle, showState);
    return toggle;
}

QString fontFallbackNote(const QString &fontName)
{
    const platform::ResolvedFont resolved = platform::resolveFixedFont(fontName);
    return resolved.fellBack ? QStringLiteral("→ ") + resolved.family : QString();
}

QString pdfFileName() { return paths().inWork(QString::fromLatin1(platform::kDefaultPdfFileName)); }

void showPrintOutcome(const platform::PrintResult &result, QWidget *parent)
{
    if (!result.ok)
        desk::tellOperator(result.message, parent);
    else if (!result.note.isEmpty())
        platform::ask({desk::tt(Text::Print), result.note, platform::Buttons::Ok, platform::Icon::Information}, parent);
}

QStringList printerFonts() { return platform::fixedPitchFamilies(); }

int fontBoxWidth(const QStringList &names, const QWidget *context)
{
    QComboBox probe;
    probe.setFont(context->font());
    probe.setEditable(true);
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    probe.addItems(names);
    return probe.sizeHint().width();
}

Printor::Printor(LForm *preview) : QDialog(preview, Qt::Dialog), preview_(preview)
{
    setObjectName(QStringLiteral("Printor"));
    setAttribute(Qt::WA_DeleteOnClose); // no state is kept between jobs
    setWindowTitle(desk::tt(Text::Print));
    buildWindow();
    store::PrintSettings record;
    try {
        record = store::readPrintSettings(paths(), desk::app().session.printKind);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
    showRecord(record);
}

void Printor::buildWindow()
{
    auto *printerFrame = platform::named(new QGroupBox(QStringLiteral("Printer"), this), "Frame1");
    printerName_ = platform::named(new QLineEdit(platform::printerFieldText(pdfFileName()), printerFrame), "printerName");
    printerName_->setReadOnly(true);
    toFile_ = platform::named(new QCheckBox(desk::tt(Text::Print) + desk::tt(Text::ToFileFragment), printerFrame), "toFile");
    auto *printerLayout = new QHBoxLayout(printerFrame);
    printerLayout->addWidget(printerName_, 1);
    printerLayout->addWidget(toFile_);

    auto *pagesFrame = platform::named(new QGroupBox(this), "Frame2");
    allPages_ = platform::named(new QRadioButton(desk::tt(Text::AllPages), pagesFrame), "allPages");
    numberedPages_ = platform::named(new QRadioButton(desk::tt(Text::Numbers), pagesFrame), "numberedPages");
    pageNumbers_ = platform::named(new QLineEdit(pagesFrame), "pageNumbers");
    auto *pagesHint = platform::named(label(desk::tt(Text::EnterPageNumbers), pagesFrame), "pagesHint");
    pagesHint->setWordWrap(true);
    parity_ = platform::named(new QComboBox(pagesFrame), "parity");
    parity_->addItems({desk::tt(Text::AllPagesOfRange), desk::tt(Text::OddPages), desk::tt(Text::EvenPages)});
    allPages_->setChecked(true);
    connect(pageNumbers_, &QLineEdit::textEdited, numberedPages_, [this] { numberedPages_->setChecked(true); });
    auto *pagesLayout = new QGridLayout(pagesFrame);
    pagesLayout->addWidget(allPages_, 0, 0);
    pagesLayout->addWidget(numberedPages_, 1, 0);
    pagesLayout->addWidget(pageNumbers_, 1, 1);
    pagesLayout->addWidget(pagesHint, 2, 0, 1, 2);
    pagesLayout->addWidget(label(desk::tt(Text::PrintOut), pagesFrame), 3, 0);
    pagesLayout->addWidget(parity_, 3, 1);
    pagesLayout->setColumnStretch(1, 1);

    auto *copiesFrame = platform::named(new QGroupBox(desk::tt(Text::Copies), this), "Frame3");
    copies_ = numberBox("copies", copiesFrame);
    auto *copiesLayout = new QHBoxLayout(copiesFrame);
    copiesLayout->addWidget(label(desk::tt(Text::CopyCount), copiesFrame));
    copiesLayout->addWidget(copies_);
    copiesLayout->addStretch(1);

    auto *scaleFrame = platform::named(new QGroupBox(desk::tt(Text::Scale), this), "Frame4");
    fontName_ = platform::named(new QComboBox(scaleFrame), "fontName");
    fontName_->setEditable(true);
    fontName_->setInsertPolicy(QComboBox::NoInsert);
    fontName_->addItems(printerFonts());
    fontNote_ = platform::named(label(QString(), scaleFrame), "fontNote");
    connect(fontName_, &QComboBox::currentTextChanged, this, &Printor::showFontNote);
    bold_ = boldToggle(QStringLiteral("bold"), scaleFrame);
    connect(bold_, &QToolButton::clicked, this, &Printor::boldClicked);
    fontSize_ = numberBox("fontSize", scaleFrame);
    connect(fontSize_, &QLineEdit::editingFinished, this, &Printor::fontSizeLeft);
    linesPerSheet_ = numberBox("linesPerSheet", scaleFrame);
    portrait_ = platform::named(new QRadioButton(desk::tt(Text::Portrait), scaleFrame), "portrait");
    landscape_ = platform::named(new QRadioButton(desk::tt(Text::Landscape), scaleFrame), "landscape");
    auto *scaleLayout = new QGridLayout(scaleFrame);
    scaleLayout->addWidget(label(desk::tt(Text::Font), scaleFrame), 0, 0);
    scaleLayout->addWidget(fontName_, 0, 1, 1, 3);
    scaleLayout->addWidget(fontNote_, 1, 1, 1, 3);
    scaleLayout->addWidget(label(desk::tt(Text::Type), scaleFrame), 2, 0);
    scaleLayout->addWidget(bold_, 2, 1, Qt::AlignLeft);
    scaleLayout->addWidget(label(desk::tt(Text::FontSize), scaleFrame), 3, 0);
    scaleLayout->addWidget(fontSize_, 3, 1, Qt::AlignLeft);
    scaleLayout->addWidget(label(desk::tt(Text::LinesPerSheet), scaleFrame), 4, 0);
    scaleLayout->addWidget(linesPerSheet_, 4, 1, Qt::AlignLeft);
    scaleLayout->addWidget(label(desk::tt(Text::Orientation), scaleFrame), 2, 2);
    scaleLayout->addWidget(portrait_, 3, 2);
    scaleLayout->addWidget(landscape_, 4, 2);
    scaleLayout->setColumnStretch(3, 1);

    dosMethod_ = platform::named(new QCheckBox(desk::tt(Text::Print) + desk::tt(Text::DosMethodFragment), this), "dosMethod");

    settings_ = platform::named(new QPushButton(desk::tt(Text::PrintSettingsTitle), this), "settings");
    ok_ = platform::named(new QPushButton(QStringLiteral("ОК"), this), "OK");
    cancel_ = platform::named(new QPushButton(QStringLiteral("Cancel"), this), "Cancel");
    ok_->setDefault(true);
    connect(settings_, &QPushButton::clicked, this, &Printor::openSettings);
    connect(ok_, &QPushButton::clicked, this, &Printor::print);
    connect(cancel_, &QPushButton::clicked, this, &Printor::cancel);

    auto *left = new QVBoxLayout;
    left->addWidget(pagesFrame);
    left->addWidget(copiesFrame);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(scaleFrame);
    right->addWidget(dosMethod_);
    right->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(settings_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerFrame);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

void Printor::showRecord(const store::PrintSettings &record)
{
    copies_->setText(record.copies);
    fontName_->setMinimumWidth(fontBoxWidth(printerFonts() << record.fontName, fontName_));
    fontName_->setCurrentText(record.fontName);
    showFontNote();
    bold_->setChecked(record.isBold());
    fontSize_->setText(record.size);
    linesPerSheet_->setText(store::numberItem(record.lines()));
    (record.isLandscape() ? landscape_ : portrait_)->setChecked(true);
}

void Printor::showWithFocusOnOk()
{
    show();
    raise();
    activateWindow();
    ok_->setFocus();
}

void Printor::fontSizeLeft()
{
    const FontSizeChoice choice = printing::fontSizeLeft(fontSize_->text(), linesPerSheet_->text());
    fontSize_->setText(choice.size);
    linesPerSheet_->setText(choice.linesPerSheet);
}

void Printor::boldClicked() { ok_->setFocus(); }

void Printor::showFontNote()
{
    const QString note = fontFallbackNote(fontName_->currentText());
    fontNote_->setText(note);
    fontNote_->setToolTip(note);
}

PrintJobSettings Printor::jobSettings() const
{
    PrintJobSettings job;
    job.record.size = fontSize_->text().trimmed();
    job.record.bold = bold_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    job.record.orientation = portrait_->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    job.record.linesPerSheet = linesPerSheet_->text().trimmed();
    job.record.copies = copies_->text().trimmed();
    job.record.fontName = fontName_->currentText().trimmed();
    job.pages.all = allPages_->isChecked();
    job.pages.numbers = pageNumbers_->text();
    job.pages.parity = Parity(std::max(0, parity_->currentIndex()));
    job.toFile = toFile_->isChecked();
    job.dosMethod = dosMethod_->isChecked();
    return job;
}

void Printor::print()
{
    if (!preview_)
        return;
    const PrintJobSettings job = jobSettings();
    try {
        if (job.toFile) {
            printToFile();
        } else {
            // A page needs a line at least and a copy must be asked for: such
            // values would fill the printer with sheets or print nothing unasked.
            const QString problem = store::printSettingsProblem(job.record);
            if (!problem.isEmpty()) {
                desk::tellOperator(problem, this);
                return;
            }
            if (job.dosMethod)
                printByDosMethod(job);
            else
                printOnPaper(job);
        }
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
        return;
    }
    closeKeepingPreview();
}

void Printor::printToFile()
{
    const QString path = paths().report();
    store::writeLines(path, preview_->lines());
    platform::showTextFile(path, true); // a viewer that cannot start is no failure of the print
}

void Printor::printOnPaper(const PrintJobSettings &job)
{
    const QVector<Sheet> sheets = paperSheets(preview_->lines(), job.record.lines(), job.record.copyCount(), job.pages);
    if (sheets.isEmpty())
        return;
    platform::TextPrintJob print;
    print.fontFamily = platform::resolveFixedFont(job.record.fontName).family;
    print.fontSize = float(job.record.fontSize());
    print.bold = job.record.isBold();
    print.orientation = job.record.isLandscape() ? platform::Orientation::Landscape : platform::Orientation::Portrait;
    for (const Sheet &sheet : sheets)
        print.pages.append(sheet.lines);
    print.pdfFileName = pdfFileName();
    showPrintOutcome(platform::printText(print), this);
}

void Printor::printByDosMethod(const PrintJobSettings &job)
{
    const QVector<Sheet> pages = dosPages(preview_->lines(), job.record.lines());
    const QString prnstr = paths().printerSheet();
    for (int copy = 1; copy <= job.record.copyCount(); ++copy) {
        for (const Sheet &page : pages) {
            const platform::Message question{desk::tt(Text::PrintingStopped),
                                             desk::tt(Text::PrintSheet) + store::numberItem(page.pageNumber) + u'?',
                                             platform::Buttons::YesNoCancel,
                                             platform::Icon::Question,
                                             platform::Answer::Yes,
                                             true};
            const platform::Answer answer = platform::ask(question, this);
            if (answer == platform::Answer::Cancel)
                return;
            const QByteArray bytes = dosBytes(page.lines);
            store::Rewrite sheet(prnstr, paths().printerSheetTemporary());
            sheet.writeRaw(bytes);
            sheet.commit();
            if (answer == platform::Answer::No)
                continue;
            const QString program = dosPrintProgram();
            if (!program.isEmpty()) {
                const platform::LaunchResult started = platform::startProgram(program, {}, paths().work);
                if (!started.ok) {
                    desk::tellOperator(started.message, this);
                    return;
                }
            } else {
                const platform::PrintResult sent = platform::printRaw(bytes);
                if (!sent.ok) {
                    desk::tellOperator(sent.message, this);
                    return;
                }
            }
        }
    }
}

void Printor::openSettings()
{
    auto *window = new setprn(this);
    window->show();
}

void Printor::cancel()
{
    keepPreview_ = false;
    close();
}

void Printor::closeKeepingPreview()
{
    keepPreview_ = true;
    close();
}

void Printor::reject() { cancel(); }

void Printor::closeEvent(QCloseEvent *event)
{
    // The text to print lived in prntxt while the window was open; none may
    // stay behind, but a file that cannot go does not keep the window open.
    store::ignoringErrors([&] { store::deleteIfExists(paths().printerText()); });
    event->accept();
    if (!keepPreview_ && preview_)
        preview_->close();
    else if (preview_ && preview_->isVisible())
        preview_->activateWindow();
}

} // namespace printing
