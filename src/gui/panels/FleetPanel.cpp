// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/FleetPanel.h"

#include "editor/Fleet.h"
#include "gui/ImageCollections.h"
#include "gui/WindowText.h"
#include "pictures/ImageLibrary.h"

#include <QIcon>

namespace larkspool {

FleetPanel::FleetPanel(QWidget* window) : Panel(window, "FleetPanel", {287, 8, 260, 887})
{
    connect(SelectedShips, &ListView::clicked, this, &FleetPanel::entryClicked);
    connect(RemoveShipBtn, &QPushButton::clicked, this, &FleetPanel::removeClicked);
    AnnoImage->setAccessibleName(QStringLiteral("Anno 1800"));
    WendlecrestImage->setAccessibleName(QStringLiteral("Wendlecrest"));
    SelectedShips->setAccessibleName(SelectedShipsLabel->text());
}

void FleetPanel::fill(const WorkingFiles& files)
{
    SelectedShips->clear();
    const NamedImageCollection& icons = ImageCollections::instance().ShipImages;
    const std::vector<FleetEntry> fleet = readFleet(files);
    const std::vector<FleetEntryNames> names = fleetEntryNames(files, fleet);
    for (size_t i = 0; i < fleet.size(); ++i) {
        const FleetEntry& entry = fleet[i];
        auto* row = new QTreeWidgetItem(SelectedShips);
        row->setText(0, entry.guid);
        row->setText(1, names[i].shown);
        row->setText(2, entry.lfnr);
        row->setIcon(0, QIcon(icons.pixmap(ImageLibrary::iconName(entry.iconName))));
        // Read out by type and number ("Schiff 2: Frachtschiff").
        const QString spoken = WindowText::tr("Schiff %1: %2").arg(entry.pos, row->text(1));
        for (int column = 0; column < 4; ++column)
            row->setData(column, Qt::AccessibleTextRole, spoken);
    }
}

int FleetPanel::rowOfEntry(const QString& lfnr) const
{
    for (int i = 0; i < SelectedShips->rowCount(); ++i)
        if (SelectedShips->row(i)->text(2) == lfnr)
            return i;
    return -1;
}

} // namespace larkspool
