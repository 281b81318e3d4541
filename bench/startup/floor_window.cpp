// SPDX-License-Identifier: GPL-3.0-or-later
// Further floors of the start-up benchmark, for telling what the program's
// start costs beyond what any window with text and its pictures costs. The
// empty window of the same size (as empty_window.cpp), and with
//   LARKSPOOL_FLOOR=text      one label with text and one push button;
//   LARKSPOOL_FLOOR=pictures  the same, and the pictures the program's start
//                             shows: every window picture and 46 icons at
//                             64 pixels, decoded from the PNGs below the
//                             folder LARKSPOOL_FLOOR_PICTURES (resources/images),
//                             each held as a pixmap in a label;
//   LARKSPOOL_FLOOR=controls  the same label and button, and the kinds and
//                             numbers of Qt controls the program's window
//                             makes (counted in its running window): three
//                             list views, one with ten rows; seven spin boxes,
//                             each with a tool button, four of them shown;
//                             six scroll areas, the shown one with
//                             172 labels of 64 x 64 pixels; 33 labels with
//                             text, 8 push buttons, 6 checkable tool buttons,
//                             5 plain widgets. No pictures, nothing read;
//   LARKSPOOL_FLOOR=window    the controls and the pictures.
// It reports its first frame as the program does. Built with the same Qt and
// compiler settings; it links nothing of the program but the report.
//
//   LARKSPOOL_FLOOR=pictures LARKSPOOL_FLOOR_PICTURES=resources/images \
//       bench/startup.sh --build build-release --reference build-release/bench/startup/startup_floor_window

#include "gui/FirstFrameReport.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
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

// The program window's controls by kind and number, side by side, with texts
// of about the same length; the list rows carry no icons.
void addControls(QWidget* window)
{
    for (int i = 0; i < 3; ++i) {
        auto* list = new QTreeWidget(window);
        list->setGeometry(20 + i * 300, 120, 280, 300);
        list->setHeaderHidden(true);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setColumnCount(i == 2 ? 11 : 3);
        if (i == 0) {
            for (int row = 0; row < 10; ++row) {
                auto* item = new QTreeWidgetItem(list);
                item->setText(0, QString::number(100000 + row));
                item->setText(1, QStringLiteral("Schiffstyp %1").arg(row));
            }
        }
    }
    for (int i = 0; i < 7; ++i) {
        auto* spin = new QSpinBox(window);
        spin->setRange(0, 1000000);
        spin->setValue(i * 1000);
        spin->setGeometry(950, 120 + i * 40, 120, 28);
        spin->setVisible(i < 4);
        auto* reset = new QToolButton(window);
        reset->setGeometry(1080, 120 + i * 40, 24, 24);
        reset->setVisible(i < 4);
    }
    for (int i = 0; i < 6; ++i) {
        auto* area = new QScrollArea(window);
        area->setGeometry(1380, 100, 427, 688);
        auto* content = new QWidget;
        if (i == 0) {
            auto* grid = new QGridLayout(content);
            for (int good = 0; good < 172; ++good) {
                auto* label = new QLabel(content);
                label->setFixedSize(64, 64);
                grid->addWidget(label, good / 5, good % 5);
            }
        }
        area->setWidget(content);
        area->setVisible(i == 0);
    }
    for (int i = 0; i < 33; ++i) {
        auto* label = new QLabel(QStringLiteral("Beschriftung %1").arg(i), window);
        label->move(20 + (i % 6) * 150, 450 + (i / 6) * 30);
        label->setVisible(i < 28);
    }
    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(QStringLiteral("Schaltfläche %1").arg(i), window);
        button->setGeometry(20 + i * 160, 700, 150, 30);
    }
    for (int i = 0; i < 6; ++i) {
        auto* button = new QToolButton(window);
        button->setCheckable(true);
        button->setGeometry(1380 + i * 70, 40, 64, 48);
    }
    for (int i = 0; i < 5; ++i)
        (new QWidget(window))->setGeometry(20 + i * 60, 760, 50, 50);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Leeres Fenster"));
    window.setFixedSize(1850, 950);
    const QByteArray floor = qgetenv("LARKSPOOL_FLOOR");
    if (floor == "text" || floor == "pictures" || floor == "controls" || floor == "window") {
        auto* label = new QLabel(QStringLiteral("Schiffstypauswahl"), &window);
        label->move(20, 20);
        auto* button = new QPushButton(QStringLiteral("Beenden"), &window);
        button->setGeometry(20, 60, 200, 30);
    }
    if (floor == "controls" || floor == "window")
        addControls(&window);
    if (floor == "pictures" || floor == "window")
        addPictures(&window, QString::fromLocal8Bit(qgetenv("LARKSPOOL_FLOOR_PICTURES")));
    larkspool::reportFirstFrameWhenAsked(&window);
    window.show();
    return app.exec();
}
