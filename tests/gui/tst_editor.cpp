// SPDX-License-Identifier: GPL-3.0-or-later
// The fleet editor through the real widgets: every scenario clicks, types and
// answers the message box the way a player does, then checks both what the
// window shows and what the working files hold.

#include "GuiTestSupport.h"

#include "data/WorkingFiles.h"
#include "gui/MessageForm.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "gui/Controls.h"
#include "gui/HandlerErrors.h"
#include "gui/MainForm.h"

#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>

using namespace larkspool;
using namespace larkspool::test;

namespace {

const QString kFlagship = QStringLiteral("2000600000"); // Flaggschiff, row 0, 3 slots
const QString kGunboat = QStringLiteral("2000600010");  // Kanonenboot, row 1, 1 slot
const QString kCollier = QStringLiteral("2000600080");  // Frachtschiff, row 8, 6 slots
const QString kTimber = QStringLiteral("120008");       // Holz
const QString kGrain = QStringLiteral("1010192");       // Getreide
const QString kBeef = QStringLiteral("1010193");        // Rindfleisch
const QString kHops = QStringLiteral("1010194");        // Hopfen

// Scrolls the row into view first so that its rectangle lies inside the visible viewport, then
// clicks the centre of that rectangle in viewport coordinates, the same press a player makes on
// the row.
void clickRow(ListView* view, int row)
{
    view->scrollToItem(view->row(row));
    const QRect rect = view->visualItemRect(view->row(row));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Walks every row of ShipView and compares column 0 with the guid, so a type row is found by its
// identifier text whatever its position; returns -1 when no row matches, and the callers pass the
// result on unchecked.
int typeRow(TMainForm& form, const QString& guid)
{
    auto* const shipView = findControl<ListView>(form, QStringLiteral("ShipView"));
    for (int i = 0; i < shipView->rowCount(); ++i)
        if (shipView->row(i)->text(0) == guid)
            return i;
    return -1;
}

// Selects the type's row first and then presses SetShipBtn; each add in the scenarios below takes
// these two steps in this order.
void addShipByButton(TMainForm& form, const QString& guid)
{
    clickRow(findControl<ListView>(form, QStringLiteral("ShipView")), typeRow(form, guid));
    QTest::mouseClick(findControl<QPushButton>(form, QStringLiteral("SetShipBtn")), Qt::LeftButton);
}

// Product pictures are found by the object name "GUID" followed by the identifier, below the
// content widget of AllScrollBox; findChild searches recursively and yields nullptr when no child
// has that name.
Image* productPicture(TMainForm& form, const QString& guid)
{
    return findControl<ScrollBox>(form, QStringLiteral("AllScrollBox"))
        ->content()
        ->findChild<Image*>(QStringLiteral("GUID") + guid);
}

// Empties a box and presses Enter.
void emptyBox(SpinEdit* box)
{
    box->setFocus();
    box->editor()->selectAll();
    // Backspace over the full selection clears the text, and the QCOMPARE checks that the editor
    // is really empty before Enter, so Enter meets an empty box and not a leftover digit; a
    // failing QCOMPARE here leaves only this helper, and the calling test runs on with the failure
    // recorded.
    QTest::keyClick(box->editor(), Qt::Key_Backspace);
    QCOMPARE(box->editor()->text(), QString());
    QTest::keyClick(box->editor(), Qt::Key_Return);
}

// Types a number into a box and presses Enter, as a player does.
void typeInto(SpinEdit* box, int value)
{
    box->setFocus();
    box->editor()->selectAll();
    // selectAll makes the typed digits replace the old value instead of joining it: a box holding
    // 6 that gets 2 typed reads "2", not "62"; Return then makes the box take the text.
    QTest::keyClicks(box->editor(), QString::number(value));
    QTest::keyClick(box->editor(), Qt::Key_Return);
}

// Lists each stored slot's product in slot order, so one QCOMPARE against a QStringList checks
// order and count together; an empty slot reads "0" in these lists.
QStringList products(const FleetEntry& entry)
{
    QStringList list;
    for (const StoredSlot& slot : entry.slots)
        list << slot.product;
    return list;
}

// Same walk as products, but over the stored amounts; an unloaded slot holds "0".
QStringList amounts(const FleetEntry& entry)
{
    QStringList list;
    for (const StoredSlot& slot : entry.slots)
        list << slot.amount;
    return list;
}

// Returns the text from just after the first "<name>" up to the next '<'. Example:
// "<NewMedium>50000</NewMedium>" gives "50000". A missing tag gives "<missing>", which no
// comparison expects, so an absent element fails visibly. Only the first occurrence is read, and a
// tag carrying attributes is not matched.
QString element(const QByteArray& xml, const QString& name)
{
    const QString text = QString::fromUtf8(xml);
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const qsizetype from = text.indexOf(open);
    if (from < 0)
        return QStringLiteral("<missing>");
    const qsizetype start = from + open.size();
    return text.mid(start, text.indexOf(QLatin1Char('<'), start) - start);
}

// Only direct subfolders, sorted by name and without "." and ".."; plain files are left out, which
// the reset scenario relies on for its "[StartShips] notiz.txt" file.
QStringList folderNames(const QString& path)
{
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Every file below a folder with its bytes.
QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Keys are paths relative to the folder (the folder prefix cut off), hidden files
        // included, so two trees compare equal only when the same relative paths hold the same
        // bytes.
        files.insert(file.mid(folder.size()), readBytes(file));
    }
    return files;
}

} // namespace

// One QtTest object for the whole editor: each private slot except init and cleanup is a scenario,
// and QtTest calls init before and cleanup after each one.
class TestEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Each scenario starts on a new TestProgram, so no working file or folder carries over
        // from the scenario before.
        program = std::make_unique<TestProgram>();
        // Handler errors are collected here instead of being shown. A scenario that expects one
        // reads and clears the list, and cleanup fails on any that remain.
        setHandlerErrorReporter([this](const QString& text, const QString&) { reportedErrors << text; });
        reportedErrors.clear();
    }
    void cleanup()
    {
        // A scenario must have used every answer it queued.
        QVERIFY(!TMessageForm::hasNextAnswer());
        // The failure message is every collected error text, one per line.
        QVERIFY2(reportedErrors.isEmpty(), qPrintable(reportedErrors.join(QLatin1Char('\n'))));
        // The collecting reporter is removed before the program is destroyed, and init installs a
        // new one for the next scenario.
        setHandlerErrorReporter({});
        program.reset();
    }

    void addLoadEmptyResizeAndRemove();
    void eleventhShipIsRefused();
    void panelEditsTheTypeItNames();
    void startConditionResets();
    void emptiedBoxFallsBackToItsMinimum();
    void boxesAndResetButtonsAreNoTabStops();
    void fullResetAskedThroughTheBox();
    void modButtonWritesIntoTheGameFolder();
    void aChangeByAnotherProcessIsRedrawn();
    void firstRunOnAFreshInstallCreatesTheModsFolder();
    void disabledButtonsLookDisabled();
    void createXmlRebuildsTheCatalogues();
    void screenShowsEveryChange();

