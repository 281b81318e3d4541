// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ImageCollections.h"

#include <QPainter>
#include <QSet>

namespace larkspool {

// With duplicate names, each insert overwrites the last, so indexOf returns the later position.
NamedImageCollection::NamedImageCollection(ImageSet set, QStringList names, QSize size)
    : m_set(set), m_names(std::move(names)), m_size(size)
{
    for (int i = 0; i < m_names.size(); ++i)
        m_index.insert(m_names.at(i), i);
}

int NamedImageCollection::indexOf(const QString& name) const { return m_index.value(name, -1); }

QString NamedImageCollection::name(int index) const
{
    return index >= 0 && index < m_names.size() ? m_names.at(index) : QString();
}

// Out-of-range indices and non-positive sizes give a null image before the library is asked. A
// name the library lacks gets a placeholder of exactly width x height.
QImage NamedImageCollection::GetScaledImage(int index, int width, int height) const
{
    if (index < 0 || index >= m_names.size() || width <= 0 || height <= 0)
        return {};
    const QString& pictureName = m_names.at(index);
    QImage picture = ImageLibrary::displayImage(m_set, pictureName, QSize(width, height));
    if (picture.isNull())
        picture = placeholderImage(pictureName, width, height);
    return picture;
}

QImage NamedImageCollection::GetScaledImage(const QString& name, int width, int height) const
{
    return GetScaledImage(indexOf(name), width, height);
}

namespace {

// The decoded pictures of the run by set, name and size.
QHash<QString, QPixmap>& decodedPictures()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

} // namespace

// The cache key has the form "<set number>/Star@36x36" and names no collection, so ImageCollection
// and ShipImages, both on the Collection set, share entries. Names outside this collection are
// turned away before the store is touched. Null results are stored too, so a failed decode is not
// retried, and nothing is ever evicted.
QPixmap NamedImageCollection::pixmap(const QString& name, int width, int height) const
{
    if (indexOf(name) < 0)
        return {};
    const QString key = QStringLiteral("%1/%2@%3x%4")
                            .arg(QString::number(int(m_set)), name, QString::number(width), QString::number(height));
    QHash<QString, QPixmap>& pictures = decodedPictures();
    auto it = pictures.constFind(key);
    if (it != pictures.constEnd())
        return *it;
    QImage image = GetScaledImage(name, width, height);
    QPixmap result = image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
    pictures.insert(key, result);
    return result;
}

const QStringList& ImageCollections::shipIconNames() { return ImageLibrary::shipIconNames(); }

const QStringList& ImageCollections::fixedPictureNames() { return ImageLibrary::fixedPictureNames(); }

const QStringList& ImageCollections::messageIconNames() { return ImageLibrary::messageIconNames(); }

namespace {

// Keeps the order of `first` and appends the unseen names of `second` in their own order. Repeats
// within `second` are dropped; repeats within `first` stay.
QStringList unite(const QStringList& first, const QStringList& second)
{
    QStringList result = first;
    QSet<QString> seen(first.begin(), first.end());
    for (const QString& name : second)
        if (!seen.contains(name)) {
            seen.insert(name);
            result << name;
        }
    return result;
}

} // namespace

// Built once on the first call; C++ makes that first initialisation run only once even with
// several threads.
const ImageCollections& ImageCollections::instance()
{
    static const ImageCollections collections = [] {
        ImageCollections c;
        // The goods icons are whatever the program carries; the ship icons and
        // the fixed pictures are always there, drawn as placeholders if need be.
        const QStringList carried = ImageLibrary::names(ImageSet::Collection);
        const QStringList all = unite(unite(carried, shipIconNames()), fixedPictureNames());
        c.ImageCollection = NamedImageCollection(ImageSet::Collection, all, QSize(128, 128));
        c.HelpImageCollection = NamedImageCollection(
            ImageSet::Help, unite(messageIconNames(), ImageLibrary::names(ImageSet::Help)), QSize(64, 64));
        c.ShipImages = NamedImageCollection(ImageSet::Collection, shipIconNames(), QSize(64, 64));
        // The overview leaves out "Ja", "Nein" and "Values"; every other name of the full list
        // stays, in order.
        QStringList overview;
        for (const QString& name : all)
            if (name != QLatin1String("Ja") && name != QLatin1String("Nein") && name != QLatin1String("Values"))
                overview << name;
        c.OverviewImagesList = NamedImageCollection(ImageSet::Collection, overview, QSize(36, 36));
        c.ButtonImages = NamedImageCollection(ImageSet::Buttons, {QStringLiteral("Reset")}, QSize(24, 24));
        return c;
    }();
    return collections;
}

// The hue is qHash(name) % 360, so one name keeps one colour within a run. The frame is drawn at
// half-pixel offsets so its one-pixel pen falls on whole pixels. Text needs at least 16 x 12.
// "icon_" is removed and 4 letters are kept from width 48, else 2: "icon_Star" at 36 px gives
// "St". The pixel size is height/3 held within 8 to 14: 36 gives 12, 64 gives 14, 12 gives 8.
QImage placeholderImage(const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const uint hash = qHash(name);
    const QColor fill = QColor::fromHsv(int(hash % 360), 40, 200);
    painter.setPen(QColor(0x8A, 0x78, 0x55));
    painter.setBrush(fill);
    painter.drawRect(QRectF(0.5, 0.5, width - 1.0, height - 1.0));
    if (width >= 16 && height >= 12) {
        QString letters = name;
        letters.remove(QStringLiteral("icon_"));
        letters = letters.left(width >= 48 ? 4 : 2);
        QFont font = painter.font();
        font.setPixelSize(qMax(8, qMin(height / 3, 14)));
        painter.setFont(font);
        painter.setPen(QColor(0x4A, 0x25, 0x00));
        painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, letters);
    }
    return image;
}

// An invalid rectangle selects the whole picture.
QPixmap windowPicture(const QString& name, QSize fallbackSize) { return windowPicture(name, fallbackSize, QRect()); }

QPixmap windowPicture(const QString& name, QSize fallbackSize, const QRect& shown)
{
    // The pixmap takes the image over: a picture of the pack keeps using the
    // pack's bytes, none is copied.
    QImage picture = shown.isValid() ? ImageLibrary::image(ImageSet::Window, name, shown)
                                     : ImageLibrary::displayImage(ImageSet::Window, name);
    if (!picture.isNull())
        return QPixmap::fromImage(std::move(picture));
    // An empty fallback size means no placeholder, just a null pixmap.
    if (fallbackSize.isEmpty())
        return {};
    QImage image(fallbackSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xD8, 0xC0, 0x94));
    {
        QPainter painter(&image);
        painter.setPen(QColor(0xA0, 0xA0, 0xA4));
        painter.drawRect(0, 0, fallbackSize.width() - 1, fallbackSize.height() - 1);
    }
    // The cut is clipped to the placeholder: fallback 590 x 948 with shown (0, 0, 800, 600) yields
    // 590 x 600.
    return QPixmap::fromImage(shown.isValid() ? image.copy(shown.intersected(image.rect())) : image);
}

// Unlike windowPicture there is no placeholder; the caller must handle a null pixmap.
QPixmap buttonPicture(const QString& name)
{
    QImage picture = ImageLibrary::displayImage(ImageSet::Buttons, name);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(std::move(picture));
}

} // namespace larkspool
