#include "documents/clientchoice.h"

#include "catalogue/NewKl.h"
#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "documents/documentwindow.h"
#include "store/codec.h"
#include "store/codes.h"
#include "store/error.h"
#include "store/namedlist.h"
#include "store/numbers.h"

#include "platform/dialogs.h"

#include <QCollator>
#include <utility>
#include <vector>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QLineEdit>

using desk::Text;

namespace documents {
namespace {

using catalogue::ownMessage;
using desk::app;
using desk::tt;
using platform::Icon;

QString marker() { return QString(store::cp1251Char(16)); }

QString basisPrompt() { return tt(Text::EnterChangeAndPress) + u" ОК (Enter)." + u'\n' + tt(Text::ToDiscardChanges) + u" Cancel (Esc)."; }

} // namespace

ClientChoice::ClientChoice(DocumentWindow &window) : QObject(&window), m_window(window) {}

namespace {

// The measures taken lately: a window's party and basis lists, and those of
// the other document windows.
struct BoxMeasure {
    QStringList entries;
    QString settings;
    std::optional<QSize> hint;
    std::optional<QSize> minimumHint;
};
QList<BoxMeasure> &boxMeasures()
{
    static QList<BoxMeasure> measures;
    return measures;
}

BoxMeasure *measureOf(const QStringList &entries, const QString &settings)
{
    for (BoxMeasure &m : boxMeasures())
        if (m.settings == settings && m.entries == entries)
            return &m;
    return nullptr;
}

} // namespace

EntryBox::EntryBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

QString EntryBox::settingsKey() const
{
    return font().key() + u'|' + style()->name() + u'|' + QString::number(isEditable()) + u'|' +
           QString::number(int(sizeAdjustPolicy())) + u'|' + QString::number(minimumContentsLength()) + u'|' +
           QString::number(iconSize().width()) + u'x' + QString::number(iconSize().height()) + u'|' +
           QString::number(hasFrame()) + u'|' + QString::number(logicalDpiX()) + u'x' + QString::number(logicalDpiY());
}

void EntryBox::setEntries(const QStringList &entries)
{
    // Once shown, the box keeps the size it was first shown with, as Qt's own box does.
    if (m_shown)
        return;
    m_entries = entries;
    m_hint.reset();
    m_minimumHint.reset();
    if (const BoxMeasure *m = measureOf(entries, settingsKey())) {
        m_hint = m->hint;
        m_minimumHint = m->minimumHint;
    }
}

void EntryBox::showEvent(QShowEvent *event)
{
    m_shown = true;
    QComboBox::showEvent(event);
}

void EntryBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_hint.reset();
        m_minimumHint.reset();
    }
    QComboBox::changeEvent(event);
}

QSize EntryBox::measured(std::optional<QSize> &kept, bool minimum) const
{
    if (kept)
        return *kept;
    const QSize size = minimum ? QComboBox::minimumSizeHint() : QComboBox::sizeHint();
    // Qt's measure of the shown box over exactly the entries it was filled with.
    if (!m_shown || m_entries.isEmpty() || count() != m_entries.size())
        return size;
    kept = size;
    const QString settings = settingsKey();
    BoxMeasure *m = measureOf(m_entries, settings);
    if (!m) {
        if (boxMeasures().size() >= 8)
            boxMeasures().removeFirst();
        boxMeasures().append({m_entries, settings, {}, {}});
        m = &boxMeasures().last();
    }
    (minimum ? m->minimumHint : m->hint) = size;
    return size;
}

namespace {

// The entries in the box's order: by text, case folded, in the collation
// of the session's locale; equal texts keep their order in the file.
QStringList sortedEntries(const QStringList &lines)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each entry lowered once, not at every comparison (thousands of clients).
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        keys.emplace_back(lines[i].toLower(), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto &a, const auto &b) { return collator.compare(a.first, b.first) < 0; });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const auto &key : keys)
        sorted.append(lines[key.second]);
    return sorted;
}

// The lists sorted lately (a window's clients and bases, read again by the
// next window): the same lines in the same locale come out as they did.
struct SortedList {
    QStringList lines;
    QString locale;
    QStringList sorted;
};

const QStringList &sortedOnce(const QStringList &lines)
{
    static QList<SortedList> lately;
    const QString locale = QLocale().name();
    for (const SortedList &list : lately)
        if (list.locale == locale && list.lines == lines)
            return list.sorted;
    if (lately.size() >= 4)
        lately.removeFirst();
    lately.append({lines, locale, sortedEntries(lines)});
    return lately.last().sorted;
}

} // namespace

void ClientChoice::fill(QComboBox *box, const QStringList &lines)
{
    const QStringList sorted = sortedOnce(lines);
    if (auto *entries = dynamic_cast<EntryBox *>(box))
        entries->setEntries(sorted);
    box->clear();
    box->addItems(sorted);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    box->installEventFilter(this);
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(this);
}

