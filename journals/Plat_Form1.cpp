#include "journals/Plat_Form1.h"

#include "desk/app.h"
#include "desk/commands.h"
#include "desk/failure.h"
#include "desk/setupdata.h"
#include "journals/texts.h"
#include "platform/keys.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "platform/widgets.h"
#include "printing/Printor.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/firmdetails.h"
#include "store/namedlist.h"
#include "store/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using desk::Text;

namespace journals {
namespace {

using desk::app;
using desk::tt;

constexpr double kDotsPerMm = 300 / 25.4;
const QSize kSheet(qRound(210 * kDotsPerMm), qRound(297 * kDotsPerMm));

QImage blankSheet()
{
    QImage image(kSheet, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kDotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(kDotsPerMm * 1000));
    image.fill(Qt::white);
    return image;
}

QFont formFont(const QString &family, double size, bool bold)
{
    QFont font(family);
    // A family the system lacks is drawn in a face of the same kind.
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(std::max(1.0, size));
    font.setBold(bold);
    return font;
}

double sizeOf(const QString &typed, double fallback)
{
    const double size = store::parseNumber(typed);
    return size > 0 ? size : fallback;
}

void drawTexts(QPainter &painter, const QVector<PlacedText> &texts, const QString &family, double size, bool bold)
{
    for (const PlacedText &t : texts) {
        const QFont font = formFont(family, size * t.sizeFactor + t.sizeDelta, bold);
        painter.setFont(font);
        // A text's place is the top of its line.
        const QFontMetricsF metrics(font, painter.device());
        painter.drawText(QPointF(t.x * kDotsPerMm, t.y * kDotsPerMm + metrics.ascent()), t.text);
    }
}

QString ownMessage(QStringView ru, QStringView uk, QStringView be)
{
    return desk::ownText(app().session.languageIndex, ru, uk, be);
}

} // namespace

QImage paintPaymentForm(const PaymentFormDrawing &drawing, const PaymentFormFonts &fonts)
{
    QImage image = blankSheet();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const FormLine &l : drawing.lines) {
        painter.setPen(QPen(Qt::black, l.width * kDotsPerMm));
        painter.drawLine(QPointF(l.x1 * kDotsPerMm, l.y1 * kDotsPerMm), QPointF(l.x2 * kDotsPerMm, l.y2 * kDotsPerMm));
    }
    painter.setPen(Qt::black);
    drawTexts(painter, drawing.fixedTexts, fonts.documentFont, fonts.documentSize, fonts.documentBold);
    drawTexts(painter, drawing.values, fonts.textFont, fonts.textSize, fonts.textBold);
    return image;
}

double textWidthMm(const PaymentFormFonts &fonts, const QString &text)
{
    static const QImage sheet = blankSheet();
    const QFontMetricsF metrics(formFont(fonts.textFont, fonts.textSize, fonts.textBold), &sheet);
    return metrics.horizontalAdvance(text) / kDotsPerMm;
}

PaymentFormWindow::PaymentFormWindow(const QString &name, const QImage &sheet, int copies, QWidget *parent)
    : QWidget(parent), m_sheet(sheet), m_copies(copies)
{
    setObjectName(name);
    setWindowTitle(name);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 905);
}

void PaymentFormWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = QSizeF(m_sheet.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(0, 0), size), m_sheet);
}

void PaymentFormWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        print();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PaymentFormWindow::print()
{
    printing::showPrintOutcome(
        printing::printImageAs(m_sheet, platform::Orientation::Portrait, windowTitle().trimmed(), m_copies), this);
}

Plat_Form1::Plat_Form1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Plat_Form1"));
    buildWindow();
    try {
        QVector<platform::KeyedLine<qint64>> clients;
        for (const store::NamedEntry &e : store::readNamedList(app().paths.clients()))
            clients.append({paymentClientLine(e.name), e.code});
        m_recipients->list().setLines(clients);
        m_recipients->list().sortByText();
        m_dateButton->setText(store::windowDate(platform::today()));
        showSettings(readPaymentSettings(app().paths, m_textBold));
        if (m_recipients->count() > 0) {
            m_recipients->setCurrentRow(0);
            showClient(0);
        }
    } catch (const store::StoreError &e) {
        desk::showFailure(e);
    }
}

