// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/WorkingFiles.h"
#include "editor/Catalogue.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditionRanges.h"
#include "gui/StartupController.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QFileSystemWatcher;
class QShortcut;
class QTimer;

namespace larkspool {

class AnimatedCursor;
class Backdrop;
class DeveloperPanel;
class FleetPanel;
class GoodsPanel;
class OverviewPanel;
class ShipPanel;
class ShipTypeSettingsPanel;
class ShipTypesPanel;
class StartValuesPanel;
class StatusPanel;
class WindowCommandsPanel;
struct ImageCollections;

// The main window. It composes the panels (each a widget with its own
// controls), routes what they report to the handlers below and redraws them
// from what the core returns. The start before the window shows anything is
// the start-up controller's.
class TMainForm : public QWidget
{
    Q_OBJECT
public:
    explicit TMainForm(const MainFormConfig& config = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // False when the start-up check ended the start (another copy runs, no
    // game folder) or the user chose to quit over a broken working file: the
    // program then ends without running its loop.
    bool startupSucceeded() const { return m_startOk; }
    bool quitRequested() const { return m_quit; }
    StartupOutcome startupOutcome() const { return m_startup.outcome(); }

    const ProgramGlobals& globals() const { return m_startup.globals(); }
    const WorkingFiles& files() const { return *m_files; }
    const ImageCollections& images() const;
    // The text "true" or "false": the expedition flag of the ship type last shown.
    const QString& maxExpedition() const { return MaxExpedition; }
    // Outer size of the window, whatever the frame of the platform.
    static constexpr int kOuterWidth = 1850;
    static constexpr int kOuterHeight = 950;

    // ---- display routines: they read the working files and show them, and
    // never change a file. The editor's handlers call them after an operation.

    // The ship-type list from Ships.xml (one row per ship type).
    void FillShipView();
    // The fleet list from StartShips.xml, read anew.
    void FillSelectedShips();
    // The load overview from Ships.xml and StartShips.xml.
    void CreateOverview();
    // Shows and arranges the first n slot pictures and amount labels.
    void SlotPositioning(int slotCount);
    // Returns the ship panel to its empty state.
    void CleanUpShipImage();
    // Hides the six product boxes.
    void ScrollBoxesUnVisible();
    // Fills the product box of `category` with the goods of `products` (document order).
    bool CreateProductScrollbox(GoodsCategory category, const std::vector<Good>& products);
    // Puts the four start-condition values of Properties.xml into their boxes.
    void ShowStartConditions();

public Q_SLOTS:
    // ---- handlers that only show: complete here.
    void ShipViewClick();
    void SelectedShipsClick();
    void StartShipsOverViewClick();
    void AllClick();
    void MarketClick();
    void BuildingMaterialClick();
    void MineClick();
    void RawmaterialClick();
    void IntermediateClick();
    void InfoImageClick();
    void CloseBtnClick();

    // ---- fleet-editor handlers that change working files. Each gathers the
    // widget state, calls one core operation and redraws with the display
    // routines above.
    void ShipViewDblClick();      // add a ship of the selected type
    void SelectedShipsDblClick(); // remove the selected fleet entry
    void ScrollBoxClick();        // load the clicked good
    void S0Click();               // empty the clicked slot
    void SlotCountChange();       // ship-type settings of the detail panel
    void SlotCountChangeValue();
    void StackLimitChange();
    void SpeedupChange();
    void SlotResetBtnClick();
    void StackLimitResetClick();
    void SpeedupResetClick();
    void MaxExpeditionImageClick();
    void KontorMaxStackResetClick(); // start conditions
    void StartMoneyPlentyResetClick();
    void StartMoneyMediumResetClick();
    void StartMoneySpareResetClick();
    void CreateModBtnClick(); // write the mods
    void Image1Click();       // full reset, after asking
    void ResetBtnClick();
    void CreateTheXMLBtnClick(); // rebuild the catalogues (developer command)
    void SavePresetBtnClick();   // the whole setup into a preset file
    void LoadPresetBtnClick();   // ... and back, after asking
    void UndoClick();            // Ctrl+Z: the last change of the working files taken back
    void RedoClick();            // Ctrl+Shift+Z: ... and made again

public:
    // ---- the routines behind those handlers.
    void SelectProduct();
    void ShipSlotClick();
    // The detail panel's edits: they change the ship type the panel names.
    void NewSlotCount();
    void NewStackLimit();
    void NewSpeedUp();
    void NewExpUp(const QString& Status);
    // Clears the window and refills it from the (restored) working files.
    void ResetAction();
    // Imports a preset file: checked completely, then after asking through
    // the message box applied as one change; the window then redraws.
    void importPresetFile(const QString& path);
    // Redraws everything from the working files after a change that may have
    // touched any of them (an import, undo, redo). The start-condition boxes
    // are read anew only with `startConditions`; otherwise they keep what was
    // typed. The fleet entry `lfnr` is shown again when it is still there.
    void RedrawFromFiles(bool startConditions, const QString& lfnr);
    // Shows in ModRunStatus whether the mods in the game are what the working
    // files and the boxes would write now. Reads the working files and the
    // mods folder's listing only.
    void ShowModStatus();
    // Another process (the command line) changed the working files: the
    // window redraws from them. Run by the folder watcher.
    void workingFilesChangedOutside();
    // The four start values as the boxes hold them.
    StartConditionTexts boxValues() const;

    // The ship type the detail panel names, and the fleet entry the ship panel
    // shows; empty while none is shown.
    const QString& panelTypeGuid() const { return m_panelTypeGuid; }
    const QString& shownEntry() const { return m_shownLfnr; }

protected:
    void showEvent(QShowEvent* event) override;
    // Closing with start values typed but not stored asks what to do with them.
    void closeEvent(QCloseEvent* event) override;
    // A preset file dropped on the window is imported (after asking).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void GetTheTTF();
    void buildPanels();
    void connectHandlers();
    void showShipType(const ShipTypeView& type);
    void showStandardValues(const ShipTypeView& type);
    void showCategory(GoodsCategory category, bool toFront);
    // Shows the entry of the ship panel again after an edit of its cargo or type.
    void showShownEntryAgain();
    void restoreStandard(ShipTypeProperty property);
    void resetStartCondition(StartCondition condition);
    // Undo (back) or redo: the files' step, then the window shows what changed.
    void moveInHistory(bool back);
    // True when the window may close: the typed start values equal the stored
    // ones, or the player chose to store or discard them.
    bool askToKeepTypedValues();
    // Runs a handler for a signal of `sender`: the handler learns which
    // control raised it (eventSender), holds the working folder's lock, and
    // an error escaping it is shown, not fatal.
    void runHandler(QObject* sender, void (TMainForm::*handler)());
    template <class Panel, class Signal>
    void route(Panel* panel, Signal signal, void (TMainForm::*handler)());
    // The control whose event runs the current handler (a product picture,
    // a slot picture); null outside a handler.
    QObject* eventSender() const { return m_eventSender; }
    QString workingFilesStamp() const;
    void watchWorkingFiles();

    MainFormConfig m_config;
    StartupController m_startup;
    WorkingFiles* m_files = nullptr; // the start-up controller's
    bool m_startOk = false;
    bool m_quit = false;
    bool m_shown = false;
    QString m_fontFamily; // of the program's font, or the one standing in for it

    // The panels, bottom to top.
    Backdrop* m_backdrop = nullptr;
    ShipTypesPanel* m_types = nullptr;
    FleetPanel* m_fleet = nullptr;
    ShipPanel* m_ship = nullptr;
    WindowCommandsPanel* m_commands = nullptr;
    GoodsPanel* m_goods = nullptr;
    ShipTypeSettingsPanel* m_settings = nullptr;
    OverviewPanel* m_overview = nullptr;
    StartValuesPanel* m_startValues = nullptr;
    StatusPanel* m_status = nullptr;
    DeveloperPanel* m_developer = nullptr;
    QShortcut* m_undo = nullptr;
    QShortcut* m_redo = nullptr;
    AnimatedCursor* m_cursor = nullptr;

    QString MaxExpedition;    // the expedition flag of the type last shown
    QString m_lastRunSummary; // what the last mod run of this session wrote
    QString m_lastRunFolders;
    QObject* m_eventSender = nullptr;
    QString m_panelTypeGuid; // the type the detail panel names
    QString m_panelExp;      // its Exp as last shown ("true"/"false")
    QString m_shownLfnr;     // the entry the ship panel shows
    QString m_filesStamp;    // the working files as last drawn (sizes, times)
    QFileSystemWatcher* m_filesWatcher = nullptr;
    QTimer* m_filesSettle = nullptr;
    QString m_presetFolder;         // where the last preset was saved or loaded
    QString m_historyNotice;        // what the last undo or redo did, for the status line
    bool m_conditionsShown = false; // the start-condition boxes were filled from the files
};

// The main window of the run, for the message box's icons and the like.
extern QPointer<TMainForm> MainForm;

} // namespace larkspool