private:
    // Created in init and released in cleanup; its snapshot(), xmlPath(), gameFolder() and
    // programFolder() give the files and folders the scenarios check.
    std::unique_ptr<TestProgram> program;
    // Texts handed to the handler error reporter since the last init or the last clear.
    QStringList reportedErrors;
};

void TestEditor::addLoadEmptyResizeAndRemove()
{
    // Each scenario opens its own window on the fresh program and builds WorkingFiles on the same
    // XML path, so the checks read exactly what the window wrote.
    auto form = startWindow(*program);
    const WorkingFiles files(program->xmlPath());
    auto* const createModBtn = findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"));
    // With an empty fleet there is nothing to export, so the mod button starts disabled.
    QVERIFY(!createModBtn->isEnabled());

    // With an empty fleet a product picture loads nothing.
    QTest::mouseClick(productPicture(*form, kTimber), Qt::LeftButton);
    QVERIFY(readFleet(files).empty());

    // Add a Frachtschiff: listed, shown, the mod button enabled.
    addShipByButton(*form, kCollier);
    QVERIFY(findControl<QPushButton>(*form, QStringLiteral("SetShipBtn"))->isEnabled());
    auto fleet = readFleet(files);
    QCOMPARE(fleet.size(), size_t(1));
    QCOMPARE(fleet[0].guid, kCollier);
    auto* const selectedShips = findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    QCOMPARE(selectedShips->rowCount(), 1);
    QCOMPARE(selectedShips->selectedRow(), 0);
    QVERIFY(createModBtn->isEnabled());
    QVERIFY(!findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->isHidden());
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("Shipname"))->text(),
             QStringLiteral("Ihre Einstellungen für : Frachtschiff"));
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipPosition"))->text(), QStringLiteral("Schiff 1"));
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("SlotCount"))->value(), 6);
    // A new entry's slots are empty, which shows as an empty amount label and not as "0 t".
    QCOMPARE(slotAmount(*form, 0)->text(), QString());

    // Load by clicking the product pictures: first free slot, the type's capacity.
    QTest::mouseClick(productPicture(*form, kTimber), Qt::LeftButton);
    QTest::mouseClick(productPicture(*form, kGrain), Qt::LeftButton);
    QTest::mouseClick(productPicture(*form, kBeef), Qt::LeftButton);
    fleet = readFleet(files);
    // Each entry stores eight slots whatever its type's slot count is. Three clicks fill slots 0,
    // 1 and 2 in click order, and the other five keep product "0".
    QCOMPARE(products(fleet[0]), (QStringList{kTimber, kGrain, kBeef, "0", "0", "0", "0", "0"}));
    // Every loaded slot takes the type's capacity as its amount, 50 here, shown in the window as
    // "50 t".
    QCOMPARE(amounts(fleet[0]).mid(0, 6), (QStringList{"50", "50", "50", "0", "0", "0"}));
    QCOMPARE(slotAmount(*form, 0)->text(), QStringLiteral("50 t"));
    QCOMPARE(slotAmount(*form, 2)->text(), QStringLiteral("50 t"));
    auto* const startShipsOverView = findControl<ListView>(*form, QStringLiteral("StartShipsOverView"));
    QCOMPARE(startShipsOverView->rowCount(), 1);
    // In the overview, column 2 shows slot 0's good by its display name; column 3 shows slot 1's
    // good (see the "Nothing" check below).
    QCOMPARE(startShipsOverView->row(0)->text(2), QStringLiteral("Holz"));

    // The same good twice: the notice, answered by the hook; nothing written.
    const QByteArray beforeTwice = readBytes(files.path(WorkingFile::StartShips));
    // answeredCount grows by one for each box answered from the queue, so +1 proves exactly one
    // box appeared.
    const int answered = TMessageForm::answeredCount();
    // The answer is queued before the click, so the box that the click raises is answered from the
    // queue and the test does not wait for a player.
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QTest::mouseClick(productPicture(*form, kTimber), Qt::LeftButton);
    QCOMPARE(TMessageForm::answeredCount(), answered + 1);
    // MessageForm still holds the last box after it was answered, which lets its header, text and
    // buttons be read here.
    QVERIFY(MessageForm);
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Hinweis"));
    // Box texts end with "\r", the box's line break.
    QCOMPARE(MessageForm->text(), QStringLiteral("Jede Ware kann nur einmal pro Schiff zugeordnet werden!\r"));
    QCOMPARE(MessageForm->OKBtn->text(), QStringLiteral("OK"));
    // A notice offers only OK; the Abort button stays hidden, unlike the reset question further
    // down.
    QVERIFY(MessageForm->AbortBtn->isHidden());
    QCOMPARE(readBytes(files.path(WorkingFile::StartShips)), beforeTwice);

    // Clicking slot S1 empties it; the others keep their goods; the gap is filled next.
    QTest::mouseClick(slotPicture(*form, 1), Qt::LeftButton);
    fleet = readFleet(files);
    // Emptying slot 1 moves nothing: Holz stays in slot 0 and Rindfleisch in slot 2, with a "0"
    // gap between them.
    QCOMPARE(products(fleet[0]).mid(0, 3), (QStringList{kTimber, "0", kBeef}));
    QCOMPARE(fleet[0].slots[1].amount, QStringLiteral("0"));
    QCOMPARE(slotAmount(*form, 1)->text(), QString());
    // The overview reads "Nothing" for an empty slot.
    QCOMPARE(startShipsOverView->row(0)->text(3), QStringLiteral("Nothing"));
    QTest::mouseClick(productPicture(*form, kHops), Qt::LeftButton);
    // The next product goes to the first free slot, here the gap at slot 1, not slot 3.
    QCOMPARE(readFleet(files)[0].slots[1].product, kHops);

    // Slot count 6 -> 2 through the box: the type changes, the cargo follows,
    // two slot pictures remain.
    typeInto(findControl<SpinEdit>(*form, QStringLiteral("SlotCount")), 2);
    // SlotCount changes the ship type, not the single entry, so the type now stores 2.
    QCOMPARE(shipTypeView(files, kCollier).slotCount, 2);
    fleet = readFleet(files);
    // Before the resize the slots held Holz, Hopfen and Rindfleisch. With 2 slots only indexes 0
    // and 1 stay, so Rindfleisch in slot 2 is cleared to "0" together with its amount.
    QCOMPARE(products(fleet[0]), (QStringList{kTimber, kHops, "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(amounts(fleet[0]).mid(2), (QStringList{"0", "0", "0", "0", "0", "0"}));
    // Slot pictures at indexes from the slot count up are hidden: with 2 slots, index 1 shows and
    // index 2 does not.
    QVERIFY(!slotPicture(*form, 1)->isHidden());
    QVERIFY(slotPicture(*form, 2)->isHidden());
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("SlotCount"))->value(), 2);

    // Removing the last ship empties the panel and disables the mod button.
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("RemoveShipBtn")), Qt::LeftButton);
    QVERIFY(findControl<QPushButton>(*form, QStringLiteral("RemoveShipBtn"))->isEnabled());
    // Removing the only entry leaves the fleet file with no entries.
    QVERIFY(readFleet(files).empty());
    QCOMPARE(selectedShips->rowCount(), 0);
    QCOMPARE(startShipsOverView->rowCount(), 0);
    QVERIFY(findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->isHidden());
    QVERIFY(!createModBtn->isEnabled());
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipName"))->text(), QString());
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipPosition"))->text(), QString());
    QVERIFY(findControl<Image>(*form, QStringLiteral("SelectedShipImage"))->pixmap().isNull());
    // With no entry shown, all eight slot pictures are visible again with empty amounts, the same
    // eight slots each entry stores.
    for (int i = 0; i < 8; ++i) {
        QVERIFY(!slotPicture(*form, i)->isHidden());
        QVERIFY(slotAmount(*form, i)->text().isEmpty());
    }

    // With the fleet empty again, slot clicks and the reset buttons change nothing.
    const auto before = program->snapshot();
    QTest::mouseClick(slotPicture(*form, 0), Qt::LeftButton);
    QTest::mouseClick(findControl<QToolButton>(*form, QStringLiteral("SlotResetBtn")), Qt::LeftButton);
    QTest::mouseClick(findControl<Image>(*form, QStringLiteral("MaxExpeditionImage")), Qt::LeftButton);
    QCOMPARE(program->snapshot(), before);
}

