// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainForm.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "pictures/ImageLibrary.h"
#include "data/UserText.h"
#include "data/WorkingFolderLock.h"
#include "gui/InfoForm.h"
#include "gui/MessageForm.h"
#include "dataprep/PrepareData.h"
#include "editor/Cargo.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "modoutput/FullReset.h"
#include "editor/Preset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/SlotLayout.h"
#include "editor/StartConditions.h"
#include "gui/AnimatedCursor.h"
#include "gui/Controls.h"
#include "gui/FormLayouts.h"
#include "gui/HandlerErrors.h"
#include "gui/ImageCollections.h"
#include "gui/ScreenFit.h"
#include "gui/WindowText.h"
#include "modoutput/ModRunRecord.h"
#include "modoutput/ModWriter.h"
#include "startup/AppVersion.h"
#include "startup/InterruptedChanges.h"
#include "startup/ProgramPaths.h"
#include "startup/UiLanguage.h"
#include "startup/WorkingFolderRepair.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QShortcut>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResource>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

#include <optional>
#include <QToolButton>

#include <utility>

namespace larkspool {

QPointer<TMainForm> MainForm;

namespace {

const QColor kWindowColour(0xEB, 0xD4, 0xAA);
const QColor kFontColour(65, 55, 40);
const QColor kShipViewColour(0xD0, 0xB5, 0x86);
const QColor kPanelTitleColour(0xEB, 0xD4, 0xAA);
const QColor kAmountColour(0x8A, 0x78, 0x55);

// Sets the text colour of the active and inactive window only: the disabled
// group keeps the style's greyed colours, so a disabled button looks disabled.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, colour);
        p.setColor(group, QPalette::Text, colour);
        p.setColor(group, QPalette::ButtonText, colour);
    }
    widget->setPalette(p);
}

QFont titleFont()
{
    QFont font(QStringLiteral("Heuristica"));
    font.setPixelSize(21);
    font.setBold(true);
    return font;
}

QFont amountFont()
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// Shows the busy pointer from the first progress report of the data pack
// until the operation is over. The event loop does not run meanwhile, so no
// click starts a handler while the working files are being written.
class BusyPointer
{
public:
    BusyPointer() = default;
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    ~BusyPointer()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    DataPackProgress progress()
    {
        return [this] {
            if (m_shown)
                return;
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_shown = true;
        };
    }

private:
    bool m_shown = false;
};

} // namespace

// ---- construction -------------------------------------------------------------

TMainForm::TMainForm(const MainFormConfig& config, QWidget* parent) : QWidget(parent), m_config(config)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Larkspool"));
    // Single border, close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kWindowColour);
    setPalette(p);
    QFont designFont(QStringLiteral("Heuristica"));
    designFont.setPixelSize(13);
    designFont.setBold(true);
    setFont(designFont);
    setTextColour(this, QColor(0x4A, 0x25, 0x00));
    // The program's font before the controls exist: they take it over as
    // they are made, instead of each going through a change of font.
    GetTheTTF();

    buildControls();
    connectHandlers();
    m_cursor = new AnimatedCursor(this);
    if (!MainForm)
        MainForm = this;
    FormCreate();
}

TMainForm::~TMainForm() = default;

const ImageCollections& TMainForm::images() const { return ImageCollections::instance(); }

template <class Sender, class Signal>
void TMainForm::bind(Sender* sender, Signal signal, void (TMainForm::*handler)())
{
    connect(sender, signal, this, [this, sender, handler] { runHandler(sender, handler); });
}

