// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiTestSupport.h"

#include "editor/StartConditions.h"

#include "gui/MessageForm.h"
#include "data/FileTransaction.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "gui/Controls.h"
#include "gui/FontWarmUp.h"
#include "gui/FormLayouts.h"
#include "gui/HandlerErrors.h"
#include "gui/InfoForm.h"
#include "gui/MainForm.h"
#include "startup/AppVersion.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace larkspool;
using namespace larkspool::test;

namespace {

// Sends a synthetic wheel event to the middle of the widget. Each notch is an angle delta of 120,
// one standard wheel step. Positive values scroll up and negative ones down, so wheel(w, -1) sends
// a y delta of -120.
void wheel(QWidget* target, int notches)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers the event synchronously, so callers can check the scrolled value on the
    // very next line.
    QApplication::sendEvent(target, &event);
}

} // namespace

// Test cases for the main window and its dialogs. Each one gets a fresh program environment from
// init and reports handler errors into this object's lists.
class TestMainForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function. Each test gets its own TestProgram, and
    // handler errors are collected here instead of opening a box.
    void init()
    {
        program = std::make_unique<TestProgram>();
        setHandlerErrorReporter([this](const QString& text, const QString& title) {
            reportedErrors << text;
            reportedTitles << title;
        });
        reportedErrors.clear();
        reportedTitles.clear();
    }
    // Runs after every test function. The recorder is removed before the program is torn down, so
    // nothing later writes into the lists of a finished test.
    void cleanup()
    {
        setHandlerErrorReporter({});
        program.reset();
    }

    void layoutTablesMatchTheWindows();
    void windowIsMadeOfItsPanels();
    void layoutAgreesWithTheDesign();
    void controlStateAtStart_data();
    void controlStateAtStart();
    void windowLookAndFont();
    void fontConfigurationStartsOnASecondThread();
    void numberBoxes_data();
    void numberBoxes();
    void categoryButtonsAndBoxes();
    void controlsAreFoundInTheirOwnWindowOnly();
    void scrollBoxBars();
    void productPicker();
    void firstStartWithEmptyFleet();
    void startWithStoredFleet();
    void startWithEmptiedStartValueShowsTheFleet();
    void startEndsWhenTheCheckRefuses();
    void startFinishesAnInterruptedChange();
    void startEndsWhenAnInterruptedChangeCannotBeFinished();
    void brokenWorkingFile_quitKeepsEverything();
    void brokenWorkingFile_restoreKeepsTheBrokenFileAndTheFleet();
    void brokenWorkingFile_repairFromHistoryKeepsUndoWorking();
    void slotLayoutAndCleanUp();
    void clickOnAnEntryRepaintsOnlyWhatItChanges();
    void errorInAHandlerIsShownAndTheWindowRuns();
    void dataPackFailureOfTheResetReachesThePresenter();
    void dataPackFailureAtTheFirstStartIsShownAndTheStartGoesOn();
    void closeAsksAboutTypedStartValues_data();
    void closeAsksAboutTypedStartValues();

private:
    // The program environment the windows are built from, replaced in every init.
    std::unique_ptr<TestProgram> program;
    // Texts of the handler errors reported since init, in order. They are matched index by index
    // with reportedTitles.
    QStringList reportedErrors;
    QStringList reportedTitles; // empty: the program's "Fehler" box
};

namespace {

// A null pointer becomes a null QString. A null QString compares equal to an empty one, so a table
// row without a caption or hint expects an empty text.
QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Every control of a window against its row of the layout table: kind,
// parent, place, texts and state at creation; and no control of the window
// that the table lacks.
void compareWithTable(QWidget* window, std::span<const LayoutRow> rows)
{
    // Collects the table's names, both to catch a name listed twice and for the reverse check at
    // the end.
    QSet<QString> names;
    for (const LayoutRow& row : rows) {
        const QString name = utf8(row.name);
        QVERIFY2(!names.contains(name), qPrintable(name + QStringLiteral(" twice in the table")));
        names.insert(name);
        // findChild searches the whole tree under the window, so rows may name controls nested in
        // panels.
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()),
                 QString::fromLatin1(controlClass(row.kind).className()));
        // A row without a parent expects the control to sit directly on the window.
        QWidget* parent = row.parent ? window->findChild<QWidget*>(utf8(row.parent)) : window;
        QVERIFY2(parent && control->parentWidget() == parent, qPrintable(name));
        // An empty rectangle in the row means its place is not checked.
        if (!row.place.isEmpty())
            QVERIFY2(control->geometry() == row.place, qPrintable(name));
        // A label that shows a picture has no caption to compare; only text labels are checked.
        if (auto* label = qobject_cast<QLabel*>(control); label && label->pixmap().isNull())
            QVERIFY2(label->text() == utf8(row.caption), qPrintable(name));
        if (auto* button = qobject_cast<QPushButton*>(control))
            QVERIFY2(button->text() == utf8(row.caption), qPrintable(name));
        QVERIFY2(control->toolTip() == utf8(row.hint), qPrintable(name));
        QVERIFY2(control->isHidden() == bool(row.flags & layout::Hidden), qPrintable(name));
        QVERIFY2(control->isEnabled() == !(row.flags & layout::Disabled), qPrintable(name));
    }
    // The reverse check looks only at direct children, skipping Qt's internal "qt_" widgets. Every
    // one of them must have a table row, so a control added to the window without a row fails
    // here.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->objectName().startsWith(QLatin1String("qt_")))
            QVERIFY2(names.contains(child->objectName()),
                     qPrintable(QStringLiteral("not in the table: ") + child->metaObject()->className()
                                + QLatin1Char(' ') + child->objectName()));
}

} // namespace

void TestMainForm::layoutTablesMatchTheWindows()
{
    TMessageForm box;
    compareWithTable(&box, messageFormLayout());
    // A failing QVERIFY inside the helper returns only from the helper. The test therefore checks
    // whether it failed and stops before comparing the second window.
    if (QTest::currentTestFailed())
        return;
    TInfoForm info;
    compareWithTable(&info, infoFormLayout());
}

// The main window is made of its panels: each at its place in the design,
// every control inside the panel that holds it, each name once, and no panel
// lying over a control of a panel beneath it (it would take that control's clicks).
void TestMainForm::windowIsMadeOfItsPanels()
{
    TMainForm form(program->config());
    QVERIFY(form.startupSucceeded());
    QCOMPARE(form.size(), QSize(1850, 950));
    // The panels in the order the window holds them as direct children. Index 0 is the lowest, and
    // every later entry lies above the earlier ones.
    const struct
    {
        const char* name;
        QRect place;
    } design[] = {
        {"Backdrop", {0, 0, 1850, 950}},
        {"ShipTypesPanel", {8, 8, 256, 887}},
        {"FleetPanel", {287, 8, 260, 887}},
        {"ShipPanel", {556, 40, 427, 688}},
        {"WindowCommandsPanel", {947, 682, 74, 195}},
        {"GoodsPanel", {986, 78, 427, 554}},
        {"DetailPanelShipList", {638, 732, 250, 155}},
        {"OverviewPanel", {1421, 8, 398, 402}},
        {"StartValuesPanel", {1421, 423, 403, 299}},
        {"StatusPanel", {1421, 728, 403, 167}},
        {"DeveloperPanel", {1852, 89, 192, 524}},
    };
    QList<QWidget*> panels;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->objectName().startsWith(QLatin1String("qt_")))
            panels << child;
    // The count of non-internal direct children must match the design exactly, so an extra or
    // missing panel fails before the loop.
    QCOMPARE(panels.size(), int(std::size(design)));
    QSet<QString> names;
    for (size_t i = 0; i < std::size(design); ++i) {
        QWidget* panel = panels.at(int(i)); // bottom to top
        QCOMPARE(panel->objectName(), QLatin1String(design[i].name));
        QCOMPARE(panel->geometry(), design[i].place);
        // findChildren is recursive. The filter below keeps only named controls whose parent is
        // the panel or a direct child of it.
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))
                || control->parentWidget() != panel && control->parentWidget()->parentWidget() != panel)
                continue; // the parts a Qt widget is made of
            if (control->objectName().startsWith(QLatin1String("GUID")))
                continue; // a good of a box
            const QString name = control->objectName();
            QVERIFY2(!names.contains(name), qPrintable(name + QStringLiteral(" twice")));
            names.insert(name);
            // placeInWindow gives the control's rectangle in the window's coordinates, so it can
            // be compared with the panel rectangles.
            const QRect place = placeInWindow(control);
            // The backdrop's pictures lie under everything and run over the window's edges.
            if (panel->objectName() == QLatin1String("Backdrop"))
                continue;
            // The detail panel's design lets two labels run past its right edge; it clips them.
            if (panel->objectName() != QLatin1String("DetailPanelShipList"))
                QVERIFY2(panel->geometry().contains(place), qPrintable(name));
            // Every panel stacked above this one must leave the control's rectangle free. For
            // example, a control of FleetPanel must not be overlapped by ShipPanel or any later
            // panel.
            for (int above = int(i) + 1; above < panels.size(); ++above)
                QVERIFY2(!panels.at(above)->geometry().intersects(place),
                         qPrintable(name + QStringLiteral(" under ") + panels.at(above)->objectName()));
        }
    }
    // More than 80 distinct names must have been checked. This guards against the filters above
    // silently skipping everything.
    QVERIFY2(names.size() > 80, qPrintable(QString::number(names.size())));
}

