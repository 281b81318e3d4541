// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/ShipTypesPanel.h"

#include "gui/ImageCollections.h"
#include "gui/WindowText.h"
#include "pictures/ImageLibrary.h"

#include <QIcon>

namespace larkspool {

// A click on a row and the insert button are only forwarded as signals; what they do is up to the
// listener.
ShipTypesPanel::ShipTypesPanel(QWidget* window) : Panel(window, "ShipTypesPanel", {8, 8, 256, 887})
{
    connect(ShipView, &ListView::clicked, this, &ShipTypesPanel::typeClicked);
    connect(SetShipBtn, &QPushButton::clicked, this, &ShipTypesPanel::addClicked);
    nameControls();
}

// Each standard-value picture is named after the caption beside it, and the list is named after
// its heading, so the spoken names follow the translated texts.
void ShipTypesPanel::nameControls()
{
    StandardSlotCountImage->setAccessibleName(StandardSlotcountLabel->text());
    StandardStackLImitImage->setAccessibleName(StandardStackLimitLabel->text());
    StandardSpeedUpImage->setAccessibleName(StandardSpeedupLabel->text());
    ShipView->setAccessibleName(ShipViewLabel->text());
}

void ShipTypesPanel::fill(const WorkingFiles& files)
{
    // Clearing first means that a repeated fill replaces the rows instead of adding to them.
    ShipView->clear();
    const NamedImageCollection& icons = ImageCollections::instance().ShipImages;
    for (const ShipTypeView& type : shipTypes(files)) {
        auto* row = new QTreeWidgetItem(ShipView);
        // Column 0 holds the GUID that guidAt and selectType read back; column 1 holds the shown
        // name.
        row->setText(0, type.guid);
        row->setText(1, type.shownName());
        // The icon is looked up in the ship picture collection under the name
        // ImageLibrary::iconName gives for the type's icon name.
        row->setIcon(0, QIcon(icons.pixmap(ImageLibrary::iconName(type.iconName))));
        // Read out by its name, not by its GUID.
        row->setData(0, Qt::AccessibleTextRole, type.shownName());
        row->setData(2, Qt::AccessibleTextRole, type.shownName());
    }
}

bool ShipTypesPanel::selectType(const QString& guid)
{
    // The first row whose column 0 equals `guid` is the one selected; a GUID that is in no row
    // leaves the selection as it was.
    for (int i = 0; i < ShipView->rowCount(); ++i)
        if (ShipView->row(i)->text(0) == guid) {
            ShipView->selectRow(i);
            ShipView->scrollToItem(ShipView->row(i));
            return true;
        }
    return false;
}

void ShipTypesPanel::showStandardValues(const ShipTypeView& type)
{
    // Each standard number is written as plain decimal text, for example a standard stack limit of
    // 50 shows as "50".
    NormSlotCountLabel->setText(QString::number(type.standardSlotCount));
    NormStackLimitLabel->setText(QString::number(type.standardStackLimit));
    NormSpeedUpLabel->setText(QString::number(type.standardSpeed));
    StandardShipName->setText(type.standardShipNameText());
}

} // namespace larkspool
