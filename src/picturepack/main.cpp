// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: writes the picture pack (see pictures/PicturePack.h), every picture
// at each size the windows draw it, made by ImageLibrary::displayImage from
// the PNGs this program carries, so the pack holds exactly the pixels the
// windows would otherwise decode and scale at run time; and the ship-mod
// pictures (see modoutput/ModPictures.h): for every ship icon of the
// collection the descriptor's picture and the icon with the star, made by the
// very functions a mod run would otherwise call.
//
// The pack holds the pictures the window draws at its start first, in the
// order it draws them, so that the start reads one stretch of the pack and
// leaves the rest of it alone. Those pictures are stored uncompressed: the
// window uses them where they lie instead of unpacking each into memory of
// its own, which costs the program file about a megabyte more.
//
//   larkspool-picturepack OUTPUT [SHIP_MOD_PICTURES]

#include "data/Error.h"
#include "pictures/ImageLibrary.h"
#include "pictures/PicturePack.h"
#include "data/XmlDocument.h"
#include "editor/Catalogue.h"
#include "modoutput/ModPictures.h"
#include "startup/DataPack.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSize>

#include <algorithm>
#include <cstdio>

using namespace larkspool;

namespace {

struct Wanted
{
    ImageSet set;
    QStringList names;
    QList<QSize> sizes; // an invalid size: the picture's own size
};

QStringList without(QStringList names, const QStringList& left)
{
    for (const QString& name : left)
        names.removeAll(name);
    return names;
}

// What the windows draw, and at which sizes:
//   goods and ship icons 64 (product boxes, cargo slots, ship lists) and 36
//   (load overview), ship icons 154 (ship panel), "Ja"/"Nein" 24 (expedition
//   switch); message-box icons 64 and their header emblem; the window
//   pictures, buttons and cursor frames at their own sizes. The background of
//   the information window is left out: it is large, shown only in part and
//   only when that window is opened.
QList<Wanted> wantedPictures()
{
    const QSize own;
    return {
        {ImageSet::Collection, ImageLibrary::names(ImageSet::Collection), {QSize(64, 64), QSize(36, 36)}},
        {ImageSet::Collection, ImageLibrary::shipIconNames(), {QSize(154, 154)}},
        {ImageSet::Collection, {QStringLiteral("Ja"), QStringLiteral("Nein")}, {QSize(24, 24)}},
        {ImageSet::Help, without(ImageLibrary::names(ImageSet::Help), {QStringLiteral("Header")}), {QSize(64, 64)}},
        {ImageSet::Help, {QStringLiteral("Header")}, {own}},
        {ImageSet::Window, without(ImageLibrary::names(ImageSet::Window), {QStringLiteral("InfoBackground")}), {own}},
        {ImageSet::Buttons, ImageLibrary::names(ImageSet::Buttons), {own}},
        {ImageSet::Cursors, ImageLibrary::names(ImageSet::Cursors), {own}},
    };
}

// The goods icons in the order of the delivered catalogue's first product
// box, the one shown at the start; empty when the program carries no
// catalogue to read.
QStringList goodsInStartOrder()
{
    try {
        const DataPackContents delivered = readDataPack(embeddedDataPack());
        const QByteArray* products = delivered.find(QStringLiteral("XMLF/Products.xml"));
        if (!products)
            return {};
        const ProductCatalogue catalogue =
            ProductCatalogue::fromDocument(XmlDocument::fromBytes(*products, QStringLiteral("Products.xml")));
        QStringList icons;
        for (const Good& good : catalogue.goods(GoodsCategory::All))
            icons << good.iconName;
        return icons;
    } catch (const Error&) {
        return {};
    }
}

// Where a picture goes in the pack: first the window's own pictures, then
// the 64-pixel icons of the start (the empty slot, the ship-type list, the
// first product box in its order), then everything else as listed.
constexpr int kLater = 1000000;
constexpr int kFirstGood = 100;
// The goods the first product box shows before it is scrolled: eight rows
// of five (seven of them in full). Stored uncompressed with the rest of the start.
constexpr int kGoodsInFirstView = 40;

int startRank(const PicturePack::Entry& entry, const QStringList& startGoods)
{
    switch (entry.set) {
    case ImageSet::Window:
    case ImageSet::Buttons:
    case ImageSet::Cursors:
        return 0;
    case ImageSet::Help:
        return entry.ownSize ? 0 : kLater;
    case ImageSet::Collection:
        break;
    }
    if (entry.image.size() != QSize(64, 64))
        return kLater;
    if (entry.name == QLatin1String("Slots"))
        return 1;
    if (const qsizetype ship = ImageLibrary::shipIconNames().indexOf(entry.name); ship >= 0)
        return 2 + int(ship);
    if (const qsizetype good = startGoods.indexOf(entry.name); good >= 0)
        return kFirstGood + int(good);
    return kLater;
}

bool drawnAtStart(int rank) { return rank < kFirstGood + kGoodsInFirstView; }

// A picture drawn at its start is kept in rows (see RowPicture) when that
// spares at least this much of the program's memory: the large panels, whose
// middle repeats the same rows.
constexpr qsizetype kRowsSpareAtLeast = 64 * 1024;

qsizetype sparedByRows(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    QSet<QByteArrayView> distinct;
    for (int y = 0; y < image.height(); ++y)
        distinct.insert(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes));
    return (image.height() - distinct.size()) * rowBytes - image.height() * 2;
}

