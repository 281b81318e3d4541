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

const QString kCollier = QStringLiteral("2000600080"); // Frachtschiff, 6 slots
const QString kTimber = QStringLiteral("120008");

QString presetsDir() { return QStringLiteral(LARKSPOOL_FIXTURES_DIR "/../../docs/presets"); }

void clickRow(ListView* view, int row)
{
    view->scrollToItem(view->row(row));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->row(row)).center());
}

void addShipByButton(TMainForm& form, const QString& guid)
{
    for (int i = 0; i < form.ShipView->rowCount(); ++i)
        if (form.ShipView->row(i)->text(0) == guid)
            clickRow(form.ShipView, i);
    QTest::mouseClick(form.SetShipBtn, Qt::LeftButton);
}

QStringList fleetNames(TMainForm& form)
{
    QStringList names;
    for (int i = 0; i < form.SelectedShips->rowCount(); ++i)
        names << form.SelectedShips->row(i)->text(1);
    return names;
}

// Drops a file on the window as the platform delivers it.
bool dropFile(TMainForm& form, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(700, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    return true;
}

} // namespace

class TestPresets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        program = std::make_unique<TestProgram>();
        setHandlerErrorReporter([this](const QString& text, const QString&) { reportedErrors << text; });
        reportedErrors.clear();
        savePicks.clear();
        openPicks.clear();
    }
    void cleanup()
    {
        QVERIFY(!TMessageForm::hasNextAnswer());
        QVERIFY2(reportedErrors.isEmpty(), qPrintable(reportedErrors.join(QLatin1Char('\n'))));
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
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the main window did not become active");
        return form;
    }

    std::unique_ptr<TestProgram> program;
    QStringList reportedErrors;
    QString nextPath;
    QList<QStringList> savePicks;
    QList<QStringList> openPicks;
};

void TestPresets::buttonsSitInTheLowerRightPanel()
{
    auto form = start();
    QCOMPARE(form->SavePresetBtn->objectName(), QStringLiteral("SavePresetBtn"));
    QCOMPARE(form->SavePresetBtn->text(), QStringLiteral("Flotte speichern …"));
    QCOMPARE(form->LoadPresetBtn->text(), QStringLiteral("Flotte laden …"));
    const QRect panel = form->Shape3->geometry();
    const QList<QWidget*> inPanel{form->ModRunStatus, form->SavePresetBtn, form->LoadPresetBtn, form->CloseBtn};
    for (QWidget* widget : inPanel) {
        QVERIFY2(panel.contains(widget->geometry()), qPrintable(widget->objectName()));
        QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
        for (QWidget* other : inPanel)
            QVERIFY2(widget == other || !widget->geometry().intersects(other->geometry()),
                     qPrintable(widget->objectName() + QLatin1Char('/') + other->objectName()));
    }
    QCOMPARE(form->ModRunStatus->geometry(), QRect(1432, 736, 384, 52));
    QCOMPARE(form->CloseBtn->geometry(), QRect(1430, 838, 388, 46));
    QCOMPARE(form->SavePresetBtn->y(), form->LoadPresetBtn->y());
}