void TMainForm::runHandler(QObject* sender, void (TMainForm::*handler)())
{
    QObject* previous = m_eventSender;
    m_eventSender = sender;
    runGuarded([this, handler] {
        // No other process changes the working files while the handler
        // reads and writes them.
        std::optional<WorkingFolderLock> lock;
        if (!m_globals.PRGPath.isEmpty())
            lock.emplace(m_globals.PRGPath);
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

QPixmap TMainForm::collectionPicture(const QString& name, int width, int height) const
{
    const QPixmap picture = images().ImageCollection.pixmap(name, width, height);
    if (!picture.isNull())
        return picture;
    // A good whose icon the collection lacks still gets a tile of its own.
    return QPixmap::fromImage(placeholderImage(name, width, height));
}

QPixmap TMainForm::shipIcon(const QString& iconFilename) const
{
    return images().ShipImages.pixmap(ImageLibrary::iconName(iconFilename));
}

template <class W>
void TMainForm::takeControl(W*& member, const char* name)
{
    member = qobject_cast<W*>(m_controls.value(QLatin1String(name)));
    if (!member)
        qFatal("The main window's layout has no %s named %s", W::staticMetaObject.className(), name);
}

void TMainForm::buildControls()
{
    // Places, kinds and fixed texts come from the layout table; what follows
    // gives the controls their look and behaviour.
    m_controls = buildLayout(this, mainFormLayout());
#define LARKSPOOL_TAKE(member) takeControl(member, #member)
    // clang-format off
    LARKSPOOL_TAKE(BackImage); LARKSPOOL_TAKE(BackLeftImage); LARKSPOOL_TAKE(BackLeftLineImage);
    LARKSPOOL_TAKE(ShipViewLabel); LARKSPOOL_TAKE(ShipView); LARKSPOOL_TAKE(SetShipBtn);
    LARKSPOOL_TAKE(StandardSlotSocketFrame); LARKSPOOL_TAKE(StandardShipName);
    LARKSPOOL_TAKE(StandardSlotCountImage); LARKSPOOL_TAKE(NormSlotCountLabel); LARKSPOOL_TAKE(StandardSlotcountLabel);
    LARKSPOOL_TAKE(StandardStackLImitImage); LARKSPOOL_TAKE(NormStackLimitLabel); LARKSPOOL_TAKE(StandardStackLimitLabel);
    LARKSPOOL_TAKE(StandardSpeedUpImage); LARKSPOOL_TAKE(NormSpeedUpLabel); LARKSPOOL_TAKE(StandardSpeedupLabel);
    LARKSPOOL_TAKE(SelectedShipsLabel); LARKSPOOL_TAKE(SelectedShips); LARKSPOOL_TAKE(RemoveShipBtn);
    LARKSPOOL_TAKE(ShipListDetailsShape); LARKSPOOL_TAKE(AnnoImage); LARKSPOOL_TAKE(WendlecrestImage);
    LARKSPOOL_TAKE(Version);
    LARKSPOOL_TAKE(SelectedShipLoadPanel); LARKSPOOL_TAKE(SelectedShipName); LARKSPOOL_TAKE(SelectedShipPosition);
    LARKSPOOL_TAKE(SelectedShipImage);
    LARKSPOOL_TAKE(ProductPanelImage); LARKSPOOL_TAKE(ProductLabel);
    LARKSPOOL_TAKE(All); LARKSPOOL_TAKE(Market); LARKSPOOL_TAKE(BuildingMaterial); LARKSPOOL_TAKE(Mine);
    LARKSPOOL_TAKE(Rawmaterial); LARKSPOOL_TAKE(Intermediate);
    LARKSPOOL_TAKE(AllScrollBox); LARKSPOOL_TAKE(MarketScrollBox); LARKSPOOL_TAKE(RawmaterialScrollBox);
    LARKSPOOL_TAKE(MineScrollBox); LARKSPOOL_TAKE(BuildingMaterialScrollBox); LARKSPOOL_TAKE(IntermediateScrollBox);
    LARKSPOOL_TAKE(Shape2); LARKSPOOL_TAKE(DetailPanelShipList); LARKSPOOL_TAKE(Shipname);
    LARKSPOOL_TAKE(SlotCount); LARKSPOOL_TAKE(SlotResetBtn); LARKSPOOL_TAKE(SlotCountLabel);
    LARKSPOOL_TAKE(StackLimit); LARKSPOOL_TAKE(StackLimitReset); LARKSPOOL_TAKE(StacklimitLabel);
    LARKSPOOL_TAKE(Speedup); LARKSPOOL_TAKE(SpeedupReset); LARKSPOOL_TAKE(SpeedupLabel);
    LARKSPOOL_TAKE(MaxExpeditionImage); LARKSPOOL_TAKE(MaxExpeditionLabel); LARKSPOOL_TAKE(Image1);
    LARKSPOOL_TAKE(InfoImage);
    LARKSPOOL_TAKE(StartShipOverviewLabel); LARKSPOOL_TAKE(StartShipsOverView); LARKSPOOL_TAKE(Shape1);
    LARKSPOOL_TAKE(PropertiesLabel);
    LARKSPOOL_TAKE(KontorMaxStack); LARKSPOOL_TAKE(KontorMaxStackReset); LARKSPOOL_TAKE(KontorMaxStackLabel);
    LARKSPOOL_TAKE(StartMoneyPlenty); LARKSPOOL_TAKE(StartMoneyPlentyReset); LARKSPOOL_TAKE(StartMoneySpareLabel);
    LARKSPOOL_TAKE(StartMoneyMedium); LARKSPOOL_TAKE(StartMoneyMediumReset); LARKSPOOL_TAKE(StartMoneyMediumLabel);
    LARKSPOOL_TAKE(StartMoneySpare); LARKSPOOL_TAKE(StartMoneySpareReset); LARKSPOOL_TAKE(StartMoneyExperteLabel);
    LARKSPOOL_TAKE(CreateModBtn); LARKSPOOL_TAKE(Shape3); LARKSPOOL_TAKE(ModRunStatus);
    LARKSPOOL_TAKE(SavePresetBtn); LARKSPOOL_TAKE(LoadPresetBtn); LARKSPOOL_TAKE(CloseBtn);
    LARKSPOOL_TAKE(ResetBtn); LARKSPOOL_TAKE(CreateTheXMLBtn); LARKSPOOL_TAKE(HelpJSONImage);
#undef LARKSPOOL_TAKE
    // clang-format on
    for (int i = 0; i < kCargoSlots; ++i) {
        takeControl(S[i], qPrintable(QStringLiteral("S%1").arg(i)));
        takeControl(A[i], qPrintable(QStringLiteral("A%1").arg(i)));
    }

    // The panel titles and the slots' amounts have fonts and colours of their
    // own; the titles follow the family of the program's font.
    for (QLabel* title : {SelectedShipName, SelectedShipPosition, ProductLabel}) {
        QFont f = titleFont();
        f.setFamily(m_fontFamily);
        title->setFont(f);
        setTextColour(title, kPanelTitleColour);
    }
    for (int i = 0; i < kCargoSlots; ++i) {
        S[i]->setPicture(collectionPicture(QStringLiteral("Slots"), 64, 64));
        A[i]->setFont(amountFont());
        setTextColour(A[i], kAmountColour);
    }
    Shape1->setBrush(kWindowColour);
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        button->setAutoDefault(false);

    // The lists.
    auto listLook = [](ListView* view, const QColor& background, const QStringList& titles, const QList<int>& widths,
                       int iconSize) {
        view->setBackground(background);
        view->setColumns(titles, widths);
        view->setIconSize(QSize(iconSize, iconSize));
    };
    listLook(ShipView, kShipViewColour, {QStringLiteral("GUID"), QStringLiteral("Name"), QString()}, {72, 154}, 64);
    listLook(SelectedShips, kWindowColour,
             {QStringLiteral("GUID"), QStringLiteral("Name"), QStringLiteral("LFNR"), QString()}, {72, 154, 0}, 64);
    // Their columns fit: the stretched last column must not ask for a bar.
    for (ListView* view : {ShipView, SelectedShips})
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listLook(StartShipsOverView, kWindowColour,
             {QStringLiteral("Name"), QStringLiteral("Loading"), QStringLiteral("Product0"), QStringLiteral("Product1"),
              QStringLiteral("Product2"), QStringLiteral("Product3"), QStringLiteral("Product4"),
              QStringLiteral("Product5"), QStringLiteral("Product6"), QStringLiteral("Product7"),
              QStringLiteral("LFNR")},
             {38, 55, 36, 36, 36, 36, 36, 36, 36, 36, 0}, 36);
    StartShipsOverView->setLineWidth(3);
    StartShipsOverView->header()->setStretchLastSection(false);

    // The product picker: one button and one box per category, at most one
    // button down; the boxes are named for the player by the core's labels.
    const std::array<SpeedButton*, 6> buttons{All, Market, BuildingMaterial, Mine, Rawmaterial, Intermediate};
    const std::array<ScrollBox*, 6> boxes{AllScrollBox,  MarketScrollBox,      BuildingMaterialScrollBox,
                                          MineScrollBox, RawmaterialScrollBox, IntermediateScrollBox};
    Q_ASSERT(goodsCategories().size() == m_categories.size());
    m_categoryGroup = new SpeedButtonGroup(this);
    for (size_t i = 0; i < m_categories.size(); ++i) {
        const GoodsCategoryInfo& info = goodsCategories()[i];
        m_categories[i] = {info.category, buttons[i], boxes[i]};
        m_categoryGroup->addButton(buttons[i]);
        buttons[i]->setAccessibleName(info.shownLabel());
        boxes[i]->setAccessibleName(info.shownLabel());
        boxes[i]->setAccessibleDescription(
            WindowText::tr("Pfeiltasten wählen eine Ware, die Eingabetaste lädt sie auf das gezeigte Schiff"));
    }
    m_categoryGroup->setDown(All);
    for (ScrollBox* box : boxes) {
        // The wheel moves the first three boxes by whole rows of pictures.
        const bool rowSteps = box == AllScrollBox || box == MarketScrollBox || box == RawmaterialScrollBox;
        box->setWheelStep(rowSteps ? 72 : 0);
        // A broad dark-red vertical bar; the horizontal bar in the panel's
        // sand colour, except in the building-material box.
        box->setBarLook(24, QColor(0x80, 0x00, 0x00),
                        box == BuildingMaterialScrollBox ? QColor() : QColor(0xEB, 0xD5, 0xA7));
        QPalette p = box->palette();
        p.setColor(QPalette::Window, kWindowColour);
        box->viewport()->setPalette(p);
        box->widget()->setPalette(p);
    }

    DetailPanelShipList->setAutoFillBackground(true);
    {
        QPalette p = DetailPanelShipList->palette();
        p.setColor(QPalette::Window, kWindowColour);
        DetailPanelShipList->setPalette(p);
    }

    // The number boxes take their ranges from the core's rules; the start
    // value shows until the files are read.
    auto numberBox = [](SpinEdit* box, const auto& range, int value, int smallStep, int largeStep, int maxChars,
                        bool wheel) {
        box->setRange(int(range.minimum), int(range.maximum));
        box->setValue(value);
        box->setSingleStep(smallStep);
        box->setLargeStep(largeStep);
        box->setMaxLength(maxChars);
        box->setWheelEnabled(wheel);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, kWindowColour);
        box->setPalette(p);
    };
    numberBox(SlotCount, shipTypeRange(ShipTypeProperty::SlotCount), 1, 1, 1, 1, false);
    numberBox(StackLimit, shipTypeRange(ShipTypeProperty::StackLimit), 50, 10, 250, 4, true);
    numberBox(Speedup, shipTypeRange(ShipTypeProperty::Speed), 1, 10, 50, 3, false);
    numberBox(KontorMaxStack, startConditionRange(StartCondition::KontorMaxStack), 75, 5, 250, 4, true);
    numberBox(StartMoneyPlenty, startConditionRange(StartCondition::StartMoneyPlenty), 75000, 25000, 75000, 7, true);
    numberBox(StartMoneyMedium, startConditionRange(StartCondition::StartMoneyMedium), 50000, 25000, 50000, 7, true);
    numberBox(StartMoneySpare, startConditionRange(StartCondition::StartMoneySpare), 25000, 25000, 50000, 7, true);

    UndoShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    UndoShortcut->setObjectName(QStringLiteral("UndoShortcut"));
    RedoShortcut = new QShortcut(this);
    RedoShortcut->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    RedoShortcut->setObjectName(QStringLiteral("RedoShortcut"));
    setAcceptDrops(true);
    nameControls();
}

void TMainForm::nameControls()
{
    // Each number box is named by the label beside it, its reset button by
    // what it resets.
    const struct
    {
        SpinEdit* box;
        QToolButton* reset;
        QLabel* label;
    } rows[] = {
        {SlotCount, SlotResetBtn, SlotCountLabel},
        {StackLimit, StackLimitReset, StacklimitLabel},
        {Speedup, SpeedupReset, SpeedupLabel},
        {KontorMaxStack, KontorMaxStackReset, KontorMaxStackLabel},
        {StartMoneyPlenty, StartMoneyPlentyReset, StartMoneySpareLabel},
        {StartMoneyMedium, StartMoneyMediumReset, StartMoneyMediumLabel},
        {StartMoneySpare, StartMoneySpareReset, StartMoneyExperteLabel},
    };
    for (const auto& row : rows) {
        row.box->setAccessibleName(row.label->text());
        row.box->editor()->setAccessibleName(row.label->text());
        row.label->setBuddy(row.box);
        row.reset->setAccessibleName(WindowText::tr("%1: Standard setzen").arg(row.label->text()));
        row.reset->setAccessibleDescription(WindowText::tr("Setzt den Wert auf seinen Standardwert"));
    }
    // The pictures: what they show or do.
    const QString ornament = WindowText::tr("Verzierung");
    BackImage->setAccessibleName(ornament);
    BackLeftImage->setAccessibleName(ornament);
    BackLeftLineImage->setAccessibleName(ornament);
    SelectedShipLoadPanel->setAccessibleName(WindowText::tr("Schiffsansicht"));
    ProductPanelImage->setAccessibleName(ProductLabel->text());
    AnnoImage->setAccessibleName(QStringLiteral("Anno 1800"));
    WendlecrestImage->setAccessibleName(QStringLiteral("Wendlecrest"));
    StandardSlotCountImage->setAccessibleName(StandardSlotcountLabel->text());
    StandardStackLImitImage->setAccessibleName(StandardStackLimitLabel->text());
    StandardSpeedUpImage->setAccessibleName(StandardSpeedupLabel->text());
    SelectedShipImage->setAccessibleName(WindowText::tr("Kein Schiff gewählt"));
    Image1->setAccessibleName(Image1->toolTip());
    Image1->setAccessibleDescription(WindowText::tr(
        "Setzt nach einer Rückfrage alles auf die Standardwerte zurück und entfernt die Modifikationen"));
    InfoImage->setAccessibleName(WindowText::tr("Information"));
    InfoImage->setAccessibleDescription(WindowText::tr("Zeigt das Informationsfenster"));
    MaxExpeditionImage->setAccessibleDescription(WindowText::tr("Klick schaltet die maximale Expeditionseignung um"));
    HelpJSONImage->setAccessibleName(WindowText::tr("Bild der Modbeschreibung"));
    nameSlots(nullptr);
    for (ListView* view : {ShipView, SelectedShips, StartShipsOverView}) {
        const QLabel* title = view == ShipView ? ShipViewLabel
            : view == SelectedShips            ? SelectedShipsLabel
                                               : StartShipOverviewLabel;
        view->setAccessibleName(title->text());
    }
}

void TMainForm::nameSlots(const FleetEntryView* view)
{
    const std::shared_ptr<const ProductCatalogue> goods =
        view ? ProductCatalogue::shared(*m_files) : std::make_shared<const ProductCatalogue>();
    for (int i = 0; i < kCargoSlots; ++i) {
        S[i]->setAccessibleName(slotSpokenText(i, view ? view->slots[i] : SlotView{}, *goods));
        S[i]->setAccessibleDescription(WindowText::tr("Klick leert die Ladekammer"));
    }
}

void TMainForm::nameExpeditionPicture(bool ja)
{
    MaxExpeditionImage->setAccessibleName(
        WindowText::tr("max. Expeditionseignung: %1").arg(ja ? WindowText::tr("Ja") : WindowText::tr("Nein")));
}

ScrollBox* TMainForm::productBox(GoodsCategory category) const
{
    for (const CategoryControls& c : m_categories)
        if (c.category == category)
            return c.box;
    return nullptr;
}

SpeedButton* TMainForm::categoryButton(GoodsCategory category) const
{
    for (const CategoryControls& c : m_categories)
        if (c.category == category)
            return c.button;
    return nullptr;
}

void TMainForm::connectHandlers()
{
    bind(ShipView, &ListView::clicked, &TMainForm::ShipViewClick);
    bind(SetShipBtn, &QPushButton::clicked, &TMainForm::ShipViewDblClick);
    bind(SelectedShips, &ListView::clicked, &TMainForm::SelectedShipsClick);
    bind(RemoveShipBtn, &QPushButton::clicked, &TMainForm::SelectedShipsDblClick);
    bind(StartShipsOverView, &ListView::clicked, &TMainForm::StartShipsOverViewClick);
    for (Image* slot : S)
        bind(slot, &Image::clicked, &TMainForm::S0Click);

    bind(All, &QToolButton::clicked, &TMainForm::AllClick);
    bind(Market, &QToolButton::clicked, &TMainForm::MarketClick);
    bind(BuildingMaterial, &QToolButton::clicked, &TMainForm::BuildingMaterialClick);
    bind(Mine, &QToolButton::clicked, &TMainForm::MineClick);
    bind(Rawmaterial, &QToolButton::clicked, &TMainForm::RawmaterialClick);
    bind(Intermediate, &QToolButton::clicked, &TMainForm::IntermediateClick);
    for (const CategoryControls& c : m_categories)
        bind(c.box, &ScrollBox::clicked, &TMainForm::ScrollBoxClick);

    bind(SlotCount, &QSpinBox::textChanged, &TMainForm::SlotCountChange);
    bind(SlotCount, &QSpinBox::valueChanged, &TMainForm::SlotCountChangeValue);
    bind(StackLimit, &QSpinBox::valueChanged, &TMainForm::StackLimitChange);
    bind(Speedup, &QSpinBox::valueChanged, &TMainForm::SpeedupChange);
    bind(SlotResetBtn, &QToolButton::clicked, &TMainForm::SlotResetBtnClick);
    bind(StackLimitReset, &QToolButton::clicked, &TMainForm::StackLimitResetClick);
    bind(SpeedupReset, &QToolButton::clicked, &TMainForm::SpeedupResetClick);
    bind(MaxExpeditionImage, &Image::clicked, &TMainForm::MaxExpeditionImageClick);

    bind(KontorMaxStackReset, &QToolButton::clicked, &TMainForm::KontorMaxStackResetClick);
    bind(StartMoneyPlentyReset, &QToolButton::clicked, &TMainForm::StartMoneyPlentyResetClick);
    bind(StartMoneyMediumReset, &QToolButton::clicked, &TMainForm::StartMoneyMediumResetClick);
    bind(StartMoneySpareReset, &QToolButton::clicked, &TMainForm::StartMoneySpareResetClick);
    bind(CreateModBtn, &QPushButton::clicked, &TMainForm::CreateModBtnClick);
    bind(CloseBtn, &QPushButton::clicked, &TMainForm::CloseBtnClick);
    bind(Image1, &Image::clicked, &TMainForm::Image1Click);
    bind(InfoImage, &Image::clicked, &TMainForm::InfoImageClick);
    bind(ResetBtn, &QPushButton::clicked, &TMainForm::ResetBtnClick);
    bind(CreateTheXMLBtn, &QPushButton::clicked, &TMainForm::CreateTheXMLBtnClick);
    bind(SavePresetBtn, &QPushButton::clicked, &TMainForm::SavePresetBtnClick);
    bind(LoadPresetBtn, &QPushButton::clicked, &TMainForm::LoadPresetBtnClick);
    bind(UndoShortcut, &QShortcut::activated, &TMainForm::UndoClick);
    bind(RedoShortcut, &QShortcut::activated, &TMainForm::RedoClick);
    // Typed start values are what the next run would write.
    for (SpinEdit* box : {KontorMaxStack, StartMoneyPlenty, StartMoneyMedium, StartMoneySpare})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!m_fillingBoxes)
                ShowModStatus();
        });
}

