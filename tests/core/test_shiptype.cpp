// SPDX-License-Identifier: GPL-3.0-or-later
// Ship-type settings and the fleet's cargo following them.
#include "EditorFixture.h"

#include "data/Error.h"
#include "editor/Cargo.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "editor/ShipTypeSettings.h"

using namespace larkspool;
using namespace larkspool::test;

namespace {

// The helpers read values out of the working XML files and build a fleet in which one ship type
// has two entries.
class ShipTypeTest : public EditorFixture
{
protected:
    QString shipsValue(const QString& type, const char* element) const
    {
        const XmlDocument ships = files().load(WorkingFile::Ships);
        // The XPath is compiled once and bound to the type's GUID at each call; it matches the
        // Values element of that type's asset.
        static const XPath byGuid("//Asset/Values[Standard/GUID=$guid]", {"guid"});
        return xml::childText(byGuid.selectSingle(ships.root(), {type}), element);
    }
    QString attribute(WorkingFile file, const QString& type, const QString& name) const
    {
        const XmlDocument ships = files().load(file);
        static const XPath amount(
            "//Asset/Values[Standard/GUID=$guid]/ExpeditionAttribute/ExpeditionAttributes/Item[Attribute=$name]/Amount",
            {"guid", "name"});
        const pugi::xml_node node = amount.selectSingle(ships.root(), {type, name});
        return node ? xml::text(node) : QStringLiteral("<none>");
    }
    void setAttribute(const QString& type, const QString& name, const QString& value,
                      WorkingFile file = WorkingFile::Ships)
    {
        XmlDocument ships = files().load(file);
        static const XPath amount(
            "//Asset/Values[Standard/GUID=$guid]/ExpeditionAttribute/ExpeditionAttributes/Item[Attribute=$name]/Amount",
            {"guid", "name"});
        xml::setText(amount.selectSingle(ships.root(), {type, name}), value);
        saveWorkingFile(files(), file, ships);
    }
    // Returns the eight stored slots of the fleet entry with that lfnr; if there is none, it
    // returns a default-built array.
    std::array<StoredSlot, 8> slotsOf(const QString& lfnr) const
    {
        for (const FleetEntry& entry : readFleet(files()))
            if (entry.lfnr == lfnr)
                return entry.slots;
        return {};
    }
    // Two Frachtschiffe loaded with six goods each and a loaded Flaggschiff.
    void buildFleet()
    {
        // The order a, other, b puts a ship of another type between the two Frachtschiffe.
        a = addShip(files(), kFrachtschiff).lfnr;
        other = addShip(files(), kFlaggschiff).lfnr;
        b = addShip(files(), kFrachtschiff).lfnr;
        const QString goods[] = {kHolz, kKohle, kFische, kSegel, kGetreide, QStringLiteral("1010196")};
        for (const QString& good : goods) {
            loadGood(files(), a, good);
            loadGood(files(), b, good);
        }
        loadGood(files(), other, kHolz);
        loadGood(files(), other, kKohle);
        loadGood(files(), other, kFische);
    }
    void makeSegelAnItem()
    {
        // After this edit kSegel counts as an item, which
        // CapacityChangeRefreshesEveryEntryOfTheType shows is loaded as an amount of 1.
        XmlDocument products = files().load(WorkingFile::Products);
        static const XPath type("Standard[GUID=$guid]/Type", {"guid"});
        xml::setText(type.selectSingle(products.root(), {kSegel}), QStringLiteral("Item"));
        saveWorkingFile(files(), WorkingFile::Products, products);
    }
    // lfnr values of the ships added by buildFleet.
    QString a, b, other;
};

TEST_F(ShipTypeTest, LoweringSlotCountEmptiesSurplusSlotsOfEveryEntryOfTheType)
{
    buildFleet();
    const auto otherBefore = slotsOf(other);
    const auto aBefore = slotsOf(a);

    // Going from six slots to two affects only the Frachtschiffe.
    const ShipTypeEditResult result = changeSlotCount(files(), kFrachtschiff, 2);
    EXPECT_EQ(result.outcome, ShipTypeEditOutcome::Changed);
    // The changed entries are listed in fleet order.
    EXPECT_EQ(result.changedEntries, (QStringList{a, b}));
    EXPECT_EQ(shipsValue(kFrachtschiff, "ItemContainer/SlotCount"), QStringLiteral("2"));
    // The standard slot count keeps its value; only the current count changes.
    EXPECT_EQ(shipsValue(kFrachtschiff, "ItemContainer/StandardSlotCount"), QStringLiteral("6"));
    EXPECT_EQ(shipsValue(kFlaggschiff, "ItemContainer/SlotCount"), QStringLiteral("3"));
    for (const QString& lfnr : {a, b}) {
        const auto slots = slotsOf(lfnr);
        // The first two slots keep their goods and their amount of 50.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(slots[size_t(i)].product, aBefore[size_t(i)].product);
            EXPECT_EQ(slots[size_t(i)].amount, QStringLiteral("50"));
        }
        // The surplus slots are emptied completely, product and amount both set to "0".
        for (int i = 2; i < 8; ++i) {
            EXPECT_EQ(slots[size_t(i)].product, QStringLiteral("0")) << i;
            EXPECT_EQ(slots[size_t(i)].amount, QStringLiteral("0")) << i;
        }
    }
    const auto otherAfter = slotsOf(other);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(otherAfter[size_t(i)].product, otherBefore[size_t(i)].product);
    EXPECT_EQ(fleetEntryView(files(), a).type.slotCount, 2);
}