// A handful of controls as the window's design gives them (places in the
// window's coordinates; those of the detail panel in the panel's).
void TestMainForm::layoutAgreesWithTheDesign()
{
    // A null caption means the text is not compared. A null hint means the tooltip must be empty,
    // because a null QString equals an empty one.
    struct Design
    {
        const char* name;
        const char* className;
        QRect place;
        const char* caption;
        const char* hint;
    };
    // clang-format off
    const Design design[] = {
        {"ShipView", "larkspool::ListView", {8, 29, 256, 654}, nullptr, nullptr},
        {"SetShipBtn", "QPushButton", {8, 689, 256, 33}, "Schiff einfügen >", nullptr},
        {"NormSlotCountLabel", "QLabel", {50, 768, 30, 24}, "", nullptr},
        {"SelectedShipImage", "larkspool::Image", {688, 189, 153, 153}, nullptr, nullptr},
        {"S5", "larkspool::Image", {688, 509, 64, 64}, nullptr, nullptr},
        {"A2", "QLabel", {777, 486, 64, 17}, "0", nullptr},
        {"Rawmaterial", "larkspool::SpeedButton", {1269, 169, 64, 48}, nullptr, nullptr},
        {"IntermediateScrollBox", "larkspool::ScrollBox", {991, 236, 418, 396}, nullptr, nullptr},
        {"StartMoneyMediumReset", "QToolButton", {1581, 525, 25, 26}, nullptr, "Standard setzen"},
        {"StartMoneyExperteLabel", "QLabel", {1614, 564, 197, 17}, "Startkapital »Experte«", nullptr},
        {"CreateModBtn", "QPushButton", {1466, 609, 313, 74}, "Modifikation erzeugen", nullptr},
        {"Image1", "larkspool::Image", {960, 823, 53, 54}, nullptr, "Alles zurücksetzen"},
        {"CreateTheXMLBtn", "QPushButton", {1880, 340, 114, 36}, "Create XML", nullptr},
    };
    // clang-format on
    TMainForm form(program->config());
    for (const Design& d : design) {
        const QString name = utf8(d.name);
        // findControl is used rather than findChild because it returns the main window's own
        // control even when a dialog holds one of the same name.
        const QWidget* control = findControl(form, name);
        QCOMPARE(QLatin1String(control->metaObject()->className()), QLatin1String(d.className));
        QVERIFY2(placeInWindow(control) == d.place, qPrintable(name));
        if (d.caption) {
            const auto* label = qobject_cast<const QLabel*>(control);
            const auto* button = qobject_cast<const QAbstractButton*>(control);
            // Rows with a caption are expected to be labels or buttons; for a button the label
            // pointer is null and the button's text is taken.
            QCOMPARE(label ? label->text() : button->text(), utf8(d.caption));
        }
        QCOMPARE(control->toolTip(), utf8(d.hint));
    }
    // Within the detail panel, as the design places its controls.
    QCOMPARE(findControl(form, QStringLiteral("StackLimit"))->geometry(), QRect(10, 64, 101, 23));
    QCOMPARE(findControl(form, QStringLiteral("StackLimit"))->parentWidget()->objectName(),
             QStringLiteral("DetailPanelShipList"));
    // The dialogs keep their tables.
    TMessageForm box;
    // The dialogs are built on their own and keep the places of their layout tables.
    QCOMPARE(box.findChild<QWidget*>(QStringLiteral("HeaderLabel"))->geometry(), QRect(36, 4, 300, 20));
    QCOMPARE(box.findChild<QWidget*>(QStringLiteral("RemarkImage"))->geometry(), QRect(5, 31, 64, 64));
    TInfoForm info;
    QCOMPARE(info.findChild<QWidget*>(QStringLiteral("OKBtn"))->geometry(), QRect(382, 869, 185, 33));
    QCOMPARE(info.findChild<QWidget*>(QStringLiteral("browser"))->geometry(), QRect(8, 8, 561, 855));
}

// The window after the start with the delivered files: the design texts of an
// empty fleet, the values read from the files, what is hidden or disabled.
void TestMainForm::controlStateAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    // The row helper defaults to a visible, enabled control, so most rows give only a name and a
    // text.
    auto row = [](const char* name, const QString& text, bool visible = true, bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << text << visible << enabled;
    };
    row("StandardShipName", QStringLiteral("Einstellungen für : Flaggschiff"));
    row("NormSpeedUpLabel", QStringLiteral("3"));
    row("Version", GetAppVersionStr());
    row("SelectedShipName", QStringLiteral("Schiffstyp"));
    row("SelectedShipPosition", QStringLiteral("*"));
    row("A3", QStringLiteral("0"));
    row("A4", QStringLiteral("0"));
    // The scroll boxes and panels are neither labels, buttons nor SpinEdits. Their empty text is
    // never compared; only their visibility and enabled state are checked.
    row("AllScrollBox", {});
    row("MarketScrollBox", {}, false);
    row("IntermediateScrollBox", {}, false);
    row("DetailPanelShipList", {}, false);
    row("ShipListDetailsShape", {});
    row("KontorMaxStack", QStringLiteral("75"));
    row("StartMoneySpare", QStringLiteral("25000"));
    row("CreateModBtn", QStringLiteral("Modifikation erzeugen"), true, false);
    row("ResetBtn", QStringLiteral("Reset"));
}

void TestMainForm::controlStateAtStart()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);

    auto form = startWindow(*program);
    QVERIFY(form->startupSucceeded());
    auto* control = form->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // The text is compared only for labels, buttons and SpinEdits, matched in that order of casts.
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), text);
    else if (auto* box = qobject_cast<SpinEdit*>(control))
        QCOMPARE(box->text(), text);
    // isHidden reflects an explicit hide even when the window has not been shown, so the
    // expectation does not depend on the window being on screen.
    QCOMPARE(!control->isHidden(), visible);
    QCOMPARE(control->isEnabled(), enabled);
}

void TestMainForm::fontConfigurationStartsOnASecondThread()
{
    FontWarmUp warmUp;
#if defined(Q_OS_LINUX)
    // Qt finds fonts through fontconfig here: its start routine is found
    // among the loaded libraries and run beside the main thread.
    QVERIFY(warmUp.started());
#else
    QVERIFY(!warmUp.started());
#endif
    // Waiting ends any work started on the other thread. A second wait must return at once rather
    // than block or fail.
    warmUp.wait();
    warmUp.wait(); // a second wait returns at once
    // After the waits the font database must list families, whichever branch ran.
    QVERIFY(!QFontDatabase::families().isEmpty());
}

