// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/ImageNames.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace larkspool {

struct RowPicture; // pictures/PicturePack.h

// Where a picture handed out by ImageLibrary came from.
enum class PictureSource { Pack, Png };

// The program's pictures decoded (see ImageNames for their names).
class ImageLibrary : public ImageNames
{
public:
    // The picture, or a null image when there is none of that name.
    static QImage image(ImageSet set, const QString& name);
    // Only the part of the picture within `clip` (a null rectangle: all of it);
    // the rest is dropped as it is decoded, so only that part stays in memory.
    static QImage image(ImageSet set, const QString& name, const QRect& clip);
    // The picture scaled to exactly width x height (smooth); null if missing.
    static QImage scaled(ImageSet set, const QString& name, int width, int height);

    // The picture as a window shows it, premultiplied ARGB32: at exactly
    // `size` (scaled smoothly), or at its own size for an invalid size. Taken
    // from the picture pack (see PicturePack) when it holds that size, else
    // decoded from the PNG and scaled; the same pixels either way. Null if missing.
    static QImage displayImage(ImageSet set, const QString& name, QSize size = QSize());
    // The same at its own size as the pack keeps it in rows (see RowPicture),
    // drawn from where it lies; a null RowPicture when the pack does not keep
    // that picture in rows (displayImage then gives it).
    static RowPicture displayRows(ImageSet set, const QString& name);

    // Called for every picture handed out above, with the size handed out
    // and where it came from; for tests that check what is decoded when.
    using PictureObserver = std::function<void(ImageSet set, const QString& name, QSize size, PictureSource source)>;
    static void setPictureObserver(PictureObserver observer);
};

} // namespace larkspool
