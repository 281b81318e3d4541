// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the program's pictures and where they lie among its
// resources, without reading any of them (pictures/ImageLibrary.h decodes
// them; it needs Qt Gui, this does not).

#include <QString>
#include <QStringList>

namespace larkspool {

// The program's named pictures, carried as resources:
//   collection  ":/images/collection/<name>.png"  goods and ship icons, "NoIcon", "Slots",
//                                                 "Star", "Ja", "Nein", "Values" (128 x 128)
//   help        ":/images/help/<name>.png"        message-box icons
//   window      ":/images/window/<name>.png"      window pictures
//   buttons     ":/images/buttons/<name>.png"     category buttons, reset button
//   cursors     ":/cursors/<name>.png"            frames of the animated arrow
enum class ImageSet { Collection, Help, Window, Buttons, Cursors };

class ImageNames
{
public:
    static QString resourcePath(ImageSet set, const QString& name);
    // The names of the pictures carried for a set, sorted. Reads only the
    // resources' index, none of the pictures.
    static QStringList names(ImageSet set);
    static bool contains(ImageSet set, const QString& name);

    // The icons of the ten ship types, and the fixed pictures of the collection.
    static const QStringList& shipIconNames();
    static const QStringList& fixedPictureNames(); // "NoIcon", "Slots", "Star", "Ja", "Nein", "Values"
    static const QStringList& messageIconNames();

    // The icon name of an icon path: file name without folder and extension
    // ("data/ui/.../icon_ship_collier.png" -> "icon_ship_collier").
    static QString iconName(const QString& iconFilename);
};

} // namespace larkspool
