// Further floors of the start-up benchmark, for telling what the program's
// start costs beyond what any window with text and its pictures costs. The
// empty window of the same size (as empty_window.cpp), and with
//   LARKSPOOL_FLOOR=text      one label with text and one push button;
//   LARKSPOOL_FLOOR=pictures  the same, and the pictures the program's start
//                             shows: every window picture and 46 icons at
//                             64 pixels, decoded from the PNGs below the
//                             folder LARKSPOOL_FLOOR_PICTURES (resources/images),
//                             each held as a pixmap in a label.
// It reports its first frame as the program does. Built with the same Qt and
// compiler settings; it links nothing of the program but the report.
//
//   LARKSPOOL_FLOOR=pictures LARKSPOOL_FLOOR_PICTURES=resources/images \
//       bench/startup.sh --build build-release --reference build-release/bench/startup/startup_floor_window

#include "gui/FirstFrameReport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace {

QLabel* pictureLabel(QWidget* window, const QImage& picture, QPoint at)
{
    auto* label = new QLabel(window);
    label->setPixmap(QPixmap::fromImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    label->setGeometry(QRect(at, picture.size()));
    return label;
}

void addPictures(QWidget* window, const QString& folder)
{
    // The window pictures at their own size, side by side.
    int x = 0;
    int y = 100;
    const QDir windowPictures(folder + QStringLiteral("/window"));
    for (const QString& name : windowPictures.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        if (name == QLatin1String("InfoBackground.png")) // only the information window shows it
            continue;
        const QImage picture(windowPictures.filePath(name));
        if (picture.isNull())
            continue;
        if (x + picture.width() > window->width()) {
            x = 0;
            y += 100;
        }
        pictureLabel(window, picture, QPoint(x, y));
        x += picture.width();
    }
    // As many 64-pixel icons as the start shows: ten ship types, the empty
    // slot and the goods the first product box shows.
    const QDir icons(folder + QStringLiteral("/collection"));
    const QStringList names = icons.entryList({QStringLiteral("icon_*.png")}, QDir::Files, QDir::Name);
    for (int i = 0; i < 46 && i < names.size(); ++i) {
        const QImage icon =
            QImage(icons.filePath(names.at(i))).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pictureLabel(window, icon, QPoint(1380 + (i % 6) * 70, 100 + (i / 6) * 70));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Leeres Fenster"));
    window.setFixedSize(1850, 950);
    const QByteArray floor = qgetenv("LARKSPOOL_FLOOR");
    if (floor == "text" || floor == "pictures") {
        auto* label = new QLabel(QStringLiteral("Schiffstypauswahl"), &window);
        label->move(20, 20);
        auto* button = new QPushButton(QStringLiteral("Beenden"), &window);
        button->setGeometry(20, 60, 200, 30);
    }
    if (floor == "pictures")
        addPictures(&window, QString::fromLocal8Bit(qgetenv("LARKSPOOL_FLOOR_PICTURES")));
    larkspool::reportFirstFrameWhenAsked(&window);
    window.show();
    return app.exec();
}
