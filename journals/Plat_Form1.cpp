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
    : QWidget(parent), sheet_(sheet), copies_(copies)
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
    const QSizeF size = QSizeF(sheet_.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(0, 0), size), sheet_);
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
        printing::printImageAs(sheet_, platform::Orientation::Portrait, windowTitle().trimmed(), copies_), this);
}

Plat_Form1::Plat_Form1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Plat_Form1"));
    buildWindow();
    try {
        QVector<platform::KeyedLine<qint64>> clients;
        for (const store::NamedEntry &e : store::readNamedList(app().paths.clients()))
            clients.append({paymentClientLine(e.name), e.code});
        list1_->list().setLines(clients);
        list1_->list().sortByText();
        command1_->setText(store::windowDate(platform::today()));
        showSettings(readPaymentSettings(app().paths, textBold_));
        if (list1_->count() > 0) {
            list1_->setCurrentRow(0);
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
    text1_ = named(new QLineEdit(this), "Text1");
    command1_ = named(new QPushButton(this), "Command1");
    list1_ = named(new platform::KeyedListView<qint64>(this), "List1");
    list1_->setFont(platform::fixedFont({}, 9));
    text4_ = named(new QPlainTextEdit(this), "Text4");
    text4_->setTabChangesFocus(true);
    text4_->setFixedHeight(48);
    for (int i = 2; i <= 17; ++i) {
        QWidget *box = i == 4 ? static_cast<QWidget *>(text4_) : new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(i));
        fieldBoxes_ << box;
    }
    text18_ = named(new QLineEdit(this), "Text18");
    text19_ = named(new QLineEdit(this), "Text19");
    text20_ = named(new QLineEdit(this), "Text20");
    text21_ = named(new QLineEdit(this), "Text21");
    text21_->setToolTip(tt(Text::EnterAsInDocument));
    text22_ = named(new QLineEdit(this), "Text22");
    combo1_ = named(new QComboBox(this), "Combo1");
    combo1_->addItems(paymentDateFormats());
    check1_ = named(new QCheckBox(tt(Text::Print) + tt(Text::NotNeededFragment), this), "Check1");
    combo2_ = named(new QComboBox(this), "Combo2");
    combo3_ = named(new QComboBox(this), "Combo3");
    const QStringList families = QFontDatabase::families();
    combo2_->addItems(families);
    combo3_->addItems(families);
    text23_ = named(new QLineEdit(this), "Text23");
    text24_ = named(new QLineEdit(this), "Text24");
    text25_ = named(new QLineEdit(QStringLiteral("Ж"), this), "Text25");
    text26_ = named(new QLineEdit(QStringLiteral("Ж"), this), "Text26");
    for (QLineEdit *bold : {text25_, text26_}) {
        bold->setReadOnly(true);
        bold->setFixedWidth(28);
        bold->installEventFilter(this);
    }
    for (int i = 12; i < 16; ++i)
        fieldBoxes_[i]->installEventFilter(this);
    print_ = named(new QPushButton(tt(Text::PrintOut), this), "Command2");

    auto *grid = new QGridLayout(this);
    auto label = [&](const QString &text, int row, int col) { grid->addWidget(new QLabel(text, this), row, col); };
    label(tt(Text::DocumentNumber), 0, 0);
    grid->addWidget(text1_, 0, 1);
    grid->addWidget(command1_, 0, 2);
    label(tt(Text::Recipient), 1, 0);
    grid->addWidget(list1_, 1, 1, 6, 2);
    const Text captions[] = {Text::PaymentKind, Text::TaxIdAndReason, Text::Bank, Text::Account, Text::BankCode, Text::CorrespondingAccountShort, Text::PaymentForm, Text::PaymentPurposeShort, Text::Code, Text::Term, Text::PaymentOrderShort, Text::ReserveField};
    for (int i = 0; i < 12; ++i) {
        label(i == 9 ? tt(Text::Term) + tt(Text::PaymentFragment) : tt(captions[i]), i, 3);
        grid->addWidget(fieldBoxes_[i], i, 4, 1, 3);
    }
    label(tt(Text::PaymentPurpose), 12, 0);
    for (int i = 12; i < 16; ++i)
        grid->addWidget(fieldBoxes_[i], i, 1, 1, 6);
    label(tt(Text::Sum) + tt(Text::OfPaymentFragment), 16, 0);
    grid->addWidget(text21_, 16, 1, 1, 2);
    grid->addWidget(check1_, 16, 3, 1, 2);
    label(tt(Text::OffsetMmX), 17, 0);
    grid->addWidget(text18_, 17, 1);
    label(QStringLiteral("Y"), 17, 2);
    grid->addWidget(text19_, 17, 3);
    label(tt(Text::CopyCount), 17, 4);
    grid->addWidget(text20_, 17, 5);
    label(tt(Text::DateFormat), 18, 0);
    grid->addWidget(combo1_, 18, 1, 1, 2);
    label(tt(Text::SecondSignature), 18, 3);
    grid->addWidget(text22_, 18, 4, 1, 3);
    label(tt(Text::Document), 19, 0);
    grid->addWidget(combo2_, 19, 1, 1, 2);
    grid->addWidget(text23_, 19, 3);
    grid->addWidget(text25_, 19, 4);
    label(tt(Text::TextLabel), 20, 0);
    grid->addWidget(combo3_, 20, 1, 1, 2);
    grid->addWidget(text24_, 20, 3);
    grid->addWidget(text26_, 20, 4);
    grid->addWidget(print_, 21, 4, 1, 3);

    // Tab follows the rows of the font settings, then the print button.
    const QList<QWidget *> fontRows{combo2_, text23_, text25_, combo3_, text24_, text26_, print_};
    for (qsizetype i = 1; i < fontRows.size(); ++i)
        setTabOrder(fontRows[i - 1], fontRows[i]);

    connect(list1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showClient(current.row()); });
    connect(command1_, &QPushButton::clicked, this, &Plat_Form1::chooseDate);
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
    platform::giveDialogKeys(*this, nullptr); // Esc closes the window
}

