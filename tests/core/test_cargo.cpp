// SPDX-License-Identifier: GPL-3.0-or-later
// Loading goods into cargo slots and emptying them.
#include "EditorFixture.h"

#include "data/Error.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"

using namespace larkspool;
using namespace larkspool::test;

namespace {

// Fixture helpers that add ships, read back the stored slots, and edit the working catalogues
// directly. This lets tests change a ship's capacity or a product's type behind the fleet's back.
class CargoTest : public EditorFixture
{
protected:
    // Only the LFNR of the new entry is kept, because every cargo call takes it as the ship's key.
    QString addShipOf(const QString& type) { return addShip(files(), type).lfnr; }
    // Reads the stored fleet afresh on every call. An unknown LFNR records a failure and returns
    // eight default slots, so the test goes on instead of crashing.
    std::array<StoredSlot, 8> slotsOf(const QString& lfnr)
    {
        for (const FleetEntry& entry : readFleet(files())) {
            if (entry.lfnr == lfnr)
                return entry.slots;
        }
        ADD_FAILURE() << "no entry " << lfnr.toStdString();
        return {};
    }
    void setShipsValue(const QString& type, const char* element, const QString& value)
    {
        XmlDocument ships = files().load(WorkingFile::Ships);
        // The GUID is bound as an XPath variable, so the query is compiled once and reused across
        // calls.
        static const XPath byGuid("//Asset/Values[Standard/GUID=$guid]", {"guid"});
        const pugi::xml_node values = byGuid.selectSingle(ships.root(), {type});
        ASSERT_TRUE(values);
        // The element argument may be a nested path such as "ItemContainer/SlotCount". The whole
        // Ships working file is then saved back.
        xml::setText(xml::requireChild(values, element, QStringLiteral("test")), value);
        saveWorkingFile(files(), WorkingFile::Ships, ships);
    }
    void makeItem(const QString& good)
    {
        XmlDocument products = files().load(WorkingFile::Products);
        // Setting a good's Type to "Item" makes loads store 1 instead of the stack limit, as the
        // item test below shows.
        static const XPath byGuid("Standard[GUID=$guid]/Type", {"guid"});
        const pugi::xml_node type = byGuid.selectSingle(products.root(), {good});
        ASSERT_TRUE(type);
        xml::setText(type, QStringLiteral("Item"));
        saveWorkingFile(files(), WorkingFile::Products, products);
    }
};

TEST_F(CargoTest, GoodsFillTheFirstFreeSlotsWithTheCapacity)
{
    const QString lfnr = addShipOf(kFlaggschiff);
    const QString goods[] = {kHolz, kKohle, kFische};
    // Each load takes the lowest free slot: Holz lands in 0, Kohle in 1 and Fische in 2, each with
    // the ship's stack limit of 50.
    for (int i = 0; i < 3; ++i) {
        const LoadGoodResult result = loadGood(files(), lfnr, goods[i]);
        EXPECT_EQ(result.outcome, LoadGoodOutcome::Loaded);
        EXPECT_EQ(result.slot, i);
    }
    const auto slots = slotsOf(lfnr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slots[size_t(i)].product, goods[i]);
        EXPECT_EQ(slots[size_t(i)].amount, QStringLiteral("50"));
    }
    for (int i = 3; i < 8; ++i) { // beyond the slot count: untouched
        EXPECT_EQ(slots[size_t(i)].product, QStringLiteral("0"));
        EXPECT_EQ(slots[size_t(i)].amount, QString());
    }
    // The view appends " t" to the stored amount of an ordinary good. Items show the bare number,
    // as the item test checks.
    EXPECT_EQ(fleetEntryView(files(), lfnr).slots[0].amountText, QStringLiteral("50 t"));
}

