#pragma once
// The goods card `Ftowarinp` ("Сведения о товаре"): the one window through
// which a goods item's catalogue data are entered or changed, through which
// a document line gets its quantity and prices, and through which a
// warehouse's sale prices of a goods are changed (repricing).
#include "catalogue/cardrules.h"
#include "desk/session.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace catalogue {

using HandBack = std::function<void(const CardResult &result)>;

struct CardOpening {
    CardMode mode = CardMode::Catalogue;
    bool newGoods = false;    // F7: the name only, a new goods
    CardLine line;
    QStringList groups;       // the document window's group list
    QString warehouseFile;    // whose stock a repricing changes
    bool editingReceipt = false; // ltowinp "IzmPrih": the sold-quantity check
    bool requisition = false;    // scet kind " 1": the purchase price in all three boxes
    HandBack handBack;
};

class Ftowarinp : public QWidget
{
    Q_OBJECT
public:
    explicit Ftowarinp(const CardOpening &opening, QWidget *parent = nullptr);

    // Command1 (Enter): returns true when the card did its work and closes.
    bool confirm();
    const CardOpening &opening() const { return m_opening; }
    // The markup calculator's results go into these fields.
    QLineEdit *purchaseField() const { return m_text3; }
    std::array<QLineEdit *, 3> priceFields() const { return m_text4; }
    // The date dialog's result: the caption of Command4 (dd-mm-yyyy).
    void setDate(const QString &windowDate);
    // The focus where the opening puts it: the name (F7, an empty card) or the quantity.
    void focusFirst();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void fill();
    void choosePriceList(int k);
    void paintPriceFields();
    bool normalise(QLineEdit *field);
    bool normaliseAll();
    void moveByArrow(QWidget *from, int key);
    QWidget *focusTarget(QWidget *wanted) const;
    void openCalculator();
    void openDateDialog();
    void askRepricing(qint64 code);
    bool refuse(QLineEdit *field, const QString &message);
    // The fields as values; what a refusal shows; the catalogue record
    // written (appended when new); false when it could not be.
    CardEntry entry() const;
    bool refuseEntry(const CardCheck &check);
    bool writeGoods(store::GoodsRecord goods, bool &newGoods);

    CardOpening m_opening;
    QLineEdit *m_text1, *m_text26, *m_text24, *m_text20, *m_text16, *m_text18, *m_text23, *m_text6, *m_text3, *m_text5,
        *m_text2;
    QPushButton *m_command4, *m_command3, *m_command1, *m_command2;
    QComboBox *m_combo2, *m_combo1;
    std::array<QLineEdit *, 3> m_text4{};
    std::array<QRadioButton *, 3> m_option1{};
    QButtonGroup *m_options;
    // The values the catalogue fields had when the card was filled.
    QStringList m_initial;
    qint64 m_code = 0;
    int m_row = -1;
};

// A text of this program's own in the session's language.
QString ownMessage(QStringView russian, QStringView ukrainian, QStringView belarusian);

// The open card, or nullptr.
Ftowarinp *openCard();
// Unloads an open card and opens a fresh one.
Ftowarinp *showGoodsCard(const CardOpening &opening);

} // namespace catalogue
