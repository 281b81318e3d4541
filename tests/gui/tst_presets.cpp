// SPDX-License-Identifier: GPL-3.0-or-later
// Presets, undo and the mods' status in the window: the two preset buttons
// with their file dialogs replaced, a preset dropped on the window, Ctrl+Z and
// Ctrl+Shift+Z, and the status line under "Modifikation erzeugen".

#include "GuiTestSupport.h"

#include "data/WorkingFiles.h"
#include "gui/MessageForm.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "editor/Preset.h"
#include "gui/Controls.h"
#include "gui/HandlerErrors.h"
#include "gui/MainForm.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace larkspool;
using namespace larkspool::test;

namespace {

// Ship GUID used in most tests; addShipByButton looks it up in column 0 of ShipView.
const QString kCollier = QStringLiteral("2000600080"); // Frachtschiff, 6 slots
// Product GUID; the tests click the image named "GUID" plus this value in AllScrollBox to load it
// into the shown ship, and the bad-preset test expects it to be called »Holz«.
const QString kTimber = QStringLiteral("120008");

// Climbs two levels from the fixtures folder to docs/presets, where the tests read
// handelsstart.larkspool and militaerstart.larkspool.
QString presetsDir() { return QStringLiteral(LARKSPOOL_FIXTURES_DIR "/../../docs/presets"); }

// Clicks the centre of a row's visual rectangle, so the row must be scrolled into view first or
// the click lands outside the viewport.
void clickRow(ListView* view, int row)
{
    // Without this, a row below the visible area has a rectangle outside the viewport and the
    // click selects nothing.
    view->scrollToItem(view->row(row));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->row(row)).center());
}

// Clicks every ShipView row whose column 0 equals the GUID, so with duplicates the last match
// stays selected; if nothing matches, SetShipBtn is still pressed with whatever selection exists.
void addShipByButton(TMainForm& form, const QString& guid)
{
    auto* const shipView = findControl<ListView>(form, QStringLiteral("ShipView"));
    for (int i = 0; i < shipView->rowCount(); ++i)
        if (shipView->row(i)->text(0) == guid)
            clickRow(shipView, i);
    QTest::mouseClick(findControl<QPushButton>(form, QStringLiteral("SetShipBtn")), Qt::LeftButton);
}

// Reads column 1 of SelectedShips in row order, so a fleet compares as an ordered list of type
// names; an empty fleet gives an empty list.
QStringList fleetNames(TMainForm& form)
{
    QStringList names;
    auto* const fleet = findControl<ListView>(form, QStringLiteral("SelectedShips"));
    for (int i = 0; i < fleet->rowCount(); ++i)
        names << fleet->row(i)->text(1);
    return names;
}

// Drops a file on the window as the platform delivers it.
bool dropFile(TMainForm& form, const QString& path)
{
    // The mime data lives on the stack; that works because sendEvent delivers both events
    // synchronously before the function returns.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // A fixed point inside the window; the same point is used for the enter and the drop.
    const QPoint at(700, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    // A file the window refuses at drag-enter never gets a drop event, which is how the test tells
    // a rejected file from an accepted one.
    if (!enter.isAccepted())
        return false;
    // Sent only after the enter was accepted, in the same order the platform uses.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    return true;
}

} // namespace