// ---- start ------------------------------------------------------------------

void TMainForm::FormCreate()
{
    // The program folder: the configured one or the program file's.
    const QString folder =
        m_config.programFolder.isEmpty() ? ProgramPaths::defaultProgramFolder() : m_config.programFolder;
    m_globals.PRGPath = ProgramPaths::withTrailingSeparator(folder);
    const ProgramPaths paths{m_globals.PRGPath};

    // Another copy running, the game folder, the settings: the start-up
    // check ends the start when it cannot go on.
    StartupUi ui = m_config.startupUi;
    if (!ui.error)
        ui.error = [](const QString& title, const QString& text) {
            QMessageBox::critical(nullptr, title, QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        };
    if (!ui.pickFolder)
        ui.pickFolder = [](const QString& instruction) {
            // Neither the native folder pickers (Windows, GTK, the portal)
            // nor Qt's own show an instruction of several lines: it comes in
            // a box right before the picker, whose title repeats its request.
            const QStringList lines = QString(instruction).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
            QMessageBox::information(nullptr, QStringLiteral("Larkspool"), lines.join(QLatin1Char('\n')));
            return QFileDialog::getExistingDirectory(nullptr, lines.value(1, lines.value(0)), QString(),
                                                     QFileDialog::ShowDirsOnly);
        };
    try {
        StartupResult result;
        if (m_config.startWithRegistry) {
            result = m_config.startWithRegistry(m_globals.PRGPath, ui);
        } else {
            const SystemGameSearch search;
            result = StartWithRegistry(systemStartupContext(m_globals.PRGPath, search), ui);
        }
        m_startupOutcome = result.outcome;
        if (!result.ok())
            return; // the message has been shown; the program ends
        m_globals.GAMEPATH = result.folders.gamePath;
        m_globals.MODPath = result.folders.modPath;
        m_globals.RDAPath = result.folders.rdaPath;
    } catch (const Error& error) {
        ui.error(startup_text::errorTitle, error.message());
        m_startupOutcome = StartupOutcome::NotGameFolder;
        return;
    }

    // The working folder, the text colour that goes with the program's font,
    // and the folders only the developer command writes.
    m_globals.XMLPath = paths.xmlPath();
    m_files = std::make_unique<WorkingFiles>(m_globals.XMLPath);
    // Every edit can be taken back (Ctrl+Z), also one made by the command line.
    m_files->setHistoryEnabled(true);
    setTextColour(this, kFontColour);
    m_globals.ORGPath = paths.orgPath();
    m_globals.TMPPath = paths.tmpPath();

    // Before anything reads the working files: a change that a crash
    // interrupted is finished (or undone, as its journal says).
    try {
        const WorkingFolderLock lock(m_globals.PRGPath);
        finishInterruptedChanges(m_globals.PRGPath);
    } catch (const Error& error) {
        ui.error(startup_text::errorTitle, error.message());
        return; // the program ends
    }

    // The first start unpacks the data pack. A failure is shown, and the
    // start goes on: the check of the working files then offers to restore them.
    if (!workingFolderExists(m_globals.PRGPath)) {
        try {
            const WorkingFolderLock lock(m_globals.PRGPath);
            runBuild();
        } catch (const Error& error) {
            ui.error(datapack_text::errorTitle, error.message());
        }
    }

    ScreenMeasures();
    DetailPanelShipList->setVisible(false);
    ShipListDetailsShape->setVisible(true);
    applyOuterSize(this, kOuterWidth, kOuterHeight);
    m_startOk = true;
}

void TMainForm::runBuild()
{
    BusyPointer busy;
    if (m_config.dataPack.isEmpty())
        Build(m_globals.PRGPath, busy.progress());
    else
        Build(m_globals.PRGPath, m_config.dataPack, busy.progress());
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

void TMainForm::ScreenMeasures()
{
    // Every control already stands where the layout table puts it; what
    // remains is the stacking of two of them and the fixed scroll range of
    // four product boxes.
    applyOuterSize(this, 1848, 934);
    BackImage->lower();
    ShipListDetailsShape->setVisible(true);
    ShipListDetailsShape->raise();
    for (ScrollBox* box : {RawmaterialScrollBox, IntermediateScrollBox, MineScrollBox, BuildingMaterialScrollBox})
        box->setFixedRange(758);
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
        const WorkingFolderLock lock(m_globals.PRGPath);
        FormShow();
    });
}

