// SPDX-License-Identifier: GPL-3.0-or-later
// Run once per screen (see tests/CMakeLists.txt): the screen comes from the
// offscreen platform's screen file.
#include "GuiTestSupport.h"

#include "gui/Controls.h"
#include "gui/FormLayouts.h"
#include "gui/HandlerErrors.h"
#include "gui/InfoForm.h"
#include "gui/MessageForm.h"
#include "gui/ScreenFit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QComboBox>
#include <QWindow>
#include <QtMath>

#include <memory>

#include <algorithm>

using namespace larkspool;
using namespace larkspool::test;

class TestScreenFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scaleAndPlace_data();
    void scaleAndPlace();
    void windowLiesOnTheScreenWithEveryButton();
    void longPathMessageFitsTheScreen();
    void informationWindowFitsTheScreen();
    void assistiveTechnologyReachesTheScaledControls();
};

void TestScreenFit::scaleAndPlace_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("scale");
    QTest::newRow("large screen keeps 1:1") << QSize(1920, 1040) << 1.0;
    QTest::newRow("exactly the window") << QSize(1850, 950) << 1.0;
    QTest::newRow("4K at 200 %") << QSize(1920, 1080) << 1.0;
    QTest::newRow("1280 x 800, width decides") << QSize(1280, 800) << 0.691;
    QTest::newRow("1366 x 768 less a task bar") << QSize(1366, 728) << 0.738;
    QTest::newRow("1280 x 720 at 150 %") << QSize(1280, 720) << 0.691;
}

void TestScreenFit::scaleAndPlace()
{
    QFETCH(QSize, available);
    QFETCH(double, scale);
    const double chosen = layoutScaleFor(available, kMainWindowOuterSize);
    QCOMPARE(chosen, scale);
    QVERIFY(kMainWindowOuterSize.width() * chosen <= available.width());
    QVERIFY(kMainWindowOuterSize.height() * chosen <= available.height());

    // Centred where it fits; a larger window keeps its top left corner inside.
    const QRect area(QPoint(10, 30), available);
    QCOMPARE(placeWithin(area, QSize(400, 300)),
             QPoint(10 + (available.width() - 400) / 2, 30 + (available.height() - 300) / 2));
    QCOMPARE(placeWithin(area, available + QSize(500, 200)), QPoint(10, 30));
}

void TestScreenFit::windowLiesOnTheScreenWithEveryButton()
{
    test::TestProgram program;
    test::copyDatapack(program.programFolder());
    TMainForm form(program.config());
    QVERIFY(form.startupSucceeded());
    // Every screen of this run is smaller than the window's layout.
    QVERIFY(!fitsScreen(&form));
    std::unique_ptr<ScaledWindowHost> host(showFitted(&form));
    QVERIFY(host);
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    QVERIFY(host->scale() < 1.0 && host->scale() >= 0.5);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect outer = host->frameGeometry();
    QVERIFY2(area.contains(outer),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 in %5x%6")
                            .arg(outer.x())
                            .arg(outer.y())
                            .arg(outer.width())
                            .arg(outer.height())
                            .arg(area.width())
                            .arg(area.height())));
    // Scaled as one piece: the controls keep the places of the layout table.
    QCOMPARE(form.size(), kMainWindowOuterSize);
    QCOMPARE(placeInWindow(findControl<QPushButton>(form, QStringLiteral("CreateModBtn"))), QRect(1466, 609, 313, 74));
    QCOMPARE(host->size(), QSize(qCeil(1850 * host->scale()), qCeil(950 * host->scale())));

    // Every named button placed within the window is on the screen.
    int checked = 0;
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->objectName().isEmpty() || !button->isVisible() || placeInWindow(button).left() >= form.width())
            continue;
        const QRect onScreen = screenRect(button);
        QVERIFY2(area.contains(onScreen), qPrintable(button->objectName()));
        QVERIFY(onScreen.width() < button->width()); // drawn smaller
        ++checked;
    }
    QVERIFY(checked >= 15);
    QVERIFY(area.contains(screenRect(findControl<QPushButton>(form, QStringLiteral("CloseBtn")))));
    QVERIFY(area.contains(screenRect(findControl<QPushButton>(form, QStringLiteral("CreateModBtn")))));

    // A click reaches the control under it; "Beenden" closes the host too.
    QVERIFY(host->isVisible());
    const QPoint closeAt = host->viewport()->mapFromGlobal(
        screenRect(findControl<QPushButton>(form, QStringLiteral("CloseBtn"))).center());
    QTest::mouseClick(host->viewport(), Qt::LeftButton, {}, closeAt);
    QTRY_VERIFY(!host->isVisible());
    QVERIFY(!form.isVisible());
}

