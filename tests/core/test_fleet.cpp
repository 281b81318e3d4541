// SPDX-License-Identifier: GPL-3.0-or-later
// Adding and removing fleet entries, the fleet views, entry lookup and the
// saved layout of StartShips.xml.
#include "EditorFixture.h"

#include "data/Error.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "editor/ShipTypeSettings.h"

#include <QRegularExpression>

using namespace larkspool;
using namespace larkspool::test;

namespace {

// Adds an add helper on top of EditorFixture, so a test can build a fleet one call per ship and
// record a failure at once when an add is not accepted.
class FleetTest : public EditorFixture
{
protected:
    QString add(const QString& type)
    {
        // EXPECT_EQ records a failure but does not stop the test, so a refused add still returns
        // whatever lfnr the result carries.
        const AddShipResult result = addShip(files(), type);
        EXPECT_EQ(result.outcome, AddShipOutcome::Added);
        return result.lfnr;
    }
};

// Two adds of the same type must give two different identifiers of eight uppercase hex digits and
// consecutive positions. Each copy gets the catalogue type's name and icon, and every slot has
// product "0" with no amount. Ships.xml must stay byte for byte as it was.
TEST_F(FleetTest, AddingCopiesTheTypeWithNewIdentifierAndEmptySlots)
{
    const QByteArray shipsBefore = bytes(WorkingFile::Ships);
    const QString first = add(kFrachtschiff);
    const QString second = add(kFrachtschiff);

    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}$")).match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, second);
    const std::vector<FleetEntry> fleet = readFleet(files());
    ASSERT_EQ(fleet.size(), 2u);
    for (size_t i = 0; i < fleet.size(); ++i) {
        EXPECT_EQ(fleet[i].guid, kFrachtschiff);
        EXPECT_EQ(fleet[i].local, QStringLiteral("Frachtschiff"));
        EXPECT_EQ(fleet[i].iconName, QStringLiteral("icon_ship_collier"));
        // pos is stored as text and counts from 1, so index 0 must read "1" and index 1 must read
        // "2".
        EXPECT_EQ(fleet[i].pos, QString::number(i + 1));
        for (const StoredSlot& slot : fleet[i].slots) {
            EXPECT_EQ(slot.product, QStringLiteral("0"));
            EXPECT_EQ(slot.amount, QString());
        }
    }
    EXPECT_EQ(fleet[0].lfnr, first);
    EXPECT_EQ(fleet[1].lfnr, second);
    // The copy carries the catalogue's other Standard children too.
    EXPECT_EQ(textAt(WorkingFile::StartShips, "Standard[2]/Type"), QStringLiteral("TradeShip"));
    EXPECT_EQ(textAt(WorkingFile::StartShips, "Standard[2]/Exp"), QStringLiteral("false"));
    // Adding writes only StartShips.xml; the type catalogue in Ships.xml is read from but never
    // changed.
    EXPECT_EQ(bytes(WorkingFile::Ships), shipsBefore);
}

// Fills the fleet to kMaxFleetSize, alternating two types, then checks that the next add is
// refused without any write. The refusal reports size 10 and an empty lfnr. After one removal an
// add succeeds, and the new entry goes to the end.
TEST_F(FleetTest, EleventhShipIsRefusedAndRemovingMakesRoomAgain)
{
    for (int i = 0; i < kMaxFleetSize; ++i)
        add(i % 2 ? kFlaggschiff : kBoreas);
    const QByteArray before = bytes(WorkingFile::StartShips);

    const AddShipResult refused = addShip(files(), kFrachtschiff);
    EXPECT_EQ(refused.outcome, AddShipOutcome::FleetFull);
    EXPECT_TRUE(refused.lfnr.isEmpty());
    EXPECT_EQ(refused.fleetSize, 10);
    EXPECT_EQ(bytes(WorkingFile::StartShips), before);
    // The refusal message spells out the limit of 10 itself, so this text and the fleetSize check
    // above must change together with kMaxFleetSize.
    EXPECT_EQ(fleet_text::fleetFull, QStringLiteral("Es können nicht mehr als 10 Schiffe zugeordnet werden!"));

    // Index 4 is an entry from the middle of the fleet, so the freed room is not at the end, yet
    // the next entry must still land last.
    removeShip(files(), readFleet(files())[4].lfnr);
    const AddShipResult again = addShip(files(), kFrachtschiff);
    EXPECT_EQ(again.outcome, AddShipOutcome::Added);
    EXPECT_EQ(again.fleetSize, 10);
    EXPECT_EQ(readFleet(files()).back().lfnr, again.lfnr);
}

