#pragma once
// What the platform layer tells the operator (a print, a program or page
// that failed, an archive), by kind and arguments, so that the main program
// can word it in the session's language: it installs its wording once; the
// tools keep the layer's own (Russian) words.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

enum class Said {
    NoProgram,        // no program named to start
    NotStarted,       // %1 the program, %2 the system's reason
    NoFile,           // %1 the file
    BadAddress,       // %1 the address
    NotOpened,        // %1 what the desktop could not open
    FileNotOpened,    // %1 the file, %2 the reason
    NoWindows1251,    // the Windows-1251 codec is missing
    NoHelpFolder,     // no help folder is set
    NoHelpPage,       // %1 the context, %2 the page's path
    PdfNotWritten,    // %1 the PDF file
    PrintNotStarted,  // %1 the printer
    PrintInterrupted, // %1 the sheet
    NoImage,          // nothing drawn to print
    NoWindow,         // no window to print
    NoRawCommand,     // the DOS method has no print command (VORNA_RAW_PRINT)
    RawHung,          // %1 the print command, ended as hanging
    RawFailed,        // %1 the print command, %2 its exit code, %3 what it said (": ..." or empty)
    ArchiveNotWritten, // %1 the archive, %2 why
    ArchiveUnreadable, // %1 the archive, %2 why
    NoFolder,         // %1 the folder
    FolderNotSynced,  // %1 the system's reason
};

// The text of a kind with its arguments, in the wording in force.
QString say(Said what, const QStringList &arguments = {});
// The layer's own (Russian) wording.
QString ownWords(Said what, const QStringList &arguments = {});
// Installs the main program's wording; an empty function goes back to the layer's own.
void setWording(std::function<QString(Said, const QStringList &)> wording);

// %1, %2 ... of `text` replaced by the arguments in order.
QString withArguments(QString text, const QStringList &arguments);

} // namespace platform