void Plat_Form1::buildWindow()
{
    using platform::named;
    setWindowTitle(tt(Text::WritePaymentOrder));
    m_number = named(new QLineEdit(this), "Text1");
    m_dateButton = named(new QPushButton(this), "Command1");
    m_recipients = named(new platform::KeyedListView<qint64>(this), "List1");
    m_recipients->setFont(platform::fixedFont({}, 9));
    m_bank = named(new QPlainTextEdit(this), "Text4");
    m_bank->setTabChangesFocus(true);
    m_bank->setFixedHeight(48);
    for (int i = 2; i <= 17; ++i) {
        QWidget *box = i == 4 ? static_cast<QWidget *>(m_bank) : new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(i));
        m_fieldBoxes << box;
    }
    m_offsetX = named(new QLineEdit(this), "Text18");
    m_offsetY = named(new QLineEdit(this), "Text19");
    m_copyCount = named(new QLineEdit(this), "Text20");
    m_amount = named(new QLineEdit(this), "Text21");
    m_amount->setToolTip(tt(Text::EnterAsInDocument));
    m_secondSignature = named(new QLineEdit(this), "Text22");
    m_dateFormat = named(new QComboBox(this), "Combo1");
    m_dateFormat->addItems(paymentDateFormats());
    m_printNotNeeded = named(new QCheckBox(tt(Text::Print) + tt(Text::NotNeededFragment), this), "Check1");
    m_documentFont = named(new QComboBox(this), "Combo2");
    m_textFont = named(new QComboBox(this), "Combo3");
    const QStringList families = QFontDatabase::families();
    m_documentFont->addItems(families);
    m_textFont->addItems(families);
    m_documentSize = named(new QLineEdit(this), "Text23");
    m_textSize = named(new QLineEdit(this), "Text24");
    m_documentBoldToggle = named(new QLineEdit(QStringLiteral("Ж"), this), "Text25");
    m_textBoldToggle = named(new QLineEdit(QStringLiteral("Ж"), this), "Text26");
    for (QLineEdit *bold : {m_documentBoldToggle, m_textBoldToggle}) {
        bold->setReadOnly(true);
        bold->setFixedWidth(28);
        bold->installEventFilter(this);
    }
    for (int i = 12; i < 16; ++i)
        m_fieldBoxes[i]->installEventFilter(this);
    m_print = named(new QPushButton(tt(Text::PrintOut), this), "Command2");

    auto *grid = new QGridLayout(this);
    auto label = [&](const QString &text, int row, int col) { grid->addWidget(new QLabel(text, this), row, col); };
    label(tt(Text::DocumentNumber), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(m_dateButton, 0, 2);
    label(tt(Text::Recipient), 1, 0);
    grid->addWidget(m_recipients, 1, 1, 6, 2);
    const Text captions[] = {Text::PaymentKind, Text::TaxIdAndReason, Text::Bank, Text::Account, Text::BankCode, Text::CorrespondingAccountShort, Text::PaymentForm, Text::PaymentPurposeShort, Text::Code, Text::Term, Text::PaymentOrderShort, Text::ReserveField};
    for (int i = 0; i < 12; ++i) {
        label(i == 9 ? tt(Text::Term) + tt(Text::PaymentFragment) : tt(captions[i]), i, 3);
        grid->addWidget(m_fieldBoxes[i], i, 4, 1, 3);
    }
    label(tt(Text::PaymentPurpose), 12, 0);
    for (int i = 12; i < 16; ++i)
        grid->addWidget(m_fieldBoxes[i], i, 1, 1, 6);
    label(tt(Text::Sum) + tt(Text::OfPaymentFragment), 16, 0);
    grid->addWidget(m_amount, 16, 1, 1, 2);
    grid->addWidget(m_printNotNeeded, 16, 3, 1, 2);
    label(tt(Text::OffsetMmX), 17, 0);
    grid->addWidget(m_offsetX, 17, 1);
    label(QStringLiteral("Y"), 17, 2);
    grid->addWidget(m_offsetY, 17, 3);
    label(tt(Text::CopyCount), 17, 4);
    grid->addWidget(m_copyCount, 17, 5);
    label(tt(Text::DateFormat), 18, 0);
    grid->addWidget(m_dateFormat, 18, 1, 1, 2);
    label(tt(Text::SecondSignature), 18, 3);
    grid->addWidget(m_secondSignature, 18, 4, 1, 3);
    label(tt(Text::Document), 19, 0);
    grid->addWidget(m_documentFont, 19, 1, 1, 2);
    grid->addWidget(m_documentSize, 19, 3);
    grid->addWidget(m_documentBoldToggle, 19, 4);
    label(tt(Text::TextLabel), 20, 0);
    grid->addWidget(m_textFont, 20, 1, 1, 2);
    grid->addWidget(m_textSize, 20, 3);
    grid->addWidget(m_textBoldToggle, 20, 4);
    grid->addWidget(m_print, 21, 4, 1, 3);

    // Tab follows the rows of the font settings, then the print button.
    const QList<QWidget *> fontRows{m_documentFont, m_documentSize, m_documentBoldToggle, m_textFont, m_textSize, m_textBoldToggle, m_print};
    for (qsizetype i = 1; i < fontRows.size(); ++i)
        setTabOrder(fontRows[i - 1], fontRows[i]);

    connect(m_recipients->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showClient(current.row()); });
    connect(m_dateButton, &QPushButton::clicked, this, &Plat_Form1::chooseDate);
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    platform::giveDialogKeys(*this, nullptr); // Esc closes the window
}