void ClientChoice::addEntry(QComboBox *box, const QString &line)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int row = 0;
    while (row < box->count() && collator.compare(box->itemText(row).toLower(), line.toLower()) <= 0)
        ++row;
    box->insertItem(row, line);
    box->setCurrentIndex(row);
    box->setEditText(line);
}

bool ClientChoice::isParty(const QComboBox *box) const { return box && box->objectName() == u"Combo1"; }

int ClientChoice::chosenIndex(const QComboBox *box) const
{
    const int index = box->currentIndex();
    if (index >= 0 && box->itemText(index) == box->currentText())
        return index;
    // An entry the box shows completed from what was typed is chosen too.
    return box->currentText().isEmpty() ? -1 : box->findText(box->currentText(), Qt::MatchExactly);
}

QComboBox *ClientChoice::boxOf(QObject *watched) const
{
    for (QComboBox *box : {m_window.m_party, m_window.m_basis}) {
        if (box && (watched == box || watched == box->lineEdit()))
            return box;
    }
    return nullptr;
}

bool ClientChoice::eventFilter(QObject *watched, QEvent *event)
{
    QComboBox *box = boxOf(watched);
    if (!box)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return key(box, static_cast<QKeyEvent *>(event));
    // The box itself loses the focus (its line edit only hears of it from the box).
    if (event->type() == QEvent::FocusOut && watched == box) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            left(box);
    }
    return QObject::eventFilter(watched, event);
}

bool ClientChoice::key(QComboBox *box, QKeyEvent *key)
{
    const bool replacing = m_window.replacementPending();
    const bool withoutComma = !box->currentText().contains(u',');
    switch (key->key()) {
    case Qt::Key_F6:
        if (!replacing) {
            if (isParty(box) && !withoutComma)
                openClientCard(false);
            else if (!isParty(box))
                renameBasis();
        }
        return true;
    case Qt::Key_F7:
        if (!replacing)
            isParty(box) ? openClientCard(true) : newBasis();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!replacing && withoutComma && !box->currentText().trimmed().isEmpty()) {
            isParty(box) ? openClientCard(true) : newBasis();
            return true;
        }
        return false;
    case Qt::Key_F8:
        if (!replacing)
            deleteEntry(box);
        return true;
    case Qt::Key_F9:
        if (replacing && m_markedBox == box)
            replaceEntry(box);
        return true;
    case Qt::Key_Escape:
        if (replacing)
            m_window.cancelReplacement();
        return true;
    default:
        return false;
    }
}

void ClientChoice::left(QComboBox *box)
{
    if (m_window.replacementPending()) {
        m_window.cancelReplacement();
        return;
    }
    // A name typed without a code is a party or basis still to be created.
    const QString text = box->currentText();
    if (!text.trimmed().isEmpty() && !text.contains(u','))
        isParty(box) ? openClientCard(true) : newBasis();
}

void ClientChoice::openClientCard(bool newClient)
{
    QComboBox *box = m_window.m_party;
    catalogue::ClientCardOpening o;
    o.code = newClient ? 0 : store::entryCode(box->currentText());
    o.name = box->currentText();
    o.caller = m_window.objectName().toLower();
    QPointer<QComboBox> party(box);
    const bool outgoingOrIncoming = o.caller == u"ltowout" || o.caller == u"ltowinp";
    o.saved = [this, party, newClient, outgoingOrIncoming](const QString &line) {
        if (!party || !outgoingOrIncoming)
            return;
        if (!newClient && chosenIndex(party) >= 0)
            party->removeItem(chosenIndex(party));
        addEntry(party, line);
    };
    o.cancelled = [party] {
        if (party)
            party->setFocus();
    };
    catalogue::showClientCard(o);
}

void ClientChoice::newBasis()
{
    QComboBox *box = m_window.m_basis;
    const QString proposed = store::entryName(box->currentText());
    const platform::InputAnswer answer = platform::input({tt(Text::NewBasis), basisPrompt(), proposed}, &m_window);
    if (!answer.accepted || answer.text.trimmed().isEmpty())
        return;
    const QString name = store::mapTypedText(answer.text);
    for (int i = 0; i < box->count(); ++i) {
        if (store::entryName(box->itemText(i)) == name) {
            box->setCurrentIndex(i);
            box->setEditText(box->itemText(i));
            return;
        }
    }
    try {
        const QString file = app().paths.bases();
        const store::NamedEntry entry = store::appendNamedEntry(file, name, store::nextCode(store::readSoundNamedList(file)));
        addEntry(box, entry.line);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, &m_window, Icon::Critical);
    }
}

