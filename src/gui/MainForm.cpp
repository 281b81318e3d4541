// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainForm.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/UserText.h"
#include "data/WorkingFolderLock.h"
#include "dataprep/PrepareData.h"
#include "editor/Cargo.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "editor/Preset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"
#include "gui/AnimatedCursor.h"
#include "gui/BusyPointer.h"
#include "gui/HandlerErrors.h"
#include "gui/ImageCollections.h"
#include "gui/InfoForm.h"
#include "gui/MessageForm.h"
#include "gui/ScreenFit.h"
#include "gui/WindowText.h"
#include "gui/panels/Backdrop.h"
#include "gui/panels/FleetPanel.h"
#include "gui/panels/GoodsPanel.h"
#include "gui/panels/OverviewPanel.h"
#include "gui/panels/ShipPanel.h"
#include "gui/panels/ShipTypeSettingsPanel.h"
#include "gui/panels/ShipTypesPanel.h"
#include "gui/panels/StartValuesPanel.h"
#include "gui/panels/StatusPanel.h"
#include "modoutput/FullReset.h"
#include "modoutput/ModRunRecord.h"
#include "modoutput/ModWriter.h"
#include "startup/AppVersion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QMimeData>
#include <QResource>
#include <QScopeGuard>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

#include <optional>
#include <utility>

namespace larkspool {

QPointer<TMainForm> MainForm;

// ---- construction -------------------------------------------------------------

TMainForm::TMainForm(const MainFormConfig& config, QWidget* parent)
    : QWidget(parent), m_config(config), m_startup(config)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Larkspool"));
    // Single border, close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colours::window);
    setPalette(p);
    QFont designFont(QStringLiteral("Heuristica"));
    designFont.setPixelSize(13);
    designFont.setBold(true);
    setFont(designFont);
    setTextColour(this, colours::designFont);
    // The program's font before the panels exist: their controls take it
    // over as they are made, instead of each going through a change of font.
    GetTheTTF();

    buildPanels();
    connectHandlers();
    m_cursor = new AnimatedCursor(this);
    if (!MainForm)
        MainForm = this;
    FormCreate();
}

TMainForm::~TMainForm() = default;

const ImageCollections& TMainForm::images() const { return ImageCollections::instance(); }

void TMainForm::buildPanels()
{
    // Made bottom to top, which is also the tab order.
    panel_kit::setTitleFamily(m_fontFamily);
    m_backdrop = new Backdrop(this, QSize(kOuterWidth, kOuterHeight));
    m_types = new ShipTypesPanel(this);
    m_fleet = new FleetPanel(this);
    m_ship = new ShipPanel(this);
    m_commands = new WindowCommandsPanel(this);
    m_goods = new GoodsPanel(this);
    m_settings = new ShipTypeSettingsPanel(this);
    m_overview = new OverviewPanel(this);
    m_startValues = new StartValuesPanel(this);
    m_status = new StatusPanel(this);
    m_developer = new DeveloperPanel(this);

    m_undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    m_undo->setObjectName(QStringLiteral("UndoShortcut"));
    m_redo = new QShortcut(this);
    m_redo->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    m_redo->setObjectName(QStringLiteral("RedoShortcut"));
    setAcceptDrops(true);
}

void TMainForm::runHandler(QObject* sender, void (TMainForm::*handler)())
{
    QObject* previous = m_eventSender;
    m_eventSender = sender;
    runGuarded([this, handler] {
        // No other process changes the working files while the handler
        // reads and writes them.
        std::optional<WorkingFolderLock> lock;
        if (!globals().PRGPath.isEmpty())
            lock.emplace(globals().PRGPath);
        (this->*handler)();
    });
    m_eventSender = previous;
    // What this handler wrote is drawn already; only a later change by
    // another process redraws.
    if (m_files)
        m_filesStamp = workingFilesStamp();
    // Whatever the handler changed, the status says what it means for the mods.
    ShowModStatus();
}

template <class Panel, class Signal>
void TMainForm::route(Panel* panel, Signal signal, void (TMainForm::*handler)())
{
    connect(panel, signal, this, [this, panel, handler] { runHandler(panel, handler); });
}