// Each case builds fleetSize ships, removes the one at removeIndex and checks two things. The
// survivors must keep their order, and their positions must be renumbered 1..n without gaps. The
// cases cover the first, a middle, the last and the only ship.
TEST_F(FleetTest, RemovingRenumbersTheRestInOrder)
{
    struct Case
    {
        int fleetSize;
        int removeIndex;
    };
    // For example, {4, 0} starts with ships A B C D. Removing A leaves B C D at positions 1 2 3,
    // with lastLfnr D. {1, 0} leaves an empty fleet, where lastLfnr must be an empty string.
    const Case cases[] = {{3, 1}, {10, 2}, {1, 0}, {4, 3}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fleetSize << " ships, removing index " << c.removeIndex);
        // The cases share one fixture. Without this reset the previous case's ships would remain,
        // and {10, 2} would run into the fleet limit.
        replaceWorkingFile(files(), WorkingFile::StartShips, WorkingFiles::emptyStartShipsBytes());
        QStringList lfnrs;
        for (int i = 0; i < c.fleetSize; ++i)
            lfnrs << add(i % 3 == 0 ? kFrachtschiff : kKanonenboot);

        const RemoveShipResult result = removeShip(files(), lfnrs[c.removeIndex]);
        // After mirroring the removal, the local list is the expected fleet order.
        lfnrs.removeAt(c.removeIndex);

        const std::vector<FleetEntry> fleet = readFleet(files());
        ASSERT_EQ(int(fleet.size()), lfnrs.size());
        for (int i = 0; i < lfnrs.size(); ++i) {
            EXPECT_EQ(fleet[size_t(i)].lfnr, lfnrs[i]);
            EXPECT_EQ(fleet[size_t(i)].pos, QString::number(i + 1));
        }
        EXPECT_EQ(result.fleetSize, lfnrs.size());
        // lastLfnr is the identifier of the last remaining entry, not of the removed one, and is
        // empty once the fleet is empty.
        EXPECT_EQ(result.lastLfnr, lfnrs.isEmpty() ? QString() : lfnrs.last());
    }
}

// An identifier that is not in the fleet and an empty identifier must both throw Error and leave
// StartShips.xml byte-identical.
TEST_F(FleetTest, RemovingAnUnknownEntryFailsAndWritesNothing)
{
    add(kFrachtschiff);
    const QByteArray before = bytes(WorkingFile::StartShips);
    EXPECT_THROW(removeShip(files(), QStringLiteral("DEADBEEF")), Error);
    EXPECT_THROW(removeShip(files(), QString()), Error);
    EXPECT_EQ(bytes(WorkingFile::StartShips), before);
}