void TestPresets::saveAndLoadThroughTheButtons()
{
    auto form = start();
    const WorkingFiles files(program->xmlPath());
    addShipByButton(*form, kCollier);
    QTest::mouseClick(form->AllScrollBox->content()->findChild<Image*>(QStringLiteral("GUID") + kTimber),
                      Qt::LeftButton);
    form->StartMoneyMedium->setValue(125000); // typed, not yet stored
    const auto setup = program->snapshot();

    // Cancelled: nothing written.
    nextPath.clear();
    QTest::mouseClick(form->SavePresetBtn, Qt::LeftButton);
    QCOMPARE(savePicks.size(), 1);
    QCOMPARE(savePicks[0][0], QStringLiteral("Flotte speichern"));
    QCOMPARE(savePicks[0][2], QStringLiteral("Larkspool-Flotte (*.larkspool)"));
    QVERIFY(savePicks[0][1].endsWith(QStringLiteral("/Flotte.larkspool")));

    // Saved; the suffix is added when the name lacks it. The boxes' values go into the file.
    nextPath = program->dir.path() + QStringLiteral("/meine");
    QTest::mouseClick(form->SavePresetBtn, Qt::LeftButton);
    const QString saved = nextPath + QStringLiteral(".larkspool");
    QVERIFY(QFileInfo::exists(saved));
    QVERIFY(!QFileInfo::exists(nextPath));
    StartConditionTexts boxes = form->boxValues();
    QCOMPARE(readBytes(saved), presetBytes(files, boxes));
    QVERIFY(readBytes(saved).contains("\"startMoneyAdvanced\": 125000"));
    QCOMPARE(program->snapshot(), setup);

    // Another preset loaded through the button, after the question.
    nextPath = presetsDir() + QStringLiteral("/handelsstart.larkspool");
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QTest::mouseClick(form->LoadPresetBtn, Qt::LeftButton);
    QCOMPARE(openPicks.size(), 1);
    QCOMPARE(openPicks[0],
             (QStringList{QStringLiteral("Flotte laden"), QStringLiteral("Larkspool-Flotte (*.larkspool)")}));
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Flotte laden"));
    QVERIFY2(MessageForm->text().contains(QStringLiteral("»handelsstart.larkspool« ersetzt die Flotte")),
             qPrintable(MessageForm->text()));
    QCOMPARE(MessageForm->OKBtn->text(), QStringLiteral("Laden"));
    QCOMPARE(fleetNames(*form), (QStringList{"Frachtschiff", "Frachtschiff", "Klipper", "Schoner"}));
    QCOMPARE(form->SelectedShips->selectedRow(), 0);
    QCOMPARE(form->SlotCount->value(), 8);
    QCOMPARE(form->StackLimit->value(), 100);
    QCOMPARE(form->A[7]->text(), QStringLiteral("100 t"));
    QCOMPARE(form->StartShipsOverView->rowCount(), 4);
    QCOMPARE(form->KontorMaxStack->value(), 200);
    QCOMPARE(form->StartMoneyPlenty->value(), 150000);
    QVERIFY(form->CreateModBtn->isEnabled());

    // Our own file loaded again: the setup as saved, typed value included.
    nextPath = saved;
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QTest::mouseClick(form->LoadPresetBtn, Qt::LeftButton);
    QCOMPARE(fleetNames(*form), QStringList{"Frachtschiff"});
    QCOMPARE(form->StartMoneyMedium->value(), 125000);
    QCOMPARE(readFleet(files)[0].slots[0].product, kTimber);
    const auto reloaded = program->snapshot();
    QCOMPARE(reloaded.value(QStringLiteral("Ships.xml")), setup.value(QStringLiteral("Ships.xml")));
    QCOMPARE(reloaded.value(QStringLiteral("StartShips.xml")), setup.value(QStringLiteral("StartShips.xml")));

    // Declined: nothing changes.
    nextPath = presetsDir() + QStringLiteral("/militaerstart.larkspool");
    TMessageForm::setNextAnswer(TMessageForm::ResultAbort);
    QTest::mouseClick(form->LoadPresetBtn, Qt::LeftButton);
    QCOMPARE(program->snapshot(), reloaded);
    QCOMPARE(fleetNames(*form), QStringList{"Frachtschiff"});
}

