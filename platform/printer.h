#pragma once
// Printing: pages of fixed-pitch text and images of windows, through
// QPrinter to the system's default printer, or, when the system has none, to
// a PDF file in the working directory that is then opened for the operator.
// The "DOS method" sends code page 866 bytes to a raw print command instead.
// Tests install a RecordingPrinter that records the jobs instead.
#include "platform/installed.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace platform {

enum class Orientation { Portrait, Landscape };

inline constexpr const char *kDefaultPdfFileName = "vorna-print.pdf";

// The least margin of a PDF page, in millimetres.
inline constexpr double kPdfMarginMm = 5;

// Where and on what a job prints, as the print dialog and the page set-up
// leave it.
struct PageSetup {
    QString printerName; // empty: the system's default printer
    QPageSize::PageSizeId paper = QPageSize::A4;
    // Millimetres; a margin inside the printer's printable area (or under
    // 5 mm on a PDF) is widened to it.
    QMarginsF margins;
    bool operator==(const PageSetup &) const = default;
};

// Each margin at least the least one.
QMarginsF marginsWithin(const QMarginsF &asked, const QMarginsF &least);

struct TextPrintJob {
    QString fontFamily;   // resolved through resolveFixedFont
    double fontSize = 10; // points
    bool bold = false;
    Orientation orientation = Orientation::Portrait;
    // Each page begins a new sheet; a page longer than a sheet goes on over
    // the next sheet rather than being cut.
    QList<QStringList> pages;
    int copies = 1; // the pages over again per copy, each copy on new sheets; 0 prints nothing
    QString pdfFileName = QString::fromLatin1(kDefaultPdfFileName);
    PageSetup setup;
};

struct ImagePrintJob {
    QImage image; // scaled to fit the page, proportions kept
    Orientation orientation = Orientation::Portrait;
    QString pdfFileName = QString::fromLatin1(kDefaultPdfFileName);
    // The image once a sheet, all copies in one document: one job on the
    // printer, one file of as many pages when it goes to a PDF. 0 prints nothing.
    int copies = 1;
    PageSetup setup;
};

struct PrintResult {
    bool ok = false;
    QString message; // why it failed, for the operator
    QString pdfPath; // the PDF written when there was no printer
    int sheets = 0;  // sheets printed
    // A print that worked, told: where its PDF went when no viewer could show it.
    QString note;
};

// The absolute path of a PDF file name (relative to the current directory).
QString pdfPathOf(const QString &pdfFileName);

class Printer
{
public:
    virtual ~Printer() = default;
    // The device name shown to the operator.
    virtual QString deviceName() = 0;
    // True when a print goes to a PDF file instead (no printer, or none of
    // the name given).
    virtual bool writesPdf(const QString &printerName = {})
    {
        Q_UNUSED(printerName);
        return false;
    }
    virtual PrintResult printText(const TextPrintJob &job) = 0;
    virtual PrintResult printImage(const ImagePrintJob &job) = 0;
    // Sends bytes as they are to the raw print command (the DOS method).
    virtual PrintResult printRaw(const QByteArray &bytes) = 0;
};

// The printer in force; the system's unless a test installed another.
Printer &printer();
// What the printer field of a print window shows: the device, or for a
// print to PDF the file it goes to ("PDF: /firm/vorna-print.pdf").
QString printerFieldText(const QString &pdfFileName = QString::fromLatin1(kDefaultPdfFileName),
                         const QString &printerName = {});
// Installs an implementation (tests); nullptr goes back to the system's.
void installPrinter(std::unique_ptr<Printer> implementation);

// Shorthands for the printer in force.
PrintResult printText(const TextPrintJob &job);
// Prints what the widget shows now.
PrintResult printWidget(QWidget *widget, Orientation orientation = Orientation::Portrait,
                        const QString &pdfFileName = QString::fromLatin1(kDefaultPdfFileName),
                        const PageSetup &setup = {});
PrintResult printRaw(const QByteArray &bytes);

// The printer of the system through QPrinter.
class QtPrinter : public Printer
{
public:
    enum class Target { Automatic, PdfFile };
    // Automatic: the default printer when the system has one, else a PDF file.
    explicit QtPrinter(Target target = Target::Automatic) : m_target(target) {}

    QString deviceName() override;
    bool writesPdf(const QString &printerName = {}) override { return toPdf(printerName); }
    PrintResult printText(const TextPrintJob &job) override;
    PrintResult printImage(const ImagePrintJob &job) override;
    PrintResult printRaw(const QByteArray &bytes) override;

private:
    bool toPdf(const QString &printerName) const;
    Target m_target;
};

// The jobs a test's code printed, in order.
class RecordingPrinter : public Printer
{
public:
    QString device = QStringLiteral("Recording printer");
    bool pdf = false; // stands for a machine without a printer
    QList<TextPrintJob> textJobs;
    QList<ImagePrintJob> imageJobs;
    QList<QByteArray> rawJobs;
    // The result of every job (success unless a test sets a failure).
    PrintResult result{true, {}, {}, 0};

    QString deviceName() override { return device; }
    bool writesPdf(const QString &printerName = {}) override
    {
        Q_UNUSED(printerName);
        return pdf;
    }
    PrintResult printText(const TextPrintJob &job) override;
    PrintResult printImage(const ImagePrintJob &job) override;
    PrintResult printRaw(const QByteArray &bytes) override;
};

using ScopedRecordingPrinter = ScopedInstall<RecordingPrinter, Printer, &installPrinter>;

// The DOS method.

// A text in code page 866: the Cyrillic letters (Ё and ё too), the Belarusian
// Ў ў, the Ukrainian Є є Ї ї, the box-drawing characters, ° · № ¤ and the
// no-break space go to their 866 codes; І and і become the Latin I and i that
// look the same; ASCII stays; every other character becomes "?".
QByteArray toCp866(QStringView text);

// The raw print command: an argument list run without a shell that receives
// the bytes on its standard input (for example "lp -d matrix -o raw"). The
// command set here, else the environment variable VORNA_RAW_PRINT split like a
// command line. An empty list clears the setting.
void setRawPrintCommand(const QStringList &command);
QStringList rawPrintCommand();

// Runs the raw print command on the bytes and waits for it to end.
PrintResult runRawPrintCommand(const QByteArray &bytes);

} // namespace platform
