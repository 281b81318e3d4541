// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MessageForm.h"

#include "gui/Controls.h"
#include "gui/FormLayouts.h"
#include "gui/ImageCollections.h"
#include "gui/MainForm.h"
#include "gui/WindowText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QQueue>
#include <QScreen>

namespace larkspool {

QPointer<TMessageForm> MessageForm;

namespace {
QQueue<int>& queuedAnswers()
{
    static QQueue<int> answers;
    return answers;
}
int s_answered = 0;

QFont calibri()
{
    QFont font(QStringLiteral("Calibri"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}
} // namespace

TMessageForm::TMessageForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFont(calibri());

    // The layout table makes "Abbrechen" first: it is first in the tab order
    // and holds the focus, so Enter and Space answer it; OK takes no tab focus.
    const QHash<QString, QWidget*> controls = buildLayout(this, messageFormLayout());
    auto control = [&controls](const char* name) { return controls.value(QLatin1String(name)); };
    AbortBtn = qobject_cast<QPushButton*>(control("AbortBtn"));
    OKBtn = qobject_cast<QPushButton*>(control("OKBtn"));
    RemarkImage = qobject_cast<Image*>(control("RemarkImage"));
    MsgBoxLabel = qobject_cast<QLabel*>(control("MsgBoxLabel"));
    Shape1 = qobject_cast<Shape*>(control("Shape1"));
    HeaderLabel = qobject_cast<QLabel*>(control("HeaderLabel"));
    Line = qobject_cast<Shape*>(control("Line"));
    Image1 = qobject_cast<Image*>(control("Image1"));
    Q_ASSERT(AbortBtn && OKBtn && RemarkImage && MsgBoxLabel && Shape1 && HeaderLabel && Line && Image1);

    AbortBtn->setFont(calibri());
    AbortBtn->setAutoDefault(true);
    AbortBtn->setFocusPolicy(Qt::StrongFocus);
    connect(AbortBtn, &QPushButton::clicked, this, [this] { done(ResultAbort); });

    OKBtn->setFont(calibri());
    OKBtn->setAutoDefault(false);
    OKBtn->setFocusPolicy(Qt::ClickFocus);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(ResultOk); });

    MsgBoxLabel->setFont(calibri());
    MsgBoxLabel->setContentsMargins(0, 0, 0, 0);
    MsgBoxLabel->setMargin(0);
    MsgBoxLabel->setIndent(0);

    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    Shape1->setPen(highlight);
    Shape1->setBrush(highlight);

    QFont headerFont(QStringLiteral("Segoe UI"));
    headerFont.setPixelSize(13);
    headerFont.setBold(true);
    headerFont.setItalic(true);
    HeaderLabel->setFont(headerFont); // a longer header is cut at the label's right edge
    QPalette hp = HeaderLabel->palette();
    hp.setColor(QPalette::WindowText, Qt::white);
    HeaderLabel->setPalette(hp);

    Line->setPen(Qt::black);

    const QImage emblem = ImageLibrary::displayImage(ImageSet::Help, QStringLiteral("Header"), QSize(20, 20));
    Image1->setPicture(emblem.isNull() ? QPixmap::fromImage(placeholderImage(QStringLiteral("Header"), 20, 20))
                                       : QPixmap::fromImage(emblem));

    setTabOrder(AbortBtn, OKBtn);
}

void TMessageForm::prepare(const QString& header, const QString& iconName, const QString& text,
                           const QString& okCaption, bool showAbort)
{
    HeaderLabel->setText(header);
    const QImage icon = ImageCollections::instance().HelpImageCollection.GetScaledImage(iconName, 64, 64);
    if (icon.isNull())
        RemarkImage->clearPicture();
    else
        RemarkImage->setPicture(QPixmap::fromImage(icon));
    m_text = text;
    // The label breaks lines at '\n'; the box's lines end with a carriage return.
    MsgBoxLabel->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    OKBtn->setVisible(true);
    OKBtn->setText(okCaption);
    AbortBtn->setVisible(showAbort);
    AbortBtn->setText(showAbort ? WindowText::tr("Abbrechen") : QString());
}

void TMessageForm::FormShow()
{
    // The text as the label shows it: one line per carriage return.
    const QStringList lines = m_text.split(QLatin1Char('\r'));
    const QFontMetrics metrics(MsgBoxLabel->font());
    int textWidth = 0;
    for (const QString& line : lines)
        textWidth = qMax(textWidth, metrics.horizontalAdvance(line));
    // A line takes the font's line spacing, not just its height: with
    // lines * height() the last line's descenders were cut off.
    const QSize labelHint = MsgBoxLabel->sizeHint();
    textWidth = qMax(textWidth, labelHint.width());
    const int textHeight = qMax(int(lines.size()) * metrics.lineSpacing(), labelHint.height());

    const int msgLeft = 105, msgTop = 40;
    const int msgWidth = textWidth + 30;
    const int msgHeight = textHeight;
    MsgBoxLabel->setGeometry(msgLeft, msgTop, msgWidth, msgHeight);
    AbortBtn->setGeometry(16, msgTop + msgHeight + 40, 160, 30);
    OKBtn->setGeometry(msgLeft + msgWidth - 160, msgTop + msgHeight + 40, 160, 30);

    const int width = RemarkImage->width() + msgWidth + 48;
    const int height = msgTop + msgHeight + OKBtn->height() + 48;
    setFixedSize(width, height);
    // The header bar and the rule reach the right edge of a wide box too.
    Shape1->setGeometry(-3, 0, qMax(769, width + 3), 25);
    Line->setGeometry(-43, msgTop + msgHeight + 32, qMax(800, width + 43), 1);
    RemarkImage->move(5, height / 2 - 48);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + qAbs(area.width() - width) / 2, area.top() + qAbs(area.height() - height) / 2);
    }
    HeaderLabel->raise();
    if (!AbortBtn->isHidden())
        AbortBtn->setFocus(Qt::OtherFocusReason);
}

int TMessageForm::execute()
{
    FormShow();
    int answer = 0;
    if (!queuedAnswers().isEmpty()) {
        answer = queuedAnswers().dequeue();
    } else {
        answer = exec();
    }
    ++s_answered;
    return answer;
}

void TMessageForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!AbortBtn->isHidden())
        AbortBtn->setFocus(Qt::OtherFocusReason);
}

void TMessageForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter answers the focused button; without "Abbrechen" there is none
        // and only a click on OK closes the box.
        if (!AbortBtn->isHidden() && AbortBtn->hasFocus())
            AbortBtn->click();
        else if (OKBtn->hasFocus())
            OKBtn->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMessageForm::reject() {}

void TMessageForm::setNextAnswer(int answer) { queuedAnswers().enqueue(answer); }

bool TMessageForm::hasNextAnswer() { return !queuedAnswers().isEmpty(); }

int TMessageForm::answeredCount() { return s_answered; }

int showMessage(const QString& header, const QString& iconName, const QString& text, const QString& okCaption,
                bool showAbort)
{
    // Made when first needed, belonging to the main window where there is one
    // (a box before or without it stands alone).
    if (!MessageForm)
        MessageForm = new TMessageForm(MainForm.data());
    MessageForm->prepare(header, iconName, text, okCaption, showAbort);
    return MessageForm->execute();
}

} // namespace larkspool