void TestMainForm::windowLookAndFont()
{
    auto form = startWindow(*program);
    QCOMPARE(form->windowTitle(), QStringLiteral("Larkspool"));
    // Uses the outer frame size. Together with equal minimum and maximum sizes, the window cannot
    // be resized.
    QCOMPARE(form->frameGeometry().size(), QSize(1850, 950));
    QCOMPARE(form->minimumSize(), form->maximumSize()); // fixed
    QCOMPARE(form->palette().color(QPalette::Window), QColor(0xEB, 0xD4, 0xAA));
    QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The program's own font is registered and in use.
    QCOMPARE(form->font().family(), QStringLiteral("Heuristica"));
    QCOMPARE(form->font().pointSize(), 10);
    QVERIFY(form->font().bold());
    QCOMPARE(form->palette().color(QPalette::WindowText), QColor(65, 55, 40));
    QCOMPARE(findControl<QPushButton>(*form, QStringLiteral("SetShipBtn"))->font().family(),
             QStringLiteral("Heuristica"));
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipName"))->font().pixelSize(), 21);
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipName"))->palette().color(QPalette::WindowText),
             QColor(0xEB, 0xD4, 0xAA));
    // Slot amounts use their own font and colour, apart from the window's bold font.
    QCOMPARE(slotAmount(*form, 5)->font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(slotAmount(*form, 5)->palette().color(QPalette::WindowText), QColor(0x8A, 0x78, 0x55));
    // Reset buttons: picture and hint; the reset picture its hint.
    QCOMPARE(findControl<QToolButton>(*form, QStringLiteral("SpeedupReset"))->toolTip(),
             QStringLiteral("Standard setzen"));
    QVERIFY(!findControl<QToolButton>(*form, QStringLiteral("SpeedupReset"))->icon().isNull());
    QCOMPARE(findControl<Image>(*form, QStringLiteral("Image1"))->toolTip(), QStringLiteral("Alles zurücksetzen"));
    // List views: no headers, whole rows, one at a time, read-only; LFNR never visible.
    auto* const startShipsOverView = findControl<ListView>(*form, QStringLiteral("StartShipsOverView"));
    auto* const shipView = findControl<ListView>(*form, QStringLiteral("ShipView"));
    for (ListView* view :
         {shipView, findControl<ListView>(*form, QStringLiteral("SelectedShips")), startShipsOverView}) {
        QVERIFY(view->isHeaderHidden());
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    // The type list shows two columns of fixed width: 72 for the picture and number, 154 for the
    // name.
    QCOMPARE(shipView->columnWidth(0), 72);
    QCOMPARE(shipView->columnWidth(1), 154);
    QVERIFY(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->isColumnHidden(2));
    // The overview has 11 columns. The last one, like the third column of SelectedShips, is hidden
    // and holds the LFNR.
    QCOMPARE(startShipsOverView->columnCount(), 11);
    QVERIFY(startShipsOverView->isColumnHidden(10));
    QCOMPARE(shipView->palette().color(QPalette::Base), QColor(0xD0, 0xB5, 0x86));

    // Without the program's font the window falls back to MS Sans Serif.
    MainFormConfig config = program->config();
    config.fontResource = QStringLiteral(":/fonts/no-such-font.otf");
    TMainForm fallback(config);
    QCOMPARE(fallback.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(fallback.font().pointSize(), 10);
    QVERIFY(fallback.font().bold());
}

void TestMainForm::numberBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("smallStep");
    QTest::addColumn<int>("largeStep");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<bool>("wheelOn");
    // Each row gives range, small step, Page step, the editor's maximum length and whether the
    // wheel changes the value. For example, StackLimit runs from 50 to 5000 in steps of 10, with
    // Page steps of 250 and four digits.
    QTest::newRow("SlotCount") << "SlotCount" << 1 << 8 << 1 << 1 << 1 << false;
    QTest::newRow("StackLimit") << "StackLimit" << 50 << 5000 << 10 << 250 << 4 << true;
    QTest::newRow("Speedup") << "Speedup" << 0 << 100 << 10 << 50 << 3 << false;
    QTest::newRow("KontorMaxStack") << "KontorMaxStack" << 75 << 5000 << 5 << 250 << 4 << true;
    QTest::newRow("StartMoneyPlenty") << "StartMoneyPlenty" << 75000 << 10000000 << 25000 << 75000 << 7 << true;
    QTest::newRow("StartMoneyMedium") << "StartMoneyMedium" << 50000 << 10000000 << 25000 << 50000 << 7 << true;
    QTest::newRow("StartMoneySpare") << "StartMoneySpare" << 25000 << 10000000 << 25000 << 50000 << 7 << true;
}

void TestMainForm::numberBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, smallStep);
    QFETCH(int, largeStep);
    QFETCH(int, maxChars);
    QFETCH(bool, wheelOn);

    auto form = startWindow(*program);
    // Some boxes sit on the detail panel, which is hidden after start. Showing it lets them take
    // focus and keys.
    findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->setVisible(true);
    auto* box = findControl<SpinEdit>(*form, name);
    QVERIFY(box);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), smallStep);
    QCOMPARE(box->maxLength(), maxChars);
    QVERIFY(box->alignment() & Qt::AlignHCenter);

    // Page keys take the large step, clamped to the range.
    box->setValue(minimum);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_PageUp);
    // Page Up from the minimum adds the large step, clamped by qMin. For example, StackLimit goes
    // 50 + 250 = 300, StartMoneyPlenty goes 75000 + 75000 = 150000, and SlotCount goes 1 + 1 = 2.
    QCOMPARE(box->value(), qMin(maximum, minimum + largeStep));
    box->setValue(maximum);
    // At the maximum, a further Page Up leaves the value there.
    QTest::keyClick(box, Qt::Key_PageUp);
    QCOMPARE(box->value(), maximum);

    // Only digits can be typed; a value beyond the range is clamped on Enter.
    box->editor()->selectAll();
    QTest::keyClicks(box->editor(), QStringLiteral("x-"));
    // "x-" is rejected, so the text stays as it was. That text is the maximum cut to the editor's
    // length. For StartMoneyPlenty, "10000000" at a length of 7 reads "1000000"; for SlotCount it
    // reads "8".
    QCOMPARE(box->editor()->text(), QString::number(maximum).left(maxChars));
    box->editor()->selectAll();
    QTest::keyClicks(box->editor(), QString(maxChars, QLatin1Char('9')));
    QTest::keyClick(box->editor(), Qt::Key_Return);
    // Filling every allowed digit with 9 and pressing Enter clamps to the range. StackLimit gives
    // 9999, clamped to 5000; Speedup gives 999, clamped to 100; StartMoneySpare keeps 9999999,
    // since it lies below 10000000.
    QCOMPARE(box->value(), qMin(maximum, QString(maxChars, QLatin1Char('9')).toInt()));

    // The wheel moves the value only where it is switched on.
    box->setValue(minimum);
    wheel(box, 1);
    // One notch up from the minimum must change the value exactly for the boxes whose row switches
    // the wheel on.
    QCOMPARE(box->value() != minimum, wheelOn);
}

