// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QLabel;
class QPushButton;

namespace larkspool {

class Image;
class Shape;

// The program's own message box: borderless and white, a header bar, an
// icon, the text and one or two buttons; it sizes itself to the text every
// time it is shown. Answers 1 (OKBtn) or 9 (AbortBtn).
class TMessageForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultAbort = 9;
    static constexpr int ResultDiscard = 7; // the third answer (DiscardBtn)

    explicit TMessageForm(QWidget* parent = nullptr);

    // Sets all five items a caller sets before showing the box. Lines of
    // `text` are separated by a carriage return.
    // A non-empty `discardCaption` shows a third button left of OK.
    void prepare(const QString& header, const QString& iconName, const QString& text, const QString& okCaption,
                 bool showAbort, const QString& discardCaption = QString());
    // Shows the box modally and returns 1 or 9. With an answer queued by
    // setNextAnswer the box is laid out but not shown, and that answer is given.
    int execute();

    // Lays the box out for its current text (what showing does first).
    void FormShow();

    // Answers the next showing without a person; used by tests of every caller.
    static void setNextAnswer(int answer);
    static bool hasNextAnswer();
    // How many times a box was answered so far (by a person or the hook).
    static int answeredCount();

    // The message as the caller gave it, lines separated by carriage returns.
    const QString& text() const { return m_text; }

    QLabel* HeaderLabel = nullptr;
    QLabel* MsgBoxLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* AbortBtn = nullptr;
    QPushButton* DiscardBtn = nullptr;
    Image* RemarkImage = nullptr;
    Image* Image1 = nullptr;
    Shape* Shape1 = nullptr;
    Shape* Line = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override; // no cancel button: Escape does nothing

private:
    QString m_text;
};

// One line of a message broken into lines no wider than `maxWidth`: after
// the last space or path separator that fits, else after the last character
// that fits.
QStringList wrapMessageLine(const QString& line, const QFontMetrics& metrics, int maxWidth);

// The one message box of the run, created hidden at start.
extern QPointer<TMessageForm> MessageForm;

// Shows the program's message box: header, the icon of that name from the
// message-icon collection, the text, the OK button's caption and whether
// "Abbrechen" shows. Returns 1 for OK, 9 for "Abbrechen".
// With `discardCaption` a third button answers 7.
int showMessage(const QString& header, const QString& iconName, const QString& text,
                const QString& okCaption = QStringLiteral("OK"), bool showAbort = false,
                const QString& discardCaption = QString());

} // namespace larkspool