void TMainForm::connectHandlers()
{
    route(m_types, &ShipTypesPanel::typeClicked, &TMainForm::ShipViewClick);
    route(m_types, &ShipTypesPanel::addClicked, &TMainForm::ShipViewDblClick);
    route(m_fleet, &FleetPanel::entryClicked, &TMainForm::SelectedShipsClick);
    route(m_fleet, &FleetPanel::removeClicked, &TMainForm::SelectedShipsDblClick);
    route(m_overview, &OverviewPanel::rowClicked, &TMainForm::StartShipsOverViewClick);
    connect(m_ship, &ShipPanel::slotClicked, this, [this](QObject* slot) { runHandler(slot, &TMainForm::S0Click); });

    connect(m_goods, &GoodsPanel::categoryClicked, this, [this](GoodsCategory category) {
        switch (category) {
        case GoodsCategory::All:
            return runHandler(m_goods, &TMainForm::AllClick);
        case GoodsCategory::Market:
            return runHandler(m_goods, &TMainForm::MarketClick);
        case GoodsCategory::BuildingMaterial:
            return runHandler(m_goods, &TMainForm::BuildingMaterialClick);
        case GoodsCategory::Mine:
            return runHandler(m_goods, &TMainForm::MineClick);
        case GoodsCategory::RawMaterial:
            return runHandler(m_goods, &TMainForm::RawmaterialClick);
        case GoodsCategory::Intermediate:
            return runHandler(m_goods, &TMainForm::IntermediateClick);
        }
    });
    connect(m_goods, &GoodsPanel::goodClicked, this,
            [this](QObject* picture) { runHandler(picture, &TMainForm::ScrollBoxClick); });

    route(m_settings, &ShipTypeSettingsPanel::slotCountTyped, &TMainForm::SlotCountChange);
    route(m_settings, &ShipTypeSettingsPanel::slotCountChanged, &TMainForm::SlotCountChangeValue);
    route(m_settings, &ShipTypeSettingsPanel::stackLimitChanged, &TMainForm::StackLimitChange);
    route(m_settings, &ShipTypeSettingsPanel::speedChanged, &TMainForm::SpeedupChange);
    connect(m_settings, &ShipTypeSettingsPanel::resetClicked, this, [this](ShipTypeProperty property) {
        switch (property) {
        case ShipTypeProperty::SlotCount:
            return runHandler(m_settings, &TMainForm::SlotResetBtnClick);
        case ShipTypeProperty::StackLimit:
            return runHandler(m_settings, &TMainForm::StackLimitResetClick);
        case ShipTypeProperty::Speed:
            return runHandler(m_settings, &TMainForm::SpeedupResetClick);
        }
    });
    route(m_settings, &ShipTypeSettingsPanel::expeditionClicked, &TMainForm::MaxExpeditionImageClick);

    connect(m_startValues, &StartValuesPanel::resetClicked, this, [this](StartCondition condition) {
        switch (condition) {
        case StartCondition::KontorMaxStack:
            return runHandler(m_startValues, &TMainForm::KontorMaxStackResetClick);
        case StartCondition::StartMoneyPlenty:
            return runHandler(m_startValues, &TMainForm::StartMoneyPlentyResetClick);
        case StartCondition::StartMoneyMedium:
            return runHandler(m_startValues, &TMainForm::StartMoneyMediumResetClick);
        case StartCondition::StartMoneySpare:
            return runHandler(m_startValues, &TMainForm::StartMoneySpareResetClick);
        }
    });
    route(m_startValues, &StartValuesPanel::createModClicked, &TMainForm::CreateModBtnClick);
    // Typed start values are what the next run would write.
    connect(m_startValues, &StartValuesPanel::valueTyped, this, [this] { ShowModStatus(); });

    route(m_status, &StatusPanel::closeClicked, &TMainForm::CloseBtnClick);
    route(m_status, &StatusPanel::saveClicked, &TMainForm::SavePresetBtnClick);
    route(m_status, &StatusPanel::loadClicked, &TMainForm::LoadPresetBtnClick);
    route(m_commands, &WindowCommandsPanel::fullResetClicked, &TMainForm::Image1Click);
    route(m_commands, &WindowCommandsPanel::infoClicked, &TMainForm::InfoImageClick);
    route(m_developer, &DeveloperPanel::resetClicked, &TMainForm::ResetBtnClick);
    route(m_developer, &DeveloperPanel::rebuildClicked, &TMainForm::CreateTheXMLBtnClick);
    route(m_undo, &QShortcut::activated, &TMainForm::UndoClick);
    route(m_redo, &QShortcut::activated, &TMainForm::RedoClick);
}

// ---- start ------------------------------------------------------------------

void TMainForm::FormCreate()
{
    if (!m_startup.start())
        return; // the reason has been shown; the program ends
    m_files = m_startup.files();
    // The text colour that goes with the program's font.
    setTextColour(this, colours::font);
    applyOuterSize(this, kOuterWidth, kOuterHeight);
    m_startOk = true;
}