void TestMainForm::categoryButtonsAndBoxes()
{
    auto form = startWindow(*program);
    ScrollBox* const allBox = findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"));
    ScrollBox* const marketBox = findControl<ScrollBox>(*form, QStringLiteral("MarketScrollBox"));
    ScrollBox* const rawBox = findControl<ScrollBox>(*form, QStringLiteral("RawmaterialScrollBox"));
    const QList<ScrollBox*> boxes{allBox,
                                  marketBox,
                                  rawBox,
                                  findControl<ScrollBox>(*form, QStringLiteral("MineScrollBox")),
                                  findControl<ScrollBox>(*form, QStringLiteral("BuildingMaterialScrollBox")),
                                  findControl<ScrollBox>(*form, QStringLiteral("IntermediateScrollBox"))};
    // Lists the boxes not explicitly hidden, in the order of the boxes list.
    auto shownBoxes = [&] {
        QStringList names;
        for (ScrollBox* box : boxes)
            if (!box->isHidden())
                names << box->objectName();
        return names;
    };
    // Lists the checked category buttons, in a fixed order that is independent of the boxes list.
    auto downButtons = [&] {
        QStringList names;
        for (const char* name : {"All", "Market", "BuildingMaterial", "Mine", "Rawmaterial", "Intermediate"}) {
            const auto* b = findControl<SpeedButton>(*form, QLatin1String(name));
            if (b->isChecked())
                names << b->objectName();
        }
        return names;
    };
    QCOMPARE(downButtons(), QStringList{QStringLiteral("All")});
    QCOMPARE(shownBoxes(), QStringList{QStringLiteral("AllScrollBox")});

    // Each category of the core has its button and its box, named for the
    // player with the core's label.
    const struct
    {
        GoodsCategory category;
        const char* button;
        const char* box;
    } categories[] = {{GoodsCategory::All, "All", "AllScrollBox"},
                      {GoodsCategory::Market, "Market", "MarketScrollBox"},
                      {GoodsCategory::BuildingMaterial, "BuildingMaterial", "BuildingMaterialScrollBox"},
                      {GoodsCategory::Mine, "Mine", "MineScrollBox"},
                      {GoodsCategory::RawMaterial, "Rawmaterial", "RawmaterialScrollBox"},
                      {GoodsCategory::Intermediate, "Intermediate", "IntermediateScrollBox"}};
    for (const auto& c : categories) {
        // The category's label from the core must be non-empty. It becomes the accessible name of
        // both its button and its box.
        const QString label = QString::fromUtf8(goodsCategoryInfo(c.category).label);
        QVERIFY(!label.isEmpty());
        QCOMPARE(categoryButtonOf(*form, c.category)->objectName(), QLatin1String(c.button));
        QCOMPARE(productBoxOf(*form, c.category)->objectName(), QLatin1String(c.box));
        QCOMPARE(categoryButtonOf(*form, c.category)->accessibleName(), label);
        QCOMPARE(productBoxOf(*form, c.category)->accessibleName(), label);
    }

    QTest::mouseClick(findControl<SpeedButton>(*form, QStringLiteral("Mine")), Qt::LeftButton);
    QCOMPARE(downButtons(), QStringList{QStringLiteral("Mine")});
    QCOMPARE(shownBoxes(), QStringList{QStringLiteral("MineScrollBox")});
    // A second click releases the button; its box stays shown.
    QTest::mouseClick(findControl<SpeedButton>(*form, QStringLiteral("Mine")), Qt::LeftButton);
    QCOMPARE(downButtons(), QStringList());
    QCOMPARE(shownBoxes(), QStringList{QStringLiteral("MineScrollBox")});
    QTest::mouseClick(findControl<SpeedButton>(*form, QStringLiteral("Market")), Qt::LeftButton);
    // After Market and then All, only All is checked. Pressing one button releases the others, and
    // its box replaces the shown one.
    QTest::mouseClick(findControl<SpeedButton>(*form, QStringLiteral("All")), Qt::LeftButton);
    QCOMPARE(downButtons(), QStringList{QStringLiteral("All")});
    QCOMPARE(shownBoxes(), QStringList{QStringLiteral("AllScrollBox")});

    // Fixed range 758 for four boxes; the other two fit their pictures.
    for (ScrollBox* box : boxes) {
        QCOMPARE(placeInWindow(box), QRect(991, 236, 418, 396));
        const bool fixed = box != allBox && box != marketBox;
        QCOMPARE(box->content()->height() == 758, fixed);
    }
    // 172 goods less none of "Nothing": 35 rows of five, the last row 4 + 34*65 + 66.
    QCOMPARE(allBox->content()->height(), 4 + 34 * 65 + 66);

    // Wheel steps of 72 on three boxes only.
    for (ScrollBox* box : boxes) {
        // All boxes are hidden first, then one is shown, so each box is scrolled on its own. One
        // notch down must move the bar exactly 72 on All, Market and Rawmaterial. A notch up on
        // those must bring it back to 0.
        form->ScrollBoxesUnVisible();
        box->setVisible(true);
        box->verticalScrollBar()->setValue(0);
        wheel(box->viewport(), -1);
        const bool stepped = box == allBox || box == marketBox || box == rawBox;
        QCOMPARE(box->verticalScrollBar()->value() == 72, stepped);
        if (stepped) {
            wheel(box->viewport(), 1);
            QCOMPARE(box->verticalScrollBar()->value(), 0);
        }
    }
}