void TestEditor::eleventhShipIsRefused()
{
    auto form = startWindow(*program);
    const WorkingFiles files(program->xmlPath());
    // Even i adds a Flaggschiff and odd i a Kanonenboot, giving ten entries, five of each.
    for (int i = 0; i < 10; ++i)
        addShipByButton(*form, i % 2 ? kGunboat : kFlagship);
    auto* const selectedShips = findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    QCOMPARE(selectedShips->rowCount(), 10);
    // Each add selects the new entry, so the tenth sits at row 9; the position label counts from 1
    // and reads "Schiff 10".
    QCOMPARE(selectedShips->selectedRow(), 9);
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipPosition"))->text(), QStringLiteral("Schiff 10"));

    const QByteArray before = readBytes(files.path(WorkingFile::StartShips));
    const int answered = TMessageForm::answeredCount();
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    // The type row from the last add is still selected, so this press asks for an eleventh ship.
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("SetShipBtn")), Qt::LeftButton);
    QCOMPARE(TMessageForm::answeredCount(), answered + 1);
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Hinweis"));
    QCOMPARE(MessageForm->text(), QStringLiteral("Es können nicht mehr als 10 Schiffe zugeordnet werden!\r"));
    QVERIFY(MessageForm->AbortBtn->isHidden());
    QCOMPARE(readBytes(files.path(WorkingFile::StartShips)), before);
    QCOMPARE(selectedShips->rowCount(), 10);
    // The limit is enforced when the button is pressed; the button is not disabled at ten ships.
    QVERIFY(findControl<QPushButton>(*form, QStringLiteral("SetShipBtn"))->isEnabled());

    // Removing one makes room again; the last entry is selected after a removal.
    clickRow(selectedShips, 4);
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("RemoveShipBtn")), Qt::LeftButton);
    QCOMPARE(selectedShips->rowCount(), 9);
    // After a removal the last row (8) is selected, not the row that took the removed one's place.
    QCOMPARE(selectedShips->selectedRow(), 8);
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipPosition"))->text(), QStringLiteral("Schiff 9"));
    addShipByButton(*form, kCollier);
    // New ships are appended, so the fleet is back at ten with the Frachtschiff last.
    QCOMPARE(readFleet(files).size(), size_t(10));
    QCOMPARE(readFleet(files).back().guid, kCollier);
}

void TestEditor::panelEditsTheTypeItNames()
{
    auto form = startWindow(*program);
    const WorkingFiles files(program->xmlPath());
    // Two Frachtschiffe, loaded, and a Kanonenboot.
    addShipByButton(*form, kCollier);
    for (const QString& good : {kTimber, kGrain, kBeef})
        QTest::mouseClick(productPicture(*form, good), Qt::LeftButton);
    addShipByButton(*form, kCollier);
    QTest::mouseClick(productPicture(*form, kTimber), Qt::LeftButton);
    addShipByButton(*form, kGunboat);

    // Show the first Frachtschiff, then click the Kanonenboot's row of the type list.
    auto* const selectedShips = findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    clickRow(selectedShips, 0);
    auto* const shipname = findControl<QLabel>(*form, QStringLiteral("Shipname"));
    QCOMPARE(shipname->text(), QStringLiteral("Ihre Einstellungen für : Frachtschiff"));
    auto* const shipView = findControl<ListView>(*form, QStringLiteral("ShipView"));
    // The type list click selects the Kanonenboot's row, but the panel heading still names the
    // Frachtschiff of entry 0.
    clickRow(shipView, typeRow(*form, kGunboat));
    QCOMPARE(shipView->selectedRow(), typeRow(*form, kGunboat));
    QCOMPARE(shipname->text(), QStringLiteral("Ihre Einstellungen für : Frachtschiff"));

    // The slot count goes to the Frachtschiff the panel names, not the clicked Kanonenboot.
    typeInto(findControl<SpinEdit>(*form, QStringLiteral("SlotCount")), 2);
    // The new slot count lands on the panel's type; the selected Kanonenboot type keeps its 1.
    QCOMPARE(shipTypeView(files, kCollier).slotCount, 2);
    QCOMPARE(shipTypeView(files, kGunboat).slotCount, 1);
    auto fleet = readFleet(files);
    // Entry 0 loses Rindfleisch from slot 2 in the shrink to 2 slots, while entry 1 of the same
    // type keeps Holz, which already sits in slot 0.
    QCOMPARE(products(fleet[0]).mid(0, 3), (QStringList{kTimber, kGrain, "0"}));
    QCOMPARE(fleet[1].slots[0].product, kTimber);
    // The panel still shows the entry it showed, with the new value.
    QCOMPARE(shipname->text(), QStringLiteral("Ihre Einstellungen für : Frachtschiff"));
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipPosition"))->text(), QStringLiteral("Schiff 1"));
    QCOMPARE(selectedShips->selectedRow(), 0);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("SlotCount"))->value(), 2);
    QVERIFY(slotPicture(*form, 2)->isHidden());

    // Capacity through the spin arrow: both Frachtschiffe follow, the Kanonenboot not.
    clickRow(shipView, typeRow(*form, kGunboat));
    findControl<SpinEdit>(*form, QStringLiteral("StackLimit"))->setFocus();
    // One Up press on the focused box moves the stored capacity from 50 to 60.
    QTest::keyClick(findControl<SpinEdit>(*form, QStringLiteral("StackLimit")), Qt::Key_Up);
    QCOMPARE(shipTypeView(files, kCollier).stackLimit, 60);
    QCOMPARE(shipTypeView(files, kGunboat).stackLimit, 50);
    fleet = readFleet(files);
    // All loaded slots of both Frachtschiff entries take the new capacity: entry 0's two remaining
    // slots and entry 1's one.
    QCOMPARE(amounts(fleet[0]).mid(0, 2), (QStringList{"60", "60"}));
    QCOMPARE(fleet[1].slots[0].amount, QStringLiteral("60"));
    QCOMPARE(slotAmount(*form, 0)->text(), QStringLiteral("60 t"));
    // Overview column 1 shows capacities: row 2 (the Kanonenboot) stays at "50 t" and row 1 (the
    // second Frachtschiff) shows "60 t".
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("StartShipsOverView"))->row(2)->text(1),
             QStringLiteral("50 t"));
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("StartShipsOverView"))->row(1)->text(1),
             QStringLiteral("60 t"));

    // The expedition picture toggles the panel's type as well.
    clickRow(shipView, typeRow(*form, kGunboat));
    QTest::mouseClick(findControl<Image>(*form, QStringLiteral("MaxExpeditionImage")), Qt::LeftButton);
    // The expedition flag is stored as the text "true" or "false", and only on the panel's type;
    // the second click turns it back to "false".
    QCOMPARE(shipTypeView(files, kCollier).exp, QStringLiteral("true"));
    QCOMPARE(shipTypeView(files, kGunboat).exp, QStringLiteral("false"));
    QCOMPARE(form->maxExpedition(), QStringLiteral("true"));
    QTest::mouseClick(findControl<Image>(*form, QStringLiteral("MaxExpeditionImage")), Qt::LeftButton);
    QCOMPARE(shipTypeView(files, kCollier).exp, QStringLiteral("false"));

    // The reset buttons restore the panel's type: slot count 6 and capacity 50
    // again, the cargo of the surplus slots stays emptied.
    clickRow(shipView, typeRow(*form, kGunboat));
    QTest::mouseClick(findControl<QToolButton>(*form, QStringLiteral("SlotResetBtn")), Qt::LeftButton);
    QTest::mouseClick(findControl<QToolButton>(*form, QStringLiteral("StackLimitReset")), Qt::LeftButton);
    // SlotResetBtn and StackLimitReset bring the panel's type back to 6 slots and capacity 50, and
    // the Kanonenboot type is left untouched.
    QCOMPARE(shipTypeView(files, kCollier).slotCount, 6);
    QCOMPARE(shipTypeView(files, kCollier).stackLimit, 50);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("SlotCount"))->value(), 6);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StackLimit"))->value(), 50);
    QVERIFY(!slotPicture(*form, 5)->isHidden());
    // The reset gives back slots but no cargo: Rindfleisch, cleared from slot 2 by the shrink,
    // stays "0".
    QCOMPARE(products(readFleet(files)[0]).mid(0, 3), (QStringList{kTimber, kGrain, "0"}));
    QCOMPARE(shipTypeView(files, kGunboat).slotCount, 1);

    // A slot picture belongs to the entry the ship panel shows, even after a
    // click on the type list selected another fleet row.
    clickRow(shipView, typeRow(*form, kGunboat));
    // This type click also selects fleet row 2 (the Kanonenboot entry), while the panel keeps
    // entry 0.
    QCOMPARE(selectedShips->selectedRow(), 2);
    QTest::mouseClick(slotPicture(*form, 0), Qt::LeftButton);
    fleet = readFleet(files);
    // The slot click empties slot 0 of entry 0, the entry the panel names, not a slot of the row
    // selected in the fleet list.
    QCOMPARE(fleet[0].slots[0].product, QStringLiteral("0"));
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipPosition"))->text(), QStringLiteral("Schiff 1"));
}

