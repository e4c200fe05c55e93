#pragma once
// The print settings window `setprn` ("Параметры печати документов"): the
// six records of setprn.vrd, one frame per print kind. Saving refuses a
// size outside 6..12 and lines per sheet or copies below 1 with a message,
// and then leaves the file as it was.
#include "desk/textids.h"
#include "store/printsettings.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace printing {

// The caption entry of each print kind's frame.
desk::Text printKindCaption(int printKind);

// Why a print setting is refused, in the language of languageIndex; empty for None.
QString printSettingsProblemText(store::PrintSettingsProblem problem, int languageIndex);

class setprn : public QDialog
{
    Q_OBJECT
public:
    explicit setprn(QWidget *parent = nullptr);

    // The records as the boxes hold them.
    QVector<store::PrintSettings> records() const;
    // Writes the six records and closes; false (window open, file unchanged)
    // when a record is refused or the file cannot be written.
    bool save();

protected:
    void accept() override;

private:
    // The widths of the columns, shared by the label row and every frame.
    struct Columns {
        int font, bold, size, lines, orientation, copies, note;
    };
    static Columns columnWidths(const QWidget *window, const QStringList &fontNames);

    struct Row {
        QComboBox *fontName = nullptr;
        QLabel *fontNote = nullptr;
        QToolButton *bold = nullptr;
        QLineEdit *size = nullptr;
        QLineEdit *lines = nullptr;
        QRadioButton *portrait = nullptr;
        QRadioButton *landscape = nullptr;
        QLineEdit *copies = nullptr;
    };

    void buildWindow();
    Row buildRow(int kind, QWidget *frame);
    void showRecords(const QVector<store::PrintSettings> &records);
    static QLineEdit *refusedBox(const Row &row, store::PrintSettingsProblem problem);

    Columns m_widths{};
    QVector<Row> m_rows;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace printing