// The tests find the window's controls by name; a dialog of the window has
// controls of the same names, and those must never stand in for the window's.
void TestMainForm::controlsAreFoundInTheirOwnWindowOnly()
{
    auto form = startWindow(*program);
    // A dialog under the window's first control: a plain search by name
    // meets the dialog's controls before the window's own.
    auto* const dialog = new TMessageForm(findControl<Image>(*form, QStringLiteral("BackImage")));
    auto* const dialogShortcut = new QShortcut(QKeySequence(Qt::Key_F2), dialog);
    dialogShortcut->setObjectName(QStringLiteral("UndoShortcut"));
    // This proves that a plain recursive search meets the dialog's Shape1 and its shortcut first.
    // The findControl checks below are therefore meaningful.
    QCOMPARE(form->findChildren<Shape*>(QStringLiteral("Shape1")).first(), dialog->Shape1);
    QCOMPARE(form->findChildren<QShortcut*>(QStringLiteral("UndoShortcut")).first(), dialogShortcut);

    Shape* const shape = findControl<Shape>(*form, QStringLiteral("Shape1"));
    QVERIFY(shape != dialog->Shape1);
    QCOMPARE(shape->window(), form.get());
    QCOMPARE(findControl<Shape>(*dialog, QStringLiteral("Shape1")), dialog->Shape1);
    QCOMPARE(findControl<QPushButton>(*dialog, QStringLiteral("OKBtn")), dialog->OKBtn);

    // A shortcut counts for the window that holds it.
    QShortcut* const undo = findControl<QShortcut>(*form, QStringLiteral("UndoShortcut"));
    QVERIFY(undo != dialogShortcut);
    QCOMPARE(undo->key(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(findControl<QShortcut>(*form, QStringLiteral("RedoShortcut"))->keys(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));

    // A place in the window's coordinates, however deep the control sits.
    QWidget* const panel = findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"));
    SpinEdit* const slotBox = findControl<SpinEdit>(*form, QStringLiteral("SlotCount"));
    QCOMPARE(slotBox->parentWidget(), panel);
    // SlotCount sits on the detail panel, which is a direct child of the window. Its window place
    // is therefore its geometry moved by the panel's top-left corner.
    QCOMPARE(placeInWindow(slotBox), slotBox->geometry().translated(panel->geometry().topLeft()));
}

void TestMainForm::scrollBoxBars()
{
    auto form = startWindow(*program);
    const QColor dark(0x80, 0x00, 0x00);
    const QColor sand(0xEB, 0xD5, 0xA7);
    // The platform's button colour, expected on the one horizontal bar that keeps the default
    // palette.
    const QColor platform = QApplication::palette().color(QPalette::Button);
    auto* const allScrollBox = findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"));
    // clang-format off
    const struct { const char* box; QColor horizontal; } boxes[] = {
        {"AllScrollBox", sand},                  {"MarketScrollBox", sand},
        {"RawmaterialScrollBox", sand},          {"MineScrollBox", sand},
        {"BuildingMaterialScrollBox", platform}, {"IntermediateScrollBox", sand},
    };
    // clang-format on
    for (const auto& row : boxes) {
        ScrollBox* const box = findControl<ScrollBox>(*form, QLatin1String(row.box));
        QCOMPARE(box->verticalScrollBar()->sizeHint().width(), 24);
        QCOMPARE(box->verticalScrollBar()->palette().color(QPalette::Button), dark);
        QCOMPARE(box->horizontalScrollBar()->palette().color(QPalette::Button), row.horizontal);
        QCOMPARE(box->horizontalScrollBar()->singleStep(), 1);
    }
    // The shown box scrolls its 35 rows of goods: the bar takes 24 of its 418 pixels.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(allScrollBox->verticalScrollBar()->isVisible());
    QCOMPARE(allScrollBox->verticalScrollBar()->width(), 24);
    // The vertical bar takes 24 of the box's 418 pixels, leaving 394 for the viewport.
    QCOMPARE(allScrollBox->viewport()->width(), 418 - 24);
    QVERIFY(!allScrollBox->horizontalScrollBar()->isVisible());
}

void TestMainForm::productPicker()
{
    auto form = startWindow(*program);
    struct Expect
    {
        ScrollBox* box;
        int count;
        const char* first;
        const char* firstLocal;
    };
    for (const Expect& e :
         {Expect{findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox")), 172, "GUID1010192", "Getreide"},
          Expect{findControl<ScrollBox>(*form, QStringLiteral("MarketScrollBox")), 62, "GUID1010200", "Fische"},
          Expect{findControl<ScrollBox>(*form, QStringLiteral("BuildingMaterialScrollBox")), 13, "GUID120008", "Holz"},
          Expect{findControl<ScrollBox>(*form, QStringLiteral("MineScrollBox")), 11, "GUID1010232", "Salpeter"},
          Expect{findControl<ScrollBox>(*form, QStringLiteral("RawmaterialScrollBox")), 53, "GUID1010192", "Getreide"},
          Expect{findControl<ScrollBox>(*form, QStringLiteral("IntermediateScrollBox")), 33, "GUID1010210", "Segel"}}) {
        // Only the content's direct Image children are goods pictures. Their count and first name
        // must match each category.
        const QList<Image*> pictures = e.box->content()->findChildren<Image*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(pictures.size(), e.count);
        QCOMPARE(pictures.first()->objectName(), QString::fromLatin1(e.first));
        QCOMPARE(pictures.first()->toolTip(), QString::fromUtf8(e.firstLocal));
        QVERIFY(!pictures.first()->pixmap().isNull());
    }
    // Five a row at 8, 86, ...; later rows one pixel further right, 65 apart.
    const QList<Image*> all = findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"))
                                  ->content()
                                  ->findChildren<Image*>(QString(), Qt::FindDirectChildrenOnly);
    // Row 0 starts at x 8 with a step of 78, so index 4 lies at 8 + 4 × 78 = 320. Later rows start
    // at 9 and lie 65 lower: index 5 is at (9, 69), and index 11 (row 2, column 1) at (9 + 78, 4 +
    // 2 × 65) = (87, 134).
    QCOMPARE(all.at(0)->geometry(), QRect(8, 4, 66, 66));
    QCOMPARE(all.at(4)->geometry(), QRect(320, 4, 66, 66));
    QCOMPARE(all.at(5)->geometry(), QRect(9, 69, 66, 66));
    QCOMPARE(all.at(11)->geometry(), QRect(87, 134, 66, 66));
}

void TestMainForm::firstStartWithEmptyFleet()
{
    // The working folder must not exist before the start, so everything after it comes from the
    // unpacking.
    QVERIFY(!QFileInfo::exists(program->xmlPath()));
    auto form = startWindow(*program);
    QVERIFY(form->startupSucceeded());
    // The start-up check of the program environment ran exactly once.
    QCOMPARE(program->startupCalls, 1);
    // The data pack was unpacked before anything was read.
    for (const char* name : {"Ships.xml", "ShipsOrg.xml", "Products.xml", "Properties.xml", "StartShips.xml",
                             "CurrFiles.xml", "Info.html"})
        QCOMPARE(readBytes(program->xmlPath() + QLatin1String(name)),
                 readBytes(datapackDir() + QLatin1Char('/') + QLatin1String(name)));
    QVERIFY(!QFileInfo::exists(program->programFolder() + QStringLiteral("/xmlf.zip")));
    // The busy pointer of the unpacking is gone again.
    QVERIFY(!QGuiApplication::overrideCursor());
    // The window's global paths are built from the program and game folders.
    QCOMPARE(form->globals().XMLPath, program->programFolder() + QStringLiteral("/XMLF/"));
    QCOMPARE(form->globals().GAMEPATH, program->gameFolder());
    QCOMPARE(form->globals().MODPath, program->gameFolder() + QStringLiteral("/mods"));

    auto* const shipView = findControl<ListView>(*form, QStringLiteral("ShipView"));
    QCOMPARE(shipView->rowCount(), 10);
    QCOMPARE(shipView->row(0)->text(0), QStringLiteral("2000600000"));
    QCOMPARE(shipView->row(9)->text(1), QStringLiteral("Boreas"));
    QVERIFY(!shipView->row(0)->icon(0).isNull());
    // The first ship type is selected at start, and its standard settings are shown beside it.
    QCOMPARE(shipView->selectedRow(), 0);
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("StandardShipName"))->text(),
             QStringLiteral("Einstellungen für : Flaggschiff"));
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("NormSlotCountLabel"))->text(), QStringLiteral("3"));
    QCOMPARE(form->maxExpedition(), QStringLiteral("false"));

    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->rowCount(), 0);
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("StartShipsOverView"))->rowCount(), 0);
    QVERIFY(!findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"))->isEnabled());
    QVERIFY(findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->isHidden());
    // With an empty fleet the boxes hold defaults. Speedup holds 1, although its range starts at
    // 0.
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("SlotCount"))->value(), 1);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StackLimit"))->value(), 50);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("Speedup"))->value(), 1);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty"))->value(), 75000);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium"))->value(), 50000);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare"))->value(), 25000);
    QVERIFY(form->cursor().shape() == Qt::BitmapCursor); // the animated arrow
}

// A hand-emptied start value reads as an emptied box, as on the command line:
// the start goes on and shows the stored fleet.
void TestMainForm::startWithEmptiedStartValueShowsTheFleet()
{
    copyDatapack(program->programFolder());
    const WorkingFiles files(program->xmlPath());
    addShip(files, QStringLiteral("2000600080"));
    QByteArray properties = readBytes(program->xmlPath() + QStringLiteral("Properties.xml"));
    QVERIFY(properties.contains("<NewSpare>25000</NewSpare>"));
    // One start value emptied by hand and another set to a non-number. Both must read as defaults,
    // with no error box.
    properties.replace("<NewSpare>25000</NewSpare>", "<NewSpare/>");
    properties.replace("<NewPlenty>75000</NewPlenty>", "<NewPlenty>viel</NewPlenty>");
    QVERIFY(writeBytes(program->xmlPath() + QStringLiteral("Properties.xml"), properties));

    // Remember how many message boxes were answered, so any box during the start would show up as
    // a higher count.
    const int answered = TMessageForm::answeredCount();
    auto form = startWindow(*program);
    QVERIFY(form->startupSucceeded());
    QCOMPARE(TMessageForm::answeredCount(), answered); // no error box
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->rowCount(), 1);
    QVERIFY(findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"))->isEnabled());
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare"))->value(), 25000);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty"))->value(), 75000);
    // The expedition row: shown for the cargo ship, hidden for the airship.
    QVERIFY(!findControl<Image>(*form, QStringLiteral("MaxExpeditionImage"))->isHidden());
    findControl<ListView>(*form, QStringLiteral("ShipView"))->selectRow(9);
    // After selecting row 9 of the type list, the click handler is called directly to show that
    // type.
    form->ShipViewClick();
    QVERIFY(findControl<Image>(*form, QStringLiteral("MaxExpeditionImage"))->isHidden());
    QVERIFY(findControl<QLabel>(*form, QStringLiteral("MaxExpeditionLabel"))->isHidden());
}

