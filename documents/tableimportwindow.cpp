#include "documents/tableimportwindow.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "documents/documentwindow.h"
#include "platform/dialogs.h"
#include "store/error.h"
#include "store/namedlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace documents {
namespace {

using desk::app;

constexpr int kPreviewRows = 8;

// The import's own texts, in the session's language.
QString say(QStringView ru, QStringView uk, QStringView be)
{
    return desk::ownText(app().session.languageIndex, ru, uk, be);
}

QString title() { return say(u"Из таблицы", u"З таблицi", u"З таблiцы"); }

const std::array<const char *, sheets::kFieldCount> kBoxNames{
    "ColumnName", "ColumnMaker", "ColumnUnit", "ColumnQuantity", "ColumnPurchase",
    "ColumnPrice1", "ColumnPrice2", "ColumnPrice3", "ColumnVat"};

// "A", "B", ... "AA" for a column index.
QString columnLetters(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

} // namespace

TableMapping::TableMapping(const QString &path, const SupplierTable &start, const QStringList &groups, QWidget *parent)
    : QDialog(parent), m_path(path)
{
    setObjectName(QStringLiteral("TableMapping"));
    const int lang = app().session.languageIndex;
    setWindowTitle(say(u"Столбцы таблицы: ", u"Стовпцi таблицi: ", u"Слупкi таблiцы: ") + QFileInfo(path).fileName());
    auto *form = new QFormLayout;
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("ImportMode"));
    m_mode->addItems({say(u"Строки накладной", u"Рядки накладної", u"Радкi накладной"),
                      say(u"Прайс-лист: цены продажи в накладную", u"Прайс-лист: цiни продажу в накладну",
                          u"Прайс-лiст: цэны продажу ў накладную"),
                      say(u"Переоценка товара на складе", u"Переоцiнка товару на складi", u"Пераацэнка тавару на складзе")});
    form->addRow(say(u"Что сделать", u"Що зробити", u"Што зрабiць"), m_mode);
    m_header = new QCheckBox(say(u"Первая строка - заголовки столбцов", u"Перший рядок - заголовки стовпцiв",
                                 u"Першы радок - загалоўкi слупкоў"),
                             this);
    m_header->setObjectName(QStringLiteral("HeaderRow"));
    m_header->setChecked(start.mapping.firstRow > 0);
    form->addRow(QString(), m_header);
    for (int f = 0; f < sheets::kFieldCount; ++f) {
        m_columns[size_t(f)] = new QComboBox(this);
        m_columns[size_t(f)]->setObjectName(QString::fromLatin1(kBoxNames[size_t(f)]));
        form->addRow(fieldText(sheets::Field(f), lang), m_columns[size_t(f)]);
    }
    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(QStringLiteral("Encoding"));
    m_encoding->addItems({say(u"определить", u"визначити", u"вызначыць"), QStringLiteral("UTF-8"), QStringLiteral("Windows-1251")});
    m_encoding->setCurrentIndex(int(start.encoding));
    m_encoding->setEnabled(QFileInfo(path).suffix().compare(u"xlsx", Qt::CaseInsensitive) != 0);
    form->addRow(say(u"Кодировка", u"Кодування", u"Кадаванне"), m_encoding);
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("NewGoodsGroup"));
    m_group->setEditable(true);
    m_group->addItems(groups);
    m_group->setEditText(start.group.isEmpty() ? QStringLiteral("Без группы") : start.group);
    form->addRow(say(u"Группа новых товаров", u"Група нових товарiв", u"Група новых тавараў"), m_group);

    m_preview = new QTableWidget(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_preview);
    layout->addLayout(form);
    layout->addWidget(buttons);

    readTable();
    fillColumnBoxes();
    for (int f = 0; f < sheets::kFieldCount; ++f)
        m_columns[size_t(f)]->setCurrentIndex(start.mapping.columns[size_t(f)] + 1);
    // Another encoding reads the file again, the header row renames the columns; the choices stay.
    auto refill = [this](bool reread) {
        const SupplierTable now = chosen();
        if (reread)
            readTable();
        fillColumnBoxes();
        for (int f = 0; f < sheets::kFieldCount; ++f)
            m_columns[size_t(f)]->setCurrentIndex(now.mapping.columns[size_t(f)] + 1);
    };
    connect(m_encoding, &QComboBox::currentIndexChanged, this, [refill] { refill(true); });
    connect(m_header, &QCheckBox::toggled, this, [refill] { refill(false); });
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    m_mode->setFocus();
}

