#include "printing/Printor.h"

#include "platform/clock.h"
#include "sheets/write.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/help.h"
#include "platform/clock.h"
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
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QSettings>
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

QString ownText(QStringView ru, QStringView uk, QStringView be)
{
    return desk::ownText(desk::app().session.languageIndex, ru, uk, be);
}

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

QString datedName(const QString &what, const QDate &date)
{
    return what + u' ' + ownText(u"от", u"вiд", u"ад") + u' ' + date.toString(QStringLiteral("dd-MM-yyyy"));
}

QString freePdfPath(const QString &folder, const QString &documentName)
{
    QString name;
    for (const QChar c : documentName.trimmed())
        name += c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ? QChar(u'_') : c;
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u"vorna");
    const QDir dir(folder);
    QString path = dir.filePath(name + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(name).arg(n));
    return path;
}

QString pdfPathFor(const QString &documentName) { return freePdfPath(paths().inWork(QStringLiteral("pdf")), documentName); }

namespace {
// The path of the next PDF, its folder made (a folder that cannot be made
// fails the print that writes there).
QString pdfPathMade(const QString &documentName)
{
    QDir().mkpath(paths().inWork(QStringLiteral("pdf")));
    return pdfPathFor(documentName);
}
} // namespace

platform::PrintResult printImageAs(const QImage &image, platform::Orientation orientation, const QString &what,
                                   int copies)
{
    return platform::printer().printImage({image, orientation, pdfPathMade(datedName(what, platform::today())), copies,
                                           rememberedSetup(desk::app().session.printKind)});
}

namespace {
QString &lastPdf()
{
    static QString path;
    return path;
}
} // namespace

QString lastPdfPath() { return lastPdf(); }

void showPrintOutcome(const platform::PrintResult &result, QWidget *parent)
{
    if (result.ok && !result.pdfPath.isEmpty())
        lastPdf() = result.pdfPath;
    if (!result.ok)
        desk::tellOperator(result.message, parent);
    else if (!result.note.isEmpty())
        platform::ask({desk::tt(Text::Print),
                       ownText(u"Принтера нет: напечатано в файл %1", u"Принтера немає: надруковано у файл %1",
                               u"Прынтара няма: надрукавана ў файл %1")
                           .arg(QDir::toNativeSeparators(result.pdfPath)),
                       platform::Buttons::Ok, platform::Icon::Information},
                      parent);
}

namespace {
QString &setupFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> setupSettings()
{
    if (setupFile().isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("vornadesk"), QStringLiteral("vornadesk"));
    return std::make_unique<QSettings>(setupFile(), QSettings::IniFormat);
}

QString setupGroup(store::PrintKind kind) { return QStringLiteral("print%1").arg(store::recordOf(kind)); }
} // namespace

void usePrintSetupFile(const QString &path) { setupFile() = path; }

platform::PageSetup rememberedSetup(store::PrintKind kind)
{
    const std::unique_ptr<QSettings> settings = setupSettings();
    settings->beginGroup(setupGroup(kind));
    platform::PageSetup setup;
    setup.printerName = settings->value(QStringLiteral("printer")).toString();
    const QPageSize paper(QPageSize::id(settings->value(QStringLiteral("paper")).toInt()));
    if (paper.isValid() && settings->contains(QStringLiteral("paper")))
        setup.paper = paper.id();
    const QList<QVariant> margins = settings->value(QStringLiteral("margins")).toList();
    if (margins.size() == 4)
        setup.margins = QMarginsF(margins[0].toDouble(), margins[1].toDouble(), margins[2].toDouble(),
                                  margins[3].toDouble());
    return setup;
}

