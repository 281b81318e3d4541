// SPDX-License-Identifier: GPL-3.0-or-later
// The views read the working files through shared documents: a file is parsed
// once and its indexes are made once while it stays the same, and every change
// is seen by the next view, also a hand edit in place that keeps the file's
// size and time of last change.

#include "EditorFixture.h"

#include "data/DocumentCache.h"
#include "data/Error.h"
#include "editor/Catalogue.h"
#include "editor/EditorSupport.h"
#include "editor/Fleet.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace larkspool;
using namespace larkspool::test;

namespace {

class SharedDocuments : public EditorFixture
{
protected:
    // Replaces `from` by `to` (of the same length) at its first place in the
    // file, writing in place, and gives the file back its time of last change.
    void editInPlace(WorkingFile file, const QByteArray& from, const QByteArray& to) const
    {
        ASSERT_EQ(from.size(), to.size());
        const QString path = files().path(file);
        const QDateTime changed = QFileInfo(path).lastModified();
        const qint64 size = QFileInfo(path).size();
        QFile handle(path);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        const qint64 at = handle.readAll().indexOf(from);
        ASSERT_GE(at, 0) << from.toStdString();
        ASSERT_TRUE(handle.seek(at));
        ASSERT_EQ(handle.write(to), to.size());
        ASSERT_TRUE(handle.flush());
        ASSERT_TRUE(handle.setFileTime(changed, QFileDevice::FileModificationTime));
        handle.close();
        ASSERT_EQ(QFileInfo(path).size(), size);
        ASSERT_EQ(QFileInfo(path).lastModified(), changed);
    }
};

TEST_F(SharedDocuments, AnUnchangedFileIsParsedOnceAndIndexedOnce)
{
    const auto ships = files().shared(WorkingFile::Ships);
    EXPECT_EQ(files().shared(WorkingFile::Ships).get(), ships.get());
    EXPECT_EQ(&editor_support::ShipIndex::of(*files().shared(WorkingFile::Ships)),
              &editor_support::ShipIndex::of(*ships));
    EXPECT_EQ(ProductCatalogue::shared(files()).get(), ProductCatalogue::shared(files()).get());
    // Views of the same files share them too.
    shipTypeView(files(), kFrachtschiff);
    EXPECT_EQ(files().shared(WorkingFile::Ships).get(), ships.get());
    EXPECT_EQ(ships->bytes(), bytes(WorkingFile::Ships));
}

TEST_F(SharedDocuments, AnEditInPlaceBetweenTwoViewsIsSeen)
{
    const QString lfnr = addShip(files(), kFlaggschiff).lfnr;
    const struct
    {
        const char* name;
        WorkingFile file;
        QByteArray from, to;
        std::function<QString()> view;
        QString before, after;
    } cases[] = {
        {"a slot count in Ships.xml", WorkingFile::Ships, "<SlotCount>3</SlotCount>", "<SlotCount>4</SlotCount>",
         [&] { return QString::number(shipTypeView(files(), kFlaggschiff).slotCount); }, "3", "4"},
        {"a good's name in Products.xml", WorkingFile::Products, "<Local>Holz</Local>", "<Local>Hulz</Local>",
         [&] { return ProductCatalogue::shared(files())->find(kHolz)->local; }, "Holz", "Hulz"},
        {"a slot in StartShips.xml", WorkingFile::StartShips, "<Product>0</Product>", "<Product>9</Product>",
         [&] { return fleetEntryView(files(), lfnr).slots[0].product; }, "0", "9"},
        {"an entry's name in StartShips.xml", WorkingFile::StartShips, "<Local>Flaggschiff</Local>",
         "<Local>Flaggschuff</Local>", [&] { return overviewRows(files()).front().caption; }, "Flaggschiff 1",
         "Flaggschuff 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.view(), c.before);
        const auto held = files().shared(c.file);
        editInPlace(c.file, c.from, c.to);
        EXPECT_EQ(c.view(), c.after);
        // A version already handed out stays as it was.
        EXPECT_TRUE(held->bytes().contains(c.from));
        EXPECT_NE(files().shared(c.file).get(), held.get());
    }
}

TEST_F(SharedDocuments, AFileThatNoLongerParsesIsReportedAtEveryView)
{
    EXPECT_EQ(shipTypeView(files(), kFrachtschiff).slotCount, 6);
    const QByteArray delivered = bytes(WorkingFile::Ships);
    writeBytes(files().path(WorkingFile::Ships), delivered.left(delivered.size() / 2));
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            shipTypeView(files(), kFrachtschiff);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("Ships.xml"))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QStringLiteral("kein gültiges XML"))) << error.message().toStdString();
        }
    }
    QFile::remove(files().path(WorkingFile::Ships));
    try {
        shipTypes(files());
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("fehlt"))) << error.message().toStdString();
    }
    writeBytes(files().path(WorkingFile::Ships), delivered);
    EXPECT_EQ(shipTypeView(files(), kFrachtschiff).slotCount, 6);
}

TEST_F(SharedDocuments, TheIndexFindsTypesAsTheLookupByGuidDoes)
{
    // A second Values block with the Frachtschiff's GUID later in the file:
    // the first one counts, as for every lookup by GUID.
    XmlDocument ships = files().load(WorkingFile::Ships);
    const pugi::xml_node first = editor_support::findShipValues(ships, kFrachtschiff);
    ASSERT_TRUE(first);
    pugi::xml_node copy = ships.root().append_copy(first.parent());
    xml::setText(copy.child("Values").child("ItemContainer").child("SlotCount"), QStringLiteral("2"));
    saveWorkingFile(files(), WorkingFile::Ships, ships);

    const auto shared = files().shared(WorkingFile::Ships);
    const editor_support::ShipIndex& index = editor_support::ShipIndex::of(*shared);
    const XmlDocument loaded = files().load(WorkingFile::Ships);
    for (const QString& guid : {kFlaggschiff, kKanonenboot, kFrachtschiff, kBoreas, QStringLiteral("0")}) {
        SCOPED_TRACE(guid.toStdString());
        const pugi::xml_node byIndex = index.find(guid);
        const pugi::xml_node byLookup = editor_support::findShipValues(loaded, guid);
        EXPECT_EQ(bool(byIndex), bool(byLookup));
        if (byIndex) {
            EXPECT_EQ(xml::markup(byIndex), xml::markup(byLookup));
        }
    }
    EXPECT_EQ(shipTypeView(files(), kFrachtschiff).slotCount, 6);
    EXPECT_EQ(int(index.rows().size()), int(shipTypes(files()).size()));
    EXPECT_EQ(int(index.rows().size()), 11);
}

} // namespace