void TestPresets::aBadPresetIsRefusedInTheBox()
{
    auto form = start();
    addShipByButton(*form, kCollier);
    const auto before = program->snapshot();
    nextPath = program->dir.path() + QStringLiteral("/kaputt.larkspool");
    QVERIFY(writeBytes(nextPath, R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "cargo": ["120008", "120008"]}]})"));
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QTest::mouseClick(form->LoadPresetBtn, Qt::LeftButton);
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Flotte laden"));
    QVERIFY2(MessageForm->text().contains(
                 QStringLiteral("Flotte, Schiff 1, Ladeplatz 2: »Holz« liegt schon in Ladeplatz 1")),
             qPrintable(MessageForm->text()));
    QVERIFY(!MessageForm->text().contains(QLatin1Char('\n')));
    QVERIFY(MessageForm->AbortBtn->isHidden());
    QCOMPARE(program->snapshot(), before);
    QCOMPARE(fleetNames(*form), QStringList{"Frachtschiff"});
}

void TestPresets::droppedPresetIsImportedAfterAsking()
{
    auto form = start();
    const auto delivered = program->snapshot();
    // Other files are not taken.
    QVERIFY(writeBytes(program->dir.path() + QStringLiteral("/notes.txt"), "x"));
    QVERIFY(!dropFile(*form, program->dir.path() + QStringLiteral("/notes.txt")));

    TMessageForm::setNextAnswer(TMessageForm::ResultAbort);
    QVERIFY(dropFile(*form, presetsDir() + QStringLiteral("/militaerstart.larkspool")));
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Flotte laden"));
    QCOMPARE(program->snapshot(), delivered);
    QCOMPARE(form->SelectedShips->rowCount(), 0);

    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QVERIFY(dropFile(*form, presetsDir() + QStringLiteral("/militaerstart.larkspool")));
    QCOMPARE(form->SelectedShips->rowCount(), 9);
    QCOMPARE(fleetNames(*form).first(), QStringLiteral("Flaggschiff"));
    QCOMPARE(form->StartShipsOverView->rowCount(), 9);
    QCOMPARE(form->KontorMaxStack->value(), 100);
    QVERIFY(!form->DetailPanelShipList->isHidden());
}

void TestPresets::ctrlZTakesBackAndCtrlShiftZMakesAgain()
{
    auto form = start();
    const auto delivered = program->snapshot();
    addShipByButton(*form, kCollier);
    QTest::mouseClick(form->AllScrollBox->content()->findChild<Image*>(QStringLiteral("GUID") + kTimber),
                      Qt::LeftButton);
    const auto loaded = program->snapshot();
    QTest::mouseClick(form->StartMoneySpareReset, Qt::LeftButton); // no change: no step
    form->StartMoneyPlenty->setValue(90000);                       // typed only
    form->activateWindow();
    form->setFocus();

    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->A[0]->text(), QString());
    QCOMPARE(form->SelectedShips->rowCount(), 1);
    QVERIFY(program->snapshot() != loaded);
    QCOMPARE(form->StartMoneyPlenty->value(), 90000); // the boxes keep what was typed

    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program->snapshot(), delivered);
    QCOMPARE(form->SelectedShips->rowCount(), 0);
    QVERIFY(form->DetailPanelShipList->isHidden());
    QVERIFY(!form->CreateModBtn->isEnabled());

    // Nothing more to take back: nothing happens (no box to answer).
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program->snapshot(), delivered);

    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(program->snapshot(), loaded);
    QCOMPARE(form->SelectedShips->rowCount(), 1);
    QCOMPARE(form->A[0]->text(), QStringLiteral("50 t"));
    QVERIFY(form->CreateModBtn->isEnabled());
}

