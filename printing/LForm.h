#pragma once
// The print preview `LForm` ("Документ для печати"): every printed document,
// list and report is composed into its list, shown in the face it will be
// printed in, and printed from here through the print window. Closing it is
// the moment a stock document is posted (see previewhooks.h).
#include "desk/session.h"
#include "printing/Sumprop.h"
#include "sheets/table.h"
#include "store/printsettings.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace printing {

class Printor;

class LForm : public QWidget
{
    Q_OBJECT
public:
    explicit LForm(QWidget *parent = nullptr);
    ~LForm() override;

    // The preparing window's steps: the lines in the font of the current
    // print kind's record, then the window shown.
    void showDocument(const QStringList &lines);
    // A report or list made from typed rows: its lines, and the rows kept for
    // the print window's "в таблицу" (a document shown without them has none).
    void showReport(const QStringList &lines, const sheets::Table &table);
    // A report whose table is made only when "в таблицу" asks for it: a long
    // list keeps its findings' data, not a second copy of them as cells.
    void showReport(const QStringList &lines, std::function<sheets::Table()> makeTable);
    // The kept table (made now if it is made on demand); empty for a document
    // shown without one.
    const sheets::Table &table() const;
    bool hasTable() const { return m_makeTable || !m_table.isEmpty(); }
    void setLines(const QStringList &lines);
    void appendLine(const QString &line);
    void replaceLine(int row, const QString &line);
    QStringList lines() const;
    int lineCount() const;
    // The font name, boldness and size of a print settings record (the
    // family resolved to an installed fixed-pitch one).
    void applyPrintSettings(const store::PrintSettings &settings);
    // The record of the session's print kind.
    void applyPrintKind();

    // The amount in words through the hidden boxes: the amount goes into
    // Text4, and Text4, Text5 and Text6 then hold the first line of words,
    // their continuation and the kopecks. An amount that cannot be said is
    // reported to the operator and leaves the three boxes empty.
    AmountInWords sayAmount(const QString &amount);
    AmountInWords sayAmount(double amount);

    // F5: the print window with the focus on its OK button.
    Printor *openPrintor();
    Printor *printor() const { return m_printor; }

    // Del: the selected line (the first one when none is); a document's three
    // heading lines stay while it is being made.
    void deleteLine();
    // Enter in the find box: the next line below the selection holding its text.
    void findNext();

    QListWidget *list() const { return m_list; }

    // The name of what the preview holds, as its PDF is named when there is
    // no printer ("Расходная накладная 13 от 04-01-2027"). setLines forgets
    // it; without one, the first line that is not blank and the day.
    void setDocumentName(const QString &name) { m_documentName = name; }
    QString documentName() const;

    // The window's tag: the goods report leaves "Raod" on it; it stays while
    // the preview is loaded.
    void setTag(const QString &tag) { m_tag = tag; }
    const QString &tag() const { return m_tag; }

    // A stock document awaiting posting, made by `owner`'s "Документ": only
    // that window's closing hooks run when the preview closes (another
    // preview asks nothing), and Del leaves the rows given (the heading and
    // the goods rows: what is printed is what is posted).
    void awaitPosting(QObject *owner, const QList<int> &keptRows);
    QObject *documentOwner() const { return m_documentOwner; }
    bool isKeptRow(int row) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    int targetRow() const;
    void selectRow(int row);
    // The lines are those just set.
    void fitToText(const QStringList &lines);
    void runClosingRules();

    QListWidget *m_list = nullptr;
    QLabel *m_printHint = nullptr;
    QLabel *m_exitHint = nullptr;
    QLabel *m_deleteHint = nullptr;
    QLineEdit *m_findBox = nullptr;
    // The amount in words, hidden: Text4, Text5, Text6.
    QLineEdit *m_wordsLine1 = nullptr;
    QLineEdit *m_wordsLine2 = nullptr;
    QLineEdit *m_wordsKopecks = nullptr;
    QPointer<Printor> m_printor;
    QPointer<QObject> m_documentOwner;
    bool m_closing = false;
    QString m_tag;
    QString m_documentName;
    mutable sheets::Table m_table;
    mutable std::function<sheets::Table()> m_makeTable; // until table() is asked
};

// The loaded preview, or nullptr.
LForm *loadedPreview();
// The loaded preview; loads a fresh one (not shown) when none is loaded.
// Closing the preview unloads it.
LForm &preview();

// The operations whose closing asks whether to post the document.
bool asksPosting(desk::Operation operation);

} // namespace printing