TEST_F(CargoTest, SameGoodTwiceIsRefusedAndTheSameGoodInAnotherShipIsFine)
{
    const QString first = addShipOf(kFrachtschiff);
    const QString second = addShipOf(kFrachtschiff);
    loadGood(files(), first, kHolz);
    // The bytes are captured before the refused load, to prove that a refusal writes nothing.
    const QByteArray before = bytes(WorkingFile::StartShips);

    EXPECT_EQ(loadGood(files(), first, kHolz).outcome, LoadGoodOutcome::SameGoodTwice);
    EXPECT_EQ(bytes(WorkingFile::StartShips), before);
    EXPECT_EQ(fleet_text::sameGoodTwice, QStringLiteral("Jede Ware kann nur einmal pro Schiff zugeordnet werden!"));

    EXPECT_EQ(loadGood(files(), second, kHolz).outcome, LoadGoodOutcome::Loaded);
}

TEST_F(CargoTest, DuplicateCheckCoversSlotsBeyondTheSlotCount)
{
    const QString lfnr = addShipOf(kFrachtschiff);
    loadGood(files(), lfnr, kHolz);
    loadGood(files(), lfnr, kKohle);
    loadGood(files(), lfnr, kFische);
    // The catalogue now says two slots, but slot 2 still holds Fische.
    setShipsValue(kFrachtschiff, "ItemContainer/SlotCount", QStringLiteral("2"));
    const QByteArray before = bytes(WorkingFile::StartShips);
    // The duplicate search covers all eight stored slots, not just the first SlotCount of them. So
    // Fische in slot 2 still blocks a second Fische after the count drops to 2.
    EXPECT_EQ(loadGood(files(), lfnr, kFische).outcome, LoadGoodOutcome::SameGoodTwice);
    EXPECT_EQ(bytes(WorkingFile::StartShips), before);
}

TEST_F(CargoTest, EmptiedSlotIsTheFirstRefilledAndOthersStay)
{
    const QString lfnr = addShipOf(kFlaggschiff);
    loadGood(files(), lfnr, kHolz);
    loadGood(files(), lfnr, kKohle);
    loadGood(files(), lfnr, kFische);

    // Emptying keeps the slot in use: product "0" with amount "0". Slots beyond the slot count
    // differ, because their amount stays empty.
    emptySlot(files(), lfnr, 1);
    auto slots = slotsOf(lfnr);
    EXPECT_EQ(slots[0].product, kHolz);
    EXPECT_EQ(slots[1].product, QStringLiteral("0"));
    EXPECT_EQ(slots[1].amount, QStringLiteral("0"));
    EXPECT_EQ(slots[2].product, kFische);
    EXPECT_EQ(slots[2].amount, QStringLiteral("50"));

    const LoadGoodResult result = loadGood(files(), lfnr, kSegel);
    EXPECT_EQ(result.outcome, LoadGoodOutcome::Loaded);
    // The emptied slot 1 is now the lowest free one, so Segel lands there while slots 0 and 2 keep
    // their goods.
    EXPECT_EQ(result.slot, 1);
    EXPECT_EQ(slotsOf(lfnr)[1].product, kSegel);
}

