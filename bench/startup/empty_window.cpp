// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: an empty Qt Widgets window of the main
// window's size, built with the same Qt and the same compiler settings. It
// reports its first frame the same way the program does.

#include "gui/FirstFrameReport.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Leeres Fenster"));
    window.setFixedSize(1850, 950);
    larkspool::reportFirstFrameWhenAsked(&window);
    window.show();
    return app.exec();
}