namespace {

// Adds the program's font. A font stored uncompressed among the resources is
// handed over as the resource's own bytes, which stay where they are; the
// font database would otherwise keep a copy of the whole file.
int addProgramFont(const QString& path)
{
    if (path.isEmpty())
        return -1;
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.size() > 0)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

} // namespace

void TMainForm::GetTheTTF()
{
    QString family;
    const int id = addProgramFont(m_config.fontResource);
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Heuristica")))
        family = QStringLiteral("Heuristica");
    else
        family = QStringLiteral("MS Sans Serif");
    QFont windowFont = font(); // keeps the design's bold
    windowFont.setFamily(family);
    windowFont.setPointSize(10);
    setFont(windowFont);
    m_fontFamily = family;
}

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown || !m_startOk)
        return;
    m_shown = true;
    // Now that the platform knows the frame, the outer size can be exact.
    applyOuterSize(this, kOuterWidth, kOuterHeight);
    centreOnScreen(this);
    runGuarded([this] {
        const WorkingFolderLock lock(globals().PRGPath);
        FormShow();
    });
}

void TMainForm::FormShow()
{
    m_types->clear();

    // A missing or broken working file stops the start here with a question.
    if (!m_startup.loadWorkingFilesSoundly()) {
        m_quit = true;
        m_startOk = false;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_fleet->setVersion(GetAppVersionStr());
    FillShipView();
    // The product picker, all from the catalogue as it is now.
    m_goods->setCatalogue(std::make_shared<const ProductCatalogue>(ProductCatalogue::load(*m_files)));
    // Neutral values until a fleet entry is shown; showing them changes no stored setting.
    m_settings->showNeutralValues();
    ShowStartConditions();
    m_types->selectRow(0);
    ShipViewClick();
    // A stored fleet is shown with its first entry.
    if (!readFleet(*m_files).empty()) {
        FillSelectedShips();
        m_fleet->selectRow(0);
        SelectedShipsClick();
        m_startValues->setModButtonEnabled(true);
    }
    // The animated arrow only once the window is filled.
    m_cursor->start();
    ShowModStatus();
    watchWorkingFiles();
}

QString TMainForm::workingFilesStamp() const
{
    QString stamp;
    for (WorkingFile file : WorkingFiles::all()) {
        const QFileInfo info(m_files->path(file));
        stamp += QString::number(info.size()) + QLatin1Char(':')
            + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':')
            + QString::number(info.metadataChangeTime().toMSecsSinceEpoch()) + QLatin1Char(';');
    }
    return stamp;
}

void TMainForm::watchWorkingFiles()
{
    m_filesStamp = workingFilesStamp();
    if (m_filesWatcher)
        return;
    // The folder, not the files: every change replaces a file by renaming.
    m_filesWatcher = new QFileSystemWatcher(this);
    m_filesWatcher->addPath(m_files->folder());
    m_filesSettle = new QTimer(this);
    m_filesSettle->setSingleShot(true);
    m_filesSettle->setInterval(150);
    connect(m_filesWatcher, &QFileSystemWatcher::directoryChanged, m_filesSettle, qOverload<>(&QTimer::start));
    connect(m_filesSettle, &QTimer::timeout, this, [this] { runGuarded([this] { workingFilesChangedOutside(); }); });
}

void TMainForm::workingFilesChangedOutside()
{
    if (!m_startOk || m_quit)
        return;
    // Inside one of the window's own actions (a message box open): its
    // changes are drawn when it ends; look again afterwards.
    if (WorkingFolderLock::held()) {
        m_filesSettle->start();
        return;
    }
    if (workingFilesStamp() == m_filesStamp)
        return;
    {
        // Read as one state: not while another process is half-way.
        const WorkingFolderLock lock(globals().PRGPath);
        m_filesStamp = workingFilesStamp();
        RedrawFromFiles(true, m_shownLfnr);
    }
    ShowModStatus();
}

void TMainForm::ShowStartConditions()
{
    m_conditionsShown = true;
    // The core reads and ranges the values exactly as the command line does;
    // values shown from the files are no typing: the caller shows the status once.
    for (const StartConditionValue& value : readStartConditions(*m_files))
        m_startValues->showValue(value.condition, value.boxText.toInt(), false);
}

// ---- display routines -----------------------------------------------------------

void TMainForm::FillShipView() { m_types->fill(*m_files); }

void TMainForm::FillSelectedShips() { m_fleet->fill(*m_files); }

void TMainForm::CreateOverview() { m_overview->fill(*m_files); }

void TMainForm::SlotPositioning(int slotCount) { m_ship->positionSlots(slotCount); }

