#pragma once
// The party box `Combo1` and the basis box `Combo2` of a document window:
// the ClientDirectory and the SettlementBasisList shown unsplit, sorted by
// text, and kept where they are used: new, rename, delete and merge by the
// keys of the key hints.
#include <QObject>
#include <QStringList>

class QComboBox;
class QKeyEvent;

namespace documents {

class DocumentWindow;

class ClientChoice : public QObject
{
    Q_OBJECT
public:
    explicit ClientChoice(DocumentWindow &window);

    // The box's entries, sorted; its keys watched.
    void fill(QComboBox *box, const QStringList &lines);
    // An entry put in its sorted place and made the box's text.
    void addEntry(QComboBox *box, const QString &line);

    void openClientCard(bool newClient);
    void newBasis();
    void renameBasis();
    void deleteEntry(QComboBox *box);
    void replaceEntry(QComboBox *box);
    // Every marked entry loses its mark (Esc, or the box losing the focus).
    void cancelMarks();
    bool boxReplacing() const { return m_markedBox != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *boxOf(QObject *watched) const;
    bool key(QComboBox *box, QKeyEvent *key);
    void left(QComboBox *box);
    bool isParty(const QComboBox *box) const;
    int chosenIndex(const QComboBox *box) const;

    DocumentWindow &m_window;
    QComboBox *m_markedBox = nullptr; // the box whose entry waits for its replacement
    // That entry (name and code). It is kept here, not in the working file
    // `1`: that file is the temporary of every catalogue and client rewrite
    // made meanwhile, and the start-up removes it, so nothing else reads it.
    QString m_markedEntry;
};

} // namespace documents