void Plat_Form1::showSettings(const PaymentOrderSettings &s)
{
    text18_->setText(store::numberItem(s.left).trimmed());
    text19_->setText(store::numberItem(s.top).trimmed());
    text20_->setText(QString::number(s.copies));
    combo1_->setCurrentIndex(s.dateFormat);
    text22_->setText(s.secondSignature);
    // A stored font the system lacks stays the combo's first entry, so that
    // the settings file keeps its name.
    for (const auto &[combo, family] : {std::pair{combo2_, s.documentFont}, std::pair{combo3_, s.textFont}}) {
        if (combo->findText(family) < 0 && !family.isEmpty())
            combo->insertItem(0, family);
        combo->setCurrentIndex(std::max(0, combo->findText(family)));
    }
    text23_->setText(s.documentSize);
    text24_->setText(s.textSize);
    documentBold_ = s.documentBold;
    textBold_ = s.textBold;
    text25_->setStyleSheet(documentBold_ ? QStringLiteral("color: black") : QStringLiteral("color: gray"));
    QFont bold = text26_->font();
    bold.setBold(textBold_);
    text26_->setFont(bold);
}

PaymentOrderSettings Plat_Form1::settings() const
{
    PaymentOrderSettings s;
    s.left = store::parseNumber(text18_->text());
    s.top = store::parseNumber(text19_->text());
    s.copies = int(store::parseNumber(text20_->text()));
    s.dateFormat = std::max(0, combo1_->currentIndex());
    s.secondSignature = store::firmDetailLine(text22_->text());
    s.documentFont = combo2_->currentText();
    s.documentSize = text23_->text().trimmed();
    s.documentBold = documentBold_;
    s.textFont = combo3_->currentText();
    s.textSize = text24_->text().trimmed();
    s.textBold = textBold_;
    return s;
}

PaymentFormFonts Plat_Form1::fonts() const
{
    const PaymentOrderSettings s = settings();
    return {s.documentFont, s.textFont, sizeOf(s.documentSize, 8), sizeOf(s.textSize, 10), s.documentBold, s.textBold};
}

void Plat_Form1::showClient(int row)
{
    const std::optional<qint64> code = list1_->list().keyAt(row);
    if (!code)
        return;
    try {
        const PaymentFields f = readPaymentFields(app().paths, *code);
        for (int i = 0; i < 16; ++i) {
            if (auto *line = qobject_cast<QLineEdit *>(fieldBoxes_[i]))
                line->setText(f[size_t(i)]);
            else
                text4_->setPlainText(f[size_t(i)]);
        }
    } catch (const store::StoreError &e) {
        desk::showFailure(e);
    }
}