void rememberSetup(store::PrintKind kind, const platform::PageSetup &setup)
{
    const std::unique_ptr<QSettings> settings = setupSettings();
    settings->beginGroup(setupGroup(kind));
    settings->setValue(QStringLiteral("printer"), setup.printerName);
    settings->setValue(QStringLiteral("paper"), QPageSize::windowsId(setup.paper));
    settings->setValue(QStringLiteral("margins"), QVariantList{setup.margins.left(), setup.margins.top(),
                                                                setup.margins.right(), setup.margins.bottom()});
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

Printor::Printor(LForm *preview) : QDialog(preview, Qt::Dialog), m_preview(preview)
{
    setObjectName(QStringLiteral("Printor"));
    desk::addHelpKey(this, platform::help::kPreview);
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
    m_setup = rememberedSetup(desk::app().session.printKind);
    showPrinter();
}

void Printor::buildWindow()
{
    auto *printerFrame =
        platform::named(new QGroupBox(ownText(u"Принтер", u"Принтер", u"Прынтар"), this), "Frame1");
    m_printerName = platform::named(new QLineEdit(printerFrame), "printerName");
    m_printerName->setReadOnly(true);
    m_toFile = platform::named(new QCheckBox(desk::tt(Text::Print) + desk::tt(Text::ToFileFragment), printerFrame), "toFile");
    m_printerDialog = platform::named(
        new QPushButton(ownText(u"Принтер... (F5)", u"Принтер... (F5)", u"Прынтар... (F5)"), printerFrame),
        "choosePrinter");
    m_pageDialog = platform::named(
        new QPushButton(ownText(u"Страница... (F6)", u"Сторiнка... (F6)", u"Старонка... (F6)"), printerFrame),
        "pageSetup");
    m_printerDialog->setAutoDefault(false);
    m_pageDialog->setAutoDefault(false);
    connect(m_printerDialog, &QPushButton::clicked, this, &Printor::choosePrinter);
    connect(m_pageDialog, &QPushButton::clicked, this, &Printor::setUpPage);
    m_toTable = platform::named(new QCheckBox(ownText(u" в таблицу", u" до таблицi", u" у таблiцу"), printerFrame), "toTable");
    offerTable(m_preview && m_preview->hasTable());
    // One of the two, or the printer.
    connect(m_toFile, &QCheckBox::toggled, this, [this](bool on) { if (on) m_toTable->setChecked(false); });
    connect(m_toTable, &QCheckBox::toggled, this, [this](bool on) { if (on) m_toFile->setChecked(false); });
    auto *printerLayout = new QGridLayout(printerFrame);
    printerLayout->addWidget(m_printerName, 0, 0, 1, 3);
    printerLayout->addWidget(m_toFile, 1, 0);
    printerLayout->addWidget(m_toTable, 2, 0);
    printerLayout->addWidget(m_printerDialog, 1, 1);
    printerLayout->addWidget(m_pageDialog, 1, 2);
    printerLayout->setColumnStretch(0, 1);

    auto *pagesFrame = platform::named(new QGroupBox(this), "Frame2");
    m_allPages = platform::named(new QRadioButton(desk::tt(Text::AllPages), pagesFrame), "allPages");
    m_numberedPages = platform::named(new QRadioButton(desk::tt(Text::Numbers), pagesFrame), "numberedPages");
    m_pageNumbers = platform::named(new QLineEdit(pagesFrame), "pageNumbers");
    auto *pagesHint = platform::named(label(desk::tt(Text::EnterPageNumbers), pagesFrame), "pagesHint");
    pagesHint->setWordWrap(true);
    m_parity = platform::named(new QComboBox(pagesFrame), "parity");
    m_parity->addItems({desk::tt(Text::AllPagesOfRange), desk::tt(Text::OddPages), desk::tt(Text::EvenPages)});
    m_allPages->setChecked(true);
    connect(m_pageNumbers, &QLineEdit::textEdited, m_numberedPages, [this] { m_numberedPages->setChecked(true); });
    auto *pagesLayout = new QGridLayout(pagesFrame);
    pagesLayout->addWidget(m_allPages, 0, 0);
    pagesLayout->addWidget(m_numberedPages, 1, 0);
    pagesLayout->addWidget(m_pageNumbers, 1, 1);
    pagesLayout->addWidget(pagesHint, 2, 0, 1, 2);
    pagesLayout->addWidget(label(desk::tt(Text::PrintOut), pagesFrame), 3, 0);
    pagesLayout->addWidget(m_parity, 3, 1);
    pagesLayout->setColumnStretch(1, 1);

    auto *copiesFrame = platform::named(new QGroupBox(desk::tt(Text::Copies), this), "Frame3");
    m_copies = numberBox("copies", copiesFrame);
    auto *copiesLayout = new QHBoxLayout(copiesFrame);
    copiesLayout->addWidget(label(desk::tt(Text::CopyCount), copiesFrame));
    copiesLayout->addWidget(m_copies);
    copiesLayout->addStretch(1);

    auto *scaleFrame = platform::named(new QGroupBox(desk::tt(Text::Scale), this), "Frame4");
    m_fontName = platform::named(new QComboBox(scaleFrame), "fontName");
    m_fontName->setEditable(true);
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->addItems(printerFonts());
    m_fontNote = platform::named(label(QString(), scaleFrame), "fontNote");
    connect(m_fontName, &QComboBox::currentTextChanged, this, &Printor::showFontNote);
    m_bold = boldToggle(QStringLiteral("bold"), scaleFrame);
    connect(m_bold, &QToolButton::clicked, this, &Printor::boldClicked);
    m_fontSize = numberBox("fontSize", scaleFrame);
    connect(m_fontSize, &QLineEdit::editingFinished, this, &Printor::fontSizeLeft);
    m_linesPerSheet = numberBox("linesPerSheet", scaleFrame);
    m_portrait = platform::named(new QRadioButton(desk::tt(Text::Portrait), scaleFrame), "portrait");
    m_landscape = platform::named(new QRadioButton(desk::tt(Text::Landscape), scaleFrame), "landscape");
    auto *scaleLayout = new QGridLayout(scaleFrame);
    scaleLayout->addWidget(label(desk::tt(Text::Font), scaleFrame), 0, 0);
    scaleLayout->addWidget(m_fontName, 0, 1, 1, 3);
    scaleLayout->addWidget(m_fontNote, 1, 1, 1, 3);
    scaleLayout->addWidget(label(desk::tt(Text::Type), scaleFrame), 2, 0);
    scaleLayout->addWidget(m_bold, 2, 1, Qt::AlignLeft);
    scaleLayout->addWidget(label(desk::tt(Text::FontSize), scaleFrame), 3, 0);
    scaleLayout->addWidget(m_fontSize, 3, 1, Qt::AlignLeft);
    scaleLayout->addWidget(label(desk::tt(Text::LinesPerSheet), scaleFrame), 4, 0);
    scaleLayout->addWidget(m_linesPerSheet, 4, 1, Qt::AlignLeft);
    scaleLayout->addWidget(label(desk::tt(Text::Orientation), scaleFrame), 2, 2);
    scaleLayout->addWidget(m_portrait, 3, 2);
    scaleLayout->addWidget(m_landscape, 4, 2);
    scaleLayout->setColumnStretch(3, 1);

    m_dosMethod = platform::named(new QCheckBox(desk::tt(Text::Print) + desk::tt(Text::DosMethodFragment), this), "dosMethod");

    m_settings = platform::named(new QPushButton(desk::tt(Text::PrintSettingsTitle), this), "settings");
    m_ok = platform::named(new QPushButton(QStringLiteral("ОК"), this), "OK");
    m_cancel = platform::named(new QPushButton(platform::buttonTexts().cancel, this), "Cancel");
    m_ok->setDefault(true);
    connect(m_settings, &QPushButton::clicked, this, &Printor::openSettings);
    connect(m_ok, &QPushButton::clicked, this, &Printor::print);
    connect(m_cancel, &QPushButton::clicked, this, &Printor::cancel);

    auto *left = new QVBoxLayout;
    left->addWidget(pagesFrame);
    left->addWidget(copiesFrame);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(scaleFrame);
    right->addWidget(m_dosMethod);
    right->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_settings);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerFrame);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

