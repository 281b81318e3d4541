// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MessageForm.h"
#include "gui/Controls.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

using namespace larkspool;

// A Qt Test case: QTEST_MAIN runs each private slot as a test function, and layoutFollowsTheText
// runs once for each row that its _data slot adds.
class TestMessageForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutFollowsTheText_data();
    void layoutFollowsTheText();
    void fiveLinesAreTallerByFourLines();
    void wideBoxCarriesHeaderBarAndRuleToItsEdge();
    void hookAnswersAndEveryCallerSetsAllItems();
    void enterAnswersAbbrechenWhenShown();
    void onlyAClickOnOkClosesANotice();
};

// There are two rows. The first is a single-line notice with no abort button. The second uses '\r'
// as line separators, with a leading, a doubled and a trailing one, and shows the abort button.
void TestMessageForm::layoutFollowsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("abort");
    QTest::newRow("one line") << QStringLiteral("Es können nicht mehr als 10 Schiffe zugeordnet werden!") << false;
    QTest::newRow("reset question") << QStringLiteral(
        "\rDiese Aktion setzt das Programm auf die Standardwerte zurück.\r"
        "Die Modifikationen aus dem Spielordner werden entfernt.\r\r"
        "Der Vorgang kann nicht rückgängig gemacht werden.\r")
                                    << true;
}

void TestMessageForm::layoutFollowsTheText()
{
    QFETCH(QString, text);
    QFETCH(bool, abort);
    TMessageForm box;
    box.prepare(QStringLiteral("Hinweis"), QStringLiteral("Achtung"), text, QStringLiteral("OK"), abort);
    box.FormShow();

    // The label is wide and tall enough for every line it shows (a line
    // longer than the screen allows is broken, and where it breaks depends on
    // the font): nothing is cut off, and no text is lost.
    const QStringList lines = box.MsgBoxLabel->text().split(QLatin1Char('\n'));
    const QFontMetrics metrics(box.MsgBoxLabel->font());
    // The 30 px that the label has beyond the widest line are treated as its margin, so the
    // geometry checks below are written in terms of this text width plus 30.
    const int textWidth = box.MsgBoxLabel->width() - 30;
    const int textHeight = box.MsgBoxLabel->height();
    // Each '\r' becomes a line break, so there are at least count+1 lines. A long line that wraps
    // adds more, which is why this is >= and not ==.
    QVERIFY(lines.size() >= int(text.count(QLatin1Char('\r'))) + 1);
    for (const QString& line : lines)
        QVERIFY2(textWidth >= metrics.horizontalAdvance(line), qPrintable(line));
    const auto withoutSpace = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    // Whitespace is stripped on both sides before comparing. The label may differ from the input
    // in where it breaks and spaces lines, but it must keep every visible character.
    QCOMPARE(withoutSpace(lines.join(QString())), withoutSpace(text));
    QVERIFY(textWidth + 30 >= box.MsgBoxLabel->sizeHint().width());
    QVERIFY(textHeight >= int(lines.size()) * metrics.lineSpacing());
    QVERIFY(textHeight >= box.MsgBoxLabel->sizeHint().height());

    QCOMPARE(box.MsgBoxLabel->geometry(), QRect(105, 40, textWidth + 30, textHeight));
    // The box adds 64 px on the left and 48 px on the right of the label. The box height adds 40
    // px above the label and 78 px below it.
    QCOMPARE(box.width(), 64 + textWidth + 30 + 48);
    QCOMPARE(box.height(), 40 + textHeight + 30 + 48);
    // Buttons 40 below the text, the window bottom 8 below them.
    QCOMPARE(box.OKBtn->geometry(), QRect(105 + textWidth + 30 - 160, 40 + textHeight + 40, 160, 30));
    QCOMPARE(box.AbortBtn->geometry(), QRect(16, 40 + textHeight + 40, 160, 30));
    // bottom() is the button's last pixel row: 40+h+40+30-1 = 40+h+69. The box height is 40+h+78,
    // so the gap is 78-69-1 = 8.
    QCOMPARE(box.height() - box.OKBtn->geometry().bottom() - 1, 8);
    QCOMPARE(box.Line->geometry(), QRect(-43, 40 + textHeight + 32, 800, 1));
    // The icon follows half the box height with integer division, so it moves as the text grows.
    QCOMPARE(box.RemarkImage->geometry(), QRect(5, box.height() / 2 - 48, 64, 64));
    QCOMPARE(box.AbortBtn->isHidden(), !abort);
    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Because of qAbs, a box larger than the screen is still expected at a non-negative offset.
    QCOMPARE(box.pos(), QPoint(qAbs(screen.width() - box.width()) / 2, qAbs(screen.height() - box.height()) / 2));
    // The header is cut at 300 pixels; the header bar keeps its extent.
    QCOMPARE(box.HeaderLabel->geometry(), QRect(36, 4, 300, 20));
    // The header bar keeps x -3 and width 769 whatever the text. The wide-box test covers boxes
    // wider than that.
    QCOMPARE(box.Shape1->geometry(), QRect(-3, 0, 769, 25));
}