// Which operations format StartShips.xml (declaration normalised) and which
// save it plainly (declaration kept as loaded).
TEST_F(FleetTest, SavedLayoutOfEachFleetWrite)
{
    const QByteArray longDeclaration("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    const QByteArray formattedDeclaration("<?xml version=\"1.0\"?>\r\n");
    // Before each case, the formatted declaration is swapped for the long one. The declaration
    // left after the operation then shows which save path ran: formatting writes the short
    // declaration back, while a plain save keeps the long one.
    struct Case
    {
        const char* name;
        std::function<void(const QString& lfnr)> run;
        bool formatted;
    };
    // clang-format off
    const Case cases[] = {
        {"add", [this](const QString&) { addShip(files(), kKanonenboot); }, true},
        {"load", [this](const QString& lfnr) { loadGood(files(), lfnr, kHolz); }, true},
        {"remove", [this](const QString& lfnr) { removeShip(files(), lfnr); }, false},
        {"empty slot", [this](const QString& lfnr) { emptySlot(files(), lfnr, 0); }, false},
        {"slot count", [this](const QString&) { changeSlotCount(files(), kFrachtschiff, 2); }, false},
        {"capacity", [this](const QString&) { changeStackLimit(files(), kFrachtschiff, 70); }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replaceWorkingFile(files(), WorkingFile::StartShips, WorkingFiles::emptyStartShipsBytes());
        // Two entries are added so that after the remove case one Standard element still exists
        // for the indentation check.
        const QString lfnr = add(kFrachtschiff);
        add(kFrachtschiff);
        // Give the file the long declaration a plain save keeps.
        QByteArray content = bytes(WorkingFile::StartShips);
        // The replace below assumes the add just wrote the formatted declaration at offset 0.
        ASSERT_TRUE(content.startsWith(formattedDeclaration));
        content.replace(0, formattedDeclaration.size(), longDeclaration);
        writeBytes(files().path(WorkingFile::StartShips), content);

        c.run(lfnr);
        const QByteArray after = bytes(WorkingFile::StartShips);
        EXPECT_TRUE(after.startsWith(c.formatted ? formattedDeclaration : longDeclaration))
            << after.left(60).toStdString();
        // Neither save path may write a UTF-8 byte order mark.
        EXPECT_FALSE(after.startsWith("\xEF\xBB\xBF"));
        // Both save paths keep CRLF line ends and tab-indented Standard entries. The second
        // alternative only lets a file with no entries pass.
        EXPECT_TRUE(after.contains("\r\n\t<Standard>\r\n\t\t<GUID>") || !after.contains("<Standard>"));
        EXPECT_TRUE(after.endsWith("</ShipList>\r\n"));
    }
}

// Builds a Flaggschiff at position 2 with Holz and Kohle loaded, then empties slot 0 and raises
// the type's stack limit to 120. The view must combine catalogue values, the user's type settings
// and the slot contents.
TEST_F(FleetTest, EntryViewShowsTypeSettingsPositionAndSlots)
{
    add(kKanonenboot);
    const QString lfnr = add(kFlaggschiff);
    loadGood(files(), lfnr, kHolz);
    loadGood(files(), lfnr, kKohle);
    emptySlot(files(), lfnr, 0);
    changeStackLimit(files(), kFlaggschiff, 120);

    const FleetEntryView view = fleetEntryView(files(), lfnr);
    EXPECT_EQ(view.name, QStringLiteral("Flaggschiff"));
    EXPECT_EQ(view.pictureName, QStringLiteral("icon_ship_commandship"));
    // The position text comes from pos, which is 2 here because a Kanonenboot was added first.
    EXPECT_EQ(view.positionText, QStringLiteral("Schiff 2"));
    EXPECT_EQ(view.type.guid, kFlaggschiff);
    EXPECT_EQ(view.type.slotCount, 3);
    // stackLimit is the changed value of 120, while standardStackLimit keeps the catalogue's 50.
    EXPECT_EQ(view.type.stackLimit, 120);
    EXPECT_EQ(view.type.standardStackLimit, 50);
    EXPECT_EQ(view.type.speed, 3);
    EXPECT_EQ(view.type.exp, QStringLiteral("false"));
    EXPECT_FALSE(view.type.expeditionPictureJa());
    EXPECT_EQ(view.type.catalogueRow, 0);
    EXPECT_EQ(view.type.shipnameText(), QStringLiteral("Ihre Einstellungen für : Flaggschiff"));
    EXPECT_EQ(view.type.standardShipNameText(), QStringLiteral("Einstellungen für : Flaggschiff"));

    struct Expected
    {
        const char* icon;
        const char* amount;
        bool shown;
    };
    // The view always has eight slots, and slotCount 3 shows the first three. Holz went into slot
    // 0, which was then emptied, so it shows the "Slots" placeholder. Slot 1 holds Kohle at the
    // 120 t limit, and slot 2 is empty.
    const Expected expected[8] = {{"Slots", "", true},  {"icon_coal", "120 t", true}, {"Slots", "", true},
                                  {"Slots", "", false}, {"Slots", "", false},         {"Slots", "", false},
                                  {"Slots", "", false}, {"Slots", "", false}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.slots[size_t(i)].iconName, QLatin1String(expected[i].icon));
        EXPECT_EQ(view.slots[size_t(i)].amountText, QLatin1String(expected[i].amount));
        EXPECT_EQ(view.slots[size_t(i)].shown, expected[i].shown);
    }
    EXPECT_EQ(shipTypeView(files(), kBoreas).catalogueRow, 9);
    EXPECT_FALSE(shipTypeView(files(), kBoreas).hasExpeditionAttributes);
    EXPECT_TRUE(shipTypeView(files(), kKanonenboot).hasExpeditionAttributes);
}

