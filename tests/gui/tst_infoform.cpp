// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiTestSupport.h"

#include "gui/InfoForm.h"
#include "startup/SettingsStore.h"

#include <QComboBox>
#include <QLabel>

#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>

using namespace larkspool;
using namespace larkspool::test;

// Each private slot runs as one test case, in the order declared, under the main function that
// QTEST_MAIN generates.
class TestInfoForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsThePageAnewFromTheTop();
    void deliveredPageAndMissingPage();
    void theLanguageChosenIsStoredForTheNextStart();
};

namespace {
// Builds a page with a heading and 200 paragraphs, so the browser must scroll. The title is placed
// in the heading so that a test can tell two versions of the page apart by its text.
QByteArray longPage(const char* title)
{
    QByteArray page = "<html><body><h1>" + QByteArray(title) + "</h1>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Absatz " + QByteArray::number(i) + "</p>";
    return page + "</body></html>";
}
} // namespace

void TestInfoForm::showsThePageAnewFromTheTop()
{
    QTemporaryDir dir;
    // The form takes a folder path that ends in a slash and reads Info.html from that folder. The
    // temporary folder is removed when the test returns.
    const QString xmlPath = dir.path() + QStringLiteral("/");
    QVERIFY(writeBytes(xmlPath + QStringLiteral("Info.html"), longPage("Erste Fassung")));

    TInfoForm form;
    form.setXmlPath(xmlPath);
    // The expected sizes hold on the offscreen platform, where a window has no frame. There the
    // client size equals the outer size.
    QCOMPARE(form.size(), QSize(590, 948)); // no frame offscreen: client = outer
    QCOMPARE(form.OKBtn->geometry(), QRect(382, 869, 185, 33));
    QCOMPARE(form.OKBtn->text(), QStringLiteral("OK"));
    QCOMPARE(form.browser->geometry(), QRect(8, 8, 561, 855));
    QCOMPARE(form.windowTitle(), QStringLiteral("Informationen"));

    // Showing the form loads the page, and the check right after expects the bar at its top.
    form.show();
    QVERIFY(form.browser->toPlainText().contains(QStringLiteral("Erste Fassung")));
    QCOMPARE(form.browser->verticalScrollBar()->value(), 0);
    // The bar is moved to the bottom first. Otherwise the later check at zero could pass only
    // because the bar never moved.
    form.browser->verticalScrollBar()->setValue(form.browser->verticalScrollBar()->maximum());
    QVERIFY(form.browser->verticalScrollBar()->value() > 0);
    QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    QVERIFY(!form.isVisible());

    // Changed on disk in between (as by the full reset): shown anew, from the top.
    QVERIFY(writeBytes(xmlPath + QStringLiteral("Info.html"), longPage("Zweite Fassung")));
    // The second show must read the file again rather than keep the old document. Finding the new
    // title and not the old one proves the whole page was replaced, and the bar back at zero
    // proves the view was reset.
    form.show();
    QVERIFY(form.browser->toPlainText().contains(QStringLiteral("Zweite Fassung")));
    QVERIFY(!form.browser->toPlainText().contains(QStringLiteral("Erste Fassung")));
    QCOMPARE(form.browser->verticalScrollBar()->value(), 0);
    form.close();
}

