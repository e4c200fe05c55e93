#pragma once
// The system's print dialog (printer, copies, paper, page range) and page
// set-up (paper, margins, orientation), asked through PrintDialogs so that
// tests script them as they script the message boxes.
#include "platform/installed.h"
#include "platform/printer.h"

#include <QList>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

// What the dialogs show and give back.
struct PrintChoice {
    PageSetup setup;
    Orientation orientation = Orientation::Portrait;
    int copies = 1;
    int fromPage = 0; // 0: every page
    int toPage = 0;
    // Where a print to PDF goes: the dialog shows it when no printer is
    // chosen, and gives back the file the operator chose there.
    QString pdfFile;
    bool operator==(const PrintChoice &) const = default;
};

class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;
    // The print dialog over `choice`; false when the operator cancelled
    // (choice unchanged). pageCount bounds the page range.
    virtual bool choosePrinter(PrintChoice &choice, int pageCount, QWidget *parent) = 0;
    // The page set-up over `choice`; false when cancelled.
    virtual bool setUpPage(PrintChoice &choice, QWidget *parent) = 0;
};

// The dialogs in force; Qt's QPrintDialog and QPageSetupDialog unless a test
// installed others.
PrintDialogs &printDialogs();
void installPrintDialogs(std::unique_ptr<PrintDialogs> implementation);

class QtPrintDialogs : public PrintDialogs
{
public:
    bool choosePrinter(PrintChoice &choice, int pageCount, QWidget *parent) override;
    bool setUpPage(PrintChoice &choice, QWidget *parent) override;
};

// Tests: each dialog asked takes the next scripted answer (accepted or not,
// and what the operator changed in it); every question is kept.
class ScriptedPrintDialogs : public PrintDialogs
{
public:
    enum class Kind { Printer, PageSetup };
    struct Answer {
        Kind kind = Kind::Printer;
        bool accepted = true;
        std::function<void(PrintChoice &)> change;
    };
    struct Asked {
        Kind kind;
        PrintChoice shown;
        int pageCount;
    };
    QList<Answer> script;
    QList<Asked> asked;

    bool choosePrinter(PrintChoice &choice, int pageCount, QWidget *parent) override;
    bool setUpPage(PrintChoice &choice, QWidget *parent) override;

private:
    bool answer(Kind kind, PrintChoice &choice, int pageCount);
};

using ScopedPrintDialogs = ScopedInstall<ScriptedPrintDialogs, PrintDialogs, &installPrintDialogs>;

} // namespace platform