PaymentFields Plat_Form1::fields() const
{
    PaymentFields f;
    for (int i = 0; i < 16; ++i) {
        auto *line = qobject_cast<QLineEdit *>(fieldBoxes_[i]);
        f[size_t(i)] = line ? line->text() : text4_->toPlainText();
    }
    return f;
}

qint64 Plat_Form1::clientCode() const
{
    return list1_->list().keyAt(list1_->currentRow()).value_or(0);
}

PaymentOrderFill Plat_Form1::fill(const QString &amount) const
{
    const int lang = app().session.languageIndex;
    PaymentOrderFill fill;
    fill.number = paymentNumber(text1_->text());
    fill.date = paymentDate(paymentDay(), std::max(0, combo1_->currentIndex()), lang);
    fill.amount = amount;
    fill.words = amount.isEmpty() ? QString() : paymentAmountWords(amount, lang);
    fill.payerName = app().session.firmName;
    fill.payer = store::readFirmDetails(app().paths);
    fill.recipientName = list1_->list().textAt(list1_->currentRow()).trimmed();
    fill.fields = fields();
    for (QString &field : fill.fields)
        field = store::firmDetailLine(field);
    fill.secondSignature = text22_->text();
    return fill;
}

bool Plat_Form1::print()
{
    const int lang = app().session.languageIndex;
    const CheckedAmount amount = checkedPaymentAmount(text21_->text(), lang);
    QString refusal = amount.error;
    bool copiesOk = false;
    const int copies = text20_->text().trimmed().toInt(&copiesOk);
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
        text21_->setFocus();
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
        if (belarusian_)
            belarusian_->close();
        belarusian_ = new PaymentFormWindow(
            QStringLiteral("RBPlatPor"),
            paintPaymentForm(blankPaymentForm(lang, fill, check1_->isChecked(), s.left, s.top, width), f), copies);
        belarusian_->show();
        return true;
    }
    const QImage sheet = paintPaymentForm(
        lang == 1 ? blankPaymentForm(lang, fill, check1_->isChecked(), s.left, s.top, width)
                  : russianPaymentForm(fill, check1_->isChecked(), s.left, s.top, width),
        f);
    // All copies go as one job: one PDF of as many pages where there is no printer.
    const platform::PrintResult result =
        printing::printImageAs(sheet, platform::Orientation::Portrait, windowTitle().trimmed(), copies);
    printing::showPrintOutcome(result, this);
    return result.ok;
}

void Plat_Form1::chooseDate() { desk::openDatePrompt(this, objectName()); }

QDate Plat_Form1::paymentDay() const { return store::parseFileDate(store::windowToFile(command1_->text())); }

bool Plat_Form1::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a "Ж" box flips it and goes on to the size box beside it.
    // Tab only moves onto it (Tab never edits), and Space there flips it.
    if (watched == text25_ || watched == text26_) {
        const Qt::FocusReason reason =
            event->type() == QEvent::FocusIn ? static_cast<QFocusEvent *>(event)->reason() : Qt::OtherFocusReason;
        const bool clicked = event->type() == QEvent::FocusIn && reason != Qt::TabFocusReason
                             && reason != Qt::BacktabFocusReason && reason != Qt::ActiveWindowFocusReason
                             && reason != Qt::PopupFocusReason;
        const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        if (clicked || space) {
            PaymentOrderSettings s = settings();
            (watched == text25_ ? s.documentBold : s.textBold) ^= true;
            showSettings(s);
            if (!space)
                (watched == text25_ ? text23_ : text24_)->setFocus();
            return space;
        }
    }
    // Up, Down and Enter move between the four purpose lines.
    if (event->type() == QEvent::KeyPress) {
        const int at = fieldBoxes_.indexOf(static_cast<QWidget *>(watched));
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (at >= 12 && at < 16) {
            if (key == Qt::Key_Up && at > 12) {
                fieldBoxes_[at - 1]->setFocus();
                return true;
            }
            if ((key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) && at < 15) {
                fieldBoxes_[at + 1]->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void registerPaymentOrderCommand()
{
    desk::registerCommand(desk::Command::PaymentOrder, [](desk::CommandContext &) {
        static QPointer<Plat_Form1> window;
        if (window)
            window->close();
        window = new Plat_Form1;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

} // namespace journals