TEST_F(ShipTypeTest, RaisingSlotCountMovesNoCargo)
{
    buildFleet();
    // After the drop to three slots, slots 3 to 7 are empty. Raising to five and then eight must
    // not fill them again or move any cargo.
    changeSlotCount(files(), kFrachtschiff, 3);
    const auto before = slotsOf(a);
    for (int count : {5, 8}) {
        changeSlotCount(files(), kFrachtschiff, count);
        const auto after = slotsOf(a);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(after[size_t(i)].product, before[size_t(i)].product) << count << " slot " << i;
            EXPECT_EQ(after[size_t(i)].amount, before[size_t(i)].amount) << count << " slot " << i;
        }
    }
}

TEST_F(ShipTypeTest, SlotCountOfATypeWithoutShipsLeavesTheFleetFileAlone)
{
    buildFleet();
    const QByteArray before = bytes(WorkingFile::StartShips);
    EXPECT_EQ(changeSlotCount(files(), kKanonenboot, 4).outcome, ShipTypeEditOutcome::Changed);
    EXPECT_EQ(shipsValue(kKanonenboot, "ItemContainer/SlotCount"), QStringLiteral("4"));
    // No ship of this type is in the fleet, so the fleet file is not even rewritten.
    EXPECT_EQ(bytes(WorkingFile::StartShips), before);
}

TEST_F(ShipTypeTest, CapacityChangeRefreshesEveryEntryOfTheType)
{
    makeSegelAnItem();
    buildFleet();
    // An empty slot in the middle must stay empty when the capacity is refreshed.
    emptySlot(files(), b, 2);

    const ShipTypeEditResult result = changeStackLimit(files(), kFrachtschiff, 200);
    EXPECT_EQ(result.changedEntries, (QStringList{a, b}));
    EXPECT_EQ(shipsValue(kFrachtschiff, "ItemContainer/StackLimit"), QStringLiteral("200"));
    for (const QString& lfnr : {a, b}) {
        SCOPED_TRACE(lfnr.toStdString());
        const auto slots = slotsOf(lfnr);
        for (int i = 0; i < 6; ++i) {
            // For example, at a stack limit of 200 a kHolz slot becomes "200", a kSegel slot
            // becomes "1" because it is an item, and an empty slot stays "0".
            const QString expected = slots[size_t(i)].product == QLatin1String("0") ? QStringLiteral("0")
                : slots[size_t(i)].product == kSegel                                ? QStringLiteral("1")
                                                                                    : QStringLiteral("200");
            EXPECT_EQ(slots[size_t(i)].amount, expected) << i;
        }
        // Slots 6 and 7 were never loaded and stay empty.
        for (int i = 6; i < 8; ++i)
            EXPECT_EQ(slots[size_t(i)].amount, QStringLiteral("0")) << i;
    }
    EXPECT_EQ(slotsOf(b)[2].product, QStringLiteral("0"));
    // Another type's cargo keeps its amount of 50.
    EXPECT_EQ(slotsOf(other)[0].amount, QStringLiteral("50"));
}