void TestEditor::startConditionResets()
{
    auto form = startWindow(*program);
    const WorkingFiles files(program->xmlPath());
    const QString propertiesPath = files.path(WorkingFile::Properties);
    auto* const kontorMaxStack = findControl<SpinEdit>(*form, QStringLiteral("KontorMaxStack"));
    QCOMPARE(kontorMaxStack->value(),
             75); // the stored 50 lies below the box's range

    // Typing only changes these boxes. The properties file still holds 50 afterwards, as the next
    // check shows.
    typeInto(kontorMaxStack, 300);
    auto* const startMoneyMedium = findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium"));
    typeInto(startMoneyMedium, 125000);
    QCOMPARE(element(readBytes(propertiesPath), "NewKontorMaxStack"), QStringLiteral("50")); // typing stores nothing

    // The reset button stores its box's default, 75, as NewKontorMaxStack and sets the box back to
    // it; NormKontorMaxStack keeps 50, and NewMedium keeps 50000 even though 125000 was typed.
    QTest::mouseClick(findControl<QToolButton>(*form, QStringLiteral("KontorMaxStackReset")), Qt::LeftButton);
    QCOMPARE(kontorMaxStack->value(), 75);
    QByteArray properties = readBytes(propertiesPath);
    QCOMPARE(element(properties, "NewKontorMaxStack"), QStringLiteral("75"));
    QCOMPARE(element(properties, "NormKontorMaxStack"), QStringLiteral("50"));
    QCOMPARE(element(properties, "NewMedium"), QStringLiteral("50000"));
    QCOMPARE(startMoneyMedium->value(),
             125000); // the other boxes keep what was typed

    QTest::mouseClick(findControl<QToolButton>(*form, QStringLiteral("StartMoneyMediumReset")), Qt::LeftButton);
    // The medium start-money reset sets its box back to 50000.
    QCOMPARE(startMoneyMedium->value(), 50000);
    // Each of the other two stores only its own value.
    auto* const startMoneyPlenty = findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty"));
    typeInto(startMoneyPlenty, 900000);
    typeInto(findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare")), 800000);
    // Each reset sets only its own box: Spare goes to 25000 while Plenty keeps the 900000 typed
    // into it.
    QTest::mouseClick(findControl<QToolButton>(*form, QStringLiteral("StartMoneySpareReset")), Qt::LeftButton);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare"))->value(), 25000);
    QCOMPARE(startMoneyPlenty->value(), 900000);
    QTest::mouseClick(findControl<QToolButton>(*form, QStringLiteral("StartMoneyPlentyReset")), Qt::LeftButton);
    QCOMPARE(startMoneyPlenty->value(), 75000);
    properties = readBytes(propertiesPath);
    QCOMPARE(element(properties, "NewSpare"), QStringLiteral("25000"));
    QCOMPARE(element(properties, "NewPlenty"), QStringLiteral("75000"));
    // The resets write only their own elements: NewGoodTransferAmount, which no reset here
    // touches, still reads 50.
    QCOMPARE(element(properties, "NewGoodTransferAmount"), QStringLiteral("50"));
}

void TestEditor::emptiedBoxFallsBackToItsMinimum()
{
    auto form = startWindow(*program);
    const WorkingFiles files(program->xmlPath());
    // A loaded Frachtschiff lets the panel boxes write into its type and shows how the shrinking
    // slot count treats cargo.
    addShipByButton(*form, kCollier);
    for (const QString& good : {kTimber, kGrain})
        QTest::mouseClick(productPicture(*form, good), Qt::LeftButton);

    // The detail panel's boxes: the minimum is what the type then stores.
    struct PanelBox
    {
        SpinEdit* box;
        int typed;
        int minimum;
        // A plain function pointer: the captureless lambdas in the table below convert to it.
        int (*stored)(const ShipTypeView&);
    };
    // clang-format off
    const PanelBox panel[] = {
        {findControl<SpinEdit>(*form, QStringLiteral("StackLimit")), 300, 50, [](const ShipTypeView& t) { return t.stackLimit; }},
        {findControl<SpinEdit>(*form, QStringLiteral("Speedup")), 40, 0, [](const ShipTypeView& t) { return t.speed; }},
        {findControl<SpinEdit>(*form, QStringLiteral("SlotCount")), 4, 1, [](const ShipTypeView& t) { return t.slotCount; }},
    };
    // clang-format on
    for (const PanelBox& p : panel) {
        // The object name labels each failure, since one loop covers all three boxes.
        const QString name = p.box->objectName();
        typeInto(p.box, p.typed);
        // Unlike the start-condition boxes, a panel box stores into the type at once; for example
        // StackLimit typed as 300 reads 300 from the file.
        QCOMPARE(p.stored(shipTypeView(files, kCollier)), p.typed);
        emptyBox(p.box);
        // QVERIFY2 is used instead of QCOMPARE so that the failure names the box; for StackLimit,
        // 300 emptied falls back to 50 in the box and in the file.
        QVERIFY2(p.box->value() == p.minimum, qPrintable(name));
        QVERIFY2(p.stored(shipTypeView(files, kCollier)) == p.minimum, qPrintable(name));
    }
    // One slot left: the second good has gone with the surplus slots.
    const auto fleet = readFleet(files);
    // SlotCount went from 4 to 1 when emptied, so only slot 0 keeps its Holz, and Getreide in slot
    // 1 is cleared. The amount is 50 because the capacity itself fell back to 50 before.
    QCOMPARE(products(fleet[0]).mid(0, 2), (QStringList{kTimber, "0"}));
    QCOMPARE(amounts(fleet[0]).mid(0, 2), (QStringList{"50", "0"}));
    QVERIFY(slotPicture(*form, 1)->isHidden());

    // The start-condition boxes: the box falls back, the file stays.
    const QByteArray properties = readBytes(files.path(WorkingFile::Properties));
    struct ConditionBox
    {
        SpinEdit* box;
        int minimum;
    };
    const ConditionBox conditions[] = {{findControl<SpinEdit>(*form, QStringLiteral("KontorMaxStack")), 75},
                                       {findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty")), 75000},
                                       {findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium")), 50000},
                                       {findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare")), 25000}};
    for (const ConditionBox& c : conditions) {
        // Types 500 above the box's minimum (575 for KontorMaxStack) and first checks that the box
        // holds it, so the fallback that follows starts from a different value.
        typeInto(c.box, c.minimum + 500);
        QCOMPARE(c.box->value(), c.minimum + 500);
        emptyBox(c.box);
        QVERIFY2(c.box->value() == c.minimum, qPrintable(c.box->objectName()));
    }
    // Neither typing nor emptying a start-condition box writes the properties file.
    QCOMPARE(readBytes(files.path(WorkingFile::Properties)), properties);
}

void TestEditor::boxesAndResetButtonsAreNoTabStops()
{
    auto form = startWindow(*program);
    // A ship is added so the detail panel with its boxes and reset buttons is shown.
    addShipByButton(*form, kCollier);
    const QList<QWidget*> noTabStops{findControl<SpinEdit>(*form, QStringLiteral("SlotCount")),
                                     findControl<SpinEdit>(*form, QStringLiteral("StackLimit")),
                                     findControl<SpinEdit>(*form, QStringLiteral("Speedup")),
                                     findControl<QToolButton>(*form, QStringLiteral("SlotResetBtn")),
                                     findControl<QToolButton>(*form, QStringLiteral("StackLimitReset")),
                                     findControl<QToolButton>(*form, QStringLiteral("SpeedupReset")),
                                     findControl<SpinEdit>(*form, QStringLiteral("KontorMaxStack")),
                                     findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty")),
                                     findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium")),
                                     findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare")),
                                     findControl<QToolButton>(*form, QStringLiteral("KontorMaxStackReset")),
                                     findControl<QToolButton>(*form, QStringLiteral("StartMoneyPlentyReset")),
                                     findControl<QToolButton>(*form, QStringLiteral("StartMoneyMediumReset")),
                                     findControl<QToolButton>(*form, QStringLiteral("StartMoneySpareReset"))};
    for (QWidget* widget : noTabStops)
        QVERIFY2(!(widget->focusPolicy() & Qt::TabFocus), qPrintable(widget->objectName()));
    // A box still takes the focus when clicked, so it can be typed into.
    for (SpinEdit* box : {findControl<SpinEdit>(*form, QStringLiteral("SlotCount")),
                          findControl<SpinEdit>(*form, QStringLiteral("StackLimit")),
                          findControl<SpinEdit>(*form, QStringLiteral("Speedup")),
                          findControl<SpinEdit>(*form, QStringLiteral("KontorMaxStack")),
                          findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty")),
                          findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium")),
                          findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare"))})
        QVERIFY2(box->focusPolicy() & Qt::ClickFocus, qPrintable(box->objectName()));

    // Walking the window with Tab never lands on one of them.
    form->activateWindow();
    // Tab moves focus only within the active window, so the test waits until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    findControl<QPushButton>(*form, QStringLiteral("SetShipBtn"))->setFocus();
    QSet<QWidget*> visited;
    // A fixed 60 Tab presses; the focus chain wraps around, so controls may be visited more than
    // once.
    for (int i = 0; i < 60; ++i) {
        // When no widget has focus, the key goes to the form itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        visited.insert(focused);
        for (QWidget* widget : noTabStops)
            QVERIFY2(!focused || (focused != widget && !widget->isAncestorOf(focused)),
                     qPrintable(widget->objectName()));
    }
    // visited counts distinct widgets (a null focus counts as one); more than three shows that Tab
    // really moved through the window.
    QVERIFY(visited.size() > 3); // Tab did walk the window's other controls
}

void TestEditor::fullResetAskedThroughTheBox()
{
    auto form = startWindow(*program);
    // The working files as the program delivers them, before any edit; "Reset" must restore
    // exactly these.
    const auto delivered = program->snapshot();
    const QString mods = program->gameFolder() + QStringLiteral("/mods");
    // Two folders of the program's earlier output, three of the player's.
    for (const char* name : {"[StartShips] Frachtschiff", "[StartShips] Values"})
        QVERIFY(writeBytes(mods + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("/modinfo.json"),
                           ownModDescriptor()));
    for (const char* name : {"Mein [StartShips] Paket", "[Starter Ship] Frachtschiff", "[startships] klein"})
        QVERIFY(writeBytes(mods + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("/modinfo.json"), "{}"));
    // A plain file with the folder prefix; it must survive the reset (checked after "Reset").
    QVERIFY(writeBytes(mods + QStringLiteral("/[StartShips] notiz.txt"), "a file"));

    // A fleet, an edited type and typed start money.
    addShipByButton(*form, kCollier);
    QTest::mouseClick(productPicture(*form, kTimber), Qt::LeftButton);
    typeInto(findControl<SpinEdit>(*form, QStringLiteral("SlotCount")), 3);
    auto* const startMoneySpare = findControl<SpinEdit>(*form, QStringLiteral("StartMoneySpare"));
    typeInto(startMoneySpare, 400000);
    const auto edited = program->snapshot();
    QVERIFY(edited != delivered);

    // "Abbrechen": nothing changes, neither files, folders nor controls.
    TMessageForm::setNextAnswer(TMessageForm::ResultAbort);
    // A click on Image1 raises the reset question, answered here with Abort.
    QTest::mouseClick(findControl<Image>(*form, QStringLiteral("Image1")), Qt::LeftButton);
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Sicherheitsabfrage vor Reset"));
    QCOMPARE(MessageForm->text(),
             QStringLiteral("\rDiese Aktion setzt das Programm auf die Standardwerte zurück.\r"
                            "Die Modifikationen aus dem Spielordner werden entfernt.\r\r"
                            "Der Vorgang kann nicht rückgängig gemacht werden.\r"));
    QCOMPARE(MessageForm->OKBtn->text(), QStringLiteral("Reset"));
    QCOMPARE(MessageForm->AbortBtn->text(), QStringLiteral("Abbrechen"));
    QVERIFY(!MessageForm->AbortBtn->isHidden());
    // Abort changes nothing: the working files, the five mod folders, the fleet list, the panel
    // and the typed start money all stay.
    QCOMPARE(program->snapshot(), edited);
    QCOMPARE(folderNames(mods).size(), 5);
    auto* const selectedShips = findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    QCOMPARE(selectedShips->rowCount(), 1);
    auto* const detailPanelShipList = findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"));
    QVERIFY(!detailPanelShipList->isHidden());
    QCOMPARE(startMoneySpare->value(), 400000);

    // "Reset": the delivered files, the window refilled, the program's folders gone.
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QTest::mouseClick(findControl<Image>(*form, QStringLiteral("Image1")), Qt::LeftButton);
    // "Reset" gives back exactly the files of the start snapshot and removes only the two folders
    // with the own descriptor.
    QCOMPARE(program->snapshot(), delivered);
    QCOMPARE(folderNames(mods),
             (QStringList{"Mein [StartShips] Paket", "[Starter Ship] Frachtschiff", "[startships] klein"}));
    QVERIFY(QFileInfo::exists(mods + QStringLiteral("/[StartShips] notiz.txt")));
    QCOMPARE(selectedShips->rowCount(), 0);
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("StartShipsOverView"))->rowCount(), 0);
    // ShipView is refilled with its ten type rows, and the first is selected and named in
    // StandardShipName.
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("ShipView"))->rowCount(), 10);
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("ShipView"))->selectedRow(), 0);
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("StandardShipName"))->text(),
             QStringLiteral("Einstellungen für : Flaggschiff"));
    QVERIFY(detailPanelShipList->isHidden());
    QVERIFY(!findControl<Shape>(*form, QStringLiteral("ShipListDetailsShape"))->isHidden());
    QVERIFY(!findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"))->isEnabled());
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("SelectedShipName"))->text(), QString());
    QVERIFY(findControl<Image>(*form, QStringLiteral("SelectedShipImage"))->pixmap().isNull());
    QCOMPARE(slotAmount(*form, 0)->text(), QString());
    // The start-condition boxes show the delivered defaults again: 25000, 50000, 75000 and 75.
    QCOMPARE(startMoneySpare->value(), 25000);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium"))->value(), 50000);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty"))->value(), 75000);
    QCOMPARE(findControl<SpinEdit>(*form, QStringLiteral("KontorMaxStack"))->value(), 75);

    // The panel names nothing now: its boxes write nothing; the editor works on.
    detailPanelShipList->setVisible(true);
    typeInto(findControl<SpinEdit>(*form, QStringLiteral("SlotCount")), 5);
    QCOMPARE(program->snapshot(), delivered);
    detailPanelShipList->setVisible(false);
    addShipByButton(*form, kFlagship);
    QCOMPARE(selectedShips->rowCount(), 1);
    QVERIFY(findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"))->isEnabled());
    QCOMPARE(findControl<QLabel>(*form, QStringLiteral("Shipname"))->text(),
             QStringLiteral("Ihre Einstellungen für : Flaggschiff"));
}

