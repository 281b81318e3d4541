// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/FleetPanel.h"

#include "editor/Fleet.h"
#include "gui/ImageCollections.h"
#include "gui/WindowText.h"
#include "pictures/ImageLibrary.h"

#include <QIcon>

namespace larkspool {

// Forwards a click on the list and on the remove button as the panel's own signals. The list takes
// its accessible name from its caption label's text, so a spoken name follows that label's
// translation.
FleetPanel::FleetPanel(QWidget* window) : Panel(window, "FleetPanel", {287, 8, 260, 887})
{
    connect(SelectedShips, &ListView::clicked, this, &FleetPanel::entryClicked);
    connect(RemoveShipBtn, &QPushButton::clicked, this, &FleetPanel::removeClicked);
    AnnoImage->setAccessibleName(QStringLiteral("Anno 1800"));
    WendlecrestImage->setAccessibleName(QStringLiteral("Wendlecrest"));
    SelectedShips->setAccessibleName(SelectedShipsLabel->text());
}

// Rebuilds every row from the files on each call. Column 0 holds the GUID, column 1 the shown name
// and column 2 the LFNR. `names[i]` is expected to line up with `fleet[i]`.
void FleetPanel::fill(const WorkingFiles& files)
{
    const NamedImageCollection& icons = ImageCollections::instance().ShipImages;
    const std::vector<FleetEntry> fleet = readFleet(files);
    const std::vector<FleetEntryNames> names = fleetEntryNames(files, fleet);
    SelectedShips->beginRefill(int(fleet.size()));
    for (int i = 0; i < int(fleet.size()); ++i) {
        const FleetEntry& entry = fleet[i];
        SelectedShips->setCellText(i, 0, entry.guid);
        SelectedShips->setCellText(i, 1, names[i].shown);
        SelectedShips->setCellText(i, 2, entry.lfnr);
        const QString icon = ImageLibrary::iconName(entry.iconName);
        SelectedShips->setCellIcon(i, 0, icon, [&icons, &icon] { return QIcon(icons.pixmap(icon)); });
        // Read out by type and number ("Schiff 2: Frachtschiff").
        const QString spoken = WindowText::tr("Schiff %1: %2").arg(entry.pos, names[i].shown);
        // All four columns get the same spoken text, including the untitled fourth one, so a
        // screen reader says the same words whichever cell has focus.
        for (int column = 0; column < 4; ++column)
            SelectedShips->setCellData(i, column, Qt::AccessibleTextRole, spoken);
    }
}

// Linear scan that compares column 2 (the LFNR) exactly. The first match wins, and an empty list
// returns -1.
int FleetPanel::rowOfEntry(const QString& lfnr) const
{
    for (int i = 0; i < SelectedShips->rowCount(); ++i)
        if (SelectedShips->row(i)->text(2) == lfnr)
            return i;
    return -1;
}

} // namespace larkspool
