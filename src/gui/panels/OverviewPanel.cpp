// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/OverviewPanel.h"

#include "editor/Fleet.h"
#include "gui/ImageCollections.h"
#include "gui/WindowText.h"

#include <QHeaderView>
#include <QIcon>

namespace larkspool {

// Takes the list's accessible name from the caption label's text, and forwards a click on the list
// as rowClicked.
OverviewPanel::OverviewPanel(QWidget* window) : Panel(window, "OverviewPanel", {1421, 8, 398, 402})
{
    StartShipsOverView->setAccessibleName(StartShipOverviewLabel->text());
    connect(StartShipsOverView, &ListView::clicked, this, &OverviewPanel::rowClicked);
}

// Rows are sized once by beginRefill, then filled one cell at a time.
void OverviewPanel::fill(const WorkingFiles& files)
{
    // Cell by cell: a click on a fleet entry changes nothing here and
    // repaints nothing; a loaded good repaints its own cells.
    const std::vector<OverviewRow> rows = overviewRows(files);
    const NamedImageCollection& icons = ImageCollections::instance().OverviewImagesList;
    StartShipsOverView->beginRefill(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const OverviewRow& overview = rows[r];
        // Builds a deferred icon loader. The name is copied into the inner closure, so it stays
        // valid after this loop iteration ends.
        const auto icon = [&icons](const QString& name) {
            return [&icons, name] { return QIcon(icons.pixmap(name)); };
        };
        StartShipsOverView->setCellText(r, 0, overview.caption);
        StartShipsOverView->setCellIcon(r, 0, overview.iconName, icon(overview.iconName));
        StartShipsOverView->setCellText(r, 1, overview.loadingText);
        StartShipsOverView->setCellData(r, 1, Qt::AccessibleTextRole,
                                        WindowText::tr("Ladekapazität: %1").arg(overview.loadingText));
        // Slots start at column 2. The header has Product0 to Product7 in columns 2 to 9, so slot
        // 7 lands in column 9, just before the LFNR column.
        for (int i = 0; i < int(overview.slots.size()); ++i) {
            StartShipsOverView->setCellText(r, 2 + i, overview.slots[i].name);
            StartShipsOverView->setCellIcon(r, 2 + i, overview.slots[i].iconName, icon(overview.slots[i].iconName));
            StartShipsOverView->setCellData(r, 2 + i, Qt::AccessibleTextRole, overview.slots[i].spoken);
        }
        // The LFNR column has width 0 in the header. It is spoken as the entry's caption, not as
        // the number.
        StartShipsOverView->setCellText(r, 10, overview.lfnr);
        StartShipsOverView->setCellData(r, 10, Qt::AccessibleTextRole, overview.caption);
    }
}

} // namespace larkspool