void TMainForm::CleanUpShipImage()
{
    m_ship->clear(true);
    m_settings->clearName();
    m_settings->setVisible(false);
    m_shownLfnr.clear();
    m_panelTypeGuid.clear();
    m_panelExp.clear();
}

void TMainForm::ScrollBoxesUnVisible() { m_goods->hideBoxes(); }

bool TMainForm::CreateProductScrollbox(GoodsCategory category, const std::vector<Good>& products)
{
    m_goods->fillBox(category, products);
    return true;
}

void TMainForm::showShipType(const ShipTypeView& type) { m_settings->showExpeditionRow(type.showsExpeditionRow()); }

// ---- handlers that show -------------------------------------------------------

void TMainForm::showStandardValues(const ShipTypeView& type)
{
    m_types->showStandardValues(type);
    MaxExpedition = type.exp;
}

void TMainForm::ShipViewClick()
{
    const int selected = m_types->selectedRow();
    if (selected < 0)
        return;
    const QString guid = m_types->guidAt(selected);
    for (int i = 0; i < m_fleet->rowCount(); ++i)
        if (m_fleet->guidAt(i) == guid)
            m_fleet->selectRow(i); // the last matching entry stays selected
    const ShipTypeView type = shipTypeView(*m_files, guid);
    showStandardValues(type);
    showShipType(type);
}

void TMainForm::SelectedShipsClick()
{
    const int selected = m_fleet->selectedRow();
    if (selected < 0)
        return;
    m_settings->setVisible(true);
    m_types->selectType(m_fleet->guidAt(selected));

    const FleetEntryView view = fleetEntryView(*m_files, m_fleet->lfnrAt(selected));
    const ShipTypeView& type = view.type;
    showShipType(type);
    showStandardValues(type);
    // The panel's edits go to this type and this entry, whatever a later click
    // on the type list selects.
    m_shownLfnr = view.lfnr;
    m_panelTypeGuid = type.guid;
    m_panelExp = type.exp;
    m_settings->showType(type);
    m_ship->showEntry(view, m_fleet->nameAt(selected), *ProductCatalogue::shared(*m_files));
    CreateOverview();
}

void TMainForm::StartShipsOverViewClick()
{
    m_fleet->selectRow(m_overview->selectedRow());
    SelectedShipsClick();
}

void TMainForm::showCategory(GoodsCategory category, bool toFront) { m_goods->showCategory(category, toFront); }

void TMainForm::AllClick() { showCategory(GoodsCategory::All, true); }
void TMainForm::MarketClick() { showCategory(GoodsCategory::Market, false); }
void TMainForm::BuildingMaterialClick() { showCategory(GoodsCategory::BuildingMaterial, false); }
void TMainForm::MineClick() { showCategory(GoodsCategory::Mine, false); }
void TMainForm::RawmaterialClick() { showCategory(GoodsCategory::RawMaterial, false); }
void TMainForm::IntermediateClick() { showCategory(GoodsCategory::Intermediate, false); }

void TMainForm::InfoImageClick()
{
    if (!InfoForm)
        InfoForm = new TInfoForm(dialogParent(this));
    InfoForm->setXmlPath(globals().XMLPath);
    InfoForm->exec();
}

void TMainForm::CloseBtnClick() { close(); }

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!askToKeepTypedValues()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TMainForm::askToKeepTypedValues()
{
    // Only a window that shows the stored values can tell they were changed.
    if (!m_startOk || !m_conditionsShown || m_quit || !m_files)
        return true;
    const StartConditionTexts typed = boxValues();
    StartConditionTexts stored;
    try {
        stored = storedStartConditionTexts(*m_files);
    } catch (const Error&) {
        return true; // nothing to compare with
    }
    if (typed.kontorMaxStack == stored.kontorMaxStack && typed.startMoneyPlenty == stored.startMoneyPlenty
        && typed.startMoneyMedium == stored.startMoneyMedium && typed.startMoneySpare == stored.startMoneySpare)
        return true;
    const int answer =
        showMessage(WindowText::tr("Beenden"), QStringLiteral("Frage"),
                    WindowText::tr("\rDie Startwerte in den Feldern unter »Einstellungen« sind nicht gespeichert.\r"
                                   "Sollen sie gespeichert werden?\r"),
                    WindowText::tr("Speichern"), true, WindowText::tr("Verwerfen"));
    if (answer == TMessageForm::ResultDiscard)
        return true;
    if (answer != TMessageForm::ResultOk)
        return false; // back to the window
    bool saved = false;
    runGuarded([this, &typed, &saved] {
        std::map<StartCondition, qint64> values;
        values[StartCondition::KontorMaxStack] = typed.kontorMaxStack.toLongLong();
        values[StartCondition::StartMoneyPlenty] = typed.startMoneyPlenty.toLongLong();
        values[StartCondition::StartMoneyMedium] = typed.startMoneyMedium.toLongLong();
        values[StartCondition::StartMoneySpare] = typed.startMoneySpare.toLongLong();
        storeStartConditions(*m_files, values);
        saved = true;
    });
    return saved; // a failure was shown; the window stays open
}