void TestPresets::undoFromANumberBoxShowsTheChangedShip()
{
    auto form = start();
    addShipByButton(*form, kCollier);
    addShipByButton(*form, kCollier);
    QTest::mouseClick(form->AllScrollBox->content()->findChild<Image*>(QStringLiteral("GUID") + kTimber),
                      Qt::LeftButton);
    const QString second = form->shownEntry();
    QCOMPARE(form->A[0]->text(), QStringLiteral("50 t"));
    clickRow(form->SelectedShips, 0); // the first ship is shown
    QVERIFY(form->shownEntry() != second);

    // Focus in a number box, where it is after every change of a value.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->Speedup->setFocus();
    QCOMPARE(QApplication::focusWidget(), form->Speedup);

    struct Step
    {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        const char* said;
        const char* amount;
    };
    const Step steps[] = {
        {Qt::ControlModifier, Qt::Key_Z, "Rückgängig gemacht: ", ""},
        {Qt::ControlModifier, Qt::Key_Y, "Wiederholt: ", "50 t"},
        {Qt::ControlModifier, Qt::Key_Z, "Rückgängig gemacht: ", ""},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, "Wiederholt: ", "50 t"},
    };
    for (const Step& step : steps) {
        clickRow(form->SelectedShips, 0);
        form->Speedup->setFocus();
        QTest::keyClick(form->Speedup, step.key, step.modifiers);
        // The ship whose cargo changed is shown and selected, and the line says so.
        QCOMPARE(form->shownEntry(), second);
        QCOMPARE(form->SelectedShips->selectedRow(), 1);
        QCOMPARE(form->A[0]->text(), QString::fromUtf8(step.amount));
        QVERIFY2(form->ModRunStatus->text().startsWith(QString::fromUtf8(step.said)),
                 qPrintable(form->ModRunStatus->text()));
        QVERIFY2(form->ModRunStatus->text().contains(QStringLiteral("Schiff 2")),
                 qPrintable(form->ModRunStatus->text()));
    }
}

void TestPresets::statusLineFollowsEveryOperation()
{
    QVERIFY(QDir().mkpath(program->gameFolder() + QStringLiteral("/mods")));
    auto form = start();
    QCOMPARE(form->ModRunStatus->text(), QStringLiteral("Modifikationen im Spiel: noch keine erzeugt."));
    addShipByButton(*form, kCollier);
    QTest::mouseClick(form->CreateModBtn, Qt::LeftButton);
    // Right after a run the line says what the run wrote.
    QVERIFY2(form->ModRunStatus->text().startsWith(QStringLiteral("Modifikation erzeugt: 1 Schiffstyp (Frachtschiff)")),
             qPrintable(form->ModRunStatus->text()));

    QTest::mouseClick(form->AllScrollBox->content()->findChild<Image*>(QStringLiteral("GUID") + kTimber),
                      Qt::LeftButton);
    QCOMPARE(
        form->ModRunStatus->text(),
        QStringLiteral("Modifikationen im Spiel: veraltet – die Flotte wurde seit dem letzten Erzeugen geändert."));
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    // The line says what was taken back, then what that means for the mods.
    QVERIFY2(form->ModRunStatus->text().startsWith(QStringLiteral("Rückgängig gemacht: ")),
             qPrintable(form->ModRunStatus->text()));
    QVERIFY2(form->ModRunStatus->text().endsWith(QStringLiteral("\nModifikationen im Spiel: aktuell.")),
             qPrintable(form->ModRunStatus->text()));

    // A typed start value is what the next run would write.
    form->StartMoneySpare->setValue(30000);
    QVERIFY2(form->ModRunStatus->text().contains(QStringLiteral("die Startwerte")),
             qPrintable(form->ModRunStatus->text()));
    form->StartMoneySpare->setValue(25000);
    QCOMPARE(form->ModRunStatus->text(), QStringLiteral("Modifikationen im Spiel: aktuell."));

    // The mods folder changed by hand.
    QVERIFY(QDir(program->gameFolder() + QStringLiteral("/mods/[StartShips] Values")).removeRecursively());
    QTest::mouseClick(form->ShipView->viewport(), Qt::LeftButton, {},
                      form->ShipView->visualItemRect(form->ShipView->row(0)).center());
    QCOMPARE(form->ModRunStatus->text(), QStringLiteral("Modifikationen im Spiel: von Hand geändert oder entfernt."));
    QVERIFY(form->ModRunStatus->toolTip().contains(QStringLiteral("»[StartShips] Values« fehlt")));
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestPresets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_presets.moc"
