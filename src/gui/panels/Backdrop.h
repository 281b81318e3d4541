// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/panels/PanelKit.h"

#include "gui/Controls.h"

namespace larkspool {

// Beneath every panel: the ornaments along the top and the left, the two
// panel pictures of the middle and the frame around the ship-type settings.
class Backdrop : public Panel
{
    Q_OBJECT
public:
    Backdrop(QWidget* window, const QSize& size);

private:
    // clang-format off
    LARKSPOOL_CONTROL(Image, BackImage, {280, 0, 1602, 24}, panel_kit::sizedPicture());
    LARKSPOOL_CONTROL(Image, SelectedShipLoadPanel, {556, 40, 427, 688}, panel_kit::ownPicture());
    LARKSPOOL_CONTROL(Image, ProductPanelImage, {986, 39, 427, 688}, panel_kit::sizedPicture());
    LARKSPOOL_CONTROL(Shape, Shape2, {554, 728, 854, 167});
    LARKSPOOL_CONTROL(Image, BackLeftImage, {-23, 0, 300, 24}, panel_kit::sizedPicture());
    LARKSPOOL_CONTROL(Image, BackLeftLineImage, {270, -6, 8, 912}, panel_kit::sizedPicture());
    // clang-format on
};

// The two pictures between the ship panel and the goods picker: the
// information window and the full reset.
class WindowCommandsPanel : public Panel
{
    Q_OBJECT
public:
    explicit WindowCommandsPanel(QWidget* window);

Q_SIGNALS:
    void infoClicked();
    void fullResetClicked();

private:
    // clang-format off
    LARKSPOOL_CONTROL(Image, Image1, {960, 823, 53, 54}, panel_kit::sizedPicture(), panel_kit::hint(QT_TRANSLATE_NOOP("WindowText", "Alles zurücksetzen")));
    LARKSPOOL_CONTROL(Image, InfoImage, {947, 682, 74, 110}, panel_kit::stretchedPicture());
    // clang-format on
};

// Beyond the window's right edge: the full reset's button (reached through
// the picture) and the catalogue rebuild, a developer command.
class DeveloperPanel : public Panel
{
    Q_OBJECT
public:
    explicit DeveloperPanel(QWidget* window);

Q_SIGNALS:
    void resetClicked();
    void rebuildClicked();

private:
    // clang-format off
    LARKSPOOL_CONTROL(Image, HelpJSONImage, {1916, 89, 128, 128});
    LARKSPOOL_CONTROL(QPushButton, ResetBtn, {1852, 567, 115, 46}, panel_kit::caption("Reset"));
    LARKSPOOL_CONTROL(QPushButton, CreateTheXMLBtn, {1880, 340, 114, 36}, panel_kit::caption("Create XML"));
    // clang-format on
};

} // namespace larkspool
