// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/WorkingFiles.h"
#include "editor/Catalogue.h"
#include "editor/FleetLimits.h"
#include "editor/ShipTypeSettings.h"
#include "modoutput/ModDescriptor.h"
#include "editor/StartConditionRanges.h"
#include "startup/DataPack.h"
#include "startup/GameLocator.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QHash>
#include <QWidget>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QShortcut;
class QToolButton;
class QTimer;

namespace larkspool {

class AnimatedCursor;
class SpeedButtonGroup;
class Image;
class TInfoForm;
class ListView;
class ScrollBox;
class Shape;
class SpeedButton;
class SpinEdit;
struct ImageCollections;
struct FleetEntryView;

// Everything the start of the main window takes from outside. The defaults
// are those of a real start; tests give their own folder, game search and
// answers so that nothing of the user's is touched and nobody has to click.
struct MainFormConfig
{
    // The program folder (holds XMLF). Empty: next to the program file.
    QString programFolder;
    // The start-up check. Empty: this system's settings store, publisher keys
    // and single-instance lock.
    std::function<StartupResult(const QString& prgPath, const StartupUi& ui)> startWithRegistry;
    // The system message boxes and the folder picker of the start-up check
    // (also where a failure of the data pack at the first start is shown);
    // an empty member means the standard dialog.
    StartupUi startupUi;
    // The data pack to unpack. Empty: the one the program carries.
    QByteArray dataPack;
    // The program's own font.
    QString fontResource = QStringLiteral(":/fonts/Heuristica-Bold.otf");
    // The file dialogs of the preset buttons; they return the chosen path or
    // an empty text when the user cancelled. Empty: the platform's dialogs.
    std::function<QString(const QString& caption, const QString& suggestedPath, const QString& filter)> pickSaveFile;
    std::function<QString(const QString& caption, const QString& filter)> pickOpenFile;
};

// The folders of one run.
struct ProgramGlobals
{
    QString PRGPath; // program folder, trailing separator
    QString XMLPath; // working folder XMLF, trailing separator
    QString ORGPath;
    QString TMPPath;
    QString GAMEPATH; // no trailing separator
    QString MODPath;
    QString RDAPath;
};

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
    StartupOutcome startupOutcome() const { return m_startupOutcome; }

    const ProgramGlobals& globals() const { return m_globals; }
    const WorkingFiles& files() const { return *m_files; }
    const ImageCollections& images() const;
    // The text "true" or "false": the expedition flag of the ship type last shown.
    const QString& maxExpedition() const { return MaxExpedition; }
    // Outer size of the window, whatever the frame of the platform.
    static constexpr int kOuterWidth = 1850;
    static constexpr int kOuterHeight = 950;

    // A control by its object name; null when there is none.
    template <class T = QWidget>
    T* control(const QString& name) const
    {
        return qobject_cast<T*>(m_controls.value(name));
    }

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
    // The product box and the category button of a category.
    ScrollBox* productBox(GoodsCategory category) const;
    SpeedButton* categoryButton(GoodsCategory category) const;
    // Puts the four start-condition values of Properties.xml into their boxes.
    void ShowStartConditions();