// Each test builds a fresh TestProgram in init and a window through start; cleanup then checks
// that no answer or handler error is left over.
class TestPresets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        program = std::make_unique<TestProgram>();
        // Handler errors are collected instead of being shown; only the first argument, the text,
        // is kept.
        setHandlerErrorReporter([this](const QString& text, const QString&) { reportedErrors << text; });
        reportedErrors.clear();
        savePicks.clear();
        openPicks.clear();
    }
    void cleanup()
    {
        // Every answer queued with setNextAnswer must have been used by a box; an answer left over
        // means the expected question never appeared.
        QVERIFY(!TMessageForm::hasNextAnswer());
        // Any reported handler error fails the test, with all texts joined line by line in the
        // message.
        QVERIFY2(reportedErrors.isEmpty(), qPrintable(reportedErrors.join(QLatin1Char('\n'))));
        // The reporter captures this, so it is removed before the program is reset and the next
        // test installs its own.
        setHandlerErrorReporter({});
        program.reset();
    }

    void buttonsSitInTheLowerRightPanel();
    void saveAndLoadThroughTheButtons();
    void aBadPresetIsRefusedInTheBox();
    void droppedPresetIsImportedAfterAsking();
    void ctrlZTakesBackAndCtrlShiftZMakesAgain();
    void undoFromANumberBoxShowsTheChangedShip();
    void statusLineFollowsEveryOperation();

private:
    // Replaces both file dialogs with lambdas that record their arguments and return nextPath, so
    // each button press can be steered; an empty nextPath is what the cancel case sets.
    std::unique_ptr<TMainForm> start()
    {
        MainFormConfig config = program->config();
        config.pickSaveFile = [this](const QString& caption, const QString& suggested, const QString& filter) {
            savePicks << QStringList{caption, suggested, filter};
            return nextPath;
        };
        config.pickOpenFile = [this](const QString& caption, const QString& filter) {
            openPicks << QStringList{caption, filter};
            return nextPath;
        };
        auto form = std::make_unique<TMainForm>(config);
        form->show();
        // Window shortcuts (Ctrl+Z) reach only the active window.
        form->activateWindow();
        // Only a warning: tests that depend on the active window check it again themselves.
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the main window did not become active");
        return form;
    }

    // Recreated in init, so each test starts from the delivered files.
    std::unique_ptr<TestProgram> program;
    QStringList reportedErrors;
    // Returned by both pickers; set before each button press or drop.
    QString nextPath;
    // One entry per save dialog: caption, suggested path, filter.
    QList<QStringList> savePicks;
    // One entry per open dialog: caption, filter.
    QList<QStringList> openPicks;
};

// The four controls must lie inside Shape3, be visible and not overlap in any pair; two of them
// are also pinned to exact layout rectangles.
void TestPresets::buttonsSitInTheLowerRightPanel()
{
    auto form = start();
    auto* const save = findControl<QPushButton>(*form, QStringLiteral("SavePresetBtn"));
    auto* const load = findControl<QPushButton>(*form, QStringLiteral("LoadPresetBtn"));
    auto* const status = findControl<QLabel>(*form, QStringLiteral("ModRunStatus"));
    auto* const close = findControl<QPushButton>(*form, QStringLiteral("CloseBtn"));
    QCOMPARE(save->text(), QStringLiteral("Flotte speichern …"));
    QCOMPARE(load->text(), QStringLiteral("Flotte laden …"));
    const QRect panel = placeInWindow(findControl<Shape>(*form, QStringLiteral("Shape3")));
    const QList<QWidget*> inPanel{status, save, load, close};
    for (QWidget* widget : inPanel) {
        QVERIFY2(panel.contains(placeInWindow(widget)), qPrintable(widget->objectName()));
        QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
        // Compares every ordered pair and skips a widget against itself.
        for (QWidget* other : inPanel)
            QVERIFY2(widget == other || !placeInWindow(widget).intersects(placeInWindow(other)),
                     qPrintable(widget->objectName() + QLatin1Char('/') + other->objectName()));
    }
    QCOMPARE(placeInWindow(status), QRect(1432, 736, 384, 52));
    QCOMPARE(placeInWindow(close), QRect(1430, 838, 388, 46));
    // Save and load sit side by side on one row.
    QCOMPARE(placeInWindow(save).y(), placeInWindow(load).y());
}

