#pragma once
// The print window `Printor` ("Печать"): prints the lines of the print
// preview on the printer page by page, to report.doc, or by the DOS method
// (code page 866 to the raw print command, one sheet at a time). Its
// settings start from the record of the current print kind and last for
// this job only.
#include "platform/printdialogs.h"
#include "platform/printer.h"
#include "printing/printlayout.h"
#include "sheets/table.h"
#include "store/printsettings.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace printing {

class LForm;
class setprn;

// What the window holds when OK is pressed.
struct PrintJobSettings {
    store::PrintSettings record; // size, bold, orientation, lines, copies, font as in the boxes
    PageChoice pages;
    bool toFile = false;
    bool toTable = false; // the preview's typed rows as a spreadsheet
    bool dosMethod = false;
};

class Printor : public QDialog
{
    Q_OBJECT
public:
    explicit Printor(LForm *preview);

    void showWithFocusOnOk();
    PrintJobSettings jobSettings() const;
    // OK: prints and closes this window; the preview stays.
    void print();
    // Cancel: closes this window and the preview.
    void cancel();
    // F5: the system's print dialog (printer, copies, paper, page range);
    // F6: its page set-up (paper, margins, orientation). What they choose
    // fills the copies, pages and orientation here; the printer, paper and
    // margins print this job and are kept for the print kind.
    void choosePrinter();
    void setUpPage();
    const platform::PageSetup &pageSetup() const { return m_setup; }
    // Closes this window alone (the preview is closing, or the job is done).
    void closeKeepingPreview();
    // "в таблицу" is there for a report made of typed rows.
    void offerTable(bool offered);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void buildWindow();
    void showRecord(const store::PrintSettings &record);
    void fontSizeLeft();
    void boldClicked();
    void showFontNote();
    void printToFile();
    void printToTable();
    void printOnPaper(const PrintJobSettings &job);
    void printByDosMethod(const PrintJobSettings &job);
    void openSettings();
    platform::PrintChoice shownChoice() const;
    void showChoice(const platform::PrintChoice &choice);
    void showPrinter();

    QPointer<LForm> m_preview;
    QLineEdit *m_printerName = nullptr;
    QCheckBox *m_toFile = nullptr;
    QCheckBox *m_toTable = nullptr;
    QRadioButton *m_allPages = nullptr;
    QRadioButton *m_numberedPages = nullptr;
    QLineEdit *m_pageNumbers = nullptr;
    QComboBox *m_parity = nullptr;
    QLineEdit *m_copies = nullptr;
    QComboBox *m_fontName = nullptr;
    QLabel *m_fontNote = nullptr;
    QToolButton *m_bold = nullptr;
    QLineEdit *m_fontSize = nullptr;
    QLineEdit *m_linesPerSheet = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QCheckBox *m_dosMethod = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_settings = nullptr;
    QPushButton *m_printerDialog = nullptr;
    QPushButton *m_pageDialog = nullptr;
    platform::PageSetup m_setup;
    QString m_chosenPdf; // the PDF file chosen in the print dialog, for this job
    bool m_keepPreview = false;
};

// The "Ж" toggle of the print window and the settings window: bold shown
// when the kind prints bold.
QToolButton *boldToggle(const QString &name, QWidget *parent);
// The note beside a font box when the named family is missing here and
// another fixed-pitch one prints in its place ("→ DejaVu Sans Mono"); empty
// when the family is installed.
QString fontFallbackNote(const QString &fontName);
// The name of a document of a day, in the session's language:
// "<what> от 04-01-2027".
QString datedName(const QString &what, const QDate &date);
// Where a print of the named document goes when there is no printer:
// pdf/<name>.pdf in the firm directory, or, when that is taken,
// "<name> (2).pdf" and on: an earlier print is never overwritten. What a
// file name cannot hold ("/", control characters) becomes "_".
QString pdfPathFor(const QString &documentName);
// The same in a folder of the caller's.
QString freePdfPath(const QString &folder, const QString &documentName);
// An image printed as the document `what` of today: on the set-up kept for
// the session's print kind, or to its named PDF.
platform::PrintResult printImageAs(const QImage &image, platform::Orientation orientation, const QString &what,
                                   int copies = 1);
// The PDF that the last print of this program wrote (empty before one).
QString lastPdfPath();
// The file "в таблицу" proposes: the report's title and the day in the firm
// directory ("Товарный отчет Склад.1 15-01-2026.xlsx"), without characters a
// file name cannot hold.
QString tableFileName(const QString &firmDirectory, const QString &title, const QDate &day);
// "в таблицу": the file name asked (tableFileName proposed; a relative name
// is in the firm directory) and the table written as .xlsx, or .csv by the
// name's extension. False when no name was given or the write failed (told).
bool saveTable(const sheets::Table &table, QWidget *parent);
// Tells the operator how a print ended: a failure in a warning box, a print
// that went to a PDF file no viewer could show in an information box that
// names the file; a print shown or sent to the printer needs no word.
void showPrintOutcome(const platform::PrintResult &result, QWidget *parent);

// The printer, paper and margins last chosen for a print kind, kept for
// the user between sessions (~/.config/vornadesk/vornadesk.conf); the
// default printer on A4 before any choice.
platform::PageSetup rememberedSetup(store::PrintKind kind);
void rememberSetup(store::PrintKind kind, const platform::PageSetup &setup);
// Tests: the settings file in place of the user's (empty: the user's).
void usePrintSetupFile(const QString &path);
// The printer's font families for a font box.
QStringList printerFonts();
// The width of an editable font box, in the font of `context`, that shows
// each of these family names whole.
int fontBoxWidth(const QStringList &names, const QWidget *context);

} // namespace printing