TEST_F(ShipTypeTest, ValuesOutsideTheBoxRangesAreRefused)
{
    buildFleet();
    struct Case
    {
        ShipTypeProperty property;
        int value;
        bool accepted;
    };
    // clang-format off
    const Case cases[] = {
        {ShipTypeProperty::SlotCount, 0, false},  {ShipTypeProperty::SlotCount, 9, false},
        {ShipTypeProperty::SlotCount, 1, true},   {ShipTypeProperty::SlotCount, 8, true},
        {ShipTypeProperty::StackLimit, 49, false}, {ShipTypeProperty::StackLimit, 5001, false},
        {ShipTypeProperty::StackLimit, 50, true},  {ShipTypeProperty::StackLimit, 5000, true},
        {ShipTypeProperty::Speed, -1, false},     {ShipTypeProperty::Speed, 101, false},
        {ShipTypeProperty::Speed, 0, true},       {ShipTypeProperty::Speed, 100, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.property) << " = " << c.value);
        // The snapshots are retaken each round, because accepted values change the files as the
        // loop goes on.
        const QByteArray ships = bytes(WorkingFile::Ships);
        const QByteArray fleet = bytes(WorkingFile::StartShips);
        ShipTypeEditResult result;
        switch (c.property) {
        case ShipTypeProperty::SlotCount:
            result = changeSlotCount(files(), kFrachtschiff, c.value);
            break;
        case ShipTypeProperty::StackLimit:
            result = changeStackLimit(files(), kFrachtschiff, c.value);
            break;
        case ShipTypeProperty::Speed:
            result = changeSpeed(files(), kFrachtschiff, c.value);
            break;
        }
        EXPECT_EQ(result.outcome, c.accepted ? ShipTypeEditOutcome::Changed : ShipTypeEditOutcome::OutOfRange);
        if (!c.accepted) {
            // A refused value leaves both files byte for byte as they were.
            EXPECT_EQ(bytes(WorkingFile::Ships), ships);
            EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
        }
    }
}

TEST_F(ShipTypeTest, SpeedChangesOnlyTheSpeed)
{
    buildFleet();
    const QByteArray fleet = bytes(WorkingFile::StartShips);
    QByteArray expected = bytes(WorkingFile::Ships);
    changeSpeed(files(), kFrachtschiff, 42);
    EXPECT_EQ(shipsValue(kFrachtschiff, "Walking/ForwardSpeed"), QStringLiteral("42"));
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
    // Exactly one line differs: the Frachtschiff's ForwardSpeed.
    const QList<QByteArray> before = expected.split('\n');
    // Comparing line by line shows that the writer keeps the rest of the file's layout.
    const QList<QByteArray> after = bytes(WorkingFile::Ships).split('\n');
    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    for (qsizetype i = 0; i < before.size(); ++i)
        differing += before[i] != after[i];
    EXPECT_EQ(differing, 1);
}

