#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

namespace larkspool {

// The program's named pictures, carried as resources:
//   collection  ":/images/collection/<name>.png"  goods and ship icons, "NoIcon", "Slots",
//                                                 "Star", "Ja", "Nein", "Values" (128 x 128)
//   help        ":/images/help/<name>.png"        message-box icons
//   window      ":/images/window/<name>.png"      window pictures
//   buttons     ":/images/buttons/<name>.png"     category buttons, reset button
enum class ImageSet { Collection, Help, Window, Buttons };

class ImageLibrary
{
public:
    static QString resourcePath(ImageSet set, const QString& name);
    // The names of the pictures carried for a set, sorted. Reads only the
    // resources' index, none of the pictures.
    static QStringList names(ImageSet set);
    static bool contains(ImageSet set, const QString& name);
    // The picture, or a null image when there is none of that name.
    static QImage image(ImageSet set, const QString& name);
    // Only the part of the picture within `clip` (a null rectangle: all of it);
    // the rest is dropped as it is decoded, so only that part stays in memory.
    static QImage image(ImageSet set, const QString& name, const QRect& clip);
    // The picture scaled to exactly width x height (smooth); null if missing.
    static QImage scaled(ImageSet set, const QString& name, int width, int height);

    // The icon name of an icon path: file name without folder and extension
    // ("data/ui/.../icon_ship_collier.png" -> "icon_ship_collier").
    static QString iconName(const QString& iconFilename);
};

} // namespace larkspool