// ---- fleet: adding and removing ships --------------------------------------------

void TMainForm::ShipViewDblClick()
{
    m_types->setAddEnabled(false);
    const auto enableAgain = qScopeGuard([this] { m_types->setAddEnabled(true); });
    const int typeRow = m_types->selectedRow();
    if (typeRow < 0)
        return;
    const AddShipResult result = addShip(*m_files, m_types->guidAt(typeRow));
    if (result.outcome == AddShipOutcome::FleetFull) {
        showMessage(WindowText::tr("Hinweis"), QStringLiteral("Achtung"), fleet_text::fleetFull + QLatin1Char('\r'),
                    QStringLiteral("OK"), false);
        return;
    }
    FillSelectedShips();
    if (m_fleet->rowCount() > 0)
        m_startValues->setModButtonEnabled(true);
    m_fleet->selectRow(m_fleet->rowCount() - 1); // the new entry is the last
    SelectedShipsClick();
}

void TMainForm::SelectedShipsDblClick()
{
    m_fleet->setRemoveEnabled(false);
    const auto enableAgain = qScopeGuard([this] { m_fleet->setRemoveEnabled(true); });
    const int fleetRow = m_fleet->selectedRow();
    if (m_types->selectedRow() < 0 || fleetRow < 0)
        return;
    const RemoveShipResult result = removeShip(*m_files, m_fleet->lfnrAt(fleetRow));
    FillSelectedShips();
    if (m_fleet->rowCount() > 0) {
        m_fleet->selectRow(m_fleet->rowCount() - 1);
        SelectedShipsClick();
    } else {
        m_fleet->selectRow(-1);
        CleanUpShipImage();
    }
    CreateOverview();
    if (result.fleetSize == 0 || m_fleet->rowCount() == 0)
        m_startValues->setModButtonEnabled(false);
}

// ---- cargo -------------------------------------------------------------------------

void TMainForm::ScrollBoxClick()
{
    if (m_fleet->rowCount() >= 1)
        SelectProduct();
}

void TMainForm::SelectProduct()
{
    const int fleetRow = m_fleet->selectedRow();
    if (fleetRow < 0)
        return;
    // The good comes from the clicked picture itself, never from where the mouse is now.
    const QObject* clicked = eventSender();
    const QString name = clicked ? clicked->objectName() : QString();
    if (!name.startsWith(QLatin1String("GUID")))
        return; // the background of a box
    const QString product = name.mid(4, 30).trimmed();
    const LoadGoodResult result = loadGood(*m_files, m_fleet->lfnrAt(fleetRow), product);
    if (result.outcome == LoadGoodOutcome::SameGoodTwice) {
        showMessage(WindowText::tr("Hinweis"), QStringLiteral("Achtung"), fleet_text::sameGoodTwice + QLatin1Char('\r'),
                    QStringLiteral("OK"), false);
        return;
    }
    SelectedShipsClick();
    CreateOverview();
}

void TMainForm::S0Click() { ShipSlotClick(); }

void TMainForm::ShipSlotClick()
{
    if (m_fleet->rowCount() == 0 || m_fleet->selectedRow() < 0 || m_shownLfnr.isEmpty())
        return;
    const QObject* clicked = eventSender();
    const QString name = clicked ? clicked->objectName() : QString();
    bool isNumber = false;
    const int slot = name.mid(1).toInt(&isNumber);
    if (!name.startsWith(QLatin1Char('S')) || !isNumber || slot < 0 || slot >= kCargoSlots)
        return;
    m_ship->showSlotEmpty(slot);
    // The slot picture belongs to the entry the ship panel shows, which a click
    // on the type list may have deselected meanwhile.
    emptySlot(*m_files, m_shownLfnr, slot);
    showShownEntryAgain();
    CreateOverview();
}

// ---- ship-type settings of the detail panel ------------------------------------------

void TMainForm::showShownEntryAgain()
{
    if (const int row = m_fleet->rowOfEntry(m_shownLfnr); row >= 0)
        m_fleet->selectRow(row);
    SelectedShipsClick();
}

void TMainForm::SlotCountChange() { NewSlotCount(); }

// The text change has stored the value already; a value change has nothing left to do.
void TMainForm::SlotCountChangeValue() {}