void Plat_Form1::showSettings(const PaymentOrderSettings &s)
{
    m_offsetX->setText(store::numberItem(s.left).trimmed());
    m_offsetY->setText(store::numberItem(s.top).trimmed());
    m_copyCount->setText(QString::number(s.copies));
    m_dateFormat->setCurrentIndex(s.dateFormat);
    m_secondSignature->setText(s.secondSignature);
    // A stored font the system lacks stays the combo's first entry, so that
    // the settings file keeps its name.
    for (const auto &[combo, family] : {std::pair{m_documentFont, s.documentFont}, std::pair{m_textFont, s.textFont}}) {
        if (combo->findText(family) < 0 && !family.isEmpty())
            combo->insertItem(0, family);
        combo->setCurrentIndex(std::max(0, combo->findText(family)));
    }
    m_documentSize->setText(s.documentSize);
    m_textSize->setText(s.textSize);
    m_documentBold = s.documentBold;
    m_textBold = s.textBold;
    m_documentBoldToggle->setStyleSheet(m_documentBold ? QStringLiteral("color: black") : QStringLiteral("color: gray"));
    QFont bold = m_textBoldToggle->font();
    bold.setBold(m_textBold);
    m_textBoldToggle->setFont(bold);
}

PaymentOrderSettings Plat_Form1::settings() const
{
    PaymentOrderSettings s;
    s.left = store::parseNumber(m_offsetX->text());
    s.top = store::parseNumber(m_offsetY->text());
    s.copies = int(store::parseNumber(m_copyCount->text()));
    s.dateFormat = std::max(0, m_dateFormat->currentIndex());
    s.secondSignature = store::firmDetailLine(m_secondSignature->text());
    s.documentFont = m_documentFont->currentText();
    s.documentSize = m_documentSize->text().trimmed();
    s.documentBold = m_documentBold;
    s.textFont = m_textFont->currentText();
    s.textSize = m_textSize->text().trimmed();
    s.textBold = m_textBold;
    return s;
}

PaymentFormFonts Plat_Form1::fonts() const
{
    const PaymentOrderSettings s = settings();
    return {s.documentFont, s.textFont, sizeOf(s.documentSize, 8), sizeOf(s.textSize, 10), s.documentBold, s.textBold};
}

void Plat_Form1::showClient(int row)
{
    const std::optional<qint64> code = m_recipients->list().keyAt(row);
    if (!code)
        return;
    try {
        const PaymentFields f = readPaymentFields(app().paths, *code);
        for (int i = 0; i < 16; ++i) {
            if (auto *line = qobject_cast<QLineEdit *>(m_fieldBoxes[i]))
                line->setText(f[size_t(i)]);
            else
                m_bank->setPlainText(f[size_t(i)]);
        }
    } catch (const store::StoreError &e) {
        desk::showFailure(e);
    }
}

PaymentFields Plat_Form1::fields() const
{
    PaymentFields f;
    for (int i = 0; i < 16; ++i) {
        auto *line = qobject_cast<QLineEdit *>(m_fieldBoxes[i]);
        f[size_t(i)] = line ? line->text() : m_bank->toPlainText();
    }
    return f;
}

qint64 Plat_Form1::clientCode() const
{
    return m_recipients->list().keyAt(m_recipients->currentRow()).value_or(0);
}

PaymentOrderFill Plat_Form1::fill(const QString &amount) const
{
    const int lang = app().session.languageIndex;
    PaymentOrderFill fill;
    fill.number = paymentNumber(m_number->text());
    fill.date = paymentDate(paymentDay(), std::max(0, m_dateFormat->currentIndex()), lang);
    fill.amount = amount;
    fill.words = amount.isEmpty() ? QString() : paymentAmountWords(amount, lang);
    fill.payerName = app().session.firmName;
    fill.payer = store::readFirmDetails(app().paths);
    fill.recipientName = m_recipients->list().textAt(m_recipients->currentRow()).trimmed();
    fill.fields = fields();
    for (QString &field : fill.fields)
        field = store::firmDetailLine(field);
    fill.secondSignature = m_secondSignature->text();
    return fill;
}