bool TMainForm::loadDocumentsSoundly()
{
    // Every file the window reads must load; a file that does not is never
    // written over: the core keeps it under a new name and restores the delivered one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QList<BrokenWorkingFile> broken = findBrokenWorkingFiles(*m_files);
        if (broken.isEmpty())
            return true;
        QStringList reasons;
        for (const BrokenWorkingFile& entry : broken)
            reasons << entry.reason;
        const QString listing = reasons.join(QStringLiteral("\r"));
        if (attempt > 0) {
            showMessage(
                WindowText::tr("Programmabbruch"), QStringLiteral("XMLError"),
                WindowText::tr("Die Arbeitsdateien können auch nach dem Wiederherstellen nicht gelesen werden:\r%1\r")
                    .arg(listing),
                WindowText::tr("Beenden"), false);
            return false;
        }
        // Each file says what takes its place: the last good state the history
        // holds of it, else the delivered one.
        QStringList sources;
        for (const BrokenWorkingFile& entry : broken) {
            sources << (entry.lastGood ? WindowText::tr("%1: der letzte gute Stand aus dem Verlauf")
                                       : WindowText::tr("%1: die ausgelieferte Fassung"))
                           .arg(WorkingFiles::fileName(entry.file));
        }
        const QString text =
            WindowText::tr("Eine Arbeitsdatei fehlt oder ist beschädigt:\r%1\r\r"
                           "»Wiederherstellen« schreibt zurück:\r%2\r"
                           "Eine beschädigte Datei bleibt daneben als »<Name>.defekt-<Zeitpunkt>« erhalten.\r"
                           "»Abbrechen« beendet das Programm.\r")
                .arg(listing, sources.join(QStringLiteral("\r")));
        if (showMessage(WindowText::tr("Arbeitsdateien"), QStringLiteral("XMLError"), text,
                        WindowText::tr("Wiederherstellen"), true)
            != TMessageForm::ResultOk)
            return false;

        // When they cannot be restored, the error is shown and the start ends.
        bool restored = false;
        runGuarded([&] {
            BusyPointer busy;
            restoreBrokenWorkingFiles(*m_files, broken, m_config.dataPack, busy.progress());
            restored = true;
        });
        if (!restored)
            return false;
    }
    return false;
}