// The same box is prepared and shown twice, so the second FormShow must lay out again for the new
// text and not keep the first size.
void TestMessageForm::fiveLinesAreTallerByFourLines()
{
    TMessageForm box;
    box.prepare(QStringLiteral("Hinweis"), QStringLiteral("Achtung"), QStringLiteral("Eine Zeile"),
                QStringLiteral("OK"), false);
    box.FormShow();
    const int oneHeight = box.height();
    const int oneIconTop = box.RemarkImage->y();
    box.prepare(QStringLiteral("Hinweis"), QStringLiteral("Achtung"),
                QStringLiteral("Eine Zeile\rzwei\rdrei\rvier\rfünf"), QStringLiteral("OK"), false);
    box.FormShow();
    // The one-line label height is recovered from the box height using the 40+30+48 that
    // layoutFollowsTheText checks.
    const int oneLabelHeight = oneHeight - (40 + 30 + 48);
    const int fourMore = box.MsgBoxLabel->height() - oneLabelHeight;
    QVERIFY(fourMore >= 4 * QFontMetrics(box.MsgBoxLabel->font()).lineSpacing());
    QCOMPARE(box.height() - oneHeight, fourMore);
    // Since the icon top is height/2 - 48, it moves by half of the growth.
    QCOMPARE(box.RemarkImage->y() - oneIconTop, fourMore / 2);
    QCOMPARE(box.MsgBoxLabel->text(), QStringLiteral("Eine Zeile\nzwei\ndrei\nvier\nfünf"));
}

// The 60 'x' characters make the line wide enough to push the box past 769 px. This checks that
// the header bar and the rule stretch to the right edge while keeping their left offsets.
void TestMessageForm::wideBoxCarriesHeaderBarAndRuleToItsEdge()
{
    TMessageForm box;
    const QString wide =
        QStringLiteral("Die Datei »%1« ist kein gültiges XML: ein End-Tag passt nicht zum Start-Tag (Zeile 4)")
            .arg(QString(60, QLatin1Char('x')));
    box.prepare(QStringLiteral("Fehler"), QStringLiteral("Fehler"), wide, QStringLiteral("OK"), false);
    box.FormShow();
    QVERIFY(box.width() > 769);
    QVERIFY(box.Shape1->geometry().right() >= box.width() - 1);
    QVERIFY(box.Line->geometry().right() >= box.width() - 1);
    QCOMPARE(box.Shape1->geometry().left(), -3);
    QCOMPARE(box.Line->geometry().left(), -43);
}

// Answers are queued and used in order: the first showMessage gets ResultAbort, seen as 9, and the
// second gets ResultOk, seen as 1. Both are used up, so answeredCount rises by 2.
void TestMessageForm::hookAnswersAndEveryCallerSetsAllItems()
{
    TMessageForm::setNextAnswer(TMessageForm::ResultAbort);
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    const int before = TMessageForm::answeredCount();
    QCOMPARE(showMessage(QStringLiteral("Sicherheitsabfrage vor Reset"), QStringLiteral("Frage"),
                         QStringLiteral("Frage?\r"), QStringLiteral("Reset"), true),
             9);
    QVERIFY(MessageForm);
    QCOMPARE(MessageForm->OKBtn->text(), QStringLiteral("Reset"));
    QCOMPARE(MessageForm->AbortBtn->text(), QStringLiteral("Abbrechen"));
    QVERIFY(!MessageForm->RemarkImage->pixmap().isNull());
    QCOMPARE(MessageForm->RemarkImage->pixmap().size(), QSize(64, 64));
    // A notice after the question shows "OK" and no "Abbrechen".
    QCOMPARE(showMessage(QStringLiteral("Hinweis"), QStringLiteral("Achtung"), QStringLiteral("Hinweis\r")), 1);
    QCOMPARE(MessageForm->OKBtn->text(), QStringLiteral("OK"));
    QVERIFY(MessageForm->AbortBtn->isHidden());
    QVERIFY(MessageForm->AbortBtn->text().isEmpty());
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Hinweis"));
    QCOMPARE(TMessageForm::answeredCount() - before, 2);
    QVERIFY(!TMessageForm::hasNextAnswer());
}

void TestMessageForm::enterAnswersAbbrechenWhenShown()
{
    TMessageForm box;
    box.prepare(QStringLiteral("Sicherheitsabfrage vor Reset"), QStringLiteral("Frage"), QStringLiteral("Wirklich?"),
                QStringLiteral("Reset"), true);
    box.FormShow();
    // Escape leaves the box open. Return then closes it with 9, the abort answer.
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Escape); // no cancel button
    QVERIFY(box.isVisible());
    // If nothing holds the focus, the key goes to the box itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&box),
                    Qt::Key_Return);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), 9);

    box.open();
    QTest::mouseClick(box.OKBtn, Qt::LeftButton);
    QCOMPARE(box.result(), 1);
}

void TestMessageForm::onlyAClickOnOkClosesANotice()
{
    TMessageForm box;
    box.prepare(QStringLiteral("Hinweis"), QStringLiteral("Achtung"), QStringLiteral("Nur OK"), QStringLiteral("OK"),
                false);
    box.FormShow();
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // In a notice, neither Return nor Escape closes the box; only the click on OK does.
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(box.isVisible());
    QTest::mouseClick(box.OKBtn, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), 1);
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestMessageForm)
#include "tst_messageform.moc"