void TestMainForm::startWithStoredFleet()
{
    copyDatapack(program->programFolder());
    const WorkingFiles files(program->xmlPath());
    // The LFNR of the added entry, later expected in the hidden third column of the fleet list.
    const QString collier = addShip(files, QStringLiteral("2000600080")).lfnr; // Frachtschiff, 6 slots
    addShip(files, QStringLiteral("2000600010"));                              // Kanonenboot, 1 slot
    // Loads the good 120008 into the first entry's slot 0; the outcome must be Loaded.
    QCOMPARE(loadGood(files, collier, QStringLiteral("120008")).outcome, LoadGoodOutcome::Loaded);
    // The stored start conditions are shown, not the defaults.
    QByteArray properties = readBytes(program->xmlPath() + QStringLiteral("Properties.xml"));
    // A stored start value that differs from the default. The window must show 125000, not 50000.
    properties.replace("<NewMedium>50000</NewMedium>", "<NewMedium>125000</NewMedium>");
    QVERIFY(writeBytes(program->xmlPath() + QStringLiteral("Properties.xml"), properties));

    auto form = startWindow(*program);
    QVERIFY(form->startupSucceeded());
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium"))->value(), 125000);
    auto* const selectedShips = findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    QCOMPARE(selectedShips->rowCount(), 2);
    QCOMPARE(selectedShips->row(0)->text(1), QStringLiteral("Frachtschiff"));
    QCOMPARE(selectedShips->row(0)->text(2), collier);
    QCOMPARE(selectedShips->selectedRow(), 0);
    QVERIFY(findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"))->isEnabled());
    QVERIFY(!findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->isHidden());
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipName"))->text(), QStringLiteral("Frachtschiff"));
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipPosition"))->text(), QStringLiteral("Schiff 1"));
    QVERIFY(!findControl<Image>(*form, QStringLiteral("SelectedShipImage"))->pixmap().isNull());
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("Shipname"))->text(),
             QStringLiteral("Ihre Einstellungen für : Frachtschiff"));
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("SlotCount"))->value(), 6);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("Speedup"))->value(), 5);
    // The type list follows the entry's type.
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("ShipView"))->selectedRow(), 8);
    // Six slots: two rows of three, the good in slot 0 with the type's capacity.
    QCOMPARE(slotAmount(*form, 0)->text(), QStringLiteral("50 t"));
    QCOMPARE(slotAmount(*form, 1)->text(), QString()); // an empty slot shows no amount
    // With six slots, slot 3 opens the second row of three at (632, 509), and slot 6 stays hidden.
    QCOMPARE(placeInWindow(slotPicture(*form, 3)).topLeft(), QPoint(632, 509));
    QVERIFY(!slotPicture(*form, 5)->isHidden());
    QVERIFY(slotPicture(*form, 6)->isHidden());
    // The load overview shows both entries.
    auto* const startShipsOverView = findControl<ListView>(*form, QStringLiteral("StartShipsOverView"));
    QCOMPARE(startShipsOverView->rowCount(), 2);
    QCOMPARE(startShipsOverView->row(0)->text(0), QStringLiteral("Frachtschiff 1"));
    QCOMPARE(startShipsOverView->row(0)->text(2), QStringLiteral("Holz"));
    QCOMPARE(startShipsOverView->row(1)->text(2), QStringLiteral("Nothing"));

    // Clicking the second fleet row shows it; clicking its overview row too.
    selectedShips->selectRow(1);
    // After the selection the click handler is called directly. The second entry has one slot:
    // slot 0 moves to (730, 419) and slot 1 is hidden.
    form->SelectedShipsClick();
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipPosition"))->text(), QStringLiteral("Schiff 2"));
    QVERIFY(!slotPicture(*form, 0)->isHidden());
    QVERIFY(slotPicture(*form, 1)->isHidden());
    QCOMPARE(placeInWindow(slotPicture(*form, 0)).topLeft(), QPoint(730, 419));
}

void TestMainForm::startEndsWhenTheCheckRefuses()
{
    // The check refuses the start. The window object still exists but reports failure and the
    // outcome.
    program->outcome = StartupOutcome::AlreadyRunning;
    TMainForm form(program->config());
    QVERIFY(!form.startupSucceeded());
    QCOMPARE(form.startupOutcome(), StartupOutcome::AlreadyRunning);
    // Nothing was unpacked or read.
    QVERIFY(!QFileInfo::exists(program->xmlPath()));
}

void TestMainForm::startFinishesAnInterruptedChange()
{
    copyDatapack(program->programFolder());
    const WorkingFiles files(program->xmlPath());
    addShip(files, QStringLiteral("2000600080"));
    // Adding a second ship stops after its commit point, as a crash would stop it.
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep)
            throw SimulatedKill{};
    });
    bool stopped = false;
    try {
        addShip(files, QStringLiteral("2000600010"));
    } catch (const SimulatedKill&) {
        stopped = true;
    }
    // The global observer is removed before any check. A failing check returns at once, and the
    // observer must not reach later tests.
    FileTransaction::setObserver(nullptr);
    QVERIFY(stopped);
    QVERIFY(QFileInfo::exists(FileTransaction::journalPath(program->xmlPath())));

    auto form = startWindow(*program);
    QVERIFY(form->startupSucceeded());
    // The start finishes the journalled addition, so both entries show, the second being the
    // gunboat.
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->rowCount(), 2);
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->row(1)->text(1),
             QStringLiteral("Kanonenboot"));
    // Neither the journal nor a sidecar is left.
    QCOMPARE(program->snapshot().keys(), QDir(datapackDir()).entryList(QDir::Files));
}

void TestMainForm::startEndsWhenAnInterruptedChangeCannotBeFinished()
{
    copyDatapack(program->programFolder());
    // A journal with bytes that cannot be read as a journal. The start must fail and report it.
    QVERIFY(writeBytes(FileTransaction::journalPath(program->xmlPath()), "not a journal"));
    QStringList errors;
    MainFormConfig config = program->config();
    config.startupUi.error = [&errors](const QString& title, const QString& text) { errors << title << text; };
    TMainForm form(config);
    QVERIFY(!form.startupSucceeded());
    // Exactly one error call, recorded as its title and its text.
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors[0], QStringLiteral("Programmstartfehler"));
    QVERIFY2(errors[1].contains(QStringLiteral("larkspool.journal")), qPrintable(errors[1]));
    QVERIFY2(errors[1].contains(QStringLiteral("beschädigt")), qPrintable(errors[1]));
    // The journal stays for the next attempt.
    QVERIFY(QFileInfo::exists(FileTransaction::journalPath(program->xmlPath())));
}

void TestMainForm::brokenWorkingFile_quitKeepsEverything()
{
    copyDatapack(program->programFolder());
    // Ships.xml is cut short and Products.xml is removed. The snapshot then records every file
    // before the start.
    QVERIFY(writeBytes(program->xmlPath() + QStringLiteral("Ships.xml"), "<AssetList><Asset>"));
    QFile::remove(program->xmlPath() + QStringLiteral("Products.xml"));
    const auto before = program->snapshot();

    // The next box is answered with Abort without waiting for a user. hasNextAnswer turning false
    // proves the box was shown.
    TMessageForm::setNextAnswer(TMessageForm::ResultAbort);
    auto form = startWindow(*program);
    QVERIFY(!TMessageForm::hasNextAnswer());
    QVERIFY(form->quitRequested());
    QVERIFY(!form->startupSucceeded());
    // The message names both files and why.
    QVERIFY(MessageForm);
    QVERIFY(MessageForm->text().contains(QStringLiteral("Ships.xml")));
    QVERIFY(MessageForm->text().contains(QStringLiteral("Products.xml")));
    QVERIFY(MessageForm->text().contains(QStringLiteral("fehlt")));
    QCOMPARE(MessageForm->OKBtn->text(), QStringLiteral("Wiederherstellen"));
    QVERIFY(!MessageForm->AbortBtn->isHidden());
    // Quitting must leave every file as it was, broken ones included.
    QCOMPARE(program->snapshot(), before);
    // The window closes after the start returns, so the check retries until it is hidden.
    QTRY_VERIFY(!form->isVisible());
}

