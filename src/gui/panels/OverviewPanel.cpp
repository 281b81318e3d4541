// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/OverviewPanel.h"

#include "editor/Fleet.h"
#include "gui/ImageCollections.h"
#include "gui/WindowText.h"

#include <QHeaderView>
#include <QIcon>

namespace larkspool {

OverviewPanel::OverviewPanel(QWidget* window) : Panel(window, "OverviewPanel", {1421, 8, 398, 402})
{
    StartShipsOverView->setAccessibleName(StartShipOverviewLabel->text());
    connect(StartShipsOverView, &ListView::clicked, this, &OverviewPanel::rowClicked);
}

void OverviewPanel::fill(const WorkingFiles& files)
{
    const std::vector<OverviewRow> rows = overviewRows(files);
    // Filled again only when a row would show something else: a click on a
    // fleet entry then repaints nothing here.
    QStringList shown;
    for (const OverviewRow& overview : rows) {
        shown << overview.caption << overview.iconName << overview.loadingText << overview.lfnr;
        for (const OverviewSlot& slot : overview.slots)
            shown << slot.iconName << slot.name << slot.spoken;
    }
    if (shown == m_shown && StartShipsOverView->rowCount() == int(rows.size())) {
        // As after a refill: nothing selected, the first row at the top.
        StartShipsOverView->setCurrentItem(nullptr);
        StartShipsOverView->selectRow(-1);
        StartShipsOverView->scrollToTop();
        return;
    }
    m_shown = shown;
    StartShipsOverView->clear();
    const NamedImageCollection& icons = ImageCollections::instance().OverviewImagesList;
    for (const OverviewRow& overview : rows) {
        auto* row = new QTreeWidgetItem(StartShipsOverView);
        row->setText(0, overview.caption);
        row->setIcon(0, QIcon(icons.pixmap(overview.iconName)));
        row->setText(1, overview.loadingText);
        row->setData(1, Qt::AccessibleTextRole, WindowText::tr("Ladekapazität: %1").arg(overview.loadingText));
        for (int i = 0; i < int(overview.slots.size()); ++i) {
            row->setText(2 + i, overview.slots[i].name);
            row->setIcon(2 + i, QIcon(icons.pixmap(overview.slots[i].iconName)));
            row->setData(2 + i, Qt::AccessibleTextRole, overview.slots[i].spoken);
        }
        row->setText(10, overview.lfnr);
        row->setData(10, Qt::AccessibleTextRole, overview.caption);
    }
}

} // namespace larkspool