void TestPresets::saveAndLoadThroughTheButtons()
{
    auto form = start();
    const WorkingFiles files(program->xmlPath());
    addShipByButton(*form, kCollier);
    QTest::mouseClick(findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"))
                          ->content()
                          ->findChild<Image*>(QStringLiteral("GUID") + kTimber),
                      Qt::LeftButton);
    // The snapshot below is taken after this, so its later equality shows that typing alone
    // changed no working file.
    findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium"))->setValue(125000); // typed, not yet stored
    const auto setup = program->snapshot();

    // Cancelled: nothing written.
    nextPath.clear();
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("SavePresetBtn")), Qt::LeftButton);
    // A cancelled save still opened the dialog exactly once.
    QCOMPARE(savePicks.size(), 1);
    QCOMPARE(savePicks[0][0], QStringLiteral("Flotte speichern"));
    QCOMPARE(savePicks[0][2], QStringLiteral("Larkspool-Flotte (*.larkspool)"));
    QVERIFY(savePicks[0][1].endsWith(QStringLiteral("/Flotte.larkspool")));

    // Saved; the suffix is added when the name lacks it. The boxes' values go into the file.
    nextPath = program->dir.path() + QStringLiteral("/meine");
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("SavePresetBtn")), Qt::LeftButton);
    // nextPath had no suffix, so the written file must be nextPath plus ".larkspool", and the bare
    // name must not exist.
    const QString saved = nextPath + QStringLiteral(".larkspool");
    QVERIFY(QFileInfo::exists(saved));
    QVERIFY(!QFileInfo::exists(nextPath));
    StartConditionTexts boxes = form->boxValues();
    // The file must equal what presetBytes builds from the working files and the current box
    // values, so typed but unstored values are saved.
    QCOMPARE(readBytes(saved), presetBytes(files, boxes));
    QVERIFY(readBytes(saved).contains("\"startMoneyAdvanced\": 125000"));
    // Saving a preset writes only the preset file.
    QCOMPARE(program->snapshot(), setup);

    // Another preset loaded through the button, after the question.
    nextPath = presetsDir() + QStringLiteral("/handelsstart.larkspool");
    // Queued before the click because the question box opens inside the load handler.
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    auto* const loadPresetBtn = findControl<QPushButton>(*form, QStringLiteral("LoadPresetBtn"));
    QTest::mouseClick(loadPresetBtn, Qt::LeftButton);
    QCOMPARE(openPicks.size(), 1);
    QCOMPARE(openPicks[0],
             (QStringList{QStringLiteral("Flotte laden"), QStringLiteral("Larkspool-Flotte (*.larkspool)")}));
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Flotte laden"));
    QVERIFY2(MessageForm->text().contains(QStringLiteral("»handelsstart.larkspool« ersetzt die Flotte")),
             qPrintable(MessageForm->text()));
    QCOMPARE(MessageForm->OKBtn->text(), QStringLiteral("Laden"));
    // The preset's fleet replaces the single ship, in the preset's order.
    QCOMPARE(fleetNames(*form), (QStringList{"Frachtschiff", "Frachtschiff", "Klipper", "Schoner"}));
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->selectedRow(), 0);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("SlotCount"))->value(), 8);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StackLimit"))->value(), 100);
    // Slot 7 exists because SlotCount is now 8 (indices 0 to 7), and it shows the stack limit of
    // 100.
    QCOMPARE(slotAmount(*form, 7)->text(), QStringLiteral("100 t"));
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("StartShipsOverView"))->rowCount(), 4);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("KontorMaxStack"))->value(), 200);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty"))->value(), 150000);
    QVERIFY(findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"))->isEnabled());

    // Our own file loaded again: the setup as saved, typed value included.
    nextPath = saved;
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QTest::mouseClick(loadPresetBtn, Qt::LeftButton);
    // Loading the saved file brings back exactly the fleet from before the other preset.
    QCOMPARE(fleetNames(*form), QStringList{"Frachtschiff"});
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium"))->value(), 125000);
    QCOMPARE(readFleet(files)[0].slots[0].product, kTimber);
    const auto reloaded = program->snapshot();
    // Only the two ship files are compared, not the whole snapshot.
    QCOMPARE(reloaded.value(QStringLiteral("Ships.xml")), setup.value(QStringLiteral("Ships.xml")));
    QCOMPARE(reloaded.value(QStringLiteral("StartShips.xml")), setup.value(QStringLiteral("StartShips.xml")));

    // Declined: nothing changes.
    nextPath = presetsDir() + QStringLiteral("/militaerstart.larkspool");
    // Abort declines the question, so neither files nor fleet may change.
    TMessageForm::setNextAnswer(TMessageForm::ResultAbort);
    QTest::mouseClick(loadPresetBtn, Qt::LeftButton);
    QCOMPARE(program->snapshot(), reloaded);
    QCOMPARE(fleetNames(*form), QStringList{"Frachtschiff"});
}