TEST_F(ShipTypeTest, ExpeditionOnSetsPresentAttributesOffRestoresTheOriginal)
{
    // A value edited by hand before switching on is not what comes back.
    setAttribute(kFlaggschiff, QStringLiteral("Might"), QStringLiteral("33"));
    // An attribute the original lacks keeps its amount when switching off.
    XmlDocument original = files().load(WorkingFile::ShipsOrg);
    static const XPath hunting(
        "//Asset/Values[Standard/GUID=$guid]/ExpeditionAttribute/ExpeditionAttributes/Item[Attribute='Hunting']",
        {"guid"});
    const pugi::xml_node huntingItem = hunting.selectSingle(original.root(), {kFlaggschiff});
    // Hunting is removed from the original copy only; Ships keeps its item.
    huntingItem.parent().remove_child(huntingItem);
    saveWorkingFile(files(), WorkingFile::ShipsOrg, original);
    const QByteArray originalBytes = bytes(WorkingFile::ShipsOrg);

    // The function returns the new flag as text.
    EXPECT_EQ(changeMaxExpedition(files(), kFlaggschiff, true), QStringLiteral("true"));
    EXPECT_EQ(shipsValue(kFlaggschiff, "Standard/Exp"), QStringLiteral("true"));
    // Switching on sets every attribute in expeditionAttributeNames() that this type has to 75.
    for (const QString& name : expeditionAttributeNames())
        EXPECT_EQ(attribute(WorkingFile::Ships, kFlaggschiff, name), QStringLiteral("75")) << name.toStdString();
    // PerkSailingShip reads "1", not 75, after switching on.
    EXPECT_EQ(attribute(WorkingFile::Ships, kFlaggschiff, QStringLiteral("PerkSailingShip")), QStringLiteral("1"));
    // Another type's attributes are unchanged.
    EXPECT_EQ(attribute(WorkingFile::Ships, kKanonenboot, QStringLiteral("Might")), QStringLiteral("10"));

    EXPECT_EQ(changeMaxExpedition(files(), kFlaggschiff, false), QStringLiteral("false"));
    EXPECT_EQ(shipsValue(kFlaggschiff, "Standard/Exp"), QStringLiteral("false"));
    // Switching off brings back the original's 20, not the 33 set by hand.
    EXPECT_EQ(attribute(WorkingFile::Ships, kFlaggschiff, QStringLiteral("Might")), QStringLiteral("20"));
    EXPECT_EQ(attribute(WorkingFile::Ships, kFlaggschiff, QStringLiteral("Navigation")), QStringLiteral("15"));
    EXPECT_EQ(attribute(WorkingFile::Ships, kFlaggschiff, QStringLiteral("Melee")), QStringLiteral("0"));
    // The original has no Hunting item, so the amount from switching on stays.
    EXPECT_EQ(attribute(WorkingFile::Ships, kFlaggschiff, QStringLiteral("Hunting")), QStringLiteral("75"));
    // Switching back and forth reads ShipsOrg but never writes it.
    EXPECT_EQ(bytes(WorkingFile::ShipsOrg), originalBytes);
}

TEST_F(ShipTypeTest, ExpeditionOnATypeWithoutAttributesChangesOnlyTheFlag)
{
    changeMaxExpedition(files(), kBoreas, true);
    EXPECT_EQ(shipsValue(kBoreas, "Standard/Exp"), QStringLiteral("true"));
    // The type has no attribute items, and switching on adds none.
    EXPECT_EQ(attribute(WorkingFile::Ships, kBoreas, QStringLiteral("Might")), QStringLiteral("<none>"));
    EXPECT_TRUE(shipTypeView(files(), kBoreas).expeditionPictureJa());
}

TEST_F(ShipTypeTest, ResetsRestoreOnlyTheirOwnStandardValue)
{
    buildFleet();
    changeSlotCount(files(), kFrachtschiff, 2);
    changeStackLimit(files(), kFrachtschiff, 300);
    // All three properties are moved away from their standards before they are restored one by
    // one.
    changeSpeed(files(), kFrachtschiff, 40);

    struct Case
    {
        ShipTypeProperty property;
        const char* element;
        const char* standard;
    };
    // clang-format off
    const Case cases[] = {
        {ShipTypeProperty::Speed, "Walking/ForwardSpeed", "5"},
        {ShipTypeProperty::StackLimit, "ItemContainer/StackLimit", "50"},
        {ShipTypeProperty::SlotCount, "ItemContainer/SlotCount", "6"},
    };
    // clang-format on
    const char* const elements[] = {"Walking/ForwardSpeed", "ItemContainer/StackLimit", "ItemContainer/SlotCount"};
    // The restores build on each other, so "before" is read again for every case and the
    // properties not restored must keep it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        QMap<QString, QString> before;
        for (const char* element : elements)
            before.insert(QLatin1String(element), shipsValue(kFrachtschiff, element));
        const ShipTypeEditResult result = restoreStandardValue(files(), kFrachtschiff, c.property);
        EXPECT_EQ(result.outcome, ShipTypeEditOutcome::Changed);
        for (const char* element : elements) {
            const QString expected =
                qstrcmp(element, c.element) == 0 ? QLatin1String(c.standard) : before.value(QLatin1String(element));
            EXPECT_EQ(shipsValue(kFrachtschiff, element), expected) << element;
        }
    }
    // The capacity reset brought the cargo back to 50; the two slots kept their goods.
    EXPECT_EQ(slotsOf(a)[0].amount, QStringLiteral("50"));
    EXPECT_EQ(slotsOf(b)[1].amount, QStringLiteral("50"));

    const QByteArray ships = bytes(WorkingFile::Ships);
    const QByteArray fleet = bytes(WorkingFile::StartShips);
    // Restoring a value that is already the standard returns Unchanged and writes neither file.
    EXPECT_EQ(restoreStandardValue(files(), kFrachtschiff, ShipTypeProperty::SlotCount).outcome,
              ShipTypeEditOutcome::Unchanged);
    EXPECT_EQ(bytes(WorkingFile::Ships), ships);
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
}