TEST_F(CargoTest, FullShipPlacesNothingButNormalisesAmounts)
{
    const QString lfnr = addShipOf(kFlaggschiff);
    loadGood(files(), lfnr, kHolz);
    loadGood(files(), lfnr, kKohle);
    loadGood(files(), lfnr, kFische);
    // A capacity changed behind the fleet's back is picked up by the next load.
    setShipsValue(kFlaggschiff, "ItemContainer/StackLimit", QStringLiteral("80"));

    // All three slots are taken, so this load finds no free slot. It still rewrites the existing
    // amounts from 50 to the new limit of 80.
    const LoadGoodResult result = loadGood(files(), lfnr, kSegel);
    EXPECT_EQ(result.outcome, LoadGoodOutcome::ShipFull);
    EXPECT_EQ(result.slot, -1);
    const auto slots = slotsOf(lfnr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(slots[size_t(i)].amount, QStringLiteral("80"));
    for (const StoredSlot& slot : slots)
        EXPECT_NE(slot.product, kSegel);
    // Even this normalising write keeps the file's XML declaration followed by CRLF.
    EXPECT_TRUE(bytes(WorkingFile::StartShips).startsWith("<?xml version=\"1.0\"?>\r\n"));
}

TEST_F(CargoTest, ItemsTakeOneAndEmptySlotsInUseTakeZero)
{
    makeItem(kSegel);
    const QString lfnr = addShipOf(kFrachtschiff);
    loadGood(files(), lfnr, kSegel);
    loadGood(files(), lfnr, kHolz);
    // Frachtschiff uses six slots here. Segel, as an item, takes 1 and Holz takes 50. Slots 2 to 5
    // are in use but empty with "0", and slots 6 and 7 lie beyond the count with no amount at all.
    const auto slots = slotsOf(lfnr);
    EXPECT_EQ(slots[0].amount, QStringLiteral("1"));
    EXPECT_EQ(slots[1].amount, QStringLiteral("50"));
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(slots[size_t(i)].amount, QStringLiteral("0")) << i;
    for (int i = 6; i < 8; ++i)
        EXPECT_EQ(slots[size_t(i)].amount, QString()) << i;
    EXPECT_EQ(fleetEntryView(files(), lfnr).slots[0].amountText, QStringLiteral("1"));
}

TEST_F(CargoTest, BadRequestsFailWithoutWriting)
{
    const QString lfnr = addShipOf(kFrachtschiff);
    const QByteArray before = bytes(WorkingFile::StartShips);
    // "999999" is no catalogue GUID and "0" is the empty-slot marker. Slot indices count only from
    // 0 to 7, and "00000000" names no fleet entry.
    EXPECT_THROW(loadGood(files(), lfnr, QStringLiteral("999999")), Error);
    EXPECT_THROW(loadGood(files(), lfnr, QStringLiteral("0")), Error);
    EXPECT_THROW(loadGood(files(), QStringLiteral("00000000"), kHolz), Error);
    EXPECT_THROW(emptySlot(files(), lfnr, 8), Error);
    EXPECT_THROW(emptySlot(files(), lfnr, -1), Error);
    EXPECT_THROW(emptySlot(files(), QStringLiteral("00000000"), 0), Error);
    // All six calls threw, and none of them changed a byte of the fleet file.
    EXPECT_EQ(bytes(WorkingFile::StartShips), before);
}

} // namespace

namespace {

// The picker's categories live in one table: keys as Products.xml stores
// them, one label each, and every good of the catalogue in exactly one of
// the five real categories.
TEST_F(EditorFixture, GoodsCategoriesCoverTheCatalogueOnce)
{
    const ProductCatalogue catalogue = ProductCatalogue::load(files());
    size_t inCategories = 0;
    QSet<QString> labels;
    for (const GoodsCategoryInfo& info : goodsCategories()) {
        // Each key must map back to its own category, also after upper-casing, so the key lookup
        // ignores case.
        EXPECT_EQ(goodsCategoryOfKey(QLatin1String(info.key)), info.category) << info.key;
        EXPECT_EQ(goodsCategoryOfKey(QString::fromLatin1(info.key).toUpper()), info.category) << info.key;
        labels.insert(QString::fromUtf8(info.label));
        const std::vector<Good> goods = catalogue.goods(info.category);
        EXPECT_FALSE(goods.empty()) << info.key;
        // All spans every other category, so it is left out of the sum and each good counts once
        // per real category.
        if (info.category == GoodsCategory::All)
            continue;
        inCategories += goods.size();
        for (const Good& good : goods)
            EXPECT_EQ(good.category, QLatin1String(info.key));
    }
    EXPECT_EQ(labels.size(), goodsCategories().size());
    // Equal totals, together with every good carrying its own category's key, mean each good sits
    // in exactly one real category.
    EXPECT_EQ(inCategories, catalogue.goods(GoodsCategory::All).size());
    EXPECT_FALSE(goodsCategoryOfKey(QStringLiteral("Nothing")).has_value());
    EXPECT_EQ(ProductCatalogue::categories().size(), 5);
}

} // namespace