// A preset with the same product in two slots of one ship must be refused without touching the
// files.
void TestPresets::aBadPresetIsRefusedInTheBox()
{
    auto form = start();
    addShipByButton(*form, kCollier);
    const auto before = program->snapshot();
    nextPath = program->dir.path() + QStringLiteral("/kaputt.larkspool");
    // Slot 2 repeats the product of slot 1, which the expected message reports as ship 1, slot 2.
    QVERIFY(writeBytes(nextPath, R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "cargo": ["120008", "120008"]}]})"));
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("LoadPresetBtn")), Qt::LeftButton);
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Flotte laden"));
    QVERIFY2(MessageForm->text().contains(
                 QStringLiteral("Flotte, Schiff 1, Ladeplatz 2: »Holz« liegt schon in Ladeplatz 1")),
             qPrintable(MessageForm->text()));
    // The whole refusal is one line of text.
    QVERIFY(!MessageForm->text().contains(QLatin1Char('\n')));
    // The refusal box offers only OK.
    QVERIFY(MessageForm->AbortBtn->isHidden());
    QCOMPARE(program->snapshot(), before);
    QCOMPARE(fleetNames(*form), QStringList{"Frachtschiff"});
}

// Dropping shares the load path: it is accepted only for preset files and changes nothing until
// the question is answered with OK.
void TestPresets::droppedPresetIsImportedAfterAsking()
{
    auto form = start();
    const auto delivered = program->snapshot();
    // Other files are not taken.
    QVERIFY(writeBytes(program->dir.path() + QStringLiteral("/notes.txt"), "x"));
    // A .txt file is refused at drag-enter, so no question is asked and no queued answer is used.
    QVERIFY(!dropFile(*form, program->dir.path() + QStringLiteral("/notes.txt")));

    // The drop is accepted, but Abort in the question keeps the delivered state and an empty
    // fleet.
    TMessageForm::setNextAnswer(TMessageForm::ResultAbort);
    QVERIFY(dropFile(*form, presetsDir() + QStringLiteral("/militaerstart.larkspool")));
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Flotte laden"));
    QCOMPARE(program->snapshot(), delivered);
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->rowCount(), 0);

    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QVERIFY(dropFile(*form, presetsDir() + QStringLiteral("/militaerstart.larkspool")));
    // The fleet and the start-ship overview both show all nine ships of the dropped preset.
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("SelectedShips"))->rowCount(), 9);
    QCOMPARE(fleetNames(*form).first(), QStringLiteral("Flaggschiff"));
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("StartShipsOverView"))->rowCount(), 9);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("KontorMaxStack"))->value(), 100);
    // The detail panel is hidden while the fleet is empty and shown once it has ships.
    QVERIFY(!findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->isHidden());
}

