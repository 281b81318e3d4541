// Run once per screen (see tests/CMakeLists.txt): the screen comes from the
// offscreen platform's screen file, the scale is chosen as the program does.
#include "GuiTestSupport.h"

#include "gui/FormLayouts.h"
#include "gui/HandlerErrors.h"
#include "gui/MessageForm.h"
#include "gui/ScreenFit.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace larkspool;

namespace {
double s_scale = 1.0;

QRect globalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }
} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scaleAndPlace_data();
    void scaleAndPlace();
    void windowLiesOnTheScreenWithEveryButton();
    void longPathMessageFitsTheScreen();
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
    // Every screen of this run is smaller than the window's layout.
    QVERIFY2(s_scale < 1.0, qPrintable(QString::number(s_scale)));
    test::TestProgram program;
    test::copyDatapack(program.programFolder());
    auto form = test::startWindow(program);
    QVERIFY(form->startupSucceeded());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QScreen* screen = form->screen();
    const QRect area = screen->availableGeometry();
    QVERIFY2(area.contains(form->frameGeometry()),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 in %5x%6")
                            .arg(form->frameGeometry().x())
                            .arg(form->frameGeometry().y())
                            .arg(form->frameGeometry().width())
                            .arg(form->frameGeometry().height())
                            .arg(area.width())
                            .arg(area.height())));
    // Scaled as one piece: the controls keep the places of the layout table,
    // the screen's pixels per layout pixel shrink.
    QCOMPARE(form->CreateModBtn->geometry(), findLayoutRow(mainFormLayout(), QStringLiteral("CreateModBtn"))->place);
    // The whole 1850 x 950 layout lies on a screen narrower than that in its
    // own pixels: the toolkit draws it scaled by the chosen factor.
    QVERIFY(form->frameGeometry().width() >= kMainWindowOuterSize.width() - 20);
    QCOMPARE(qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(), s_scale);

    // Every button the layout puts within the window is on the screen.
    int checked = 0;
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const LayoutRow* row = findLayoutRow(mainFormLayout(), button->objectName());
        if (!row || !button->isVisible() || (row->parent == nullptr && row->place.left() >= form->width()))
            continue;
        QVERIFY2(area.contains(globalRect(button)), qPrintable(button->objectName()));
        ++checked;
    }
    QVERIFY(checked >= 15);
    QVERIFY(area.contains(globalRect(form->CloseBtn)));
    QVERIFY(area.contains(globalRect(form->CreateModBtn)));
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
    QVERIFY(std::any_of(shown.begin(), shown.end(), [](const QString& line) { return line.endsWith(QLatin1Char('/')); }));
    QString joined = shown.join(QString());
    QCOMPARE(joined.remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char('\r')).remove(QLatin1Char(' ')));
}

int main(int argc, char** argv)
{
    s_scale = fitLayoutToScreen(argc, argv);
    Application app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