    // The ship icon of a ship-type or fleet row: the ShipImages entry named
    // like the file of `iconFilename`; null when there is none.
    QPixmap shipIcon(const QString& iconFilename) const;
    // The control whose event runs the current handler (a product picture,
    // a slot picture); null outside a handler.
    QObject* eventSender() const { return m_eventSender; }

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
    void ScreenMeasures();
    void GetTheTTF();
    void buildControls();
    // Names and descriptions for assistive technology where the control's
    // own text says nothing (number boxes, pictures, reset buttons).
    void nameControls();
    // The cargo slots as the entry `view` fills them; null: all empty.
    void nameSlots(const FleetEntryView* view);
    void nameExpeditionPicture(bool ja);
    // Points a member at the control of that name in the layout.
    template <class W>
    void takeControl(W*& member, const char* name);
    void connectHandlers();
    void runBuild();
    // Loads the four documents; on a missing or broken working file asks
    // whether to restore it. False when the user chose to quit.
    bool loadDocumentsSoundly();
    void showShipType(const ShipTypeView& type);
    SpinEdit* startConditionBox(StartCondition condition) const;
    void showStandardValues(const ShipTypeView& type);
    void showCategory(ScrollBox* box, bool toFront);
    // Shows the entry of the ship panel again after an edit of its cargo or type.
    void showShownEntryAgain();
    void restoreStandard(ShipTypeProperty property);
    // Undo (back) or redo: the files' step, then the window shows what changed.
    void moveInHistory(bool back);
    // True when the window may close: the typed start values equal the stored
    // ones, or the player chose to store or discard them.
    bool askToKeepTypedValues();
    void resetStartConditionBox(StartCondition condition, SpinEdit* box);
    QPixmap collectionPicture(const QString& name, int width, int height) const;
    // Binds a control's signal to a handler: the handler learns which control
    // raised it (eventSender) and an error escaping it is shown, not fatal.
    template <class Sender, class Signal>
    void bind(Sender* sender, Signal signal, void (TMainForm::*handler)());
    void runHandler(QObject* sender, void (TMainForm::*handler)());

    MainFormConfig m_config;
    ProgramGlobals m_globals;
    std::unique_ptr<WorkingFiles> m_files;
    QString m_fontFamily; // of the program's font, or the one standing in for it
    bool m_startOk = false;
    bool m_quit = false;
    bool m_shown = false;
    StartupOutcome m_startupOutcome = StartupOutcome::Ready;
    QHash<QString, QWidget*> m_controls;
    QString m_lastRunSummary; // what the last mod run of this session wrote
    QString m_lastRunFolders;
    AnimatedCursor* m_cursor = nullptr;
    SpeedButtonGroup* m_categoryGroup = nullptr;
    // The product picker's button and box of each category, in the order of goodsCategories().
    struct CategoryControls
    {
        GoodsCategory category;
        SpeedButton* button;
        ScrollBox* box;
    };
    std::array<CategoryControls, 6> m_categories{};
    QObject* m_eventSender = nullptr;
    QString m_panelTypeGuid; // the type the detail panel names
    QString m_panelExp;      // its Exp as last shown ("true"/"false")
    QString m_shownLfnr;     // the entry the ship panel shows
    QString m_filesStamp;    // the working files as last drawn (sizes, times)
    QFileSystemWatcher* m_filesWatcher = nullptr;
    QTimer* m_filesSettle = nullptr;
    QString workingFilesStamp() const;
    void watchWorkingFiles();
    QString m_presetFolder;         // where the last preset was saved or loaded
    QString m_historyNotice;        // what the last undo or redo did, for the status line
    bool m_conditionsShown = false; // the start-condition boxes were filled from the files
    bool m_fillingBoxes = false;    // the start-condition boxes are being filled from the files

public:
    // The open documents (what the start and the display routines read).
    QString MaxExpedition;

    // ---- the controls, named as in the window's layout.
    Image* BackImage = nullptr;
    Image* BackLeftImage = nullptr;
    Image* BackLeftLineImage = nullptr;
    QLabel* ShipViewLabel = nullptr;
    ListView* ShipView = nullptr;
    QPushButton* SetShipBtn = nullptr;
    Shape* StandardSlotSocketFrame = nullptr;
    QLabel* StandardShipName = nullptr;
    Image* StandardSlotCountImage = nullptr;
    QLabel* NormSlotCountLabel = nullptr;
    QLabel* StandardSlotcountLabel = nullptr;
    Image* StandardStackLImitImage = nullptr;
    QLabel* NormStackLimitLabel = nullptr;
    QLabel* StandardStackLimitLabel = nullptr;
    Image* StandardSpeedUpImage = nullptr;
    QLabel* NormSpeedUpLabel = nullptr;
    QLabel* StandardSpeedupLabel = nullptr;

