// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/StatusPanel.h"

namespace larkspool {

// Each of the three buttons only forwards its click as a signal.
StatusPanel::StatusPanel(QWidget* window) : Panel(window, "StatusPanel", {1421, 728, 403, 167})
{
    connect(SavePresetBtn, &QPushButton::clicked, this, &StatusPanel::saveClicked);
    connect(LoadPresetBtn, &QPushButton::clicked, this, &StatusPanel::loadClicked);
    connect(CloseBtn, &QPushButton::clicked, this, &StatusPanel::closeClicked);
}

// The short text stays visible, while `details` appears only as the label's tooltip.
void StatusPanel::showStatus(const QString& text, const QString& details)
{
    ModRunStatus->setText(text);
    ModRunStatus->setToolTip(details);
}

} // namespace larkspool