void TestMainForm::brokenWorkingFile_restoreKeepsTheBrokenFileAndTheFleet()
{
    copyDatapack(program->programFolder());
    const WorkingFiles files(program->xmlPath());
    addShip(files, QStringLiteral("2000600030"));
    // The fleet file's bytes before the damage. Restoring Ships.xml must not touch them.
    const QByteArray fleet = readBytes(files.path(WorkingFile::StartShips));
    const QByteArray broken("<AssetList><Asset>");
    QVERIFY(writeBytes(files.path(WorkingFile::Ships), broken));

    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    auto form = startWindow(*program);
    QVERIFY(form->startupSucceeded());
    QVERIFY(!form->quitRequested());
    QCOMPARE(readBytes(files.path(WorkingFile::Ships)), readBytes(datapackDir() + QStringLiteral("/Ships.xml")));
    // Without a copy in the history the delivered file takes its place, as the question said.
    QVERIFY(MessageForm);
    QVERIFY2(MessageForm->text().contains(QStringLiteral("Ships.xml: die ausgelieferte Fassung")),
             qPrintable(MessageForm->text()));
    // The broken file is kept under its name with a ".defekt-" suffix, exactly once, with its
    // broken bytes.
    const QStringList kept = QDir(program->xmlPath()).entryList({QStringLiteral("Ships.xml.defekt-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readBytes(program->xmlPath() + kept.first()), broken);
    // The intact fleet is still the user's and is shown.
    QCOMPARE(readBytes(files.path(WorkingFile::StartShips)), fleet);
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->rowCount(), 1);
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipName"))->text(), QStringLiteral("Fregatte"));
}

// A damaged fleet comes back as the history last left it, not as delivered,
// and the history goes on: the next undo takes the last step back without
// calling the repair a change from outside.
void TestMainForm::brokenWorkingFile_repairFromHistoryKeepsUndoWorking()
{
    copyDatapack(program->programFolder());
    WorkingFiles files(program->xmlPath());
    // With history on, each addition is recorded. The repair can then take the last good state,
    // two ships, instead of the delivered empty fleet.
    files.setHistoryEnabled(true);
    addShip(files, QStringLiteral("2000600080"));
    const QByteArray oneShip = readBytes(files.path(WorkingFile::StartShips));
    addShip(files, QStringLiteral("2000600010"));
    const QByteArray twoShips = readBytes(files.path(WorkingFile::StartShips));
    const QByteArray broken("<StartShips><Ship>");
    QVERIFY(writeBytes(files.path(WorkingFile::StartShips), broken));

    TMessageForm::setNextAnswer(TMessageForm::ResultOk); // "Wiederherstellen"
    auto form = startWindow(*program);
    QVERIFY(form->startupSucceeded());
    QVERIFY(MessageForm);
    QVERIFY2(MessageForm->text().contains(QStringLiteral("StartShips.xml: der letzte gute Stand aus dem Verlauf")),
             qPrintable(MessageForm->text()));
    QCOMPARE(readBytes(files.path(WorkingFile::StartShips)), twoShips);
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->rowCount(), 2);
    const QStringList kept =
        QDir(program->xmlPath()).entryList({QStringLiteral("StartShips.xml.defekt-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readBytes(program->xmlPath() + kept.first()), broken);

    // No box may open: an answer waits only so that a wrong one cannot hang the test.
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    form->UndoClick();
    const bool boxShown = !TMessageForm::hasNextAnswer();
    if (!boxShown)
        showMessage(QStringLiteral("-"), QStringLiteral("Achtung"), QStringLiteral("-"), QStringLiteral("OK"), false);
    QVERIFY2(!boxShown, qPrintable(MessageForm->text()));
    // Undo goes back one step, to one ship, and redo restores two. The history continues across
    // the repair.
    QCOMPARE(readBytes(files.path(WorkingFile::StartShips)), oneShip);
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->rowCount(), 1);
    form->RedoClick();
    QCOMPARE(readBytes(files.path(WorkingFile::StartShips)), twoShips);
}

namespace {

// Counts the paint events of every widget.
class PaintLog : public QObject
{
public:
    // Paint events per watched object. An object that was never painted reads as 0 through
    // value().
    QHash<const QObject*, int> paints;

protected:
    // Counts Paint events and passes every event on, so watched widgets still draw.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// A click from one fleet entry to another of the same type and cargo
// changes the selection and the position text; the overview, the slots and
// the type's settings look the same and are not drawn again.
void TestMainForm::clickOnAnEntryRepaintsOnlyWhatItChanges()
{
    copyDatapack(program->programFolder());
    {
        // The working files object is destroyed before the window starts. Both entries share the
        // same type and an empty cargo.
        const WorkingFiles files(program->xmlPath());
        addShip(files, QStringLiteral("2000600080"));
        addShip(files, QStringLiteral("2000600080"));
    }
    auto form = startWindow(*program);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* fleet = findControl<ListView>(form, QStringLiteral("SelectedShips"));
    auto* overview = findControl<ListView>(form, QStringLiteral("StartShipsOverView"));
    auto* position = findControl<QLabel>(form, QStringLiteral("SelectedShipPosition"));
    QTRY_COMPARE(position->text(), QStringLiteral("Schiff 1"));
    // Pending paints from the start are handled before the filter is installed, so only paints
    // caused by the click are counted.
    QCoreApplication::processEvents();

    PaintLog log;
    // The filter goes on every descendant of the window, including list viewports.
    for (QWidget* widget : form->findChildren<QWidget*>())
        widget->installEventFilter(&log);
    fleet->selectRow(1);
    form->SelectedShipsClick();
    QCOMPARE(position->text(), QStringLiteral("Schiff 2"));
    QTRY_VERIFY(log.paints.value(position) > 0);
    QTest::qWait(100);                                // a list lays out its rows anew a moment later
    QVERIFY(log.paints.value(fleet->viewport()) > 0); // the list's rows
    // The overview and the unchanged slots and boxes must get no paint event at all after the
    // click.
    QCOMPARE(log.paints.value(overview->viewport()), 0);
    for (const char* unchanged : {"S0", "S3", "A0", "SlotCount", "StackLimit", "Speedup", "SelectedShipImage"})
        QVERIFY2(log.paints.value(findControl(form, QLatin1String(unchanged))) == 0, unchanged);
    QCOMPARE(overview->rowCount(), 2);
    // The overview keeps its two rows and has no selected row.
    QVERIFY(overview->selectedRow() < 0);
}

void TestMainForm::slotLayoutAndCleanUp()
{
    auto form = startWindow(*program);
    // Six slots give rows of three. Slot 3 sits at (632, 509) with its amount 70 pixels lower, and
    // slot 6 is hidden.
    form->SlotPositioning(6);
    QCOMPARE(placeInWindow(slotPicture(*form, 3)).topLeft(), QPoint(632, 509));
    QCOMPARE(placeInWindow(slotAmount(*form, 3)).topLeft(), QPoint(632, 579));
    QVERIFY(slotPicture(*form, 6)->isHidden() && slotAmount(*form, 6)->isHidden());
    // With four slots, slot 3 moves to (878, 419) and its amount to (878, 486).
    form->SlotPositioning(4);
    QCOMPARE(placeInWindow(slotPicture(*form, 3)).topLeft(), QPoint(878, 419));
    QCOMPARE(placeInWindow(slotAmount(*form, 3)).topLeft(), QPoint(878, 486));
    // Zero slots hide all eight pictures and amounts.
    form->SlotPositioning(0);
    for (int i = 0; i < 8; ++i)
        QVERIFY(slotPicture(*form, i)->isHidden() && slotAmount(*form, i)->isHidden());

    findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->setVisible(true);
    findControl<Image>(*form, QStringLiteral("SelectedShipImage"))->setPicture(QPixmap(10, 10));
    // The clean-up clears the picture and texts, hides the detail panel, shows the shape, and
    // shows all eight slots in the full grid with empty amounts.
    form->CleanUpShipImage();
    QVERIFY(findControl<Image>(*form, QStringLiteral("SelectedShipImage"))->pixmap().isNull());
    QVERIFY(findControl<QLabel>(*form, QStringLiteral("SelectedShipName"))->text().isEmpty());
    QVERIFY(findControl<QLabel>(*form, QStringLiteral("SelectedShipPosition"))->text().isEmpty());
    const int lefts[4] = {578, 678, 778, 878};
    for (int i = 0; i < 8; ++i) {
        QVERIFY(!slotPicture(*form, i)->isHidden());
        // Four per row at lefts 578, 678, 778 and 878. For example, slot 5 lies at (678, 509).
        QCOMPARE(placeInWindow(slotPicture(*form, i)).topLeft(), QPoint(lefts[i % 4], i < 4 ? 419 : 509));
        QVERIFY(slotAmount(*form, i)->text().isEmpty());
    }
    QVERIFY(findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->isHidden());
    QVERIFY(!findControl<Shape>(*form, QStringLiteral("ShipListDetailsShape"))->isHidden());
}

void TestMainForm::errorInAHandlerIsShownAndTheWindowRuns()
{
    auto form = startWindow(*program);
    // Ships.xml breaks while the program runs: the next click reads it.
    QVERIFY(writeBytes(program->xmlPath() + QStringLiteral("Ships.xml"), "kaputt"));
    auto* const shipView = findControl<ListView>(*form, QStringLiteral("ShipView"));
    // Clicking row 2 makes the handler read the broken Ships.xml.
    const QRect row = shipView->visualItemRect(shipView->row(2));
    QTest::mouseClick(shipView->viewport(), Qt::LeftButton, {}, row.center());
    // One error is reported with an empty title, which stands for the program's default box. The
    // window stays open.
    QCOMPARE(reportedErrors.size(), 1);
    QVERIFY(reportedErrors.first().contains(QStringLiteral("Ships.xml")));
    QCOMPARE(reportedTitles, QStringList{QString()});
    QVERIFY(form->isVisible());
    // Without a recorder the one presenter is the program's message box.
    setHandlerErrorReporter({});
    // With no recorder, the error goes to the program's box. The waiting answer closes it, and the
    // answered count rises by one.
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    const int answered = TMessageForm::answeredCount();
    QTest::mouseClick(shipView->viewport(), Qt::LeftButton, {}, row.center());
    // The recorder is put back right after the click. The rest of the test then runs with the same
    // reporter init installed.
    setHandlerErrorReporter([this](const QString& text, const QString& title) {
        reportedErrors << text;
        reportedTitles << title;
    });
    QCOMPARE(TMessageForm::answeredCount(), answered + 1);
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Fehler"));
    QVERIFY2(MessageForm->text().contains(QStringLiteral("Ships.xml")), qPrintable(MessageForm->text()));
    // The box's text must hold no line break, and the window must keep running.
    QVERIFY(!MessageForm->text().contains(QLatin1Char('\n')));
    QVERIFY(form->isVisible());
}

// The full reset with a data pack that cannot be read goes on with the files
// as they are and its error comes to the player through the one presenter.
void TestMainForm::dataPackFailureOfTheResetReachesThePresenter()
{
    copyDatapack(program->programFolder());
    addShip(WorkingFiles(program->xmlPath()), QStringLiteral("2000600000"));
    const QString mods = program->gameFolder() + QStringLiteral("/mods");
    // A mod folder with the program's own descriptor. The reset must remove it even though the
    // data pack fails.
    QVERIFY(writeBytes(mods + QStringLiteral("/[StartShips] Values/modinfo.json"), ownModDescriptor()));
    MainFormConfig config = program->config();
    // Bytes that are not a zip archive, so unpacking during the reset fails.
    config.dataPack = "not a zip archive";
    auto form = std::make_unique<TMainForm>(config);
    form->show();
    const auto before = program->snapshot();

    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    // Clicking Image1 starts the full reset; the waiting answer confirms its question.
    QTest::mouseClick(findControl<Image>(*form, QStringLiteral("Image1")), Qt::LeftButton);

    QCOMPARE(reportedErrors.size(), 1);
    // The reported text starts with the exception's class name, followed by its message.
    QVERIFY2(reportedErrors.first().startsWith(QStringLiteral("EZipExceptionDas Datenpaket")),
             qPrintable(reportedErrors.first()));
    QCOMPARE(reportedTitles, QStringList{QStringLiteral("Programmabbruch")}); // the system box, as at the start
    // The working files stay as they were, while the window is cleared, refilled from them, and
    // the busy pointer is gone.
    QCOMPARE(program->snapshot(), before);
    QVERIFY(!QFileInfo::exists(mods + QStringLiteral("/[StartShips] Values")));
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->rowCount(),
             0); // the window was cleared and refilled
    QVERIFY(findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->isHidden());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(form->isVisible());
}

// At the first start a data pack that cannot be read is shown in the start-up
// box and the start goes on; the check of the working files then offers to
// restore them, and when that fails too, the error is shown and the start ends.
void TestMainForm::dataPackFailureAtTheFirstStartIsShownAndTheStartGoesOn()
{
    QStringList shown;
    MainFormConfig config = program->config();
    config.dataPack = "not a zip archive";
    // Start-up errors are recorded as title and text. The start must still succeed with exactly
    // one such error.
    config.startupUi.error = [&shown](const QString& title, const QString& text) { shown << title << text; };
    TMainForm form(config);
    QVERIFY(form.startupSucceeded());
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], QStringLiteral("Programmabbruch"));
    QVERIFY2(shown[1].startsWith(QStringLiteral("EZipExceptionDas Datenpaket")), qPrintable(shown[1]));
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!QFileInfo::exists(program->programFolder() + QStringLiteral("/xmlf.zip")));

    TMessageForm::setNextAnswer(TMessageForm::ResultOk); // "Wiederherstellen"
    // Showing the window runs the check of the working files. The waiting answer picks the
    // restore, and its failure reaches the recorder, after which the window quits.
    form.show();
    QVERIFY(!TMessageForm::hasNextAnswer());
    QCOMPARE(reportedErrors.size(), 1);
    QVERIFY2(reportedErrors.first().startsWith(QStringLiteral("EZipExceptionDas Datenpaket")),
             qPrintable(reportedErrors.first()));
    QVERIFY(form.quitRequested());
    QTRY_VERIFY(!form.isVisible());
}

void TestMainForm::closeAsksAboutTypedStartValues_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("stores");
    // The "go back" answer keeps the window open and stores nothing. "store" closes it and writes
    // the typed value.
    QTest::newRow("discard") << int(TMessageForm::ResultDiscard) << true << false;
    QTest::newRow("go back") << int(TMessageForm::ResultAbort) << false << false;
    QTest::newRow("store") << int(TMessageForm::ResultOk) << true << true;
}