bool Plat_Form1::print()
{
    const int lang = app().session.languageIndex;
    const CheckedAmount amount = checkedPaymentAmount(m_amount->text(), lang);
    QString refusal = amount.error;
    bool copiesOk = false;
    const int copies = m_copyCount->text().trimmed().toInt(&copiesOk);
    if (refusal.isEmpty() && (!copiesOk || copies < 1 || copies > 99))
        refusal = ownMessage(u"Число копий указывается целым числом от 1 до 99.",
                             u"Кількість копій вказується цілим числом від 1 до 99.",
                             u"Колькасць копій пазначаецца цэлым лікам ад 1 да 99.");
    if (refusal.isEmpty() && !paymentDay().isValid())
        refusal = ownMessage(u"Такой даты нет: выберите дату платежа.", u"Такої дати немає: виберіть дату платежу.",
                             u"Такой даты няма: выберыце дату плацяжу.");
    if (refusal.isEmpty() && clientCode() <= 0)
        refusal = ownMessage(u"Выберите получателя.", u"Виберіть одержувача.", u"Выберыце атрымальніка.");
    if (!refusal.isEmpty()) {
        desk::tellOperator(refusal, this);
        m_amount->setFocus();
        return false;
    }
    try {
        writePaymentSettings(app().paths, settings());
        writePaymentFields(app().paths, clientCode(), fields());
        return printCopies(fill(amount.amount), copies);
    } catch (const store::StoreError &e) {
        desk::showFailure(e);
        return false;
    }
}

bool Plat_Form1::printCopies(const PaymentOrderFill &fill, int copies)
{
    const int lang = app().session.languageIndex;
    const PaymentOrderSettings s = settings();
    const PaymentFormFonts f = fonts();
    const auto width = [&f](const QString &text) { return textWidthMm(f, text); };
    if (lang == 2) {
        // The Belarusian blank is shown; F5 in it prints its copies.
        if (m_belarusian)
            m_belarusian->close();
        m_belarusian = new PaymentFormWindow(
            QStringLiteral("RBPlatPor"),
            paintPaymentForm(blankPaymentForm(lang, fill, m_printNotNeeded->isChecked(), s.left, s.top, width), f), copies);
        m_belarusian->show();
        return true;
    }
    const QImage sheet = paintPaymentForm(
        lang == 1 ? blankPaymentForm(lang, fill, m_printNotNeeded->isChecked(), s.left, s.top, width)
                  : russianPaymentForm(fill, m_printNotNeeded->isChecked(), s.left, s.top, width),
        f);
    // All copies go as one job: one PDF of as many pages where there is no printer.
    const platform::PrintResult result =
        printing::printImageAs(sheet, platform::Orientation::Portrait, windowTitle().trimmed(), copies);
    printing::showPrintOutcome(result, this);
    return result.ok;
}

void Plat_Form1::chooseDate() { desk::openDatePrompt(this, objectName()); }

QDate Plat_Form1::paymentDay() const { return store::parseFileDate(store::windowToFile(m_dateButton->text())); }

bool Plat_Form1::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a "Ж" box flips it and goes on to the size box beside it.
    // Tab only moves onto it (Tab never edits), and Space there flips it.
    if (watched == m_documentBoldToggle || watched == m_textBoldToggle) {
        const Qt::FocusReason reason =
            event->type() == QEvent::FocusIn ? static_cast<QFocusEvent *>(event)->reason() : Qt::OtherFocusReason;
        const bool clicked = event->type() == QEvent::FocusIn && reason != Qt::TabFocusReason
                             && reason != Qt::BacktabFocusReason && reason != Qt::ActiveWindowFocusReason
                             && reason != Qt::PopupFocusReason;
        const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        if (clicked || space) {
            PaymentOrderSettings s = settings();
            (watched == m_documentBoldToggle ? s.documentBold : s.textBold) ^= true;
            showSettings(s);
            if (!space)
                (watched == m_documentBoldToggle ? m_documentSize : m_textSize)->setFocus();
            return space;
        }
    }
    // Up, Down and Enter move between the four purpose lines.
    if (event->type() == QEvent::KeyPress) {
        const int at = m_fieldBoxes.indexOf(static_cast<QWidget *>(watched));
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (at >= 12 && at < 16) {
            if (key == Qt::Key_Up && at > 12) {
                m_fieldBoxes[at - 1]->setFocus();
                return true;
            }
            if ((key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) && at < 15) {
                m_fieldBoxes[at + 1]->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void registerPaymentOrderCommand()
{
    // The payment order follows the invoice-facture.
    desk::registerCommand({.command = desk::Text::WritePaymentOrder,
                           .place = {desk::Text::Accounting, 60},
                           .handler = [](desk::CommandContext &) {
                               static QPointer<Plat_Form1> window;
                               if (window)
                                   window->close();
                               window = new Plat_Form1;
                               window->setAttribute(Qt::WA_DeleteOnClose);
                               window->show();
                           }});
}

} // namespace journals