TEST_F(ShipTypeTest, ResetBringsAStandardOutsideTheBoxIntoRange)
{
    XmlDocument ships = files().load(WorkingFile::Ships);
    static const XPath standard("//Asset/Values[Standard/GUID=$guid]/ItemContainer/StandardStackLimit", {"guid"});
    // A standard of 20 lies below the stack limit's lower bound of 50.
    xml::setText(standard.selectSingle(ships.root(), {kKanonenboot}), QStringLiteral("20"));
    saveWorkingFile(files(), WorkingFile::Ships, ships);
    changeStackLimit(files(), kKanonenboot, 400);

    // The restore clamps to the range: the current value becomes 50, and the standard stays 20.
    const ShipTypeEditResult result = restoreStandardValue(files(), kKanonenboot, ShipTypeProperty::StackLimit);
    EXPECT_EQ(result.value, 50);
    EXPECT_EQ(shipsValue(kKanonenboot, "ItemContainer/StackLimit"), QStringLiteral("50"));
    EXPECT_EQ(shipsValue(kKanonenboot, "ItemContainer/StandardStackLimit"), QStringLiteral("20"));
}

TEST_F(ShipTypeTest, UnknownTypeOrBrokenElementFailsWithoutWriting)
{
    buildFleet();
    const QByteArray ships = bytes(WorkingFile::Ships);
    // "1" is not the GUID of any type, so both calls throw before writing.
    EXPECT_THROW(changeSlotCount(files(), QStringLiteral("1"), 3), Error);
    EXPECT_THROW(changeMaxExpedition(files(), QStringLiteral("1"), true), Error);
    EXPECT_EQ(bytes(WorkingFile::Ships), ships);

    // A broken fleet file stops the change before Ships.xml is written.
    XmlDocument broken = files().load(WorkingFile::StartShips);
    static const XPath lastItem("Standard[1]/ShipLoad/Item[8]");
    // The first fleet entry loses its eighth ShipLoad item, which breaks the fleet file.
    const pugi::xml_node item = lastItem.selectSingle(broken.root());
    item.parent().remove_child(item);
    saveWorkingFile(files(), WorkingFile::StartShips, broken);
    // The stack-limit change also rewrites the fleet, so the broken fleet file makes it throw with
    // Ships.xml still unwritten.
    EXPECT_THROW(changeStackLimit(files(), kFrachtschiff, 100), Error);
    EXPECT_EQ(bytes(WorkingFile::Ships), ships);
}

} // namespace

namespace {

// The detail panel offers the expedition fitness by what a type has, not by
// where it stands in the catalogue: the airship without attributes never
// shows it, wherever a rebuilt catalogue puts it.
TEST_F(EditorFixture, ExpeditionRowFollowsTheTypesAttributes)
{
    // Boreas, which has no expedition attributes, is the only type without the row.
    for (const ShipTypeView& type : shipTypes(files()))
        EXPECT_EQ(type.showsExpeditionRow(), type.local != QLatin1String("Boreas")) << type.local.toStdString();

    // Move the airship to the front of the catalogue.
    XmlDocument ships = files().load(WorkingFile::Ships);
    pugi::xml_node airship;
    for (const pugi::xml_node& asset : XPath("//Asset").nodes(ships.root()))
        if (xml::childText(asset, "Values/Standard/Local") == QLatin1String("Boreas"))
            airship = asset;
    ASSERT_TRUE(airship);
    // A copy is inserted at the front and the original removed, which moves the asset to the top
    // of the catalogue.
    airship.parent().insert_copy_before(airship, airship.parent().first_child());
    airship.parent().remove_child(airship);
    saveWorkingFile(files(), WorkingFile::Ships, ships);
    const std::vector<ShipTypeView> moved = shipTypes(files());
    ASSERT_EQ(moved.front().local, QStringLiteral("Boreas"));
    EXPECT_FALSE(moved.front().showsExpeditionRow());
    // Another type still shows the row, now at a different position in the list.
    EXPECT_TRUE(moved.at(9).showsExpeditionRow());
}

} // namespace
