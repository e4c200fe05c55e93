#pragma once
// The four windows that compose a stock document, `Ltowout` (outgoing
// invoice), `ltowinp` (incoming invoice), `ltowmove` (transfer) and `scet`
// (bill or goods requisition): one window whose policy says what differs.
// The operator picks a party and a basis, lists goods group by group,
// fills lines on the goods card and presses "Документ", which hands the
// composed document to that document's printout and posting.
#include "catalogue/Ftowarinp.h"
#include "documents/cardline.h"
#include "documents/documentlist.h"
#include "documents/documentmodel.h"
#include "documents/posting.h"
#include "desk/textids.h"
#include "store/stock.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;

namespace documents {

// What differs between the four windows.
struct WindowPolicy {
    DocumentKind kind;
    QString objectName;  // Ltowout, ltowinp, ltowmove, scet
    desk::Operation operation = desk::Operation::None; // the current operation while it is open
    std::optional<desk::Text> titleText; // none for the bill: its caption follows its kind
    int titleBlanks = 3;
    int titleWidth = 100;
    desk::Text partyLabel = desk::Text::Buyer;
    QString searchName, nextName, delayName, numberName;
    bool discount = false;       // Ltowout, scet: Text1, Text9
    bool newGoodsKey = false;    // F7 in the list: ltowinp, ltowmove
    bool sortedGroups = false;   // Ltowout, ltowinp
    bool savesDelay = true;      // all but scet
    bool cyrillicSearch = false; // scet
};
const WindowPolicy &policyOf(DocumentKind kind);

// The document's own printout and posting, run by "Документ" after the
// common checks (something chosen, party and basis given, a warehouse) with
// the lines sorted as the printout and the posting take them.
using DocumentHook = std::function<void(class DocumentWindow &window, const Document &document)>;
void setDocumentHook(DocumentKind kind, DocumentHook hook);

// How a window is opened: for which warehouse; a transfer also names the
// receiving warehouse and its price choice (a, b of the opening questions).
struct Opening {
    QString warehouseFile;
    QString receivingFile;
    bool transferAtPurchase = false; // a = 1
    bool sendersSalePrices = true;   // b = 1
};

class DocumentWindow : public QWidget
{
    Q_OBJECT
public:
    DocumentWindow(DocumentKind kind, const Opening &opening, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    DocumentKind kind() const { return m_kind; }
    const WindowPolicy &policy() const { return policyOf(m_kind); }
    const Opening &opening() const { return m_opening; }

    // The loading steps: captions, hints, the party and basis boxes, the
    // separator, the delay box, the document number.
    void load();
    // The group box rebuilt (what every activation does).
    void refreshGroups();

    // Listing: a group, or every group ("Все").
    void listGroup(const QString &group);
    void listAll();
    DocumentList &list() { return *m_model; }
    QListView *listView() const { return m_list; }
    int selectedRow() const;
    void selectRow(int row);

    // Keys of the goods list.
    void openCard(bool newGoods);
    void deleteSelectedGoods();
    void replaceMarkedGoods();
    void cancelReplacement();
    bool replacementPending() const { return m_replacing; }

    // "Документ" and "Выход в меню".
    void compose();
    // The document as the boxes and the chosen lines give it.
    Document document() const;
    // Leaving: asks Text::InvoiceNotSavedContinue when lines are pending; true when the window goes.
    bool leave();
    bool changesPending() const { return m_changed; }
    void setChangesPending(bool pending) { m_changed = pending; }

    // The total and (Ltowout, scet) the total after discount, recomputed.
    void recomputeTotals();

    // The goods card's line handed back (the card's hand-back callback).
    void takeCardLine(const catalogue::CardResult &result);
    // The card line's question asked of the operator (Yes when there is none).
    CardLineAnswer askCardLineQuestion(CardLineQuestion question, const catalogue::CardResult &result,
                                       const CardLineInput &in);

    // After a posting: every goods may be listed again.
    void forgetEnteredGoods() { m_entered.clear(); }
    // After a posting refused because another program changed the data: the
    // catalogue, the boxes and the goods list read anew, the chosen lines
    // dropped (their codes may name other goods now).
    void reloadLists();

    // A posted document opened for an edit: its header and its lines.
    // The document's number, shown in its box.
    void setDocumentNumber(const DocumentNumber &number);
    // The number the document has: the one set (outgoing invoice, transfer),
    // the receipt's box read as a number, the bill's box as typed.
    DocumentNumber documentNumber() const;
    void setDocumentDate(const QDate &date);
    // The party and basis entries of these codes become the boxes' texts.
    void chooseEntries(qint64 partyCode, qint64 basisCode);
    // The line of a goods as the warehouse holds it now (quantity 0).
    ListLine goodsLine(qint64 code) const;
    // A line below the separator; its goods is not offered above it again.
    void addChosenLine(const ListLine &line);
    void setEditedInvoice(EditedInvoice edit) { m_edit = std::move(edit); }
    const EditedInvoice *editedInvoice() const { return m_edit.isEmpty() ? nullptr : &m_edit; }
    void setIncomingEdit(bool editing) { m_incomingEdit = editing; }
    bool incomingEdit() const { return m_incomingEdit; }
    // A posted transfer closes its window: the receiving warehouse's lots
    // are sorted when the operator leaves a transfer, not after each posting.
    void closeAfterPosting()
    {
        m_closingAfterPosting = true;
        close();
    }

    // scet: the document kind chosen from List3 (0 bill, 1 requisition).
    void chooseBillKind(int kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class ClientChoice;
    void buildControls();
    void layOut();
    void fillCaptions();
    void loadBoxes();
    void proposeNumber();
    void switchSeries();
    void fillList(const QString *group);
    QVector<ListLine> gatheredGoods(const QString *group);
    ListLine lineOfGoods(int row, const store::GoodsStock &here, const store::GoodsStock *receiver) const;
    void setHintsReplacing(bool replacing);
    void typeAhead(const QString &key);
    void findNext();
    void discountLeft();
    void saveDelay();
    bool listKey(QKeyEvent *key);
    bool boxKey(QComboBox *box, QKeyEvent *key);
    void reportMalformed(const std::optional<store::Malformed> &malformed);
    QString warehousePath(const QString &file) const;
    catalogue::CardLine cardLineOf(int row) const;
    void partyBoxLeft(QComboBox *box);

    DocumentKind m_kind;
    Opening m_opening;
    DocumentList *m_model;

    QLabel *m_partyLabel, *m_basisLabel, *m_searchLabel, *m_delayLabel, *m_numberLabel, *m_dateLabel,
        *m_totalLabel, *m_discountLabel = nullptr, *m_afterDiscountLabel = nullptr, *m_headings;
    QComboBox *m_party = nullptr;   // Combo1
    QLineEdit *m_sender = nullptr;  // ltowmove: Text10
    QComboBox *m_basis;             // Combo2
    QComboBox *m_groups;            // Combo3
    QPushButton *m_all;             // Command5
    QListView *m_list;              // List1
    QLineEdit *m_search;            // Text10 / Text7
    QPushButton *m_next;            // ">"
    QLineEdit *m_delay;             // Text11 / Text9
    QLineEdit *m_number;            // Text7 / Text1
    DocumentNumber m_documentNumber; // what the box shows, where it is not typed
    QPushButton *m_dateButton = nullptr; // ltowinp: Command3
    QLabel *m_date = nullptr;       // Ltowout, scet: today; ltowmove: Label11
    QLineEdit *m_discount = nullptr;     // Text1
    QLineEdit *m_total;             // Text8
    QLineEdit *m_afterDiscount = nullptr; // Text9
    QPushButton *m_print;           // Command1
    QPushButton *m_exit;            // Command2
    QList<QLineEdit *> m_hints;     // Text2..Text6
    QLineEdit *m_importHint = nullptr; // ltowinp: F4, a table read in
    QCheckBox *m_bothPrices = nullptr; // ltowinp: Check1
    QListWidget *m_billKinds = nullptr; // scet: List3
    QTimer m_searchTimer;
    QString m_searchText;

    bool m_changed = false;        // Command2.Tag "1"
    bool m_closingBySystem = false; // Command2.Tag "2"
    QString m_listedGroup;         // Combo3.Tag
    bool m_groupListed = false;
    bool m_replacing = false;      // F9 and Esc active
    qint64 m_replaceCode = 0;      // Text5.Tag
    int m_cardRow = -1;            // the line the card works on
    QHash<qint64, double> m_entered; // the quantity last entered per goods
    QDate m_documentDate;
    int m_billKind = -1;           // scet: 0 bill, 1 requisition, -1 not chosen
    QPointer<catalogue::Ftowarinp> m_card;
    class ClientChoice *m_clients = nullptr;
    std::optional<store::FileStamp> m_clientsRead, m_basesRead; // the lists as the boxes were filled from them
    EditedInvoice m_edit;        // Ltowout "IzmRas": the invoice taken out of the journal
    bool m_incomingEdit = false; // ltowinp "IzmPrih": its lots wait in the working file 2
    bool m_closingAfterPosting = false;
};

// The open window of a kind, or nullptr.
DocumentWindow *openWindow(DocumentKind kind);
// Opens (closing an open one first) the window of a kind for a warehouse,
// with the kind's current operation or the one given.
DocumentWindow *openDocument(DocumentKind kind, const Opening &opening,
                             desk::Operation operation = desk::Operation::None);
// What the journal browser opens once it took a posted invoice out: Ltowout
// in "IzmRas" with the lines of vorna/wwod1.vrd, ltowinp with the lots of
// the working file 2 (the sold-quantity check on). Nothing when there is none.
DocumentWindow *openOutgoingEdit();
DocumentWindow *openIncomingEdit(const QString &warehouseFile);

} // namespace documents