void TestInfoForm::deliveredPageAndMissingPage()
{
    TInfoForm form;
    // This uses the delivered data pack folder, so the page checked here is the one the program
    // ships.
    form.setXmlPath(datapackDir() + QStringLiteral("/"));
    // The modal showing ends with OK.
    bool horizontalBarShown = true;
    // exec() blocks in its own event loop. This zero-delay timer fires inside that loop once the
    // dialog is up: it records the horizontal bar's visibility while the page is shown, then
    // clicks OK so that exec() returns.
    QTimer::singleShot(0, &form, [&form, &horizontalBarShown] {
        horizontalBarShown = form.browser->horizontalScrollBar()->isVisible();
        form.OKBtn->click();
    });
    form.exec();
    // The page fits the browser's width: no horizontal scroll bar.
    QVERIFY(!horizontalBarShown);
    QVERIFY(form.browser->toPlainText().contains(QStringLiteral("Larkspool")));
    // It names the lists as the window labels them.
    const QString text = form.browser->toPlainText();
    // The page must use the current names of the lists. The two negative checks catch older names
    // left in the text.
    QVERIFY(text.contains(QStringLiteral("Schiffstypauswahl")));
    QVERIFY(text.contains(QStringLiteral("Ladungsübersicht")));
    QVERIFY(!text.contains(QStringLiteral("Flottenliste")));
    QVERIFY(!text.contains(QStringLiteral("Ladeübersicht")));
    QVERIFY(form.browser->toPlainText().contains(QStringLiteral("Schiffsauswahl")));
    // The page's pictures are embedded as data and load as pictures.
    const QString page = QString::fromUtf8(readBytes(datapackDir() + QStringLiteral("/Info.html")));
    // Finds the first image whose source is a data URL. The position must be above zero, since the
    // page begins with other markup.
    const int at = page.indexOf(QStringLiteral("src=\"data:image/png;base64,"));
    QVERIFY(at > 0);
    // at + 5 skips the five characters of src=" so the source starts at "data:". The length runs
    // up to the next quote. For example, with at = 100 the source starts at 105, and a quote at
    // 905 gives a length of 800.
    const QString source = page.mid(at + 5, page.indexOf(QLatin1Char('"'), at + 5) - at - 5);
    // Looks up the document's resource under that URL. A valid, non-null image or pixmap shows the
    // browser decoded the embedded picture.
    const QVariant picture = form.browser->document()->resource(QTextDocument::ImageResource, QUrl(source));
    QVERIFY(picture.isValid());
    QVERIFY(!qvariant_cast<QImage>(picture).isNull() || !qvariant_cast<QPixmap>(picture).isNull());

    QTemporaryDir empty;
    // An empty folder has no Info.html. The browser is then expected to name the missing file, and
    // the form still opens.
    form.setXmlPath(empty.path() + QStringLiteral("/"));
    form.show();
    QVERIFY(form.browser->toPlainText().contains(QStringLiteral("Info.html")));
    QVERIFY(form.isVisible());
    form.close();
}

void TestInfoForm::theLanguageChosenIsStoredForTheNextStart()
{
#if defined(Q_OS_WIN)
    // The store of this platform: the user's registry key, as it was afterwards.
    const auto store = createUserSettingsStore();
    // The previous state is read before anything changes, so the guard below can put the user's
    // registry value back or remove a key the test created.
    const bool existed = store->exists();
    const QString before = store->language();
    // qScopeGuard runs when the function returns, including the early return of a failed QCOMPARE.
    // This way the real store never keeps the test's choice.
    const auto restore = qScopeGuard([&] {
        if (!existed)
            store->remove();
        else
            store->setValue(QStringLiteral("Language"), before);
    });
#else
    QTemporaryDir config;
    // Points XDG_CONFIG_HOME at a temporary folder. The test then opens the INI file expected
    // under it and reads the language the form stored.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const auto store = std::make_unique<IniSettingsStore>(config.path() + QStringLiteral("/Larkspool/Larkspool.ini"));
    const auto restore = qScopeGuard([] { qunsetenv("XDG_CONFIG_HOME"); });
#endif
    TInfoForm form;
    // The program speaks German here: the box says so, and the box is on the page.
    QCOMPARE(form.LanguageBox->currentText(), QStringLiteral("Deutsch"));
    // The language box must lie inside the form's client area and must not cover the OK button.
    QVERIFY(QRect(QPoint(0, 0), QSize(575, 910)).contains(form.LanguageBox->geometry()));
    QVERIFY(!form.LanguageBox->geometry().intersects(form.OKBtn->geometry()));
    QVERIFY(!form.LanguageNote->geometry().intersects(form.OKBtn->geometry()));

    form.LanguageBox->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice. The
    // signal is therefore emitted by hand, as a user's pick would emit it.
    Q_EMIT form.LanguageBox->activated(1);
    // Index 1 must be stored as "en" at once. The note that appears says the change takes effect
    // at the next start.
    QCOMPARE(store->language(), QStringLiteral("en"));
    QVERIFY(!form.LanguageNote->isHidden());
    QVERIFY2(form.LanguageNote->text().contains(QStringLiteral("next start")), qPrintable(form.LanguageNote->text()));

    form.LanguageBox->setCurrentIndex(0);
    // Index 0 maps back to "de", so both directions of the choice are covered.
    Q_EMIT form.LanguageBox->activated(0);
    QCOMPARE(store->language(), QStringLiteral("de"));
}

QTEST_MAIN(TestInfoForm)
#include "tst_infoform.moc"