// overviewRows gives one row per entry in fleet order. The caption is the type name plus the
// position. The loading text is the type's current stack limit, so raising Frachtschiff to 300
// changes both Frachtschiff rows, while the Kanonenboot stays at 50 t.
TEST_F(FleetTest, OverviewHasOneRowPerEntryWithCurrentCapacity)
{
    EXPECT_TRUE(overviewRows(files()).empty());
    const QString a = add(kFrachtschiff);
    const QString b = add(kFrachtschiff);
    add(kKanonenboot);
    loadGood(files(), b, kFische);
    changeStackLimit(files(), kFrachtschiff, 300);

    const std::vector<OverviewRow> rows = overviewRows(files());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].caption, QStringLiteral("Frachtschiff 1"));
    EXPECT_EQ(rows[1].caption, QStringLiteral("Frachtschiff 2"));
    EXPECT_EQ(rows[2].caption, QStringLiteral("Kanonenboot 3"));
    EXPECT_EQ(rows[0].loadingText, QStringLiteral("300 t"));
    EXPECT_EQ(rows[1].loadingText, QStringLiteral("300 t"));
    EXPECT_EQ(rows[2].loadingText, QStringLiteral("50 t"));
    EXPECT_EQ(rows[0].lfnr, a);
    EXPECT_EQ(rows[1].iconName, QStringLiteral("icon_ship_collier"));
    EXPECT_EQ(rows[1].slots[0].iconName, QStringLiteral("icon_fish"));
    EXPECT_EQ(rows[1].slots[0].name, QStringLiteral("Fische"));
    // All seven slots after the loaded one report "NoIcon" and "Nothing".
    for (size_t i = 1; i < 8; ++i) {
        EXPECT_EQ(rows[1].slots[i].iconName, QStringLiteral("NoIcon"));
        EXPECT_EQ(rows[1].slots[i].name, QStringLiteral("Nothing"));
    }
}

// findEntry accepts an lfnr in any letter case, or a 1-based position with surrounding spaces
// trimmed. Positions past the end, zero, negatives, type names and empty input all give an empty
// string.
TEST_F(FleetTest, EntryIsFoundByIdentifierOrPosition)
{
    const QString a = add(kFrachtschiff);
    const QString b = add(kKanonenboot);
    const std::vector<FleetEntry> fleet = readFleet(files());
    struct Case
    {
        QString input;
        QString expected;
    };
    // clang-format off
    const Case cases[] = {
        {a, a}, {b.toLower(), b}, {QStringLiteral("1"), a}, {QStringLiteral(" 2 "), b},
        {QStringLiteral("3"), QString()}, {QStringLiteral("0"), QString()},
        {QStringLiteral("-1"), QString()}, {QStringLiteral("Frachtschiff"), QString()}, {QString(), QString()},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(findEntry(fleet, c.input), c.expected) << c.input.toStdString();
}

// Each case breaks one working file, and fleetEntryView must then throw an Error naming the file
// and the element. An unknown type GUID is reported against Ships.xml, with the GUID as the
// element. Where loadFails is set, loadGood must throw as well and leave StartShips.xml unwritten;
// a missing speed only breaks the view.
TEST_F(FleetTest, HandEditedFilesGiveErrorsNamingFileAndElement)
{
    const QString lfnr = add(kFrachtschiff);
    struct Case
    {
        const char* name;
        std::function<void()> breakIt;
        const char* file;
        const char* element;
        bool loadFails;
    };
    // clang-format off
    const Case cases[] = {
        {"slot count not a number",
         [this] { editFile(WorkingFile::Ships, "//Asset/Values[Standard/GUID='2000600080']/ItemContainer/SlotCount", QStringLiteral("sechs")); },
         "Ships.xml", "ItemContainer/SlotCount", true},
        {"speed missing",
         [this] { removeElement(WorkingFile::Ships, "//Asset/Values[Standard/GUID='2000600080']/Walking/ForwardSpeed"); },
         "Ships.xml", "Walking/ForwardSpeed", false},
        {"cargo missing",
         [this] { removeElement(WorkingFile::StartShips, "Standard/ShipLoad"); }, "StartShips.xml", "ShipLoad", true},
        {"type unknown",
         [this] { editFile(WorkingFile::StartShips, "Standard/GUID", QStringLiteral("123")); }, "Ships.xml", "123", true},
    };
    // clang-format on
    const QByteArray shipsOriginal = bytes(WorkingFile::Ships);
    const QByteArray fleetOriginal = bytes(WorkingFile::StartShips);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are restored before each case, so only one fault is present at a time.
        writeBytes(files().path(WorkingFile::Ships), shipsOriginal);
        writeBytes(files().path(WorkingFile::StartShips), fleetOriginal);
        c.breakIt();
        // Keeps the broken bytes so a failing loadGood can be shown to have written nothing.
        const QByteArray fleetBroken = bytes(WorkingFile::StartShips);
        try {
            fleetEntryView(files(), lfnr);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.file))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QLatin1String(c.element))) << error.message().toStdString();
        }
        if (c.loadFails) {
            EXPECT_THROW(loadGood(files(), lfnr, kHolz), Error);
            EXPECT_EQ(bytes(WorkingFile::StartShips), fleetBroken);
        }
    }
}

} // namespace