void TestScreenFit::longPathMessageFitsTheScreen()
{
    QString path = QStringLiteral("/home/spieler/.local/share/Steam/steamapps/common/Anno 1800/mods");
    while (path.size() < 300)
        path += QStringLiteral("/Unterordner");
    path.truncate(300);
    const QString text = QStringLiteral("Der Ordner »%1« ist schreibgeschützt.\rEs wurde nichts geändert.").arg(path);
    TMessageForm box;
    box.prepare(QStringLiteral("Hinweis"), QStringLiteral("Achtung"), text, QStringLiteral("OK"), false);
    box.FormShow();

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.contains(QRect(box.pos(), box.size())));
    QVERIFY(QRect(QPoint(0, 0), box.size()).contains(box.OKBtn->geometry()));
    // The path broke at its separators and nothing of the text was lost.
    const QStringList shown = box.MsgBoxLabel->text().split(QLatin1Char('\n'));
    QVERIFY(shown.size() > 2);
    const QFontMetrics metrics(box.MsgBoxLabel->font());
    for (const QString& line : shown)
        QVERIFY(metrics.horizontalAdvance(line) <= box.MsgBoxLabel->width());
    QVERIFY(
        std::any_of(shown.begin(), shown.end(), [](const QString& line) { return line.endsWith(QLatin1Char('/')); }));
    QString joined = shown.join(QString());
    QCOMPARE(joined.remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char('\r')).remove(QLatin1Char(' ')));
}

void TestScreenFit::informationWindowFitsTheScreen()
{
    TInfoForm info;
    info.setXmlPath(larkspool::test::datapackDir() + QStringLiteral("/"));
    // Shown twice: the second showing starts from the layout again.
    for (int round = 0; round < 2; ++round) {
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        const QRect area = info.screen()->availableGeometry();
        QVERIFY2(area.contains(info.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(info.frameGeometry().x())
                                .arg(info.frameGeometry().y())
                                .arg(info.frameGeometry().width())
                                .arg(info.frameGeometry().height())));
        for (QWidget* control : {static_cast<QWidget*>(info.OKBtn), static_cast<QWidget*>(info.LanguageBox),
                                 static_cast<QWidget*>(info.browser)})
            QVERIFY2(info.rect().contains(control->geometry()), qPrintable(control->objectName()));
        QVERIFY(!info.browser->geometry().intersects(info.OKBtn->geometry()));
        info.hide();
    }
}

namespace {
// Walks the accessibility tree from `iface` down, as a screen reader's
// review does, and returns the interface of `target` when it is reached.
QAccessibleInterface* reach(QAccessibleInterface* iface, const QObject* target, int depth = 0)
{
    if (!iface || depth > 40)
        return nullptr;
    if (iface->object() == target)
        return iface;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* found = reach(iface->child(i), target, depth + 1))
            return found;
    return nullptr;
}
} // namespace

void TestScreenFit::assistiveTechnologyReachesTheScaledControls()
{
    test::TestProgram program;
    test::copyDatapack(program.programFolder());
    TMainForm form(program.config());
    QVERIFY(form.startupSucceeded());
    // Asked for before the window is hosted, as a bridge may do at start.
    QVERIFY(QAccessible::queryAccessibleInterface(&form));
    std::unique_ptr<ScaledWindowHost> host(showFitted(&form));
    QVERIFY(host);
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));

    // From the application down: the host window, in it the main window's
    // controls, the way back up leading to the host.
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    QAccessibleInterface* hostIface = reach(app, host.get());
    QVERIFY(hostIface);
    QCOMPARE(hostIface->role(), QAccessible::Window);
    QCOMPARE(hostIface->text(QAccessible::Name), form.windowTitle());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QAccessibleInterface* formIface = reach(hostIface, &form);
    QVERIFY(formIface);
    QCOMPARE(formIface->parent(), hostIface);
    QCOMPARE(hostIface->indexOfChild(formIface), 0);
    QCOMPARE(formIface->rect(), screenRect(&form));
    QVERIFY(area.contains(formIface->rect()));

    for (QWidget* control :
         {findControl<QWidget>(form, QStringLiteral("CreateModBtn")),
          findControl<QWidget>(form, QStringLiteral("CloseBtn")),
          findControl<QWidget>(form, QStringLiteral("SelectedShips")), static_cast<QWidget*>(slotPicture(form, 0))}) {
        QAccessibleInterface* iface = reach(hostIface, control);
        QVERIFY2(iface, qPrintable(control->objectName()));
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        // A screen reader (or a magnifier following focus) points to where
        // the control is drawn. Sizes stay those of the layout: the controls'
        // own interfaces know nothing of the host's scale.
        QCOMPARE(iface->rect().topLeft(), screenRect(control).topLeft());
        QVERIFY2(area.contains(iface->rect().topLeft()), qPrintable(control->objectName()));
        QAccessibleInterface* up = iface;
        while (up && up != hostIface)
            up = up->parent();
        QVERIFY2(up == hostIface, qPrintable(control->objectName()));
    }
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