void TestEditor::aChangeByAnotherProcessIsRedrawn()
{
    auto form = startWindow(*program);
    auto* const selectedShips = findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    QCOMPARE(selectedShips->rowCount(), 0);
    // Another process (the command line) adds two ships while the window is open.
    const WorkingFiles files(program->xmlPath());
    // addShip writes the fleet file through its own WorkingFiles, outside the window's handlers.
    addShip(files, kCollier);
    addShip(files, kFlagship);
    // The window picks up the file change as events are processed; QTRY polls for up to 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(selectedShips->rowCount(), 2, 10000);
    // The window's own change afterwards builds on what the other one wrote.
    addShipByButton(*form, kCollier);
    QCOMPARE(selectedShips->rowCount(), 3);
    // The window's add built on the file's two entries, giving three.
    QCOMPARE(int(readFleet(files).size()), 3);

    // The command line in its own process while the window adds a ship:
    // one waits for the other, both changes stay, and the window shows them.
    const QString cli = qEnvironmentVariable("LARKSPOOL_CLI");
    QVERIFY2(!cli.isEmpty(), "LARKSPOOL_CLI must name the built larkspool-cli");
    QProcess other;
    // Starts the command line's "add" for the type "Schoner" on the same program folder.
    other.start(
        cli,
        {QStringLiteral("--program-dir"), program->programFolder(), QStringLiteral("add"), QStringLiteral("Schoner")});
    QVERIFY(other.waitForStarted());
    // The window's add runs while the child process may still be writing, so both writers meet on
    // the same files.
    addShipByButton(*form, kFlagship);
    QVERIFY(other.waitForFinished(20000));
    QCOMPARE(other.exitCode(), 0);
    // 3 + 1 from the window + 1 from the command line = 5: neither change was lost.
    QCOMPARE(int(readFleet(files).size()), 5);
    // The window reaches five rows only by noticing the other process's change.
    QTRY_COMPARE_WITH_TIMEOUT(selectedShips->rowCount(), 5, 10000);
}