void ClientChoice::renameBasis()
{
    QComboBox *box = m_window.m_basis;
    QString entry = box->currentText();
    if (m_window.kind() == DocumentKind::Transfer || entry.isEmpty())
        entry = chosenIndex(box) >= 0 ? box->itemText(chosenIndex(box)) : box->count() ? box->itemText(0) : QString();
    const qint64 code = store::entryCode(entry);
    if (code <= 0)
        return;
    const platform::InputAnswer answer = platform::input({tt(Text::BasisChangeTitle), basisPrompt(), store::entryName(entry)}, &m_window);
    if (!answer.accepted || answer.text.trimmed().isEmpty())
        return;
    const QString name = store::mapTypedText(answer.text);
    try {
        store::renameNamedEntry(app().paths.bases(), app().paths.basesTemporary(), code, name);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, &m_window, Icon::Critical);
        return;
    }
    for (int i = box->count() - 1; i >= 0; --i) {
        if (store::entryCode(box->itemText(i)) == code)
            box->removeItem(i);
    }
    addEntry(box, name + u',' + store::numberItem(double(code)));
}

void ClientChoice::deleteEntry(QComboBox *box)
{
    // Only an entry the operator chose: with none chosen nothing is deleted.
    const int index = chosenIndex(box);
    if (index < 0)
        return;
    const QString entry = box->itemText(index);
    const qint64 code = store::entryCode(entry);
    if (code <= 0)
        return;
    const store::CodeKind kind = isParty(box) ? store::CodeKind::Client : store::CodeKind::Basis;
    desk::App &a = app();
    try {
        if (!store::codeInUse(a.paths, kind, code)) {
            store::deleteCodeEntry(a.paths, kind, code);
            box->removeItem(index);
            box->setCurrentIndex(std::min(index, box->count() - 1));
            box->setEditText(QString());
            return;
        }
    } catch (const store::StoreError &error) {
        desk::showFailure(error, &m_window, Icon::Critical);
        return;
    }
    platform::beep();
    platform::Message m;
    m.title = tt(Text::Attention);
    m.text = tt(Text::Name) + u"\n\n" + store::entryName(entry) + u"\n\n" + tt(Text::InUse) + tt(Text::CannotDeleteCanReplace) + u"\n\n" + tt(Text::ChooseOkToProceed);
    m.buttons = platform::Buttons::OkCancel;
    if (platform::ask(m, &m_window) != platform::Answer::Ok)
        return;
    m_markedBox = box;
    m_markedEntry = entry;
    m_window.setHintsReplacing(true);
    box->setItemText(index, marker() + entry);
    box->setEditText(marker() + entry);
}

void ClientChoice::replaceEntry(QComboBox *box)
{
    int index = chosenIndex(box);
    if (index < 0)
        index = box->count() ? 0 : -1;
    const qint64 oldCode = store::entryCode(m_markedEntry);
    const QString replacement = index >= 0 ? box->itemText(index) : QString();
    const qint64 newCode = store::entryCode(replacement);
    // A merge needs another real entry: never the marked one itself.
    if (replacement.startsWith(marker()) || newCode <= 0 || newCode == oldCode) {
        platform::beep();
        desk::tellOperator(ownMessage(u"Выберите в списке другую запись, которой заменить отмеченную.",
                                      u"Виберiть у списку iнший запис, яким замiнити позначений.",
                                      u"Выберыце ў спісе іншы запіс, якім замяніць адзначаны."),
                           &m_window, Icon::Critical);
        return;
    }
    platform::Message m;
    m.title = tt(Text::Attention);
    m.text = tt(Text::Deleting) + u'\n' + store::entryName(m_markedEntry) + u"\n\n" + tt(Text::WritingInstead) + u'\n' +
             store::entryName(replacement) + u"\n\n" + tt(Text::ChooseOkToProceed);
    m.buttons = platform::Buttons::OkCancel;
    if (platform::ask(m, &m_window) != platform::Answer::Ok) {
        m_window.cancelReplacement();
        return;
    }
    const store::CodeKind kind = isParty(box) ? store::CodeKind::Client : store::CodeKind::Basis;
    try {
        store::replaceCode(app().paths, kind, oldCode, newCode);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, &m_window, Icon::Critical);
        m_window.cancelReplacement();
        return;
    }
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemText(i).startsWith(marker()))
            box->removeItem(i);
    }
    box->setCurrentIndex(box->findText(replacement));
    m_markedBox = nullptr;
    m_markedEntry.clear();
    m_window.setHintsReplacing(false);
    box->setFocus();
}

void ClientChoice::cancelMarks()
{
    if (!m_markedBox)
        return;
    QComboBox *box = m_markedBox;
    m_markedBox = nullptr;
    for (int i = 0; i < box->count(); ++i) {
        const QString text = box->itemText(i);
        if (text.startsWith(marker())) {
            box->setItemText(i, text.mid(1));
            box->setCurrentIndex(i);
            box->setEditText(text.mid(1));
        }
    }
    m_markedEntry.clear();
}

} // namespace documents