// Two undoable steps (adding a ship, loading cargo) are taken back and redone, while a reset with
// no effect and a typed value add no step.
void TestPresets::ctrlZTakesBackAndCtrlShiftZMakesAgain()
{
    auto form = start();
    const auto delivered = program->snapshot();
    addShipByButton(*form, kCollier);
    QTest::mouseClick(findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"))
                          ->content()
                          ->findChild<Image*>(QStringLiteral("GUID") + kTimber),
                      Qt::LeftButton);
    // The state after both steps, which two redos must restore.
    const auto loaded = program->snapshot();
    QTest::mouseClick(findControl<QToolButton>(*form, QStringLiteral("StartMoneySpareReset")),
                      Qt::LeftButton);                                                 // no change: no step
    findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty"))->setValue(90000); // typed only
    // Focus returns to the window so the Ctrl+Z shortcut reaches it after the spin box was used.
    form->activateWindow();
    form->setFocus();

    // The first undo removes only the cargo: slot 0 is empty again but the ship stays.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(slotAmount(*form, 0)->text(), QString());
    auto* const selectedShips = findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    QCOMPARE(selectedShips->rowCount(), 1);
    QVERIFY(program->snapshot() != loaded);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty"))->value(),
             90000); // the boxes keep what was typed

    // The second undo removes the ship and brings back the delivered files.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program->snapshot(), delivered);
    QCOMPARE(selectedShips->rowCount(), 0);
    QVERIFY(findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->isHidden());
    // Creating a mod needs at least one ship.
    QVERIFY(!findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"))->isEnabled());

    // Nothing more to take back: nothing happens (no box to answer).
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program->snapshot(), delivered);

    // Redo replays the steps in order: the ship first, then its cargo.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(program->snapshot(), loaded);
    QCOMPARE(selectedShips->rowCount(), 1);
    QCOMPARE(slotAmount(*form, 0)->text(), QStringLiteral("50 t"));
    QVERIFY(findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"))->isEnabled());
}

// With two ships and cargo on the second, undo and redo must switch the view back to the second
// ship even while the first is shown and a number box has focus.
void TestPresets::undoFromANumberBoxShowsTheChangedShip()
{
    auto form = start();
    addShipByButton(*form, kCollier);
    addShipByButton(*form, kCollier);
    QTest::mouseClick(findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"))
                          ->content()
                          ->findChild<Image*>(QStringLiteral("GUID") + kTimber),
                      Qt::LeftButton);
    // After the cargo click the second ship is the shown entry.
    const QString second = form->shownEntry();
    QCOMPARE(slotAmount(*form, 0)->text(), QStringLiteral("50 t"));
    auto* const selectedShips = findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    // Showing the first ship makes the later check prove that undo and redo switched the view.
    clickRow(selectedShips, 0); // the first ship is shown
    QVERIFY(form->shownEntry() != second);

    // Focus in a number box, where it is after every change of a value.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* const speedup = findControl<SpinEdit>(*form, QStringLiteral("Speedup"));
    speedup->setFocus();
    QCOMPARE(QApplication::focusWidget(), speedup);

    struct Step
    {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        const char* said;
        const char* amount;
    };
    // Alternates undo and redo, covering both redo keys, Ctrl+Y and Ctrl+Shift+Z, so each step
    // leaves the cargo in the opposite state.
    const Step steps[] = {
        {Qt::ControlModifier, Qt::Key_Z, "Rückgängig gemacht: ", ""},
        {Qt::ControlModifier, Qt::Key_Y, "Wiederholt: ", "50 t"},
        {Qt::ControlModifier, Qt::Key_Z, "Rückgängig gemacht: ", ""},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, "Wiederholt: ", "50 t"},
    };
    auto* const modRunStatus = findControl<QLabel>(*form, QStringLiteral("ModRunStatus"));
    for (const Step& step : steps) {
        // Each round starts from the first ship again, so every step must select row 1 itself.
        clickRow(selectedShips, 0);
        speedup->setFocus();
        QTest::keyClick(speedup, step.key, step.modifiers);
        // The ship whose cargo changed is shown and selected, and the line says so.
        QCOMPARE(form->shownEntry(), second);
        QCOMPARE(selectedShips->selectedRow(), 1);
        // Empty after an undo, "50 t" after a redo.
        QCOMPARE(slotAmount(*form, 0)->text(), QString::fromUtf8(step.amount));
        QVERIFY2(modRunStatus->text().startsWith(QString::fromUtf8(step.said)), qPrintable(modRunStatus->text()));
        // The status names the affected ship by its position in the fleet.
        QVERIFY2(modRunStatus->text().contains(QStringLiteral("Schiff 2")), qPrintable(modRunStatus->text()));
    }
}