void TestEditor::modButtonWritesIntoTheGameFolder()
{
    auto form = startWindow(*program);
    const WorkingFiles files(program->xmlPath());
    const QString mods = program->gameFolder() + QStringLiteral("/mods");
    QVERIFY(writeBytes(mods + QStringLiteral("/[StartShips] Monitor/modinfo.json"),
                       ownModDescriptor())); // an earlier run's folder
    // A foreign mod folder that the run must keep.
    QVERIFY(QDir().mkpath(mods + QStringLiteral("/Anderer Mod")));

    addShipByButton(*form, kCollier);
    QTest::mouseClick(productPicture(*form, kTimber), Qt::LeftButton);
    addShipByButton(*form, kFlagship);
    typeInto(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium")), 125000);
    typeInto(findControl<SpinEdit>(*form, QStringLiteral("KontorMaxStack")), 300);

    const int answered = TMessageForm::answeredCount();
    auto* const createModBtn = findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"));
    QTest::mouseClick(createModBtn, Qt::LeftButton);
    // answeredCount is unchanged: a good run raises no box.
    QCOMPARE(TMessageForm::answeredCount(), answered); // a good run says nothing
    // The fleet holds a Frachtschiff and a Flaggschiff, which gives one folder per ship type plus
    // Values. The earlier "[StartShips] Monitor" folder is gone and "Anderer Mod" stays.
    QCOMPARE(
        folderNames(mods),
        (QStringList{"Anderer Mod", "[StartShips] Flaggschiff", "[StartShips] Frachtschiff", "[StartShips] Values"}));
    const QString values = QString::fromUtf8(
        readBytes(mods + QStringLiteral("/[StartShips] Values/data/config/export/main/asset/assets.xml")));
    // The typed start conditions (300 and 125000) and the loaded Holz reach the generated assets.
    QVERIFY(values.contains(QStringLiteral("<StorageMax>300</StorageMax>")));
    QVERIFY(values.contains(QStringLiteral("<amount>125000</amount>")));
    QVERIFY(values.contains(QStringLiteral("<Product>120008</Product>")));
    QVERIFY(QFileInfo::exists(mods + QStringLiteral("/[StartShips] Frachtschiff/data/icon/icon_Frachtschiff.png")));
    const QByteArray properties = readBytes(files.path(WorkingFile::Properties));
    // Unlike typing alone, a mod run stores the typed start conditions in the properties file.
    QCOMPARE(element(properties, "NewMedium"), QStringLiteral("125000"));
    QCOMPARE(element(properties, "NewKontorMaxStack"), QStringLiteral("300"));
    // The current-files record names the Values folder that was written.
    QVERIFY(readBytes(files.path(WorkingFile::CurrFiles)).contains("[StartShips] Values"));

    // A run that cannot write (a file stands where the values folder goes):
    // the "Fehler" box, and the earlier output and working files stay as they were.
    const auto workingBefore = program->snapshot();
    QVERIFY(QDir(mods + QStringLiteral("/[StartShips] Values")).removeRecursively());
    QVERIFY(writeBytes(mods + QStringLiteral("/[StartShips] Values"), "kein Ordner"));
    const auto blocked = tree(mods);
    // The 150000 typed here must not reach the properties file, since the run fails (checked
    // through workingBefore below).
    typeInto(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyMedium")), 150000);
    // The error goes the way of every handler error: the program's message box.
    setHandlerErrorReporter({});
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    QTest::mouseClick(createModBtn, Qt::LeftButton);
    setHandlerErrorReporter([this](const QString& text, const QString&) { reportedErrors << text; });
    QCOMPARE(TMessageForm::answeredCount(), answered + 1);
    QCOMPARE(MessageForm->HeaderLabel->text(), QStringLiteral("Fehler"));
    QVERIFY2(MessageForm->text().startsWith(QStringLiteral("Die Modifikation wurde nicht erzeugt.\r")),
             qPrintable(MessageForm->text()));
    QVERIFY(!MessageForm->text().contains(QLatin1Char('\n'))); // the box breaks lines at carriage returns
    QCOMPARE(MessageForm->OKBtn->text(), QStringLiteral("OK"));
    QVERIFY(MessageForm->AbortBtn->isHidden());
    // The mods tree is unchanged byte for byte: the blocking file and the ship folders from the
    // good run stay.
    QCOMPARE(tree(mods), blocked);
    QCOMPARE(program->snapshot(), workingBefore);
    // The button stays enabled, so the player can retry after a failure.
    QVERIFY(createModBtn->isEnabled());

    QVERIFY(!findControl<QLabel>(*form, QStringLiteral("ModRunStatus"))
                 ->text()
                 .startsWith(QStringLiteral("Modifikation erzeugt"))); // a failed run claims nothing

    // A game folder whose game has gone: the box, nothing created.
    QVERIFY(QDir(mods).removeRecursively());
    const QString executable = program->gameFolder() + QStringLiteral("/Bin/Win64/Anno1800.exe");
    QVERIFY(QFile::rename(executable, executable + QStringLiteral(".away")));
    QTest::mouseClick(createModBtn, Qt::LeftButton);
    // No answer is queued, and the error arrives through the collecting reporter instead of a box;
    // it is cleared so that cleanup passes.
    QCOMPARE(reportedErrors.size(), 1);
    QVERIFY2(reportedErrors.first().contains(QStringLiteral("erneut aus")), qPrintable(reportedErrors.first()));
    reportedErrors.clear();
    // The refused run does not even create the mods folder.
    QVERIFY(!QFileInfo::exists(mods));
    QCOMPARE(program->snapshot(), workingBefore);
    QVERIFY(QFile::rename(executable + QStringLiteral(".away"), executable));
}

// A fresh game install has no mods folder: the first run creates it and the
// window says what it wrote, without a box to click away.
void TestEditor::firstRunOnAFreshInstallCreatesTheModsFolder()
{
    auto form = startWindow(*program);
    const QString mods = program->gameFolder() + QStringLiteral("/mods");
    // The precondition: the fresh program's game folder has no mods folder.
    QVERIFY(!QFileInfo::exists(mods));
    addShipByButton(*form, kCollier);
    auto* const modRunStatus = findControl<QLabel>(*form, QStringLiteral("ModRunStatus"));
    QVERIFY(!modRunStatus->text().startsWith(QStringLiteral("Modifikation erzeugt")));

    const int answered = TMessageForm::answeredCount();
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("CreateModBtn")), Qt::LeftButton);
    // Success raises no box, so the count stays the same.
    QCOMPARE(TMessageForm::answeredCount(), answered);
    QCOMPARE(folderNames(mods), (QStringList{"[StartShips] Frachtschiff", "[StartShips] Values"}));
    QVERIFY(QFileInfo::exists(mods + QStringLiteral("/[StartShips] Values/modinfo.json")));
    const QString status = modRunStatus->text();
    // The status begins with how many ship types were written and which ones, here one
    // Frachtschiff.
    QVERIFY2(status.startsWith(QStringLiteral("Modifikation erzeugt: 1 Schiffstyp (Frachtschiff)")),
             qPrintable(status));
    // The status names the mods folder with native separators.
    QVERIFY2(status.contains(QDir::toNativeSeparators(mods)), qPrintable(status));
    QVERIFY(modRunStatus->isVisible());
    // A null override cursor shows that the run did not leave a cursor pushed.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr); // the busy cursor is gone again

    // The full reset takes the words back with the folders.
    TMessageForm::setNextAnswer(TMessageForm::ResultOk);
    // ResetBtn also asks the reset question; the queued OK confirms it.
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("ResetBtn")), Qt::LeftButton);
    QVERIFY(!modRunStatus->text().startsWith(QStringLiteral("Modifikation erzeugt")));
}

