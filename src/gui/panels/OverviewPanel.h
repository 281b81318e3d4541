// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/panels/PanelKit.h"

#include "gui/Controls.h"

#include <QHeaderView>
#include <QLabel>

namespace larkspool {

// Declared only, since fill() takes it by reference.
class WorkingFiles;

// The load overview: every fleet entry with its stack limit and its goods.
class OverviewPanel : public Panel
{
    Q_OBJECT
public:
    // The panel sits at {1421, 8} of the window design, which becomes its origin for the rows
    // below.
    explicit OverviewPanel(QWidget* window);

    // From Ships.xml and StartShips.xml.
    void fill(const WorkingFiles& files);
    // Empties the list, with no other state to reset.
    void clear() { StartShipsOverView->clear(); }
    // Forwarded from the list. rowClicked carries no row, so listeners read it here.
    int selectedRow() const { return StartShipsOverView->selectedRow(); }

Q_SIGNALS:
    // Emitted on a click on the list.
    void rowClicked();

private:
    // clang-format off
    LARKSPOOL_CONTROL(QLabel, StartShipOverviewLabel, {1421, 8, 110, 15}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Ladungsübersicht")));
    // Eleven columns: name, loading, eight products and a zero-width LFNR. The last section does
    // not stretch, so every width stays as given.
    LARKSPOOL_CONTROL(ListView, StartShipsOverView, {1421, 29, 398, 381},
                      panel_kit::listLook(colours::window,
                                          {QStringLiteral("Name"), QStringLiteral("Loading"), QStringLiteral("Product0"), QStringLiteral("Product1"),
                                           QStringLiteral("Product2"), QStringLiteral("Product3"), QStringLiteral("Product4"),
                                           QStringLiteral("Product5"), QStringLiteral("Product6"), QStringLiteral("Product7"), QStringLiteral("LFNR")},
                                          {38, 55, 36, 36, 36, 36, 36, 36, 36, 36, 0}, 36),
                      panel_kit::with([](ListView* view) { view->setLineWidth(3); view->header()->setStretchLastSection(false); }));
    // clang-format on
};

} // namespace larkspool