void TestMainForm::closeAsksAboutTypedStartValues()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, stores);
    copyDatapack(program->programFolder());
    addShip(WorkingFiles(program->xmlPath()), QStringLiteral("2000600000"));
    auto form = startWindow(*program);
    // The snapshot is taken after start, so only a later write makes it differ.
    const auto before = program->snapshot();

    // Unchanged boxes: the window closes without a question and writes nothing.
    const int answered = TMessageForm::answeredCount();
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("CloseBtn")), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QCOMPARE(TMessageForm::answeredCount(), answered);
    QCOMPARE(program->snapshot(), before);

    // A typed start value: the question decides.
    form->show();
    findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare"))->setValue(300000);
    TMessageForm::setNextAnswer(answer);
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("CloseBtn")), Qt::LeftButton);
    // The answer was used up, so the question was shown with its store, discard and abort buttons.
    QVERIFY(!TMessageForm::hasNextAnswer());
    QCOMPARE(MessageForm->OKBtn->text(), QStringLiteral("Speichern"));
    QCOMPARE(MessageForm->DiscardBtn->text(), QStringLiteral("Verwerfen"));
    QVERIFY(!MessageForm->AbortBtn->isHidden());
    QCOMPARE(form->isVisible(), !closes);
    if (!stores) {
        QCOMPARE(program->snapshot(), before);
        return;
    }
    QVERIFY(program->snapshot() != before);
    // The stored text of the spare start money must be the typed 300000.
    QCOMPARE(storedStartConditionTexts(WorkingFiles(program->xmlPath())).startMoneySpare, QStringLiteral("300000"));
}

// The test is run with the program's own Application instead of QTEST_MAIN, and the command-line
// arguments are passed on to QTest.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestMainForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainform.moc"
