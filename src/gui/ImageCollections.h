// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/ImageLibrary.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QStringList>

namespace larkspool {

// A list of named pictures, looked up by name and handed out scaled to the
// size a control needs. A name that the collection holds but whose picture is
// missing from the program's resources gets a plain placeholder, so a
// missing picture never leaves a control broken.
class NamedImageCollection
{
public:
    NamedImageCollection() = default;
    NamedImageCollection(ImageSet set, QStringList names, QSize size);

    int count() const { return int(m_names.size()); }
    const QStringList& names() const { return m_names; }
    // The size of the list's pictures (image lists) or of its sources.
    QSize size() const { return m_size; }
    // -1 when the collection holds no picture of that name.
    int indexOf(const QString& name) const;
    QString name(int index) const;
    bool contains(const QString& name) const { return indexOf(name) >= 0; }

    // The picture of that index scaled to exactly width x height; a null
    // image for an index outside the collection.
    QImage GetScaledImage(int index, int width, int height) const;
    QImage GetScaledImage(const QString& name, int width, int height) const;
    // The same as a pixmap. Each picture is decoded once per size for the
    // whole run: the pixmaps are kept in one store that every collection
    // of the same picture set shares.
    QPixmap pixmap(const QString& name, int width, int height) const;
    // The picture at the list's own size.
    QPixmap pixmap(const QString& name) const { return pixmap(name, m_size.width(), m_size.height()); }

private:
    ImageSet m_set = ImageSet::Collection;
    QStringList m_names;
    QHash<QString, int> m_index;
    QSize m_size;
};

// The window's five named collections. They live for the whole run and are
// shared by the main window and the message box.
struct ImageCollections
{
    NamedImageCollection ImageCollection;     // goods and ship icons and the fixed pictures
    NamedImageCollection HelpImageCollection; // message-box icons
    NamedImageCollection ShipImages;          // the ten ship icons, 64 x 64
    NamedImageCollection OverviewImagesList;  // icons of the load overview, 36 x 36
    NamedImageCollection ButtonImages;        // the reset buttons' picture, 24 x 24

    static const ImageCollections& instance();

    static const QStringList& shipIconNames();
    static const QStringList& fixedPictureNames(); // "NoIcon", "Slots", "Star", "Ja", "Nein", "Values"
    static const QStringList& messageIconNames();
};

// A plain picture standing in for one the resources lack: a framed tile of a
// quiet colour with the first letters of its name.
QImage placeholderImage(const QString& name, int width, int height);

// A window picture (banner, panels, logos) by control name, at its own size;
// a placeholder of `fallbackSize` when the resources have none.
QPixmap windowPicture(const QString& name, QSize fallbackSize);
// Only the part of a window picture within `shown` (from its top left
// corner), for a picture larger than the window showing it; a placeholder
// of `fallbackSize` cut the same way when the resources have none.
QPixmap windowPicture(const QString& name, QSize fallbackSize, const QRect& shown);

// A button picture ("<name>_<state>"); a null pixmap when the resources lack it.
QPixmap buttonPicture(const QString& name);

} // namespace larkspool