void TMainForm::StackLimitChange() { NewStackLimit(); }

void TMainForm::SpeedupChange() { NewSpeedUp(); }

void TMainForm::NewSlotCount()
{
    if (m_types->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    changeSlotCount(*m_files, m_panelTypeGuid, m_settings->slotCount());
    showShownEntryAgain();
}

void TMainForm::NewStackLimit()
{
    if (m_types->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    changeStackLimit(*m_files, m_panelTypeGuid, m_settings->stackLimit());
    showShownEntryAgain();
}

void TMainForm::NewSpeedUp()
{
    if (m_types->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    changeSpeed(*m_files, m_panelTypeGuid, m_settings->speed());
    showShownEntryAgain();
}

void TMainForm::MaxExpeditionImageClick()
{
    // The flag of the type the panel names; nothing while no entry has been shown.
    if (m_panelExp == QLatin1String("false")) {
        m_settings->showExpedition(true);
        NewExpUp(QStringLiteral("true"));
    } else if (m_panelExp == QLatin1String("true")) {
        m_settings->showExpedition(false);
        NewExpUp(QStringLiteral("false"));
    }
}

void TMainForm::NewExpUp(const QString& Status)
{
    if (m_types->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    MaxExpedition = changeMaxExpedition(*m_files, m_panelTypeGuid, Status == QLatin1String("true"));
    m_panelExp = MaxExpedition;
    showShownEntryAgain();
}

void TMainForm::restoreStandard(ShipTypeProperty property)
{
    if (m_fleet->rowCount() == 0 || m_panelTypeGuid.isEmpty())
        return;
    restoreStandardValue(*m_files, m_panelTypeGuid, property);
    // Showing the entry again puts the stored value into the box.
    showShownEntryAgain();
}

void TMainForm::SlotResetBtnClick() { restoreStandard(ShipTypeProperty::SlotCount); }
void TMainForm::StackLimitResetClick() { restoreStandard(ShipTypeProperty::StackLimit); }
void TMainForm::SpeedupResetClick() { restoreStandard(ShipTypeProperty::Speed); }

// ---- start conditions ----------------------------------------------------------------

void TMainForm::resetStartCondition(StartCondition condition)
{
    const QString text = larkspool::resetStartCondition(*m_files, condition);
    m_startValues->showValue(condition, text.toInt(), true);
}

void TMainForm::KontorMaxStackResetClick() { resetStartCondition(StartCondition::KontorMaxStack); }
void TMainForm::StartMoneyPlentyResetClick() { resetStartCondition(StartCondition::StartMoneyPlenty); }
void TMainForm::StartMoneyMediumResetClick() { resetStartCondition(StartCondition::StartMoneyMedium); }
void TMainForm::StartMoneySpareResetClick() { resetStartCondition(StartCondition::StartMoneySpare); }

// ---- mod output --------------------------------------------------------------------

void TMainForm::CreateModBtnClick()
{
    m_lastRunSummary.clear();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // A failed run has put everything back as it was; its error reaches the
    // player through the handler's error box.
    bool unchanged = false;
    ModWriterOptions options;
    options.unchanged = &unchanged;
    const QStringList folders = CreateMod(globals().XMLPath, globals().MODPath, boxValues(), options);
    // The status line says what this run wrote (or found current) for as
    // long as the mods are current.
    m_lastRunSummary = modRunSummary(folders, shipTypes(*m_files), unchanged);
    m_lastRunFolders = folders.join(QLatin1Char('\n'));
}

// ---- full reset -----------------------------------------------------------------------

void TMainForm::Image1Click() { ResetBtnClick(); }

void TMainForm::ResetBtnClick()
{
    const QString question = WindowText::tr("\rDiese Aktion setzt das Programm auf die Standardwerte zurück.\r"
                                            "Die Modifikationen aus dem Spielordner werden entfernt.\r\r"
                                            "Der Vorgang kann nicht rückgängig gemacht werden.\r");
    if (showMessage(WindowText::tr("Sicherheitsabfrage vor Reset"), QStringLiteral("Frage"), question,
                    QStringLiteral("Reset"), true)
        != TMessageForm::ResultOk)
        return;
    // The delivered files and the removal of the mod folders are one change;
    // the window is refilled from the files once it is made. When it cannot
    // be made, nothing has changed and the window stays as it is. A data pack
    // that cannot be read leaves the working files as they are, the reset
    // goes on, and its error reaches the player afterwards.
    bool refilled = false;
    const auto hidePanel = qScopeGuard([this, &refilled] {
        if (refilled)
            m_settings->setVisible(false);
    });
    FullResetResult result;
    {
        BusyPointer busy;
        FullResetOptions options;
        options.archive = m_config.dataPack;
        options.progress = busy.progress();
        options.afterWorkingFiles = [this, &refilled] {
            refilled = true;
            ResetAction();
        };
        result = fullReset(globals().PRGPath, globals().MODPath, options);
    }
    if (!result.notRemovedFolders.isEmpty()) {
        showMessage(
            WindowText::tr("Reset"), QStringLiteral("Achtung"),
            WindowText::tr("\rDiese Ordner wurden aus dem mods-Ordner genommen, aber nicht vollständig "
                           "gelöscht:\r%1\r\rWas übrig ist, liegt in »%2«; das Spiel liest diesen Ordner nicht.\r")
                .arg(result.notRemovedFolders.join(QStringLiteral("\r")),
                     QDir::toNativeSeparators(result.remainsFolder)),
            QStringLiteral("OK"), false);
    }
}

void TMainForm::ResetAction()
{
    m_types->clear();
    m_fleet->clear();
    m_overview->clear();
    m_ship->clear(false); // the arrangement stays as it was
    m_shownLfnr.clear();
    m_panelTypeGuid.clear();
    m_panelExp.clear();
    FillShipView();
    ShowStartConditions();
    m_types->selectRow(0);
    ShipViewClick();
    m_settings->clearName();
    m_startValues->setModButtonEnabled(false);
    m_lastRunSummary.clear();
}

// ---- developer command ---------------------------------------------------------------

void TMainForm::CreateTheXMLBtnClick()
{
    PrepareOptions options;
    options.programDir = globals().PRGPath;
    SilentProgress quiet;
    prepareData(options, quiet);
    // The window's lists stay as they are; what reads the documents from now
    // on sees the new catalogues.
}

// ---- presets, undo and redo, the mods' status ------------------------------------------

namespace {

// Made when asked for: the filter is a text in the UI language.
QString presetFilter() { return WindowText::tr("Larkspool-Flotte (*.larkspool)"); }

// The one preset file of a drag, or an empty text.
QString droppedPresetFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    const QString path = data->urls().front().toLocalFile();
    return QFileInfo(path).suffix().compare(kPresetSuffix, Qt::CaseInsensitive) == 0 ? path : QString();
}

// Message box texts break their lines at carriage returns.
QString boxText(const QString& text) { return QString(text).replace(QLatin1Char('\n'), QLatin1Char('\r')); }

} // namespace

StartConditionTexts TMainForm::boxValues() const { return m_startValues->values(); }

void TMainForm::SavePresetBtnClick()
{
    const QString caption = WindowText::tr("Flotte speichern");
    const QString suggested = QDir(m_presetFolder.isEmpty() ? QDir::homePath() : m_presetFolder)
                                  .filePath(WindowText::tr("Flotte") + QLatin1Char('.') + kPresetSuffix);
    QString path = m_config.pickSaveFile
        ? m_config.pickSaveFile(caption, suggested, presetFilter())
        : QFileDialog::getSaveFileName(dialogParent(this), caption, suggested, presetFilter());
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare(kPresetSuffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + kPresetSuffix;
    m_presetFolder = QFileInfo(path).absolutePath();
    // What the boxes show is saved, also values typed but not yet written into a mod.
    exportPreset(*m_files, path, boxValues());
}

void TMainForm::LoadPresetBtnClick()
{
    const QString caption = WindowText::tr("Flotte laden");
    const QString path = m_config.pickOpenFile
        ? m_config.pickOpenFile(caption, presetFilter())
        : QFileDialog::getOpenFileName(dialogParent(this), caption,
                                       m_presetFolder.isEmpty() ? QDir::homePath() : m_presetFolder, presetFilter());
    if (path.isEmpty())
        return;
    m_presetFolder = QFileInfo(path).absolutePath();
    importPresetFile(path);
}

void TMainForm::importPresetFile(const QString& path)
{
    const PresetReading reading = readPreset(*m_files, path);
    if (!reading.preset) {
        showMessage(WindowText::tr("Flotte laden"), QStringLiteral("Fehler"),
                    QLatin1Char('\r') + boxText(presetRefusalText(path, reading.problem)) + QLatin1Char('\r'),
                    QStringLiteral("OK"), false);
        return;
    }
    const QString question =
        WindowText::tr("\rDie Flotte »%1« ersetzt die Flotte, die Einstellungen aller Schiffstypen\r"
                       "und die Startbedingungen.\r\rMit Strg+Z lässt sich das zurücknehmen.\r")
            .arg(QFileInfo(path).fileName());
    if (showMessage(WindowText::tr("Flotte laden"), QStringLiteral("Frage"), question, WindowText::tr("Laden"), true)
        != TMessageForm::ResultOk)
        return;
    applyPreset(*m_files, *reading.preset, presetImportLabel(path));
    RedrawFromFiles(true, QString());
}

void TMainForm::UndoClick() { moveInHistory(true); }

void TMainForm::RedoClick() { moveInHistory(false); }

void TMainForm::moveInHistory(bool back)
{
    // What the files hold now, to find what the step changes.
    std::vector<FleetEntry> fleetBefore;
    std::vector<ShipTypeView> typesBefore;
    try {
        fleetBefore = readFleet(*m_files);
        typesBefore = shipTypes(*m_files);
    } catch (const Error&) {
        // A broken file is what the step may mend; then nothing is compared.
    }
    const EditHistory history(m_files->folder());
    const EditHistory::Result result = back ? history.undo() : history.redo();
    const QString title = back ? WindowText::tr("Rückgängig") : WindowText::tr("Wiederholen");
    if (result.outcome == EditHistory::Outcome::Refused) {
        showMessage(title, QStringLiteral("Achtung"), QLatin1Char('\r') + boxText(result.message) + QLatin1Char('\r'),
                    QStringLiteral("OK"), false);
        return;
    }
    if (result.outcome != EditHistory::Outcome::Done) {
        m_historyNotice = result.message;
        QApplication::beep();
        return;
    }
    ChangedPlace place;
    try {
        place = changedPlace(fleetBefore, readFleet(*m_files), typesBefore, shipTypes(*m_files));
    } catch (const Error&) {
        // The redraw below reports the file.
    }
    // A changed ship type is shown through a fleet entry of that type, the
    // one shown already when it is one.
    QString lfnr = place.lfnr;
    if (lfnr.isEmpty() && !place.typeGuid.isEmpty()) {
        for (int i = 0; i < m_fleet->rowCount(); ++i) {
            if (m_fleet->guidAt(i) == place.typeGuid && (lfnr.isEmpty() || m_fleet->lfnrAt(i) == m_shownLfnr))
                lfnr = m_fleet->lfnrAt(i);
        }
    }
    RedrawFromFiles(result.files.contains(WorkingFiles::fileName(WorkingFile::Properties)),
                    lfnr.isEmpty() ? m_shownLfnr : lfnr);
    if (lfnr.isEmpty() && !place.typeGuid.isEmpty()) {
        if (m_types->selectType(place.typeGuid))
            ShipViewClick();
    }
    m_historyNotice = (back ? WindowText::tr("Rückgängig gemacht: %1") : WindowText::tr("Wiederholt: %1"))
                          .arg(namesInUiLanguage(*m_files, result.label));
}

void TMainForm::RedrawFromFiles(bool startConditions, const QString& lfnr)
{
    const StartConditionTexts typed = boxValues();
    ResetAction();
    if (!startConditions)
        m_startValues->showValues(typed, false);
    FillSelectedShips();
    if (m_fleet->rowCount() == 0) {
        CleanUpShipImage();
        return;
    }
    const int row = lfnr.isEmpty() ? -1 : m_fleet->rowOfEntry(lfnr);
    m_fleet->selectRow(row < 0 ? 0 : row);
    SelectedShipsClick();
    m_startValues->setModButtonEnabled(true);
}

void TMainForm::ShowModStatus()
{
    if (!m_files || !m_shown)
        return;
    try {
        const ModStatus status = modStatus(*m_files, globals().MODPath, boxValues());
        if (status.state != ModState::Current)
            m_lastRunSummary.clear();
        if (!m_lastRunSummary.isEmpty()) {
            m_status->showStatus(m_lastRunSummary, m_lastRunFolders);
            return;
        }
        // What an undo or redo did is said once, with the status it left.
        if (const QString notice = std::exchange(m_historyNotice, QString()); !notice.isEmpty()) {
            m_status->showStatus(notice + QLatin1Char('\n') + status.summary, status.text);
            return;
        }
        m_status->showStatus(status.summary, status.text);
    } catch (const Error& error) {
        // The handler that broke the file reports it; the status only says it cannot tell.
        m_status->showStatus(WindowText::tr("Modifikationen im Spiel: Stand unbekannt."), error.message());
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_startOk && !droppedPresetFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QString path = droppedPresetFile(event->mimeData());
    if (!m_startOk || path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    runGuarded([this, &path] {
        const WorkingFolderLock lock(globals().PRGPath);
        importPresetFile(path);
    });
    ShowModStatus();
}

} // namespace larkspool