// Disabled buttons show the style's greyed text, not the window's brown.
void TestEditor::disabledButtonsLookDisabled()
{
    auto form = startWindow(*program);
    auto* const createModBtn = findControl<QPushButton>(*form, QStringLiteral("CreateModBtn"));
    QVERIFY(!createModBtn->isEnabled());
    const QPalette palette = createModBtn->palette();
    // The disabled caption color must differ from the active one, or a disabled button would look
    // enabled.
    QVERIFY(palette.color(QPalette::Disabled, QPalette::ButtonText)
            != palette.color(QPalette::Active, QPalette::ButtonText));
    // The disabled caption color is the style's own standard disabled color.
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::ButtonText),
             QApplication::style()->standardPalette().color(QPalette::Disabled, QPalette::ButtonText));
    // Every button of the window follows the same palette.
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const QPalette p = button->palette();
        QVERIFY2(p.color(QPalette::Disabled, QPalette::ButtonText) != p.color(QPalette::Active, QPalette::ButtonText),
                 qPrintable(button->objectName()));
    }
    // What the player sees: the disabled caption is drawn lighter than an enabled one.
    auto captionDarkness = [&] {
        // Grabs the button as drawn and returns its darkest grey value, from 0 for black to 255
        // for white, so a lower value means darker ink.
        const QImage shot = createModBtn->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                darkest = qMin(darkest, qGray(shot.pixel(x, y)));
        return darkest;
    };
    const int disabledDarkest = captionDarkness();
    addShipByButton(*form, kCollier);
    QVERIFY(createModBtn->isEnabled());
    // After the add enables the button, its darkest pixel must be strictly darker than before.
    QVERIFY2(captionDarkness() < disabledDarkest, "the enabled caption is not darker than the disabled one");
}

