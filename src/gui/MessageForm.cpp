// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MessageForm.h"
#include "data/WorkingFolderLock.h"

#include "gui/Controls.h"
#include "gui/FormLayouts.h"
#include "gui/ImageCollections.h"
#include "gui/MainForm.h"
#include "gui/ScreenFit.h"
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

TMessageForm::TMessageForm(QWidget* parent) : QDialog(nullptr)
{
    setObjectName(QStringLiteral("MessageForm"));
    // A window of its own also where the main window is shown scaled: the
    // flags come with the parent, before a scaling host could take it in.
    setParent(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget);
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
    DiscardBtn = qobject_cast<QPushButton*>(control("DiscardBtn"));
    Q_ASSERT(AbortBtn && OKBtn && RemarkImage && MsgBoxLabel && Shape1 && HeaderLabel && Line && Image1 && DiscardBtn);

    AbortBtn->setFont(calibri());
    AbortBtn->setAutoDefault(true);
    AbortBtn->setFocusPolicy(Qt::StrongFocus);
    connect(AbortBtn, &QPushButton::clicked, this, [this] { done(ResultAbort); });

    OKBtn->setFont(calibri());
    OKBtn->setAutoDefault(false);
    OKBtn->setFocusPolicy(Qt::ClickFocus);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(ResultOk); });

    DiscardBtn->setFont(calibri());
    DiscardBtn->setAutoDefault(false);
    connect(DiscardBtn, &QPushButton::clicked, this, [this] { done(ResultDiscard); });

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

    setTabOrder(AbortBtn, DiscardBtn);
    setTabOrder(DiscardBtn, OKBtn);
}

void TMessageForm::prepare(const QString& header, const QString& iconName, const QString& text,
                           const QString& okCaption, bool showAbort, const QString& discardCaption)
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
    DiscardBtn->setVisible(!discardCaption.isEmpty());
    DiscardBtn->setText(discardCaption);
    // A screen reader announces the box by its header and reads the message.
    setAccessibleName(header);
    setAccessibleDescription(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed());
    RemarkImage->setAccessibleName(header);
    Image1->setAccessibleName(header);
}

namespace {

// Where a line may break: after a space, or after a path separator.
bool breaksAfter(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\'); }

} // namespace

QStringList wrapMessageLine(const QString& line, const QFontMetrics& metrics, int maxWidth)
{
    QStringList parts;
    QString rest = line;
    while (metrics.horizontalAdvance(rest) > maxWidth && rest.size() > 1) {
        // The longest start that fits, ended where the line may break; without
        // such a place (one long word) as many characters as fit.
        int fits = 1;
        while (fits < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1)) <= maxWidth)
            ++fits;
        int cut = fits;
        for (int i = fits; i > 0; --i) {
            if (breaksAfter(rest.at(i - 1))) {
                cut = i;
                break;
            }
        }
        QString head = rest.left(cut);
        if (head.endsWith(QLatin1Char(' ')))
            head.chop(1);
        parts << head;
        rest = rest.mid(cut);
    }
    parts << rest;
    return parts;
}

void TMessageForm::FormShow()
{
    // The box never grows beyond the area the screen has for windows: longer
    // lines break (after a space or a path separator), and lines beyond the
    // area's height give way to a last line "…".
    QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 720);
    const int msgLeft = 105, msgTop = 40;
    const int iconWidth = RemarkImage->width();
    const int maxTextWidth = qMax(160, area.width() - iconWidth - 48 - 30);
    const QFontMetrics metrics(MsgBoxLabel->font());
    const int maxLines = qMax(1, (area.height() - msgTop - OKBtn->height() - 48) / metrics.lineSpacing());

    QStringList lines;
    for (const QString& line : m_text.split(QLatin1Char('\r')))
        lines << wrapMessageLine(line, metrics, maxTextWidth);
    if (lines.size() > maxLines) {
        lines = lines.mid(0, maxLines - 1);
        lines << QStringLiteral("…");
    }
    MsgBoxLabel->setText(lines.join(QLatin1Char('\n')));

    // The label as it shows the lines.
    int textWidth = 0;
    for (const QString& line : lines)
        textWidth = qMax(textWidth, metrics.horizontalAdvance(line));
    // A line takes the font's line spacing, not just its height: with
    // lines * height() the last line's descenders were cut off.
    const QSize labelHint = MsgBoxLabel->sizeHint();
    textWidth = qMin(qMax(textWidth, labelHint.width()), maxTextWidth);
    const int textHeight = qMax(int(lines.size()) * metrics.lineSpacing(), labelHint.height());

    // With three buttons the row needs room between "Abbrechen" and OK.
    const int msgWidth = DiscardBtn->isHidden() ? textWidth + 30 : qMax(textWidth + 30, 420);
    const int msgHeight = textHeight;
    MsgBoxLabel->setGeometry(msgLeft, msgTop, msgWidth, msgHeight);
    AbortBtn->setGeometry(16, msgTop + msgHeight + 40, 160, 30);
    OKBtn->setGeometry(msgLeft + msgWidth - 160, msgTop + msgHeight + 40, 160, 30);
    DiscardBtn->setGeometry(OKBtn->x() - 170, msgTop + msgHeight + 40, 160, 30);

    const int width = iconWidth + msgWidth + 48;
    const int height = msgTop + msgHeight + OKBtn->height() + 48;
    setFixedSize(width, height);
    // The header bar and the rule reach the right edge of a wide box too.
    Shape1->setGeometry(-3, 0, qMax(769, width + 3), 25);
    Line->setGeometry(-43, msgTop + msgHeight + 32, qMax(800, width + 43), 1);
    RemarkImage->move(5, height / 2 - 48);

    if (screen)
        move(placeWithin(area, size()));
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
        else if (!DiscardBtn->isHidden() && DiscardBtn->hasFocus())
            DiscardBtn->click();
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
                bool showAbort, const QString& discardCaption)
{
    // Made when first needed, belonging to the main window where there is one
    // (a box before or without it stands alone).
    if (!MessageForm)
        MessageForm = new TMessageForm(dialogParent(MainForm.data()));
    MessageForm->prepare(header, iconName, text, okCaption, showAbort, discardCaption);
    // No other process waits for the player's answer: the lock is given up
    // while the box is open, and a change made meanwhile is found when the
    // handler commits.
    int answer = TMessageForm::ResultAbort;
    WorkingFolderLock::releasedWhile([&answer] { answer = MessageForm->execute(); });
    return answer;
}

} // namespace larkspool