void TableMapping::readTable()
{
    m_table = sheets::readTableFile(m_path, sheets::Encoding(m_encoding->currentIndex()));
    showPreview();
}

void TableMapping::showPreview()
{
    int columns = 0;
    const int rows = int(std::min<qsizetype>(m_table.rows.size(), kPreviewRows));
    for (int r = 0; r < rows; ++r)
        columns = std::max(columns, int(m_table.rows[r].size()));
    m_preview->clear();
    m_preview->setRowCount(rows);
    m_preview->setColumnCount(columns);
    QStringList letters;
    for (int c = 0; c < columns; ++c)
        letters.append(columnLetters(c));
    m_preview->setHorizontalHeaderLabels(letters);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < m_table.rows[r].size(); ++c)
            m_preview->setItem(r, c, new QTableWidgetItem(m_table.rows[r][c]));
}

// Each box offers "-" and every column, named by its letter and its heading.
void TableMapping::fillColumnBoxes()
{
    int columns = 0;
    for (int r = 0; r < std::min<qsizetype>(m_table.rows.size(), kPreviewRows); ++r)
        columns = std::max(columns, int(m_table.rows[r].size()));
    const QStringList heading = m_table.rows.value(0);
    for (QComboBox *box : m_columns) {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(QStringLiteral("-"));
        for (int c = 0; c < columns; ++c)
            box->addItem(columnLetters(c) + (m_header->isChecked() ? u": " + heading.value(c).left(30) : QString()));
    }
}

SupplierTable TableMapping::chosen() const
{
    SupplierTable t;
    t.mapping.firstRow = m_header->isChecked() ? 1 : 0;
    for (int f = 0; f < sheets::kFieldCount; ++f)
        t.mapping.columns[size_t(f)] = m_columns[size_t(f)]->currentIndex() - 1;
    t.encoding = sheets::Encoding(m_encoding->currentIndex());
    t.group = m_group->currentText().trimmed();
    return t;
}

ImportMode TableMapping::mode() const { return ImportMode(m_mode->currentIndex()); }

// Enter takes the mapping from any box (an editable group box too), Esc leaves.
bool TableMapping::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

bool takeGoodRows(const ImportPlan &plan, QWidget *parent)
{
    if (plan.bad.isEmpty())
        return true;
    QStringList shown = badRowTexts(plan.bad, app().session.languageIndex);
    if (shown.size() > 20) {
        const qsizetype more = shown.size() - 20;
        shown = shown.mid(0, 20);
        shown.append(say(u"... и ещё %1", u"... i ще %1", u"... i яшчэ %1").arg(more));
    }
    if (plan.lines.isEmpty()) {
        desk::tellOperator(say(u"Не прочитана ни одна строка:\n", u"Не прочитано жодного рядка:\n", u"Не прачытаны нiводны радок:\n")
                               + shown.join(u'\n'),
                           parent, platform::Icon::Warning);
        return false;
    }
    platform::Message q;
    q.title = title();
    q.text = say(u"Эти строки не прочитаны:\n", u"Цi рядки не прочитано:\n", u"Гэтыя радкi не прачытаны:\n") + shown.join(u'\n')
        + say(u"\n\nВзять остальные строки (%1)?", u"\n\nВзяти решту рядкiв (%1)?", u"\n\nУзяць астатнiя радкi (%1)?")
              .arg(plan.lines.size());
    q.buttons = platform::Buttons::YesNo;
    q.defaultButton = platform::Answer::No;
    q.icon = platform::Icon::Warning;
    return platform::ask(q, parent) == platform::Answer::Yes;
}

