#pragma once
// The party box `Combo1` and the basis box `Combo2` of a document window:
// the ClientDirectory and the SettlementBasisList shown unsplit, sorted by
// text, and kept where they are used: new, rename, delete and merge by the
// keys of the key hints.
#include <QComboBox>
#include <QObject>
#include <QStringList>

#include <optional>

class QKeyEvent;

namespace documents {

// A party or basis box: as wide as its widest entry, which Qt measures
// entry by entry when the box is first shown (thousands of clients, most of
// a fresh window's opening). The measure is kept with what it depends on
// (the entries, the font, the style and the box's own settings), so that a
// fresh window over the same list takes it as it stands.
class EntryBox : public QComboBox
{
public:
    explicit EntryBox(QWidget *parent);
    // The entries the box is being filled with; before the box is first
    // shown, the measure of a box with the same entries is taken.
    void setEntries(const QStringList &entries);
    QSize sizeHint() const override { return measured(m_hint, false); }
    QSize minimumSizeHint() const override { return measured(m_minimumHint, true); }

protected:
    void showEvent(QShowEvent *event) override;
    // A new font or style is measured anew, as Qt's own box does.
    void changeEvent(QEvent *event) override;

private:
    QSize measured(std::optional<QSize> &kept, bool minimum) const;
    QString settingsKey() const;

    QStringList m_entries;
    bool m_shown = false;
    mutable std::optional<QSize> m_hint;
    mutable std::optional<QSize> m_minimumHint;
};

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
