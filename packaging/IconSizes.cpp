// SPDX-License-Identifier: GPL-3.0-or-later
// Build helper: writes the program icon in the sizes of the desktop's icon
// theme, as <out>/<n>x<n>/apps/<name>.png.
//   larkspool-iconsizes SOURCE.png OUTFOLDER NAME SIZE...
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    // A usage mistake exits with 2 and a file that cannot be read or written with 1. At least one
    // size must follow the source, the folder and the name.
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SOURCE.png OUTFOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString outFolder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    const QImage image(source);
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        // Sizes may only keep or shrink the source. A 256 x 128 source accepts 1 to 128, and
        // "48px" fails toInt and is refused. A non-square source is stretched to a square by the
        // scaling below.
        if (!ok || size <= 0 || size > image.width() || size > image.height()) {
            std::fprintf(stderr, "bad size '%s' for a %dx%d source\n", argv[i], image.width(), image.height());
            return 2;
        }
        // %2 is used twice, so one arg fills both. With outFolder "out" and size 48 the folder is
        // out/48x48/apps.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outFolder).arg(size);
        const QString target = QStringLiteral("%1/%2.png").arg(folder, name);
        QImageWriter writer(target, "png");
        // The first failure ends the run: icons for earlier sizes stay on disk, and later sizes
        // are not written.
        if (!QDir().mkpath(folder)
            || !writer.write(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32))) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(target), qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
