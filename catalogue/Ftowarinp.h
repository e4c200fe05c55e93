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
    QLineEdit *purchaseField() const { return m_purchase; }
    std::array<QLineEdit *, 3> priceFields() const { return m_prices; }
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
    // The fields, by the controls' names of the form.
    QLineEdit *m_name;       // Text1
    QLineEdit *m_codeField;  // Text26: the catalogue code
    QLineEdit *m_excise;     // Text24: "Ак"
    QLineEdit *m_vat;        // Text20: "НДС"
    QLineEdit *m_weight;     // Text16
    QLineEdit *m_customs;    // Text18
    QLineEdit *m_unit;       // Text23
    QLineEdit *m_perPackage; // Text6: pieces in a package
    QLineEdit *m_purchase;   // Text3: the purchase (in a transfer the transfer) price
    QLineEdit *m_quantity;   // Text5
    QLineEdit *m_available;  // Text2: what the warehouse holds
    QPushButton *m_dateButton;        // Command4: the goods' date
    QPushButton *m_calculatorButton;  // Command3: "%%%", the markup calculator
    QPushButton *m_enterButton;       // Command1
    QPushButton *m_cancelButton;      // Command2
    QComboBox *m_maker;               // Combo2
    QComboBox *m_group;               // Combo1
    std::array<QLineEdit *, 3> m_prices{};               // Text4(0..2): the three sale prices
    std::array<QRadioButton *, 3> m_priceListOptions{};  // Option1(0..2): the price list the document takes
    QButtonGroup *m_priceLists;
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