void TMainForm::FormShow()
{
    ShipView->clear();

    // A missing or broken working file stops the start here with a question.
    if (!loadDocumentsSoundly()) {
        m_quit = true;
        m_startOk = false;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    Version->setText(GetAppVersionStr());
    FillShipView();
    // The product picker. The shown box is filled now, every other one when
    // it is first shown or read, all from the catalogue as it is now.
    const auto catalogue = std::make_shared<const ProductCatalogue>(ProductCatalogue::load(*m_files));
    for (const CategoryControls& c : m_categories) {
        c.box->setFiller(
            [this, catalogue, category = c.category] { CreateProductScrollbox(category, catalogue->goods(category)); });
    }
    for (const CategoryControls& c : m_categories)
        if (!c.box->isHidden())
            c.box->fill();
    // Neutral values until a fleet entry is shown; showing them changes no stored setting.
    {
        const QSignalBlocker b1(SlotCount), b2(StackLimit), b3(Speedup);
        SlotCount->setValue(1);
        StackLimit->setValue(50);
        Speedup->setValue(1);
    }
    ShowStartConditions();
    ShipView->selectRow(0);
    ShipViewClick();
    // A stored fleet is shown with its first entry.
    if (!readFleet(*m_files).empty()) {
        FillSelectedShips();
        SelectedShips->selectRow(0);
        SelectedShipsClick();
        CreateModBtn->setEnabled(true);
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
        const WorkingFolderLock lock(m_globals.PRGPath);
        m_filesStamp = workingFilesStamp();
        RedrawFromFiles(true, m_shownLfnr);
    }
    ShowModStatus();
}

void TMainForm::ShowStartConditions()
{
    m_conditionsShown = true;
    // Values shown from the files are no typing: the caller shows the status once.
    const QScopedValueRollback<bool> filling(m_fillingBoxes, true);
    // The core reads and ranges the values exactly as the command line does.
    for (const StartConditionValue& value : readStartConditions(*m_files))
        startConditionBox(value.condition)->setValue(value.boxText.toInt());
}

SpinEdit* TMainForm::startConditionBox(StartCondition condition) const
{
    switch (condition) {
    case StartCondition::KontorMaxStack:
        return KontorMaxStack;
    case StartCondition::StartMoneyPlenty:
        return StartMoneyPlenty;
    case StartCondition::StartMoneyMedium:
        return StartMoneyMedium;
    case StartCondition::StartMoneySpare:
        return StartMoneySpare;
    }
    return nullptr;
}

// ---- display routines -----------------------------------------------------------

void TMainForm::FillShipView()
{
    ShipView->clear();
    for (const ShipTypeView& type : shipTypes(*m_files)) {
        auto* row = new QTreeWidgetItem(ShipView);
        row->setText(0, type.guid);
        row->setText(1, type.shownName());
        row->setIcon(0, QIcon(shipIcon(type.iconName)));
        // Read out by its name, not by its GUID.
        row->setData(0, Qt::AccessibleTextRole, type.shownName());
        row->setData(2, Qt::AccessibleTextRole, type.shownName());
    }
}

void TMainForm::FillSelectedShips()
{
    SelectedShips->clear();
    const std::vector<FleetEntry> fleet = readFleet(*m_files);
    const std::vector<FleetEntryNames> names = fleetEntryNames(*m_files, fleet);
    for (size_t i = 0; i < fleet.size(); ++i) {
        const FleetEntry& entry = fleet[i];
        auto* row = new QTreeWidgetItem(SelectedShips);
        row->setText(0, entry.guid);
        row->setText(1, names[i].shown);
        row->setText(2, entry.lfnr);
        row->setIcon(0, QIcon(shipIcon(entry.iconName)));
        // Read out by type and number ("Schiff 2: Frachtschiff").
        const QString spoken = WindowText::tr("Schiff %1: %2").arg(entry.pos, row->text(1));
        for (int column = 0; column < 4; ++column)
            row->setData(column, Qt::AccessibleTextRole, spoken);
    }
}

void TMainForm::CreateOverview()
{
    StartShipsOverView->clear();
    const NamedImageCollection& icons = images().OverviewImagesList;
    for (const OverviewRow& overview : overviewRows(*m_files)) {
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

void TMainForm::SlotPositioning(int slotCount)
{
    const auto places = slotLayout(slotCount, SelectedShipImage->x(), SelectedShipImage->width());
    for (int i = 0; i < kCargoSlots; ++i) {
        S[i]->setVisible(false);
        A[i]->setVisible(false);
    }
    for (int i = 0; i < kCargoSlots; ++i) {
        if (!places[i].visible)
            continue; // hidden slots stay where they were
        S[i]->move(places[i].left, places[i].pictureTop);
        A[i]->move(places[i].left, places[i].amountTop);
        S[i]->setVisible(true);
        A[i]->setVisible(true);
    }
}

void TMainForm::CleanUpShipImage()
{
    SelectedShipImage->clearPicture();
    SelectedShipImage->repaint();
    SelectedShipName->clear();
    SelectedShipPosition->clear();
    for (int i = 0; i < kCargoSlots; ++i) {
        S[i]->setPicture(collectionPicture(QStringLiteral("Slots"), 64, 64));
        A[i]->clear();
    }
    SlotPositioning(8);
    nameSlots(nullptr);
    SelectedShipImage->setAccessibleName(WindowText::tr("Kein Schiff gewählt"));
    Shipname->clear();
    DetailPanelShipList->setVisible(false);
    ShipListDetailsShape->setVisible(true);
    m_shownLfnr.clear();
    m_panelTypeGuid.clear();
    m_panelExp.clear();
}

void TMainForm::ScrollBoxesUnVisible()
{
    for (const CategoryControls& c : m_categories)
        c.box->setVisible(false);
}

bool TMainForm::CreateProductScrollbox(GoodsCategory category, const std::vector<Good>& products)
{
    ScrollBox* box = productBox(category);
    if (!box || products.empty())
        return true;
    const QString goodDescription = WindowText::tr("Ware: ein Klick lädt sie auf das gezeigte Schiff");
    // Five pictures a row; later rows start a pixel further right and overlap by one.
    int x = 4, y = 4;
    for (const Good& product : products) {
        auto* image = new Image(box->content());
        image->setObjectName(QStringLiteral("GUID") + product.guid);
        image->setToolTip(product.shownName());
        image->setAccessibleName(product.shownName());
        image->setAccessibleDescription(goodDescription);
        // Decoded when the picture comes into view.
        image->setDeferredPicture([this, icon = product.iconName] { return collectionPicture(icon, 64, 64); });
        image->setGeometry(x + 4, y, 66, 66);
        image->show();
        bind(image, &Image::clicked, &TMainForm::ScrollBoxClick);
        x += 78;
        if (x > 350) {
            x = 5;
            y += 65;
        }
    }
    box->fitContent();
    box->revealPictures();
    return true;
}

void TMainForm::showShipType(const ShipTypeView& type)
{
    MaxExpeditionImage->setVisible(type.showsExpeditionRow());
    MaxExpeditionLabel->setVisible(type.showsExpeditionRow());
}

// ---- handlers that show -------------------------------------------------------

void TMainForm::showStandardValues(const ShipTypeView& type)
{
    NormSlotCountLabel->setText(QString::number(type.standardSlotCount));
    NormStackLimitLabel->setText(QString::number(type.standardStackLimit));
    NormSpeedUpLabel->setText(QString::number(type.standardSpeed));
    StandardShipName->setText(type.standardShipNameText());
    MaxExpedition = type.exp;
}

void TMainForm::ShipViewClick()
{
    const int selected = ShipView->selectedRow();
    if (selected < 0)
        return;
    const QString guid = ShipView->row(selected)->text(0);
    for (int i = 0; i < SelectedShips->rowCount(); ++i)
        if (SelectedShips->row(i)->text(0) == guid)
            SelectedShips->selectRow(i); // the last matching entry stays selected
    const ShipTypeView type = shipTypeView(*m_files, guid);
    showStandardValues(type);
    showShipType(type);
}

void TMainForm::SelectedShipsClick()
{
    const int selected = SelectedShips->selectedRow();
    if (selected < 0)
        return;
    DetailPanelShipList->setVisible(true);
    QTreeWidgetItem* fleetRow = SelectedShips->row(selected);
    const QString guid = fleetRow->text(0);
    for (int i = 0; i < ShipView->rowCount(); ++i)
        if (ShipView->row(i)->text(0) == guid) {
            ShipView->selectRow(i);
            ShipView->scrollToItem(ShipView->row(i));
            break;
        }

    const FleetEntryView view = fleetEntryView(*m_files, fleetRow->text(2));
    const ShipTypeView& type = view.type;
    showShipType(type);
    showStandardValues(type);
    // The panel's edits go to this type and this entry, whatever a later click
    // on the type list selects.
    m_shownLfnr = view.lfnr;
    m_panelTypeGuid = type.guid;
    m_panelExp = type.exp;
    MaxExpeditionImage->setPicture(
        collectionPicture(type.expeditionPictureJa() ? QStringLiteral("Ja") : QStringLiteral("Nein"), 24, 24));
    Shipname->setText(type.shipnameText());
    {
        // Showing the stored settings must not store them again.
        const QSignalBlocker b1(SlotCount), b2(StackLimit), b3(Speedup);
        SlotCount->setValue(type.slotCount);
        StackLimit->setValue(type.stackLimit);
        Speedup->setValue(type.speed);
    }
    SelectedShipName->setText(fleetRow->text(1));
    SelectedShipImage->setPicture(collectionPicture(view.pictureName, 154, 154));
    SelectedShipPosition->setText(view.positionText);
    SlotPositioning(type.slotCount);
    for (int i = 0; i < kCargoSlots; ++i) {
        S[i]->setPicture(collectionPicture(view.slots[i].iconName, 64, 64));
        A[i]->setText(view.slots[i].amountText);
    }
    nameSlots(&view);
    SelectedShipImage->setAccessibleName(fleetRow->text(1) + QLatin1String(", ") + view.positionText);
    nameExpeditionPicture(type.expeditionPictureJa());
    CreateOverview();
}

void TMainForm::StartShipsOverViewClick()
{
    SelectedShips->selectRow(StartShipsOverView->selectedRow());
    SelectedShipsClick();
}

void TMainForm::showCategory(ScrollBox* box, bool toFront)
{
    ScrollBoxesUnVisible();
    box->setVisible(true);
    if (toFront)
        box->raise();
}

void TMainForm::AllClick() { showCategory(AllScrollBox, true); }
void TMainForm::MarketClick() { showCategory(MarketScrollBox, false); }
void TMainForm::BuildingMaterialClick() { showCategory(BuildingMaterialScrollBox, false); }
void TMainForm::MineClick() { showCategory(MineScrollBox, false); }
void TMainForm::RawmaterialClick() { showCategory(RawmaterialScrollBox, false); }
void TMainForm::IntermediateClick() { showCategory(IntermediateScrollBox, false); }

void TMainForm::InfoImageClick()
{
    if (!InfoForm)
        InfoForm = new TInfoForm(dialogParent(this));
    InfoForm->setXmlPath(m_globals.XMLPath);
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
    runGuarded([this, &saved] {
        std::map<StartCondition, qint64> values;
        values[StartCondition::KontorMaxStack] = KontorMaxStack->value();
        values[StartCondition::StartMoneyPlenty] = StartMoneyPlenty->value();
        values[StartCondition::StartMoneyMedium] = StartMoneyMedium->value();
        values[StartCondition::StartMoneySpare] = StartMoneySpare->value();
        storeStartConditions(*m_files, values);
        saved = true;
    });
    return saved; // a failure was shown; the window stays open
}

// ---- fleet: adding and removing ships --------------------------------------------

void TMainForm::ShipViewDblClick()
{
    SetShipBtn->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { SetShipBtn->setEnabled(true); });
    const int typeRow = ShipView->selectedRow();
    if (typeRow < 0)
        return;
    const AddShipResult result = addShip(*m_files, ShipView->row(typeRow)->text(0));
    if (result.outcome == AddShipOutcome::FleetFull) {
        showMessage(WindowText::tr("Hinweis"), QStringLiteral("Achtung"), fleet_text::fleetFull + QLatin1Char('\r'),
                    QStringLiteral("OK"), false);
        return;
    }
    FillSelectedShips();
    if (SelectedShips->rowCount() > 0)
        CreateModBtn->setEnabled(true);
    SelectedShips->selectRow(SelectedShips->rowCount() - 1); // the new entry is the last
    SelectedShipsClick();
}

void TMainForm::SelectedShipsDblClick()
{
    RemoveShipBtn->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { RemoveShipBtn->setEnabled(true); });
    const int fleetRow = SelectedShips->selectedRow();
    if (ShipView->selectedRow() < 0 || fleetRow < 0)
        return;
    const RemoveShipResult result = removeShip(*m_files, SelectedShips->row(fleetRow)->text(2));
    FillSelectedShips();
    if (SelectedShips->rowCount() > 0) {
        SelectedShips->selectRow(SelectedShips->rowCount() - 1);
        SelectedShipsClick();
    } else {
        SelectedShips->selectRow(-1);
        CleanUpShipImage();
    }
    CreateOverview();
    if (result.fleetSize == 0 || SelectedShips->rowCount() == 0)
        CreateModBtn->setEnabled(false);
}

// ---- cargo -------------------------------------------------------------------------

void TMainForm::ScrollBoxClick()
{
    if (SelectedShips->rowCount() >= 1)
        SelectProduct();
}

void TMainForm::SelectProduct()
{
    const int fleetRow = SelectedShips->selectedRow();
    if (fleetRow < 0)
        return;
    // The good comes from the clicked picture itself, never from where the mouse is now.
    const QObject* clicked = eventSender();
    const QString name = clicked ? clicked->objectName() : QString();
    if (!name.startsWith(QLatin1String("GUID")))
        return; // the background of a box
    const QString product = name.mid(4, 30).trimmed();
    const LoadGoodResult result = loadGood(*m_files, SelectedShips->row(fleetRow)->text(2), product);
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
    if (SelectedShips->rowCount() == 0 || SelectedShips->selectedRow() < 0 || m_shownLfnr.isEmpty())
        return;
    const QObject* clicked = eventSender();
    const QString name = clicked ? clicked->objectName() : QString();
    bool isNumber = false;
    const int slot = name.mid(1).toInt(&isNumber);
    if (!name.startsWith(QLatin1Char('S')) || !isNumber || slot < 0 || slot >= kCargoSlots)
        return;
    S[slot]->setPicture(collectionPicture(QStringLiteral("Slots"), 64, 64));
    // The slot picture belongs to the entry the ship panel shows, which a click
    // on the type list may have deselected meanwhile.
    emptySlot(*m_files, m_shownLfnr, slot);
    showShownEntryAgain();
    CreateOverview();
}

// ---- ship-type settings of the detail panel ------------------------------------------

void TMainForm::showShownEntryAgain()
{
    for (int i = 0; i < SelectedShips->rowCount(); ++i)
        if (SelectedShips->row(i)->text(2) == m_shownLfnr) {
            SelectedShips->selectRow(i);
            break;
        }
    SelectedShipsClick();
}

void TMainForm::SlotCountChange() { NewSlotCount(); }

// The text change has stored the value already; a value change has nothing left to do.
void TMainForm::SlotCountChangeValue() {}

void TMainForm::StackLimitChange() { NewStackLimit(); }

void TMainForm::SpeedupChange() { NewSpeedUp(); }

void TMainForm::NewSlotCount()
{
    if (ShipView->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    changeSlotCount(*m_files, m_panelTypeGuid, SlotCount->value());
    showShownEntryAgain();
}

void TMainForm::NewStackLimit()
{
    if (ShipView->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    changeStackLimit(*m_files, m_panelTypeGuid, StackLimit->value());
    showShownEntryAgain();
}

void TMainForm::NewSpeedUp()
{
    if (ShipView->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    changeSpeed(*m_files, m_panelTypeGuid, Speedup->value());
    showShownEntryAgain();
}

void TMainForm::MaxExpeditionImageClick()
{
    // The flag of the type the panel names; nothing while no entry has been shown.
    if (m_panelExp == QLatin1String("false")) {
        MaxExpeditionImage->setPicture(collectionPicture(QStringLiteral("Ja"), 24, 24));
        nameExpeditionPicture(true);
        NewExpUp(QStringLiteral("true"));
    } else if (m_panelExp == QLatin1String("true")) {
        MaxExpeditionImage->setPicture(collectionPicture(QStringLiteral("Nein"), 24, 24));
        nameExpeditionPicture(false);
        NewExpUp(QStringLiteral("false"));
    }
}

void TMainForm::NewExpUp(const QString& Status)
{
    if (ShipView->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    MaxExpedition = changeMaxExpedition(*m_files, m_panelTypeGuid, Status == QLatin1String("true"));
    m_panelExp = MaxExpedition;
    showShownEntryAgain();
}

void TMainForm::restoreStandard(ShipTypeProperty property)
{
    if (SelectedShips->rowCount() == 0 || m_panelTypeGuid.isEmpty())
        return;
    restoreStandardValue(*m_files, m_panelTypeGuid, property);
    // Showing the entry again puts the stored value into the box.
    showShownEntryAgain();
}

void TMainForm::SlotResetBtnClick() { restoreStandard(ShipTypeProperty::SlotCount); }
void TMainForm::StackLimitResetClick() { restoreStandard(ShipTypeProperty::StackLimit); }
void TMainForm::SpeedupResetClick() { restoreStandard(ShipTypeProperty::Speed); }

// ---- start conditions ----------------------------------------------------------------

void TMainForm::resetStartConditionBox(StartCondition condition, SpinEdit* box)
{
    const QString text = resetStartCondition(*m_files, condition);
    box->setValue(text.toInt());
}

void TMainForm::KontorMaxStackResetClick() { resetStartConditionBox(StartCondition::KontorMaxStack, KontorMaxStack); }
void TMainForm::StartMoneyPlentyResetClick()
{
    resetStartConditionBox(StartCondition::StartMoneyPlenty, StartMoneyPlenty);
}
void TMainForm::StartMoneyMediumResetClick()
{
    resetStartConditionBox(StartCondition::StartMoneyMedium, StartMoneyMedium);
}
void TMainForm::StartMoneySpareResetClick()
{
    resetStartConditionBox(StartCondition::StartMoneySpare, StartMoneySpare);
}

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
    const QStringList folders = CreateMod(
        m_globals.XMLPath, m_globals.MODPath,
        StartConditionTexts{QString::number(KontorMaxStack->value()), QString::number(StartMoneyPlenty->value()),
                            QString::number(StartMoneyMedium->value()), QString::number(StartMoneySpare->value())},
        options);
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
        if (!refilled)
            return;
        DetailPanelShipList->setVisible(false);
        ShipListDetailsShape->setVisible(true);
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
        result = fullReset(m_globals.PRGPath, m_globals.MODPath, options);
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
    ShipView->clear();
    SelectedShips->clear();
    StartShipsOverView->clear();
    SelectedShipImage->clearPicture();
    SelectedShipName->clear();
    SelectedShipPosition->clear();
    for (int i = 0; i < kCargoSlots; ++i) { // the arrangement stays as it was
        S[i]->setPicture(collectionPicture(QStringLiteral("Slots"), 64, 64));
        A[i]->clear();
    }
    m_shownLfnr.clear();
    m_panelTypeGuid.clear();
    m_panelExp.clear();
    FillShipView();
    ShowStartConditions();
    ShipView->selectRow(0);
    ShipViewClick();
    Shipname->clear();
    CreateModBtn->setEnabled(false);
    m_lastRunSummary.clear();
}

// ---- developer command ---------------------------------------------------------------

void TMainForm::CreateTheXMLBtnClick()
{
    PrepareOptions options;
    options.programDir = m_globals.PRGPath;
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

StartConditionTexts TMainForm::boxValues() const
{
    return StartConditionTexts{QString::number(KontorMaxStack->value()), QString::number(StartMoneyPlenty->value()),
                               QString::number(StartMoneyMedium->value()), QString::number(StartMoneySpare->value())};
}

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
        for (int i = 0; i < SelectedShips->rowCount(); ++i) {
            const QTreeWidgetItem* row = SelectedShips->row(i);
            if (row->text(0) == place.typeGuid && (lfnr.isEmpty() || row->text(2) == m_shownLfnr))
                lfnr = row->text(2);
        }
    }
    RedrawFromFiles(result.files.contains(WorkingFiles::fileName(WorkingFile::Properties)),
                    lfnr.isEmpty() ? m_shownLfnr : lfnr);
    if (lfnr.isEmpty() && !place.typeGuid.isEmpty()) {
        for (int i = 0; i < ShipView->rowCount(); ++i)
            if (ShipView->row(i)->text(0) == place.typeGuid) {
                ShipView->selectRow(i);
                ShipView->scrollToItem(ShipView->row(i));
                ShipViewClick();
                break;
            }
    }
    m_historyNotice = (back ? WindowText::tr("Rückgängig gemacht: %1") : WindowText::tr("Wiederholt: %1"))
                          .arg(namesInUiLanguage(*m_files, result.label));
}

void TMainForm::RedrawFromFiles(bool startConditions, const QString& lfnr)
{
    const StartConditionTexts typed = boxValues();
    ResetAction();
    if (!startConditions) {
        const QScopedValueRollback<bool> filling(m_fillingBoxes, true);
        KontorMaxStack->setValue(typed.kontorMaxStack.toInt());
        StartMoneyPlenty->setValue(typed.startMoneyPlenty.toInt());
        StartMoneyMedium->setValue(typed.startMoneyMedium.toInt());
        StartMoneySpare->setValue(typed.startMoneySpare.toInt());
    }
    FillSelectedShips();
    if (SelectedShips->rowCount() == 0) {
        CleanUpShipImage();
        return;
    }
    int row = 0;
    for (int i = 0; i < SelectedShips->rowCount(); ++i) {
        if (!lfnr.isEmpty() && SelectedShips->row(i)->text(2) == lfnr)
            row = i;
    }
    SelectedShips->selectRow(row);
    SelectedShipsClick();
    CreateModBtn->setEnabled(true);
}

void TMainForm::ShowModStatus()
{
    if (!ModRunStatus || !m_files || !m_shown)
        return;
    try {
        const ModStatus status = modStatus(*m_files, m_globals.MODPath, boxValues());
        if (status.state != ModState::Current)
            m_lastRunSummary.clear();
        if (!m_lastRunSummary.isEmpty()) {
            ModRunStatus->setText(m_lastRunSummary);
            ModRunStatus->setToolTip(m_lastRunFolders);
            return;
        }
        // What an undo or redo did is said once, with the status it left.
        if (const QString notice = std::exchange(m_historyNotice, QString()); !notice.isEmpty()) {
            ModRunStatus->setText(notice + QLatin1Char('\n') + status.summary);
            ModRunStatus->setToolTip(status.text);
            return;
        }
        ModRunStatus->setText(status.summary);
        ModRunStatus->setToolTip(status.text);
    } catch (const Error& error) {
        // The handler that broke the file reports it; the status only says it cannot tell.
        ModRunStatus->setText(WindowText::tr("Modifikationen im Spiel: Stand unbekannt."));
        ModRunStatus->setToolTip(error.message());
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
        const WorkingFolderLock lock(m_globals.PRGPath);
        importPresetFile(path);
    });
    ShowModStatus();
}

} // namespace larkspool