    QLabel* SelectedShipsLabel = nullptr;
    ListView* SelectedShips = nullptr;
    QPushButton* RemoveShipBtn = nullptr;
    Shape* ShipListDetailsShape = nullptr;
    Image* AnnoImage = nullptr;
    Image* WendlecrestImage = nullptr;
    QLabel* Version = nullptr;

    Image* SelectedShipLoadPanel = nullptr;
    QLabel* SelectedShipName = nullptr;
    QLabel* SelectedShipPosition = nullptr;
    Image* SelectedShipImage = nullptr;
    Image* S[kCargoSlots] = {};
    QLabel* A[kCargoSlots] = {};

    Image* ProductPanelImage = nullptr;
    QLabel* ProductLabel = nullptr;
    SpeedButton* All = nullptr;
    SpeedButton* Market = nullptr;
    SpeedButton* BuildingMaterial = nullptr;
    SpeedButton* Mine = nullptr;
    SpeedButton* Rawmaterial = nullptr;
    SpeedButton* Intermediate = nullptr;
    ScrollBox* AllScrollBox = nullptr;
    ScrollBox* MarketScrollBox = nullptr;
    ScrollBox* RawmaterialScrollBox = nullptr;
    ScrollBox* MineScrollBox = nullptr;
    ScrollBox* BuildingMaterialScrollBox = nullptr;
    ScrollBox* IntermediateScrollBox = nullptr;

    Shape* Shape2 = nullptr;
    QWidget* DetailPanelShipList = nullptr;
    QLabel* Shipname = nullptr;
    SpinEdit* SlotCount = nullptr;
    QToolButton* SlotResetBtn = nullptr;
    QLabel* SlotCountLabel = nullptr;
    SpinEdit* StackLimit = nullptr;
    QToolButton* StackLimitReset = nullptr;
    QLabel* StacklimitLabel = nullptr;
    SpinEdit* Speedup = nullptr;
    QToolButton* SpeedupReset = nullptr;
    QLabel* SpeedupLabel = nullptr;
    Image* MaxExpeditionImage = nullptr;
    QLabel* MaxExpeditionLabel = nullptr;
    Image* Image1 = nullptr;
    Image* InfoImage = nullptr;

    QLabel* StartShipOverviewLabel = nullptr;
    ListView* StartShipsOverView = nullptr;
    Shape* Shape1 = nullptr;
    QLabel* PropertiesLabel = nullptr;
    SpinEdit* KontorMaxStack = nullptr;
    QToolButton* KontorMaxStackReset = nullptr;
    QLabel* KontorMaxStackLabel = nullptr;
    SpinEdit* StartMoneyPlenty = nullptr;
    QToolButton* StartMoneyPlentyReset = nullptr;
    QLabel* StartMoneySpareLabel = nullptr;
    SpinEdit* StartMoneyMedium = nullptr;
    QToolButton* StartMoneyMediumReset = nullptr;
    QLabel* StartMoneyMediumLabel = nullptr;
    SpinEdit* StartMoneySpare = nullptr;
    QToolButton* StartMoneySpareReset = nullptr;
    QLabel* StartMoneyExperteLabel = nullptr;
    QPushButton* CreateModBtn = nullptr;
    Shape* Shape3 = nullptr;
    QLabel* ModRunStatus = nullptr; // what the last run wrote, or whether the mods are current
    QPushButton* SavePresetBtn = nullptr;
    QPushButton* LoadPresetBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QShortcut* UndoShortcut = nullptr;
    QShortcut* RedoShortcut = nullptr;

    QPushButton* ResetBtn = nullptr;
    QPushButton* CreateTheXMLBtn = nullptr;
    Image* HelpJSONImage = nullptr;
};

// The main window of the run, for the message box's icons and the like.
extern QPointer<TMainForm> MainForm;

} // namespace larkspool