int fail(const QString& text)
{
    std::fprintf(stderr, "larkspool-picturepack: %s\n", qPrintable(text));
    return 1;
}

int writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    return 0;
}

// The pictures a mod run makes from each ship icon of the collection and the star.
int writeShipModPictures(const QString& path)
{
    const ModPictures collection = ModPictures::fromImageCollection();
    const QByteArray star = collection.collectionPng(QStringLiteral("Star"));
    if (star.isEmpty())
        return fail(QStringLiteral("the collection has no picture \"Star\""));
    QList<std::pair<QByteArray, ShipModPictures>> entries;
    for (const QString& name : ImageLibrary::shipIconNames()) {
        const QByteArray icon = collection.collectionPng(name);
        if (icon.isEmpty())
            continue; // a mod run refuses such a type
        try {
            entries.append(
                {ShipModPicturePack::key(icon, star), {modPicturePng(icon, name), composeShipIcon(icon, star, name)}});
        } catch (const Error& error) {
            return fail(error.message());
        }
    }
    const QByteArray pack = ShipModPicturePack::build(entries);
    if (ShipModPicturePack::read(pack).size() != entries.size())
        return fail(QStringLiteral("the ship-mod pictures do not read back"));
    if (const int failed = writeBytes(path, pack))
        return failed;
    std::printf("ship-mod pictures: %d icons, %lld bytes\n", int(entries.size()), static_cast<long long>(pack.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 && arguments.size() != 3)
        return fail(QStringLiteral("usage: larkspool-picturepack OUTPUT [SHIP_MOD_PICTURES]"));
    if (!PicturePack::carried().isEmpty() || !ShipModPicturePack::carried().isEmpty())
        return fail(QStringLiteral("this tool must not carry a picture pack itself"));
    if (arguments.size() == 3) {
        if (const int failed = writeShipModPictures(arguments.at(2)))
            return failed;
    }

    QList<PicturePack::Entry> entries;
    for (const Wanted& wanted : wantedPictures())
        for (const QString& name : wanted.names)
            for (const QSize& size : wanted.sizes) {
                if (!ImageLibrary::contains(wanted.set, name))
                    continue; // drawn as a placeholder at run time
                const QImage picture = ImageLibrary::displayImage(wanted.set, name, size);
                if (picture.isNull())
                    return fail(QStringLiteral("cannot read %1").arg(ImageLibrary::resourcePath(wanted.set, name)));
                entries << PicturePack::Entry{wanted.set, name, picture, !size.isValid()};
            }
    if (entries.isEmpty())
        return fail(QStringLiteral("the program carries no pictures"));
    const QStringList startGoods = goodsInStartOrder();
    std::stable_sort(entries.begin(), entries.end(),
                     [&startGoods](const PicturePack::Entry& a, const PicturePack::Entry& b) {
                         return startRank(a, startGoods) < startRank(b, startGoods);
                     });
    for (PicturePack::Entry& entry : entries) {
        entry.uncompressed = drawnAtStart(startRank(entry, startGoods));
        entry.inRows = entry.uncompressed && entry.set == ImageSet::Window && entry.ownSize
            && sparedByRows(entry.image) >= kRowsSpareAtLeast;
        if (entry.inRows)
            std::printf("picture pack: %s kept in rows\n", qPrintable(entry.name));
    }

    const QByteArray pack = PicturePack::build(entries);
    if (PicturePack(pack).count() != entries.size())
        return fail(QStringLiteral("the pack does not read back"));
    if (const int failed = writeBytes(arguments.at(1), pack))
        return failed;
    std::printf("picture pack: %d pictures, %lld bytes\n", int(entries.size()), static_cast<long long>(pack.size()));
    return 0;
}