void TestEditor::createXmlRebuildsTheCatalogues()
{
    auto form = startWindow(*program);
    const WorkingFiles files(program->xmlPath());
    addShipByButton(*form, kCollier);
    typeInto(findControl<SpinEdit>(*form, QStringLiteral("SlotCount")), 2);
    // Edits a type and stores 75 as the start condition, so the rebuild below must undo both.
    QTest::mouseClick(findControl<QToolButton>(*form, QStringLiteral("KontorMaxStackReset")), Qt::LeftButton);
    const auto edited = program->snapshot();

    // Without the game's exported files: the error is shown and nothing is replaced.
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("CreateTheXMLBtn")), Qt::LeftButton);
    QCOMPARE(reportedErrors.size(), 1);
    QVERIFY2(reportedErrors.first().contains(QStringLiteral("Assets.xml")), qPrintable(reportedErrors.first()));
    reportedErrors.clear();
    QCOMPARE(program->snapshot(), edited);
    // A refused run leaves no folder beside the program either.
    for (const char* folder : {"XML", "ORG", "PNG", "TMP", "ICO"})
        QVERIFY2(!QFileInfo::exists(program->programFolder() + QLatin1Char('/') + QLatin1String(folder)), folder);

    // With them (the fixture export of the delivered catalogues): the catalogues
    // and settings are rebuilt as delivered and the fleet file is empty again.
    const QString fixture = QStringLiteral(LARKSPOOL_FIXTURES_DIR "/game-export");
    // The run reads from ORG and TMP, so the two folders are created first and filled with the
    // five fixture files.
    for (const char* folder : {"ORG", "TMP"})
        QVERIFY(QDir().mkpath(program->programFolder() + QLatin1Char('/') + QLatin1String(folder)));
    for (const char* name :
         {"ORG/Assets.xml", "ORG/texts_german.xml", "ORG/texts_english.xml", "ORG/new.xml", "TMP/BaseGUIDList.xml"})
        QVERIFY(QFile::copy(fixture + QLatin1Char('/') + QLatin1String(name),
                            program->programFolder() + QLatin1Char('/') + QLatin1String(name)));
    // The rebuild now reports no error; the type's slot count is 6 again, NewKontorMaxStack is 50
    // instead of the stored 75, the fleet is empty and the ten types are listed.
    QTest::mouseClick(findControl<QPushButton>(*form, QStringLiteral("CreateTheXMLBtn")), Qt::LeftButton);
    QVERIFY2(reportedErrors.isEmpty(), qPrintable(reportedErrors.join(QLatin1Char('\n'))));
    QCOMPARE(shipTypeView(files, kCollier).slotCount, 6);
    QCOMPARE(element(readBytes(files.path(WorkingFile::Properties)), "NewKontorMaxStack"), QStringLiteral("50"));
    QVERIFY(readFleet(files).empty());
    QCOMPARE(findControl<ListView>(*form, QStringLiteral("ShipView"))->rowCount(), 10);
}

// Handlers let Qt repaint only what they changed. What is on the screen (the
// window's back buffer) must then be what the window draws afresh: a control
// changed without asking to be redrawn would show up as a difference here.
void TestEditor::screenShowsEveryChange()
{
    // The window must be exposed before its screen contents can be grabbed.
    auto form = startWindow(*program);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QStringList stale;
    auto check = [&](const QString& step) {
        // Three rounds of processEvents let the paint events that the last step queued run before
        // the grab.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // shown is what the platform holds for the window; drawn is the widget rendered afresh.
        // Both are converted to RGB32 so that only pixels decide.
        QImage shown = form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QImage drawn = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // On a scaled screen (150 %) the offscreen platform hands out the back
        // buffer only as far as the window's size in logical pixels reaches
        // from its top left: compared there.
        if (form->devicePixelRatioF() > 1.0 && shown.size() == form->size())
            drawn = drawn.copy(QRect(QPoint(), shown.size()));
        // Both images get the same device pixel ratio, so the comparison rests on size and pixels
        // alone.
        shown.setDevicePixelRatio(1.0);
        drawn.setDevicePixelRatio(1.0);
        // A size mismatch fails at once; a pixel mismatch only records the step, so a single
        // failure lists every stale step.
        QCOMPARE(shown.size(), drawn.size());
        if (shown != drawn)
            stale << step;
    };
    check(QStringLiteral("start"));
    addShipByButton(*form, kCollier);
    check(QStringLiteral("add"));
    QTest::mouseClick(productPicture(*form, kTimber), Qt::LeftButton);
    check(QStringLiteral("load"));
    addShipByButton(*form, kFlagship);
    check(QStringLiteral("second add"));
    clickRow(findControl<ListView>(*form, QStringLiteral("SelectedShips")), 0);
    check(QStringLiteral("entry click"));
    clickRow(findControl<ListView>(*form, QStringLiteral("ShipView")), typeRow(*form, kFlagship));
    check(QStringLiteral("type click"));
    QTest::mouseClick(slotPicture(*form, 0), Qt::LeftButton);
    check(QStringLiteral("empty slot"));
    // Undo and redo are called directly on the form, outside the mouse path, to check their
    // repaints too.
    form->UndoClick();
    check(QStringLiteral("undo"));
    form->RedoClick();
    check(QStringLiteral("redo"));
    // The step called "remove" runs the fleet list's double-click handler.
    form->SelectedShipsDblClick();
    check(QStringLiteral("remove"));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("stale on screen after: ") + stale.join(QStringLiteral(", "))));
}

// Builds the project's Application from the arguments and runs every test slot of TestEditor
// through QTest::qExec, returning its failure count.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestEditor test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor.moc"