// The status line reports whether the mods written to the game still match the fleet, the start
// values and the mods folder.
void TestPresets::statusLineFollowsEveryOperation()
{
    // The mods folder must exist before the window starts so that creating a mod can write into
    // it.
    QVERIFY(QDir().mkpath(program->gameFolder() + QStringLiteral("/mods")));
    auto form = start();
    auto* const modRunStatus = findControl<QLabel>(*form, QStringLiteral("ModRunStatus"));
    QCOMPARE(modRunStatus->text(), QStringLiteral("Modifikationen im Spiel: noch keine erzeugt."));
    addShipByButton(*form, kCollier);
    // One ship and no cargo, so the run reports a single ship type.
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("CreateModBtn")), Qt::LeftButton);
    // Right after a run the line says what the run wrote.
    QVERIFY2(modRunStatus->text().startsWith(QStringLiteral("Modifikation erzeugt: 1 Schiffstyp (Frachtschiff)")),
             qPrintable(modRunStatus->text()));

    QTest::mouseClick(findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"))
                          ->content()
                          ->findChild<Image*>(QStringLiteral("GUID") + kTimber),
                      Qt::LeftButton);
    // Any fleet change after the run marks the mods as outdated.
    QCOMPARE(
        modRunStatus->text(),
        QStringLiteral("Modifikationen im Spiel: veraltet – die Flotte wurde seit dem letzten Erzeugen geändert."));
    // Undoing the cargo brings back the fleet as it was at the run, so the second line reports the
    // mods as current again.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    // The line says what was taken back, then what that means for the mods.
    QVERIFY2(modRunStatus->text().startsWith(QStringLiteral("Rückgängig gemacht: ")), qPrintable(modRunStatus->text()));
    QVERIFY2(modRunStatus->text().endsWith(QStringLiteral("\nModifikationen im Spiel: aktuell.")),
             qPrintable(modRunStatus->text()));

    // A typed start value is what the next run would write.
    findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare"))->setValue(30000);
    // A typed start value differing from the written one is reported as a difference in the start
    // values.
    QVERIFY2(modRunStatus->text().contains(QStringLiteral("die Startwerte")), qPrintable(modRunStatus->text()));
    // Typing the earlier value back restores "aktuell", so it is compared with what the run wrote.
    findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare"))->setValue(25000);
    QCOMPARE(modRunStatus->text(), QStringLiteral("Modifikationen im Spiel: aktuell."));

    // The mods folder changed by hand.
    QVERIFY(QDir(program->gameFolder() + QStringLiteral("/mods/[StartShips] Values")).removeRecursively());
    // A click in ShipView lets the status be checked again; the test expects the removed folder to
    // be noticed after it.
    auto* const shipView = findControl<ListView>(*form, QStringLiteral("ShipView"));
    QTest::mouseClick(shipView->viewport(), Qt::LeftButton, {}, shipView->visualItemRect(shipView->row(0)).center());
    QCOMPARE(modRunStatus->text(), QStringLiteral("Modifikationen im Spiel: von Hand geändert oder entfernt."));
    // The tooltip names the missing mod folder.
    QVERIFY(modRunStatus->toolTip().contains(QStringLiteral("»[StartShips] Values« fehlt")));
}

// The Application object must exist before the test object, since the tests create widgets.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestPresets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_presets.moc"
