#pragma once
// The built-in viewer of text files: a read-only window over a
// Windows-1251 text in a fixed-pitch font. It takes the place of the text
// editor that the programs used to start for their output texts.
#include <QWidget>

class QPlainTextEdit;

namespace platform {

class TextFileViewer : public QWidget
{
    Q_OBJECT
public:
    // Shows the text; the window deletes itself when closed.
    TextFileViewer(const QString &title, const QString &text, QWidget *parent = nullptr);
    QPlainTextEdit *textBox() const { return text_; }

private:
    QPlainTextEdit *text_;
};

// The text of a Windows-1251 file with CR LF turned into line breaks; false
// with a message when it cannot be read.
bool readWindows1251Text(const QString &path, QString *text, QString *error);

// Opens a viewer window on a file; nullptr with a message when it cannot be read.
TextFileViewer *openTextFileViewer(const QString &path, bool maximized, QString *error);

} // namespace platform
