// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/Backdrop.h"

#include "gui/WindowText.h"

#include <QPushButton>

namespace larkspool {

// Placed at the window's top left corner with the size it is given, so the ornaments and panel
// pictures lie beneath every other panel.
Backdrop::Backdrop(QWidget* window, const QSize& size) : Panel(window, "Backdrop", {QPoint(0, 0), size})
{
    // The three ornament pictures share one name, looked up once in the catalogue of the UI
    // language.
    const QString ornament = WindowText::tr("Verzierung");
    BackImage->setAccessibleName(ornament);
    BackLeftImage->setAccessibleName(ornament);
    BackLeftLineImage->setAccessibleName(ornament);
    SelectedShipLoadPanel->setAccessibleName(WindowText::tr("Schiffsansicht"));
    ProductPanelImage->setAccessibleName(WindowText::tr("Warenauswahl"));
}

WindowCommandsPanel::WindowCommandsPanel(QWidget* window) : Panel(window, "WindowCommandsPanel", {947, 682, 74, 195})
{
    // The name repeats the picture's tool tip, so a screen reader says the same words the pointer
    // shows.
    Image1->setAccessibleName(Image1->toolTip());
    Image1->setAccessibleDescription(WindowText::tr(
        "Setzt nach einer Rückfrage alles auf die Standardwerte zurück und entfernt die Modifikationen"));
    InfoImage->setAccessibleName(WindowText::tr("Information"));
    InfoImage->setAccessibleDescription(WindowText::tr("Zeigt das Informationsfenster"));
    // The clicks are only passed on as signals; whoever connects to them carries out the info
    // window and the full reset.
    connect(Image1, &Image::clicked, this, &WindowCommandsPanel::fullResetClicked);
    connect(InfoImage, &Image::clicked, this, &WindowCommandsPanel::infoClicked);
}

// Starts at x 1852, outside the 1850 pixels wide main window layout.
DeveloperPanel::DeveloperPanel(QWidget* window) : Panel(window, "DeveloperPanel", {1852, 89, 192, 524})
{
    HelpJSONImage->setAccessibleName(WindowText::tr("Bild der Modbeschreibung"));
    connect(ResetBtn, &QPushButton::clicked, this, &DeveloperPanel::resetClicked);
    connect(CreateTheXMLBtn, &QPushButton::clicked, this, &DeveloperPanel::rebuildClicked);
}

} // namespace larkspool