QStringList groupsOf(const store::GoodsTable &goods)
{
    QStringList groups;
    for (const store::GoodsRecord &g : goods.rows)
        if (!g.name.isEmpty() && !groups.contains(g.group))
            groups.append(g.group);
    groups.sort();
    return groups;
}

} // namespace

void importTable(DocumentWindow &window)
{
    desk::App &a = app();
    const Document doc = window.document();
    const qint64 supplier = store::entryCode(doc.partyEntry);
    platform::InputRequest request;
    request.title = title();
    request.prompt = say(u"Файл таблицы (.csv или .xlsx):", u"Файл таблицi (.csv або .xlsx):", u"Файл таблiцы (.csv або .xlsx):");
    request.proposed = a.paths.work + u'/';
    const platform::InputAnswer file = platform::input(request, &window);
    if (!file.accepted || file.text.trimmed().isEmpty())
        return;
    const QString path = QFileInfo(QDir(a.paths.work), file.text.trimmed()).absoluteFilePath();
    SupplierTable start;
    try {
        if (const std::optional<SupplierTable> kept = supplierTable(a.paths, supplier))
            start = *kept;
        else
            start.mapping = sheets::guessMapping(sheets::readTableFile(path).rows.value(0));
    } catch (const store::StoreError &error) {
        desk::showFailure(error, &window);
        return;
    }
    TableMapping mapping(path, start, groupsOf(a.goods), &window);
    if (!mapping.table().ok()) {
        desk::tellOperator(unreadableText(mapping.table().refusal, a.session.languageIndex), &window, platform::Icon::Warning);
        return;
    }
    if (mapping.exec() != QDialog::Accepted)
        return;
    const SupplierTable chosen = mapping.chosen();
    const ImportMode mode = mapping.mode();
    if (!chosen.mapping.has(sheets::Field::Name)) {
        desk::tellOperator(say(u"Не указан столбец «%1».", u"Не вказано стовпець «%1».", u"Не пазначаны слупок «%1».")
                               .arg(fieldText(sheets::Field::Name, a.session.languageIndex)),
                           &window, platform::Icon::Warning);
        return;
    }
    takeRows(window, mapping.table(), chosen, mode, supplier);
}

bool takeRows(DocumentWindow &window, const sheets::ReadTable &table, const SupplierTable &chosen, ImportMode mode,
              qint64 supplier)
{
    desk::App &a = app();
    const Document doc = window.document();
    const sheets::Candidates candidates = sheets::candidateLines(table.rows, chosen.mapping);
    ImportPlan plan = planImport(DocumentKind::Incoming, candidates, a.goods, chosen.group, {},
                                 mode == ImportMode::Delivery ? NewGoods::Made : NewGoods::Refused);
    if (!takeGoodRows(plan, &window))
        return false;
    QHash<qint64, store::GoodsStock> stock;
    try {
        keepSupplierTable(a.paths, supplier, chosen);
        if (mode == ImportMode::Repricing) {
            const int lots = repriceFromTable(a.paths, doc.warehouseFile, a.goods, plan);
            desk::tellOperator(say(u"Переоценено партий товара: %1", u"Переоцiнено партiй товару: %1", u"Пераацэнена партый тавару: %1")
                                   .arg(lots),
                               &window);
            return true;
        }
        addNewGoods(a.paths, a.goods, plan);
        // One reading of the stock for every line: what the window lists for each goods.
        stock = store::stockByGoods(a.paths.stockFile(doc.warehouseFile), a.session.numberingMode);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, &window);
        return false;
    }
    const LinePrices prices{a.session.priceList.toInt(), doc.language, false, true};
    for (const ImportedLine &line : plan.lines) {
        const store::GoodsRecord &g = a.goods.rows[line.goodsRow];
        const ListLine listed = lineOfGoods(DocumentKind::Incoming, g, line.goodsRow, stock.value(g.code), nullptr, prices);
        window.addChosenLine(importedLine(DocumentKind::Incoming, line, a.goods, listed, doc.language));
    }
    window.setChangesPending(true);
    window.recomputeTotals();
    return true;
}

} // namespace documents
