#pragma once
// The built-in viewers: of text files, a read-only window over a
// Windows-1251 text in a fixed-pitch font, which takes the place of the text
// editor that the programs used to start for their output texts; and of the
// help pages, where the desktop has no browser to show them.
#include <QWidget>

class QPlainTextEdit;
class QTextBrowser;

namespace platform {

class TextFileViewer : public QWidget
{
    Q_OBJECT
public:
    // Shows the text; the window deletes itself when closed.
    TextFileViewer(const QString &title, const QString &text, QWidget *parent = nullptr);
    QPlainTextEdit *textBox() const { return m_text; }

private:
    QPlainTextEdit *m_text;
};

// The text of a Windows-1251 file with CR LF turned into line breaks; false
// with a message when it cannot be read.
bool readWindows1251Text(const QString &path, QString *text, QString *error);

// Opens a viewer window on a file; nullptr with a message when it cannot be read.
TextFileViewer *openTextFileViewer(const QString &path, bool maximized, QString *error);

// One help page at a time, its links followed inside the viewer.
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);
    QTextBrowser *page() const { return m_page; }
    void showPage(const QString &path);

private:
    QTextBrowser *m_page;
};

// Shows a help page in the one help viewer (opened when needed, raised
// otherwise); false with a message when the page cannot be read.
bool showHelpPage(const QString &path, QString *error);
// The help viewer while it is open, else nullptr.
HelpViewer *helpViewer();

} // namespace platform