void Printor::showRecord(const store::PrintSettings &record)
{
    m_copies->setText(record.copies);
    m_fontName->setMinimumWidth(fontBoxWidth(printerFonts() << record.fontName, m_fontName));
    m_fontName->setCurrentText(record.fontName);
    showFontNote();
    m_bold->setChecked(record.isBold());
    m_fontSize->setText(record.size);
    m_linesPerSheet->setText(store::numberItem(record.lines()));
    (record.isLandscape() ? m_landscape : m_portrait)->setChecked(true);
}

void Printor::showWithFocusOnOk()
{
    show();
    raise();
    activateWindow();
    m_ok->setFocus();
}

void Printor::fontSizeLeft()
{
    const FontSizeChoice choice = printing::fontSizeLeft(m_fontSize->text(), m_linesPerSheet->text());
    m_fontSize->setText(choice.size);
    m_linesPerSheet->setText(choice.linesPerSheet);
}

void Printor::boldClicked() { m_ok->setFocus(); }

void Printor::showFontNote()
{
    const QString note = fontFallbackNote(m_fontName->currentText());
    m_fontNote->setText(note);
    m_fontNote->setToolTip(note);
}

PrintJobSettings Printor::jobSettings() const
{
    PrintJobSettings job;
    job.record.size = m_fontSize->text().trimmed();
    job.record.bold = m_bold->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    job.record.orientation = m_portrait->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    job.record.linesPerSheet = m_linesPerSheet->text().trimmed();
    job.record.copies = m_copies->text().trimmed();
    job.record.fontName = m_fontName->currentText().trimmed();
    job.pages.all = m_allPages->isChecked();
    job.pages.numbers = m_pageNumbers->text();
    job.pages.parity = Parity(std::max(0, m_parity->currentIndex()));
    job.toFile = m_toFile->isChecked();
    job.toTable = m_toTable->isChecked() && m_toTable->isEnabled();
    job.dosMethod = m_dosMethod->isChecked();
    return job;
}

