#include "platform/printer.h"
#include "platform/wording.h"

#include "platform/fonts.h"
#include "platform/launcher.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>

namespace platform {
namespace {

// The characters of code page 866 above 127, by code.
constexpr std::array<char16_t, 128> kCp866Upper = {
    // 0x80..0x9F: А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xA0..0xAF: а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C,
    0x043D, 0x043E, 0x043F,
    // 0xB0..0xDF: shades, box drawing and blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D,
    0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554,
    0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553,
    0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0..0xEF: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C,
    0x044D, 0x044E, 0x044F,
    // 0xF0..0xFF: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116,
    0x00A4, 0x25A0, 0x00A0};

const QHash<char16_t, char> &cp866Codes()
{
    static const QHash<char16_t, char> codes = [] {
        QHash<char16_t, char> out;
        for (int i = 0; i < 128; ++i)
            out.insert(kCp866Upper[i], char(0x80 + i));
        // Code page 866 has no Ukrainian І і: the Latin letters look the same on paper.
        out.insert(0x0406, 'I');
        out.insert(0x0456, 'i');
        return out;
    }();
    return codes;
}

QStringList &configuredRawCommand()
{
    static QStringList command;
    return command;
}

PrintResult failure(const QString &message) { return {false, message, {}, 0}; }

QPageLayout::Orientation pageOrientation(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Sets up the device for a job; the PDF path is filled when it goes to a file.
// The margins are the set-up's, never inside the printable area.
void prepare(QPrinter &device, bool toPdf, Orientation orientation, const QString &pdfFileName,
             const PageSetup &setup, PrintResult &result)
{
    QMarginsF least(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm);
    if (toPdf) {
        result.pdfPath = pdfPathOf(pdfFileName);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(result.pdfPath);
    } else if (!setup.printerName.isEmpty()) {
        device.setPrinterName(setup.printerName);
    }
    device.setPageSize(QPageSize(setup.paper));
    device.setDocName(QStringLiteral("Vorna"));
    device.setPageOrientation(pageOrientation(orientation));
    if (!toPdf) {
        QPageLayout layout = device.pageLayout();
        layout.setUnits(QPageLayout::Millimeter);
        least = layout.minimumMargins();
    }
    device.setPageMargins(marginsWithin(setup.margins, least), QPageLayout::Millimeter);
}

QString startFailure(const QPrinter &device, const PrintResult &result)
{
    if (!result.pdfPath.isEmpty())
        return say(Said::PdfNotWritten, {result.pdfPath});
    return say(Said::PrintNotStarted, {device.printerName()});
}

// The end of a job: a PDF written in place of a printer is opened for the
// operator; where no viewer can show it, the print still worked, and the
// operator is told where the file is.
PrintResult finish(QPainter &painter, const QPrinter &device, PrintResult result)
{
    if (!painter.end())
        return failure(startFailure(device, result));
    result.ok = true;
    if (!result.pdfPath.isEmpty() && !openDocument(result.pdfPath).ok)
        result.note = QStringLiteral("Принтера нет: напечатано в файл %1").arg(QDir::toNativeSeparators(result.pdfPath));
    return result;
}

// Prints the lines of a page from the top of a new sheet; lines that do not fit
// go on over further sheets. Returns false when the device refuses a new sheet.
bool printPage(QPainter &painter, QPrinter &device, const QStringList &lines, const QFontMetricsF &metrics,
               double height, int &sheets)
{
    double baseline = metrics.ascent();
    for (const QString &line : lines) {
        if (baseline + metrics.descent() > height && baseline > metrics.ascent()) {
            if (!device.newPage())
                return false;
            ++sheets;
            baseline = metrics.ascent();
        }
        painter.drawText(QPointF(0, baseline), line);
        baseline += metrics.lineSpacing();
    }
    return true;
}

// The scale at which the longest and the widest page fit the printable area.
double fittingFactor(const QList<QStringList> &pages, const QFontMetricsF &metrics, const QSizeF &area)
{
    qsizetype mostLines = 0;
    double widest = 0;
    for (const QStringList &page : pages) {
        mostLines = std::max(mostLines, page.size());
        for (const QString &line : page)
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const double tallest = mostLines > 0 ? (mostLines - 1) * metrics.lineSpacing() + metrics.height() : 0;
    double factor = 1;
    if (tallest > area.height())
        factor = std::min(factor, area.height() / tallest);
    if (widest > area.width())
        factor = std::min(factor, area.width() / widest);
    return factor;
}

// One printer document: sets the device up, lets paint draw on it (counting
// the sheets; it returns why it stopped, or nothing) and ends it.
PrintResult printDocument(bool toPdf, Orientation orientation, const QString &pdfFileName, const PageSetup &setup,
                          const std::function<QString(QPainter &, QPrinter &, int &sheets)> &paint)
{
    QPrinter device(QPrinter::HighResolution);
    PrintResult result;
    prepare(device, toPdf, orientation, pdfFileName, setup, result);
    QPainter painter;
    if (!painter.begin(&device))
        return failure(startFailure(device, result));
    const QString stopped = paint(painter, device, result.sheets);
    if (!stopped.isEmpty()) {
        device.abort();
        painter.end();
        return failure(stopped);
    }
    return finish(painter, device, result);
}

} // namespace

QMarginsF marginsWithin(const QMarginsF &asked, const QMarginsF &least)
{
    return {std::max(asked.left(), least.left()), std::max(asked.top(), least.top()),
            std::max(asked.right(), least.right()), std::max(asked.bottom(), least.bottom())};
}

// A printer named but gone prints on the default one.
bool QtPrinter::toPdf(const QString &printerName) const
{
    if (m_target == Target::PdfFile)
        return true;
    if (!printerName.isEmpty() && !QPrinterInfo::printerInfo(printerName).isNull())
        return false;
    return QPrinterInfo::defaultPrinter().isNull();
}

QString pdfPathOf(const QString &pdfFileName)
{
    return QDir::current().absoluteFilePath(pdfFileName.isEmpty() ? QString::fromLatin1(kDefaultPdfFileName) : pdfFileName);
}

QString printerFieldText(const QString &pdfFileName, const QString &printerName)
{
    if (!printer().writesPdf(printerName))
        return printerName.isEmpty() ? printer().deviceName() : printerName;
    return QStringLiteral("PDF: ") + QDir::toNativeSeparators(pdfPathOf(pdfFileName));
}

QString QtPrinter::deviceName()
{
    return toPdf({}) ? QStringLiteral("PDF") : QPrinterInfo::defaultPrinterName();
}

PrintResult QtPrinter::printText(const TextPrintJob &job)
{
    if (job.copies <= 0 || job.pages.isEmpty())
        return {true, {}, {}, 0};
    return printDocument(toPdf(job.setup.printerName), job.orientation, job.pdfFileName, job.setup,
                         [&](QPainter &painter, QPrinter &device, int &sheets) {
        const QFont font = fixedFont(job.fontFamily, job.fontSize, job.bold);
        painter.setFont(font);
        const QFontMetricsF metrics(font, &device);
        const QSizeF area = device.pageLayout().paintRectPixels(device.resolution()).size();
        // A page of the text is one sheet: when its lines do not fit the
        // sheet in the chosen size (or are wider than it), the whole job is
        // drawn smaller, by one factor, so that columns stay aligned.
        const double factor = fittingFactor(job.pages, metrics, area);
        painter.scale(factor, factor);
        const double height = area.height() / factor;
        for (int copy = 0; copy < job.copies; ++copy) {
            for (const QStringList &page : job.pages) {
                if ((sheets > 0 && !device.newPage()) || !printPage(painter, device, page, metrics, height, ++sheets))
                    return say(Said::PrintInterrupted, {QString::number(sheets)});
            }
        }
        return QString();
    });
}

PrintResult QtPrinter::printImage(const ImagePrintJob &job)
{
    if (job.image.isNull())
        return failure(say(Said::NoImage));
    if (job.copies <= 0)
        return {true, {}, {}, 0};
    return printDocument(toPdf(job.setup.printerName), job.orientation, job.pdfFileName, job.setup,
                         [&](QPainter &painter, QPrinter &device, int &sheets) {
        const QSizeF area = device.pageLayout().paintRectPixels(device.resolution()).size();
        const QSizeF size = QSizeF(job.image.size()).scaled(area, Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int copy = 0; copy < job.copies; ++copy) {
            if (sheets > 0 && !device.newPage())
                return say(Said::PrintInterrupted, {QString::number(sheets + 1)});
            painter.drawImage(QRectF(QPointF(0, 0), size), job.image);
            ++sheets;
        }
        return QString();
    });
}

PrintResult QtPrinter::printRaw(const QByteArray &bytes) { return runRawPrintCommand(bytes); }

namespace {
Slot<Printer, QtPrinter> &slot()
{
    static Slot<Printer, QtPrinter> printerSlot;
    return printerSlot;
}
} // namespace

Printer &printer() { return slot().get(); }
void installPrinter(std::unique_ptr<Printer> implementation) { slot().install(std::move(implementation)); }

PrintResult printText(const TextPrintJob &job) { return printer().printText(job); }

PrintResult printWidget(QWidget *widget, Orientation orientation, const QString &pdfFileName, const PageSetup &setup)
{
    if (!widget)
        return failure(say(Said::NoWindow));
    return printer().printImage({widget->grab().toImage(), orientation, pdfFileName, 1, setup});
}

PrintResult printRaw(const QByteArray &bytes) { return printer().printRaw(bytes); }

PrintResult RecordingPrinter::printText(const TextPrintJob &job)
{
    textJobs.append(job);
    return result;
}

PrintResult RecordingPrinter::printImage(const ImagePrintJob &job)
{
    imageJobs.append(job);
    return result;
}

PrintResult RecordingPrinter::printRaw(const QByteArray &bytes)
{
    rawJobs.append(bytes);
    return result;
}

QByteArray toCp866(QStringView text)
{
    const QHash<char16_t, char> &codes = cp866Codes();
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        out[i] = u < 0x80 ? char(u) : codes.value(u, '?');
    }
    return out;
}

void setRawPrintCommand(const QStringList &command) { configuredRawCommand() = command; }

QStringList rawPrintCommand()
{
    if (!configuredRawCommand().isEmpty())
        return configuredRawCommand();
    return QProcess::splitCommand(qEnvironmentVariable("VORNA_RAW_PRINT"));
}

PrintResult runRawPrintCommand(const QByteArray &bytes)
{
    const QStringList command = rawPrintCommand();
    if (command.isEmpty())
        return failure(say(Said::NoRawCommand));
    QProcess process;
    process.setProgram(command.front());
    process.setArguments(command.mid(1));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return failure(say(Said::NotStarted, {command.front(), process.errorString()}));
    process.write(bytes);
    process.closeWriteChannel();
    // A printer command hands the job to a spooler and ends; one that hangs is given up.
    if (!process.waitForFinished(60 * 1000)) {
        process.kill();
        process.waitForFinished();
        return failure(say(Said::RawHung, {command.front()}));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return failure(say(Said::RawFailed, {command.front(), QString::number(process.exitCode()),
                                             said.isEmpty() ? QString() : QStringLiteral(": ") + said}));
    }
    return {true, {}, {}, 0};
}

} // namespace platform
