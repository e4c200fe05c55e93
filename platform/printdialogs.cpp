#include "platform/printdialogs.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {
namespace {

// A device standing for the choice, for the dialogs to show and change.
void showOn(QPrinter &device, const PrintChoice &choice)
{
    if (!choice.setup.printerName.isEmpty() && !QPrinterInfo::printerInfo(choice.setup.printerName).isNull())
        device.setPrinterName(choice.setup.printerName);
    if (device.printerName().isEmpty()) {
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(choice.pdfFile);
    }
    device.setPageSize(QPageSize(choice.setup.paper));
    device.setPageOrientation(choice.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    // The margins as they will print: never inside the printable area.
    QMarginsF least(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm);
    if (device.outputFormat() != QPrinter::PdfFormat) {
        QPageLayout layout = device.pageLayout();
        layout.setUnits(QPageLayout::Millimeter);
        least = layout.minimumMargins();
    }
    device.setPageMargins(marginsWithin(choice.setup.margins, least), QPageLayout::Millimeter);
    device.setCopyCount(std::max(1, choice.copies));
    if (choice.fromPage > 0) {
        device.setPrintRange(QPrinter::PageRange);
        device.setFromTo(choice.fromPage, std::max(choice.fromPage, choice.toPage));
    }
}

void readFrom(const QPrinter &device, PrintChoice &choice, bool withRange)
{
    const bool pdf = device.outputFormat() == QPrinter::PdfFormat;
    choice.setup.printerName = pdf ? QString() : device.printerName();
    if (pdf && !device.outputFileName().isEmpty())
        choice.pdfFile = device.outputFileName();
    choice.setup.paper = device.pageLayout().pageSize().id();
    QPageLayout layout = device.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    choice.setup.margins = layout.margins();
    choice.orientation = layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
    if (!withRange)
        return;
    choice.copies = device.copyCount();
    const bool range = device.printRange() == QPrinter::PageRange && device.fromPage() > 0;
    choice.fromPage = range ? device.fromPage() : 0;
    choice.toPage = range ? device.toPage() : 0;
}

Slot<PrintDialogs, QtPrintDialogs> &slot()
{
    static Slot<PrintDialogs, QtPrintDialogs> dialogsSlot;
    return dialogsSlot;
}

} // namespace

PrintDialogs &printDialogs() { return slot().get(); }
void installPrintDialogs(std::unique_ptr<PrintDialogs> implementation) { slot().install(std::move(implementation)); }

bool QtPrintDialogs::choosePrinter(PrintChoice &choice, int pageCount, QWidget *parent)
{
    QPrinter device(QPrinter::HighResolution);
    showOn(device, choice);
    QPrintDialog dialog(&device, parent);
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    readFrom(device, choice, true);
    return true;
}

bool QtPrintDialogs::setUpPage(PrintChoice &choice, QWidget *parent)
{
    QPrinter device(QPrinter::HighResolution);
    showOn(device, choice);
    QPageSetupDialog dialog(&device, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    readFrom(device, choice, false);
    return true;
}

bool ScriptedPrintDialogs::choosePrinter(PrintChoice &choice, int pageCount, QWidget *)
{
    return answer(Kind::Printer, choice, pageCount);
}

bool ScriptedPrintDialogs::setUpPage(PrintChoice &choice, QWidget *) { return answer(Kind::PageSetup, choice, 0); }

// An unscripted or unexpected dialog is cancelled, so a test sees nothing change.
bool ScriptedPrintDialogs::answer(Kind kind, PrintChoice &choice, int pageCount)
{
    asked.append({kind, choice, pageCount});
    if (script.isEmpty() || script.front().kind != kind)
        return false;
    const Answer next = script.takeFirst();
    if (!next.accepted)
        return false;
    if (next.change)
        next.change(choice);
    return true;
}

} // namespace platform