void Printor::print()
{
    if (!m_preview)
        return;
    const PrintJobSettings job = jobSettings();
    try {
        if (job.toTable) {
            printToTable();
            return;
        }
        if (job.toFile) {
            printToFile();
        } else {
            // A page needs a line at least and a copy must be asked for: such
            // values would fill the printer with sheets or print nothing unasked.
            const store::PrintSettingsProblem problem = store::printSettingsProblem(job.record);
            if (problem != store::PrintSettingsProblem::None) {
                desk::tellOperator(printSettingsProblemText(problem, desk::app().session.languageIndex), this);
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

void Printor::offerTable(bool offered)
{
    m_toTable->setEnabled(offered);
    if (!offered)
        m_toTable->setChecked(false);
}

QString tableFileName(const QString &firmDirectory, const QString &title, const QDate &day)
{
    QString name = title.simplified();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, u' ');
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Отчет");
    return QDir(firmDirectory).filePath(name + u' ' + day.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".xlsx"));
}

bool saveTable(const sheets::Table &table, QWidget *parent)
{
    platform::InputRequest request;
    request.title = ownText(u"В таблицу", u"До таблицi", u"У таблiцу");
    request.prompt = ownText(u"Имя файла (.xlsx или .csv):", u"Iм'я файлу (.xlsx або .csv):", u"Iмя файла (.xlsx або .csv):");
    request.proposed = tableFileName(paths().work, table.title, platform::today());
    const platform::InputAnswer answer = platform::input(request, parent);
    if (!answer.accepted || answer.text.trimmed().isEmpty())
        return false;
    try {
        sheets::writeTable(table, QDir(paths().work).absoluteFilePath(answer.text.trimmed()));
    } catch (const store::StoreError &error) {
        desk::showFailure(error, parent);
        return false;
    }
    return true;
}

// The preview's rows into the file the operator names. A failure is told
// and leaves the window open for another name.
void Printor::printToTable()
{
    if (!saveTable(m_preview->table(), this))
        return;
    m_toTable->setChecked(false); // the next job prints again unless asked
    closeKeepingPreview();
}

void Printor::printToFile()
{
    const QString path = paths().report();
    store::writeLines(path, m_preview->lines());
    platform::showTextFile(path, true); // a viewer that cannot start is no failure of the print
}

void Printor::printOnPaper(const PrintJobSettings &job)
{
    const QVector<Sheet> sheets = paperSheets(m_preview->lines(), job.record.lines(), job.record.copyCount(), job.pages);
    if (sheets.isEmpty())
        return;
    platform::TextPrintJob print;
    print.fontFamily = platform::resolveFixedFont(job.record.fontName).family;
    print.fontSize = float(job.record.fontSize());
    print.bold = job.record.isBold();
    print.orientation = job.record.isLandscape() ? platform::Orientation::Landscape : platform::Orientation::Portrait;
    for (const Sheet &sheet : sheets)
        print.pages.append(sheet.lines);
    print.pdfFileName = m_chosenPdf.isEmpty() ? pdfPathMade(m_preview->documentName()) : m_chosenPdf;
    print.setup = m_setup;
    showPrintOutcome(platform::printText(print), this);
}

void Printor::printByDosMethod(const PrintJobSettings &job)
{
    const QVector<Sheet> pages = dosPages(m_preview->lines(), job.record.lines());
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

platform::PrintChoice Printor::shownChoice() const
{
    platform::PrintChoice choice;
    choice.setup = m_setup;
    choice.pdfFile = m_chosenPdf.isEmpty() && m_preview ? pdfPathFor(m_preview->documentName()) : m_chosenPdf;
    choice.orientation = m_landscape->isChecked() ? platform::Orientation::Landscape : platform::Orientation::Portrait;
    choice.copies = std::max(1, m_copies->text().trimmed().toInt());
    if (m_numberedPages->isChecked()) {
        // A list of pages in a row is the dialog's range; another list it cannot show.
        QList<int> pages;
        for (const QString &number : m_pageNumbers->text().split(u',', Qt::SkipEmptyParts))
            pages.append(number.trimmed().toInt());
        bool inRow = !pages.isEmpty() && pages.front() > 0;
        for (qsizetype i = 1; inRow && i < pages.size(); ++i)
            inRow = pages[i] == pages[i - 1] + 1;
        if (inRow) {
            choice.fromPage = pages.front();
            choice.toPage = pages.back();
        }
    }
    return choice;
}

void Printor::showChoice(const platform::PrintChoice &choice)
{
    m_setup = choice.setup;
    // A file other than the proposed one, chosen in the dialog, takes this job.
    if (m_preview && choice.pdfFile != pdfPathFor(m_preview->documentName()))
        m_chosenPdf = choice.pdfFile;
    (choice.orientation == platform::Orientation::Landscape ? m_landscape : m_portrait)->setChecked(true);
    m_copies->setText(QString::number(choice.copies));
    if (choice.fromPage > 0) {
        QStringList pages;
        for (int page = choice.fromPage; page <= std::max(choice.fromPage, choice.toPage); ++page)
            pages.append(QString::number(page));
        m_pageNumbers->setText(pages.join(u','));
        m_numberedPages->setChecked(true);
    }
    rememberSetup(desk::app().session.printKind, m_setup);
    showPrinter();
}

void Printor::showPrinter()
{
    const QString name = m_preview ? m_preview->documentName() : QString();
    m_printerName->setText(
        platform::printerFieldText(m_chosenPdf.isEmpty() ? pdfPathFor(name) : m_chosenPdf, m_setup.printerName));
}

void Printor::choosePrinter()
{
    if (!m_preview)
        return;
    platform::PrintChoice choice = shownChoice();
    const int linesPerSheet = std::max(1, m_linesPerSheet->text().trimmed().toInt());
    const int pageCount = int(paperSheets(m_preview->lines(), linesPerSheet, 1, PageChoice{}).size());
    if (platform::printDialogs().choosePrinter(choice, pageCount, this))
        showChoice(choice);
    m_ok->setFocus();
}

void Printor::setUpPage()
{
    platform::PrintChoice choice = shownChoice();
    if (platform::printDialogs().setUpPage(choice, this))
        showChoice(choice);
    m_ok->setFocus();
}

void Printor::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F5)
        choosePrinter();
    else if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F6)
        setUpPage();
    else
        QDialog::keyPressEvent(event);
}

void Printor::cancel()
{
    m_keepPreview = false;
    close();
}

void Printor::closeKeepingPreview()
{
    m_keepPreview = true;
    close();
}

void Printor::reject() { cancel(); }

void Printor::closeEvent(QCloseEvent *event)
{
    // The text to print lived in prntxt while the window was open; none may
    // stay behind, but a file that cannot go does not keep the window open.
    store::ignoringErrors([&] { store::deleteIfExists(paths().printerText()); });
    event->accept();
    if (!m_keepPreview && m_preview)
        m_preview->close();
    else if (m_preview && m_preview->isVisible())
        m_preview->activateWindow();
}

} // namespace printing
