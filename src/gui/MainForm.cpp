#include "gui/MainForm.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/ImageLibrary.h"
#include "gui/InfoForm.h"
#include "gui/MessageForm.h"
#include "dataprep/PrepareData.h"
#include "editor/Cargo.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "editor/FullReset.h"
#include "editor/Preset.h"
#include "editor/StartConditions.h"
#include "editor/SlotLayout.h"
#include "gui/AnimatedCursor.h"
#include "gui/Controls.h"
#include "gui/HandlerErrors.h"
#include "gui/ImageCollections.h"
#include "gui/WindowText.h"
#include "modoutput/ModRunRecord.h"
#include "modoutput/ModWriter.h"
#include "startup/AppVersion.h"
#include "startup/InterruptedChanges.h"
#include "startup/ProgramPaths.h"
#include "startup/UiLanguage.h"
#include "startup/WorkingFolderRepair.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QShortcut>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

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


} // namespace

// ---- RedrawFreeze -----------------------------------------------------------

RedrawFreeze::RedrawFreeze(QWidget* window) : m_window(window)
{
    // Only the outermost freeze switches redrawing back on.
    if (m_window && m_window->updatesEnabled())
        m_window->setUpdatesEnabled(false);
    else
        m_window = nullptr;
}

RedrawFreeze::~RedrawFreeze()
{
    if (m_window)
        m_window->setUpdatesEnabled(true);
}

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

    buildControls();
    connectHandlers();
    m_cursor = new AnimatedCursor(this);
    if (!MainForm)
        MainForm = this;
    FormCreate();
}

TMainForm::~TMainForm() = default;

const ImageCollections& TMainForm::images() const { return ImageCollections::instance(); }

template <class T>
T* TMainForm::add(const QString& name, QWidget* parent)
{
    T* widget = new T(parent ? parent : this);
    widget->setObjectName(name);
    m_controls.insert(name, widget);
    return widget;
}

template <class Sender, class Signal>
void TMainForm::bind(Sender* sender, Signal signal, void (TMainForm::*handler)())
{
    connect(sender, signal, this, [this, sender, handler] { runHandler(sender, handler); });
}

void TMainForm::runHandler(QObject* sender, void (TMainForm::*handler)())
{
    QObject* previous = m_eventSender;
    m_eventSender = sender;
    runGuarded([this, handler] { (this->*handler)(); });
    m_eventSender = previous;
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

void TMainForm::buildControls()
{
    auto label = [this](const QString& name, QRect g, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop,
                        QWidget* parent = nullptr) {
        auto* l = add<QLabel>(name, parent);
        l->setGeometry(g);
        l->setText(text);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align);
        return l;
    };
    auto picture = [this](const QString& name, QRect g, QWidget* parent = nullptr) {
        auto* image = add<TImage>(name, parent);
        image->setGeometry(g);
        return image;
    };
    auto windowImage = [&](const QString& name, QPoint at, QSize designSize, bool sizeToContent) {
        auto* image = picture(name, QRect(at, designSize));
        const QPixmap pix = windowPicture(name, designSize);
        image->setPicture(pix);
        if (sizeToContent && !pix.isNull())
            image->resize(pix.size());
        return image;
    };
    auto frame = [this](const QString& name, QRect g, QColor fill = QColor()) {
        auto* shape = add<TShape>(name);
        shape->setGeometry(g);
        if (fill.isValid())
            shape->setBrush(fill);
        return shape;
    };
    auto button = [this](const QString& name, QRect g, const QString& text) {
        auto* b = add<QPushButton>(name);
        b->setGeometry(g);
        b->setText(text);
        b->setAutoDefault(false);
        return b;
    };
    auto resetButton = [this](const QString& name, QRect g, const QString& hint, QWidget* parent = nullptr) {
        auto* b = add<QToolButton>(name, parent);
        b->setGeometry(g);
        b->setIcon(QIcon(images().ButtonImages.pixmap(QStringLiteral("Reset"))));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFocusPolicy(Qt::ClickFocus);   // no tab stop
        return b;
    };
    auto numberBox = [this](const QString& name, QRect g, int min, int max, int value, int smallStep, int largeStep,
                            int maxChars, bool wheel, QWidget* parent = nullptr) {
        auto* box = add<TSpinEdit>(name, parent);
        box->setGeometry(g);
        box->setRange(min, max);
        box->setValue(value);
        box->setSingleStep(smallStep);
        box->setLargeStep(largeStep);
        box->setMaxLength(maxChars);
        box->setWheelEnabled(wheel);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, kWindowColour);
        box->setPalette(p);
        return box;
    };
    auto listView = [this](const QString& name, QRect g, const QColor& background, const QStringList& titles,
                           const QList<int>& widths, int iconSize) {
        auto* view = add<TListView>(name);
        view->setGeometry(g);
        view->setBackground(background);
        view->setColumns(titles, widths);
        view->setIconSize(QSize(iconSize, iconSize));
        return view;
    };
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment rightAligned = Qt::AlignRight | Qt::AlignVCenter;

    // Layer 1: background pictures and the frames beneath everything.
    BackImage = windowImage(QStringLiteral("BackImage"), {280, 0}, {1602, 24}, true);
    SelectedShipLoadPanel = windowImage(QStringLiteral("SelectedShipLoadPanel"), {556, 40}, {427, 688}, false);
    ProductPanelImage = windowImage(QStringLiteral("ProductPanelImage"), {986, 39}, {427, 688}, true);
    Shape1 = frame(QStringLiteral("Shape1"), {1421, 423, 403, 299}, kWindowColour);
    Shape2 = frame(QStringLiteral("Shape2"), {554, 728, 854, 167});

    // Layer 2: pictures, labels and the other frames.
    BackLeftImage = windowImage(QStringLiteral("BackLeftImage"), {-23, 0}, {40, 24}, true);
    BackLeftLineImage = windowImage(QStringLiteral("BackLeftLineImage"), {270, -6}, {8, 912}, true);

    ShipViewLabel = label(QStringLiteral("ShipViewLabel"), {12, 8, 110, 15}, WindowText::tr("Schiffstypauswahl"));
    StandardSlotSocketFrame = frame(QStringLiteral("StandardSlotSocketFrame"), {8, 728, 256, 167});
    StandardShipName = label(QStringLiteral("StandardShipName"), {10, 739, 254, 27}, QStringLiteral("Shipname"), centred);
    StandardSlotCountImage = windowImage(QStringLiteral("StandardSlotCountImage"), {20, 768}, {24, 24}, false);
    NormSlotCountLabel = label(QStringLiteral("NormSlotCountLabel"), {50, 768, 30, 24}, QString(), rightAligned);
    StandardSlotcountLabel = label(QStringLiteral("StandardSlotcountLabel"), {94, 768, 160, 24},
                                   WindowText::tr("Standardladekammern"), Qt::AlignLeft | Qt::AlignVCenter);
    StandardStackLImitImage = windowImage(QStringLiteral("StandardStackLImitImage"), {20, 798}, {24, 24}, false);
    NormStackLimitLabel = label(QStringLiteral("NormStackLimitLabel"), {50, 798, 30, 24}, QString(), rightAligned);
    StandardStackLimitLabel = label(QStringLiteral("StandardStackLimitLabel"), {95, 798, 160, 24},
                                    WindowText::tr("Standardladekapazität"), Qt::AlignLeft | Qt::AlignVCenter);
    StandardSpeedUpImage = windowImage(QStringLiteral("StandardSpeedUpImage"), {20, 828}, {24, 24}, false);
    NormSpeedUpLabel = label(QStringLiteral("NormSpeedUpLabel"), {50, 828, 30, 24}, QString(), rightAligned);
    StandardSpeedupLabel = label(QStringLiteral("StandardSpeedupLabel"), {95, 828, 160, 24},
                                 WindowText::tr("Standardgeschwindigkeit"), Qt::AlignLeft | Qt::AlignVCenter);

    SelectedShipsLabel = label(QStringLiteral("SelectedShipsLabel"), {287, 8, 66, 15}, WindowText::tr("Schiffsliste"));
    AnnoImage = windowImage(QStringLiteral("AnnoImage"), {339, 763}, {166, 56}, true);
    WendlecrestImage = windowImage(QStringLiteral("WendlecrestImage"), {316, 838}, {200, 24}, true);
    Version = label(QStringLiteral("Version"), {305, 868, 200, 17}, QStringLiteral("Version"), centred);

    SelectedShipName = label(QStringLiteral("SelectedShipName"), {592, 78, 345, 30}, WindowText::tr("Schiffstyp"), centred);
    SelectedShipPosition = label(QStringLiteral("SelectedShipPosition"), {594, 110, 345, 30}, QStringLiteral("*"), centred);
    for (QLabel* title : {SelectedShipName, SelectedShipPosition}) {
        title->setFont(titleFont());
        setTextColour(title, kPanelTitleColour);
    }
    SelectedShipImage = picture(QStringLiteral("SelectedShipImage"), {688, 189, 153, 153});
    const int slotLefts[4] = {592, 688, 777, 867};
    for (int i = 0; i < 8; ++i) {
        const int left = slotLefts[i % 4];
        S[i] = picture(QStringLiteral("S%1").arg(i), {left, i < 4 ? 419 : 509, 64, 64});
        S[i]->setPicture(collectionPicture(QStringLiteral("Slots"), 64, 64));
        A[i] = label(QStringLiteral("A%1").arg(i), {left, i < 4 ? 486 : 579, 64, 17}, QStringLiteral("0"), centred);
        A[i]->setFont(amountFont());
        setTextColour(A[i], kAmountColour);
    }

    ProductLabel = label(QStringLiteral("ProductLabel"), {1024, 78, 345, 30}, WindowText::tr("Warenauswahl"), centred);
    ProductLabel->setFont(titleFont());
    setTextColour(ProductLabel, kPanelTitleColour);

    Image1 = windowImage(QStringLiteral("Image1"), {960, 823}, {53, 54}, true);
    Image1->setToolTip(WindowText::tr("Alles zurücksetzen"));
    InfoImage = picture(QStringLiteral("InfoImage"), {947, 682, 74, 110});
    InfoImage->setStretch(true);
    InfoImage->setPicture(windowPicture(QStringLiteral("InfoImage"), {74, 110}));

    StartShipOverviewLabel = label(QStringLiteral("StartShipOverviewLabel"), {1421, 8, 110, 15}, WindowText::tr("Ladungsübersicht"));
    PropertiesLabel = label(QStringLiteral("PropertiesLabel"), {1447, 431, 84, 15}, WindowText::tr("Einstellungen"));
    KontorMaxStackLabel = label(QStringLiteral("KontorMaxStackLabel"), {1614, 459, 197, 17}, WindowText::tr("Kontorlagerkapazität pro Ware"));
    StartMoneySpareLabel = label(QStringLiteral("StartMoneySpareLabel"), {1614, 495, 197, 17}, WindowText::tr("Startkapital »Normal«"));
    StartMoneyMediumLabel = label(QStringLiteral("StartMoneyMediumLabel"), {1614, 530, 197, 17}, WindowText::tr("Startkapital »Fortgeschritten«"));
    StartMoneyExperteLabel = label(QStringLiteral("StartMoneyExperteLabel"), {1614, 564, 197, 17}, WindowText::tr("Startkapital »Experte«"));
    Shape3 = frame(QStringLiteral("Shape3"), {1421, 728, 403, 167});
    ShipListDetailsShape = frame(QStringLiteral("ShipListDetailsShape"), {291, 728, 256, 167});
    HelpJSONImage = picture(QStringLiteral("HelpJSONImage"), {1916, 89, 128, 128});

    // Layer 3: list views, scroll boxes, buttons, number boxes and the detail panel.
    ShipView = listView(QStringLiteral("ShipView"), {8, 29, 256, 654}, kShipViewColour,
                        {QStringLiteral("GUID"), QStringLiteral("Name"), QString()}, {72, 154}, 64);
    SetShipBtn = button(QStringLiteral("SetShipBtn"), {8, 689, 256, 33}, WindowText::tr("Schiff einfügen >"));
    SelectedShips = listView(QStringLiteral("SelectedShips"), {291, 29, 256, 654}, kWindowColour,
                             {QStringLiteral("GUID"), QStringLiteral("Name"), QStringLiteral("LFNR"), QString()},
                             {72, 154, 0}, 64);
    // Their columns fit: the stretched last column must not ask for a bar.
    for (TListView* view : {ShipView, SelectedShips})
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RemoveShipBtn = button(QStringLiteral("RemoveShipBtn"), {291, 689, 256, 33}, WindowText::tr("< Schiff entfernen"));

    struct CategoryButton { TSpeedButton** button; const char* name; int left; };
    const CategoryButton categories[] = {{&All, "All", 986},           {&Market, "Market", 1059},
                                         {&BuildingMaterial, "BuildingMaterial", 1129}, {&Mine, "Mine", 1199},
                                         {&Rawmaterial, "Rawmaterial", 1269}, {&Intermediate, "Intermediate", 1338}};
    m_categoryGroup = new SpeedButtonGroup(this);
    for (const CategoryButton& c : categories) {
        *c.button = add<TSpeedButton>(QLatin1String(c.name));
        (*c.button)->setGeometry(c.left, 169, 64, 48);
        (*c.button)->setPictures(QLatin1String(c.name));
        m_categoryGroup->addButton(*c.button);
    }
    m_categoryGroup->setDown(All);

    struct Box { TScrollBox** box; const char* name; int wheelStep; };
    const Box boxes[] = {{&AllScrollBox, "AllScrollBox", 72},           {&MarketScrollBox, "MarketScrollBox", 72},
                         {&RawmaterialScrollBox, "RawmaterialScrollBox", 72}, {&MineScrollBox, "MineScrollBox", 0},
                         {&BuildingMaterialScrollBox, "BuildingMaterialScrollBox", 0},
                         {&IntermediateScrollBox, "IntermediateScrollBox", 0}};
    for (const Box& b : boxes) {
        *b.box = add<TScrollBox>(QLatin1String(b.name));
        (*b.box)->setWheelStep(b.wheelStep);
        (*b.box)->setVisible(*b.box == AllScrollBox);
        // A broad dark-red vertical bar; the horizontal bar in the panel's
        // sand colour, except in the building-material box.
        (*b.box)->setBarLook(24, QColor(0x80, 0x00, 0x00),
                             *b.box == BuildingMaterialScrollBox ? QColor() : QColor(0xEB, 0xD5, 0xA7));
        QPalette p = (*b.box)->palette();
        p.setColor(QPalette::Window, kWindowColour);
        (*b.box)->viewport()->setPalette(p);
        (*b.box)->widget()->setPalette(p);
    }

    DetailPanelShipList = add<QWidget>(QStringLiteral("DetailPanelShipList"));
    DetailPanelShipList->setGeometry(638, 732, 250, 155);
    DetailPanelShipList->setAutoFillBackground(true);
    {
        QPalette p = DetailPanelShipList->palette();
        p.setColor(QPalette::Window, kWindowColour);
        DetailPanelShipList->setPalette(p);
    }
    QWidget* panel = DetailPanelShipList;
    Shipname = label(QStringLiteral("Shipname"), {8, 4, 240, 24}, QStringLiteral("Shipname"), centred, panel);
    // The boxes take their ranges from the core's rules.
    const ValueRange slotRange = shipTypeRange(ShipTypeProperty::SlotCount);
    const ValueRange stackRange = shipTypeRange(ShipTypeProperty::StackLimit);
    const ValueRange speedRange = shipTypeRange(ShipTypeProperty::Speed);
    SlotCount = numberBox(QStringLiteral("SlotCount"), {10, 34, 101, 23}, slotRange.minimum, slotRange.maximum, 1, 1, 1, 1, false, panel);
    SlotResetBtn = resetButton(QStringLiteral("SlotResetBtn"), {115, 33, 25, 24}, WindowText::tr("Standard setzen"), panel);
    SlotCountLabel = label(QStringLiteral("SlotCountLabel"), {148, 33, 102, 24}, WindowText::tr("Ladekammern"),
                           Qt::AlignLeft | Qt::AlignVCenter, panel);
    StackLimit = numberBox(QStringLiteral("StackLimit"), {10, 64, 101, 23}, stackRange.minimum, stackRange.maximum, 50, 10, 250, 4, true, panel);
    StackLimitReset = resetButton(QStringLiteral("StackLimitReset"), {115, 63, 25, 24}, WindowText::tr("Standard setzen"), panel);
    StacklimitLabel = label(QStringLiteral("StacklimitLabel"), {148, 63, 105, 24}, WindowText::tr("Ladekapazität"),
                            Qt::AlignLeft | Qt::AlignVCenter, panel);
    Speedup = numberBox(QStringLiteral("Speedup"), {10, 93, 101, 23}, speedRange.minimum, speedRange.maximum, 1, 10, 50, 3, false, panel);
    SpeedupReset = resetButton(QStringLiteral("SpeedupReset"), {115, 93, 25, 24}, WindowText::tr("Standard setzen"), panel);
    SpeedupLabel = label(QStringLiteral("SpeedupLabel"), {148, 93, 105, 24}, WindowText::tr("Geschwindigkeit"),
                         Qt::AlignLeft | Qt::AlignVCenter, panel);
    MaxExpeditionImage = picture(QStringLiteral("MaxExpeditionImage"), {10, 123, 220, 31}, panel);
    MaxExpeditionLabel = label(QStringLiteral("MaxExpeditionLabel"), {56, 131, 243, 15},
                               WindowText::tr("max. Expeditionseignung"), Qt::AlignLeft | Qt::AlignTop, panel);
    MaxExpeditionLabel->setWordWrap(true);

    StartShipsOverView = listView(QStringLiteral("StartShipsOverView"), {1421, 29, 398, 381}, kWindowColour,
                                  {QStringLiteral("Name"), QStringLiteral("Loading"), QStringLiteral("Product0"),
                                   QStringLiteral("Product1"), QStringLiteral("Product2"), QStringLiteral("Product3"),
                                   QStringLiteral("Product4"), QStringLiteral("Product5"), QStringLiteral("Product6"),
                                   QStringLiteral("Product7"), QStringLiteral("LFNR")},
                                  {38, 55, 36, 36, 36, 36, 36, 36, 36, 36, 0}, 36);
    StartShipsOverView->setLineWidth(3);
    StartShipsOverView->header()->setStretchLastSection(false);

    KontorMaxStack = numberBox(QStringLiteral("KontorMaxStack"), {1447, 456, 128, 23}, int(startConditionRange(StartCondition::KontorMaxStack).minimum), int(startConditionRange(StartCondition::KontorMaxStack).maximum), 75, 5, 250, 4, true);
    KontorMaxStackReset = resetButton(QStringLiteral("KontorMaxStackReset"), {1581, 454, 25, 26}, WindowText::tr("Standard setzen"));
    StartMoneyPlenty = numberBox(QStringLiteral("StartMoneyPlenty"), {1447, 492, 128, 23}, int(startConditionRange(StartCondition::StartMoneyPlenty).minimum), int(startConditionRange(StartCondition::StartMoneyPlenty).maximum), 75000, 25000, 75000, 7, true);
    StartMoneyPlentyReset = resetButton(QStringLiteral("StartMoneyPlentyReset"), {1581, 490, 25, 26}, WindowText::tr("Standard setzen"));
    StartMoneyMedium = numberBox(QStringLiteral("StartMoneyMedium"), {1447, 527, 128, 23}, int(startConditionRange(StartCondition::StartMoneyMedium).minimum), int(startConditionRange(StartCondition::StartMoneyMedium).maximum), 50000, 25000, 50000, 7, true);
    StartMoneyMediumReset = resetButton(QStringLiteral("StartMoneyMediumReset"), {1581, 525, 25, 26}, WindowText::tr("Standard setzen"));
    StartMoneySpare = numberBox(QStringLiteral("StartMoneySpare"), {1447, 561, 128, 23}, int(startConditionRange(StartCondition::StartMoneySpare).minimum), int(startConditionRange(StartCondition::StartMoneySpare).maximum), 25000, 25000, 50000, 7, true);
    StartMoneySpareReset = resetButton(QStringLiteral("StartMoneySpareReset"), {1581, 560, 25, 26}, WindowText::tr("Standard setzen"));
    CreateModBtn = button(QStringLiteral("CreateModBtn"), {1466, 609, 313, 74}, WindowText::tr("Modifikation erzeugen"));
    CreateModBtn->setEnabled(false);
    // The lower right panel: the mods' status, the preset buttons, "Beenden".
    ModRunStatus = label(QStringLiteral("ModRunStatus"), {1432, 736, 384, 52}, QString());
    ModRunStatus->setWordWrap(true);
    SavePresetBtn = button(QStringLiteral("SavePresetBtn"), {1430, 792, 191, 36}, WindowText::tr("Flotte speichern …"));
    SavePresetBtn->setToolTip(WindowText::tr("Flotte, Schiffstypen und Startbedingungen in einer Datei speichern"));
    LoadPresetBtn = button(QStringLiteral("LoadPresetBtn"), {1627, 792, 191, 36}, WindowText::tr("Flotte laden …"));
    LoadPresetBtn->setToolTip(WindowText::tr("Flotte, Schiffstypen und Startbedingungen aus einer Datei laden"));
    CloseBtn = button(QStringLiteral("CloseBtn"), {1430, 838, 388, 46}, WindowText::tr("Beenden"));
    UndoShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    UndoShortcut->setObjectName(QStringLiteral("UndoShortcut"));
    RedoShortcut = new QShortcut(this);
    RedoShortcut->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    RedoShortcut->setObjectName(QStringLiteral("RedoShortcut"));
    setAcceptDrops(true);

    ResetBtn = button(QStringLiteral("ResetBtn"), {1852, 567, 115, 46}, QStringLiteral("Reset"));
    CreateTheXMLBtn = button(QStringLiteral("CreateTheXMLBtn"), {1880, 340, 114, 36}, QStringLiteral("Create XML"));
}

void TMainForm::connectHandlers()
{
    bind(ShipView, &TListView::clicked, &TMainForm::ShipViewClick);
    bind(SetShipBtn, &QPushButton::clicked, &TMainForm::ShipViewDblClick);
    bind(SelectedShips, &TListView::clicked, &TMainForm::SelectedShipsClick);
    bind(RemoveShipBtn, &QPushButton::clicked, &TMainForm::SelectedShipsDblClick);
    bind(StartShipsOverView, &TListView::clicked, &TMainForm::StartShipsOverViewClick);
    for (TImage* slot : S)
        bind(slot, &TImage::clicked, &TMainForm::S0Click);

    bind(All, &QToolButton::clicked, &TMainForm::AllClick);
    bind(Market, &QToolButton::clicked, &TMainForm::MarketClick);
    bind(BuildingMaterial, &QToolButton::clicked, &TMainForm::BuildingMaterialClick);
    bind(Mine, &QToolButton::clicked, &TMainForm::MineClick);
    bind(Rawmaterial, &QToolButton::clicked, &TMainForm::RawmaterialClick);
    bind(Intermediate, &QToolButton::clicked, &TMainForm::IntermediateClick);
    for (TScrollBox* box : {AllScrollBox, MarketScrollBox, RawmaterialScrollBox, MineScrollBox,
                            BuildingMaterialScrollBox, IntermediateScrollBox})
        bind(box, &TScrollBox::clicked, &TMainForm::ScrollBoxClick);

    bind(SlotCount, &QSpinBox::textChanged, &TMainForm::SlotCountChange);
    bind(SlotCount, &QSpinBox::valueChanged, &TMainForm::SlotCountChangeValue);
    bind(StackLimit, &QSpinBox::valueChanged, &TMainForm::StackLimitChange);
    bind(Speedup, &QSpinBox::valueChanged, &TMainForm::SpeedupChange);
    bind(SlotResetBtn, &QToolButton::clicked, &TMainForm::SlotResetBtnClick);
    bind(StackLimitReset, &QToolButton::clicked, &TMainForm::StackLimitResetClick);
    bind(SpeedupReset, &QToolButton::clicked, &TMainForm::SpeedupResetClick);
    bind(MaxExpeditionImage, &TImage::clicked, &TMainForm::MaxExpeditionImageClick);

    bind(KontorMaxStackReset, &QToolButton::clicked, &TMainForm::KontorMaxStackResetClick);
    bind(StartMoneyPlentyReset, &QToolButton::clicked, &TMainForm::StartMoneyPlentyResetClick);
    bind(StartMoneyMediumReset, &QToolButton::clicked, &TMainForm::StartMoneyMediumResetClick);
    bind(StartMoneySpareReset, &QToolButton::clicked, &TMainForm::StartMoneySpareResetClick);
    bind(CreateModBtn, &QPushButton::clicked, &TMainForm::CreateModBtnClick);
    bind(CloseBtn, &QPushButton::clicked, &TMainForm::CloseBtnClick);
    bind(Image1, &TImage::clicked, &TMainForm::Image1Click);
    bind(InfoImage, &TImage::clicked, &TMainForm::InfoImageClick);
    bind(ResetBtn, &QPushButton::clicked, &TMainForm::ResetBtnClick);
    bind(CreateTheXMLBtn, &QPushButton::clicked, &TMainForm::CreateTheXMLBtnClick);
    bind(SavePresetBtn, &QPushButton::clicked, &TMainForm::SavePresetBtnClick);
    bind(LoadPresetBtn, &QPushButton::clicked, &TMainForm::LoadPresetBtnClick);
    bind(UndoShortcut, &QShortcut::activated, &TMainForm::UndoClick);
    bind(RedoShortcut, &QShortcut::activated, &TMainForm::RedoClick);
    // Typed start values are what the next run would write.
    for (TSpinEdit* box : {KontorMaxStack, StartMoneyPlenty, StartMoneyMedium, StartMoneySpare})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!m_fillingBoxes)
                ShowModStatus();
        });
}

// ---- start ------------------------------------------------------------------

void TMainForm::FormCreate()
{
    // 1. The program folder.
    const QString folder =
        m_config.programFolder.isEmpty() ? ProgramPaths::defaultProgramFolder() : m_config.programFolder;
    m_globals.PRGPath = ProgramPaths::withTrailingSeparator(folder);
    const ProgramPaths paths{m_globals.PRGPath};

    // 2. Single instance, game folder, settings.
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
            return;   // the message has been shown; the program ends
        m_globals.GAMEPATH = result.folders.gamePath;
        m_globals.MODPath = result.folders.modPath;
        m_globals.RDAPath = result.folders.rdaPath;
    } catch (const Error& error) {
        ui.error(startup_text::errorTitle, error.message());
        m_startupOutcome = StartupOutcome::NotGameFolder;
        return;
    }

    // 3. to 6. The working folder, the font, the developer folders.
    m_globals.XMLPath = paths.xmlPath();
    m_files = std::make_unique<WorkingFiles>(m_globals.XMLPath);
    // Every edit can be taken back (Ctrl+Z), also one made by the command line.
    m_files->setHistoryEnabled(true);
    GetTheTTF();
    m_globals.ORGPath = paths.orgPath();
    m_globals.TMPPath = paths.tmpPath();

    // Before anything reads the working files: a change that a crash
    // interrupted is finished (or undone, as its journal says).
    try {
        finishInterruptedChanges(m_globals.PRGPath);
    } catch (const Error& error) {
        ui.error(startup_text::errorTitle, error.message());
        return;   // the program ends
    }

    // 7. First start: unpack the data pack. A failure has been shown by Build.
    if (!workingFolderExists(m_globals.PRGPath))
        runBuild();

    // 8. to 10.
    ScreenMeasures();
    DetailPanelShipList->setVisible(false);
    ShipListDetailsShape->setVisible(true);
    applyOuterSize(this, kOuterWidth, kOuterHeight);
    m_startOk = true;
}

DataPackUi TMainForm::dataPackUi() const
{
    DataPackUi ui = m_config.dataPackUi;
    if (!ui.error)
        ui.error = [](const QString& title, const QString& text) { QMessageBox::critical(nullptr, title, text); };
    return ui;
}

bool TMainForm::runBuild()
{
    if (m_config.dataPack.isEmpty())
        return Build(m_globals.PRGPath, dataPackUi());
    return Build(m_globals.PRGPath, m_config.dataPack, dataPackUi());
}

void TMainForm::GetTheTTF()
{
    QString family;
    const int id = m_config.fontResource.isEmpty() ? -1 : QFontDatabase::addApplicationFont(m_config.fontResource);
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Heuristica")))
        family = QStringLiteral("Heuristica");
    else
        family = QStringLiteral("MS Sans Serif");
    QFont windowFont = font();   // keeps the design's bold
    windowFont.setFamily(family);
    windowFont.setPointSize(10);
    setFont(windowFont);
    setTextColour(this, kFontColour);
    // Controls with fonts of their own keep them but follow the family.
    for (QLabel* title : {SelectedShipName, SelectedShipPosition, ProductLabel}) {
        QFont f = title->font();
        f.setFamily(family);
        title->setFont(f);
    }
}

void TMainForm::ScreenMeasures()
{
    applyOuterSize(this, 1848, 934);
    BackImage->move(280, 0);
    BackImage->lower();
    StartShipsOverView->resize(398, StartShipsOverView->height());
    ShipListDetailsShape->setVisible(true);
    ShipListDetailsShape->raise();
    BackLeftImage->move(-23, 0);
    BackLeftLineImage->move(270, -6);
    SelectedShipLoadPanel->move(556, 40);
    ProductPanelImage->move(986, 39);
    AllScrollBox->setGeometry(991, 236, 418, 396);
    for (TScrollBox* box : {MarketScrollBox, RawmaterialScrollBox, IntermediateScrollBox, MineScrollBox,
                            BuildingMaterialScrollBox}) {
        box->setGeometry(AllScrollBox->geometry());
        if (box != MarketScrollBox)
            box->setFixedRange(758);
    }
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
    runGuarded([this] { FormShow(); });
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
            showMessage(WindowText::tr("Programmabbruch"), QStringLiteral("XMLError"),
                        WindowText::tr("Die Arbeitsdateien können auch nach dem Wiederherstellen nicht gelesen werden:\r%1\r")
                            .arg(listing),
                        WindowText::tr("Beenden"), false);
            return false;
        }
        const QString text =
            WindowText::tr("Eine Arbeitsdatei fehlt oder ist beschädigt:\r%1\r\r"
                           "»Wiederherstellen« schreibt die ausgelieferte Fassung zurück; eine beschädigte Datei\r"
                           "bleibt daneben als »<Name>.defekt-<Zeitpunkt>« erhalten. »Abbrechen« beendet das Programm.\r")
                .arg(listing);
        if (showMessage(WindowText::tr("Arbeitsdateien"), QStringLiteral("XMLError"), text,
                        WindowText::tr("Wiederherstellen"), true) != TMessageForm::ResultOk)
            return false;

        DataPackUi ui = m_config.dataPackUi;
        if (!ui.error)
            ui.error = [](const QString& title, const QString& message) { QMessageBox::critical(nullptr, title, message); };
        if (!restoreBrokenWorkingFiles(*m_files, broken, m_config.dataPack, ui))
            return false;
    }
    return false;
}

void TMainForm::FormShow()
{
    // 1.
    ShipView->clear();
    QCoreApplication::processEvents();

    // 2. to 4. The documents; a missing or broken file stops here with a question.
    if (!loadDocumentsSoundly()) {
        m_quit = true;
        m_startOk = false;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // 5.
    QCoreApplication::processEvents();
    // 6.
    Version->setText(GetAppVersionStr());
    // 7. The animated arrow (shown from step 15 on).
    // 8.
    FillShipView();
    // 9. The product picker, in the fixed order of the boxes. The shown box is
    // filled now, every other one when it is first shown or read, all from
    // the catalogue as it is now.
    const auto catalogue = std::make_shared<const ProductCatalogue>(ProductCatalogue::load(*m_files));
    const struct { TScrollBox* box; const char* category; } pickers[] = {
        {AllScrollBox, "AlleProdukte"}, {MarketScrollBox, "Markt"},    {BuildingMaterialScrollBox, "Baustoff"},
        {MineScrollBox, "Mine"},        {RawmaterialScrollBox, "Rohstoff"}, {IntermediateScrollBox, "Zwischenprodukt"}};
    for (const auto& picker : pickers) {
        const QString category = QLatin1String(picker.category);
        picker.box->setFiller(
            [this, catalogue, category] { CreateProductScrollbox(category, catalogue->goods(category)); });
    }
    for (const auto& picker : pickers)
        if (!picker.box->isHidden())
            picker.box->fill();
    // 10. Neutral values; showing them changes no stored setting.
    {
        const QSignalBlocker b1(SlotCount), b2(StackLimit), b3(Speedup);
        SlotCount->setValue(1);
        StackLimit->setValue(50);
        Speedup->setValue(1);
    }
    // 11.
    ShowStartConditions();
    // 12.
    ShipView->selectRow(0);
    ShipViewClick();
    // 13. and 14.
    if (!readFleet(*m_files).empty()) {
        QCoreApplication::processEvents();
        FillSelectedShips();
        SelectedShips->selectRow(0);
        SelectedShipsClick();
        CreateModBtn->setEnabled(true);
    }
    // 15.
    m_cursor->start();
    ShowModStatus();
}

void TMainForm::ShowStartConditions()
{
    // Values shown from the files are no typing: the caller shows the status once.
    const QScopedValueRollback<bool> filling(m_fillingBoxes, true);
    // The core reads and ranges the values exactly as the command line does.
    for (const StartConditionValue& value : readStartConditions(*m_files))
        startConditionBox(value.condition)->setValue(value.boxText.toInt());
}

TSpinEdit* TMainForm::startConditionBox(StartCondition condition) const
{
    switch (condition) {
    case StartCondition::KontorMaxStack: return KontorMaxStack;
    case StartCondition::StartMoneyPlenty: return StartMoneyPlenty;
    case StartCondition::StartMoneyMedium: return StartMoneyMedium;
    case StartCondition::StartMoneySpare: return StartMoneySpare;
    }
    return nullptr;
}

// ---- display routines -----------------------------------------------------------

void TMainForm::FillShipView()
{
    RedrawFreeze freeze(this);
    ShipView->clear();
    for (const ShipTypeView& type : shipTypes(*m_files)) {
        auto* row = new QTreeWidgetItem(ShipView);
        row->setText(0, type.guid);
        row->setText(1, type.shownName());
        row->setIcon(0, QIcon(shipIcon(type.iconName)));
    }
}

void TMainForm::FillSelectedShips()
{
    RedrawFreeze freeze(this);
    SelectedShips->clear();
    // An entry stores the German name; another language takes its type's name.
    QHash<QString, QString> typeNames;
    if (installedUiLanguage() != UiLanguage::German)
        for (const ShipTypeView& type : shipTypes(*m_files))
            typeNames.insert(type.guid, type.shownName());
    for (const FleetEntry& entry : readFleet(*m_files)) {
        auto* row = new QTreeWidgetItem(SelectedShips);
        row->setText(0, entry.guid);
        row->setText(1, typeNames.value(entry.guid, entry.local));
        row->setText(2, entry.lfnr);
        row->setIcon(0, QIcon(shipIcon(entry.iconName)));
    }
}

bool TMainForm::CreateOverview()
{
    StartShipsOverView->clear();
    RedrawFreeze freeze(this);
    const NamedImageCollection& icons = images().OverviewImagesList;
    for (const OverviewRow& overview : overviewRows(*m_files)) {
        auto* row = new QTreeWidgetItem(StartShipsOverView);
        row->setText(0, overview.caption);
        row->setIcon(0, QIcon(icons.pixmap(overview.iconName)));
        row->setText(1, overview.loadingText);
        for (int i = 0; i < int(overview.slots.size()); ++i) {
            row->setText(2 + i, overview.slots[i].name);
            row->setIcon(2 + i, QIcon(icons.pixmap(overview.slots[i].iconName)));
        }
        row->setText(10, overview.lfnr);
    }
    return true;
}

bool TMainForm::SlotPositioning(int slotCount)
{
    const auto places = slotLayout(slotCount, SelectedShipImage->x(), SelectedShipImage->width());
    for (int i = 0; i < 8; ++i) {
        S[i]->setVisible(false);
        A[i]->setVisible(false);
    }
    for (int i = 0; i < 8; ++i) {
        if (!places[i].visible)
            continue;   // hidden slots stay where they were
        S[i]->move(places[i].left, places[i].pictureTop);
        A[i]->move(places[i].left, places[i].amountTop);
        S[i]->setVisible(true);
        A[i]->setVisible(true);
    }
    return true;
}

bool TMainForm::CleanUpShipImage()
{
    RedrawFreeze freeze(this);
    SelectedShipImage->clearPicture();
    SelectedShipImage->repaint();
    SelectedShipName->clear();
    SelectedShipPosition->clear();
    for (int i = 0; i < 8; ++i) {
        S[i]->setPicture(collectionPicture(QStringLiteral("Slots"), 64, 64));
        A[i]->clear();
    }
    SlotPositioning(8);
    Shipname->clear();
    DetailPanelShipList->setVisible(false);
    ShipListDetailsShape->setVisible(true);
    m_shownLfnr.clear();
    m_panelTypeGuid.clear();
    m_panelExp.clear();
    return true;
}

void TMainForm::ScrollBoxesUnVisible()
{
    for (TScrollBox* box : {AllScrollBox, MarketScrollBox, RawmaterialScrollBox, MineScrollBox,
                            BuildingMaterialScrollBox, IntermediateScrollBox})
        box->setVisible(false);
}

bool TMainForm::CreateProductScrollbox(const QString& categoryKey, const std::vector<Good>& products)
{
    TScrollBox* box = nullptr;
    if (categoryKey == QLatin1String("AlleProdukte")) box = AllScrollBox;
    else if (categoryKey == QLatin1String("Markt")) box = MarketScrollBox;
    else if (categoryKey == QLatin1String("Baustoff")) box = BuildingMaterialScrollBox;
    else if (categoryKey == QLatin1String("Mine")) box = MineScrollBox;
    else if (categoryKey == QLatin1String("Rohstoff")) box = RawmaterialScrollBox;
    else if (categoryKey == QLatin1String("Zwischenprodukt")) box = IntermediateScrollBox;
    if (!box || products.empty())
        return true;
    // Five pictures a row; later rows start a pixel further right and overlap by one.
    int x = 4, y = 4;
    for (const Good& product : products) {
        auto* image = new TImage(box->content());
        image->setObjectName(QStringLiteral("GUID") + product.guid);
        image->setToolTip(product.local);
        // Decoded when the picture comes into view.
        image->setDeferredPicture([this, icon = product.iconName] { return collectionPicture(icon, 64, 64); });
        image->setGeometry(x + 4, y, 66, 66);
        image->show();
        bind(image, &TImage::clicked, &TMainForm::ScrollBoxClick);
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
            SelectedShips->selectRow(i);   // the last matching entry stays selected
    const ShipTypeView type = shipTypeView(*m_files, guid);
    showStandardValues(type);
    showShipType(type);
}

void TMainForm::SelectedShipsClick()
{
    const int selected = SelectedShips->selectedRow();
    if (selected < 0)
        return;
    RedrawFreeze freeze(this);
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
    for (int i = 0; i < 8; ++i) {
        S[i]->setPicture(collectionPicture(view.slots[i].iconName, 64, 64));
        A[i]->setText(view.slots[i].amountText);
    }
    CreateOverview();
}

void TMainForm::StartShipsOverViewClick()
{
    SelectedShips->selectRow(StartShipsOverView->selectedRow());
    SelectedShipsClick();
}

void TMainForm::showCategory(TScrollBox* box, bool toFront)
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
        InfoForm = new TInfoForm(this);
    InfoForm->setXmlPath(m_globals.XMLPath);
    InfoForm->exec();
}

void TMainForm::CloseBtnClick() { close(); }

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
    RedrawFreeze freeze(this);
    FillSelectedShips();
    if (SelectedShips->rowCount() > 0)
        CreateModBtn->setEnabled(true);
    SelectedShips->selectRow(SelectedShips->rowCount() - 1);   // the new entry is the last
    SelectedShipsClick();
}

void TMainForm::SelectedShipsDblClick()
{
    RemoveShipBtn->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { RemoveShipBtn->setEnabled(true); });
    const int fleetRow = SelectedShips->selectedRow();
    if (ShipView->selectedRow() < 0 || fleetRow < 0)
        return;
    RedrawFreeze freeze(this);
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

bool TMainForm::SelectProduct()
{
    const int fleetRow = SelectedShips->selectedRow();
    if (fleetRow < 0)
        return true;
    // The good comes from the clicked picture itself, never from where the mouse is now.
    const QObject* clicked = eventSender();
    const QString name = clicked ? clicked->objectName() : QString();
    if (!name.startsWith(QLatin1String("GUID")))
        return true;   // the background of a box
    const QString product = name.mid(4, 30).trimmed();
    const LoadGoodResult result = loadGood(*m_files, SelectedShips->row(fleetRow)->text(2), product);
    if (result.outcome == LoadGoodOutcome::SameGoodTwice) {
        showMessage(WindowText::tr("Hinweis"), QStringLiteral("Achtung"), fleet_text::sameGoodTwice + QLatin1Char('\r'),
                    QStringLiteral("OK"), false);
        return true;
    }
    SelectedShipsClick();
    CreateOverview();
    return true;
}

void TMainForm::S0Click() { ShipSlotClick(); }

bool TMainForm::ShipSlotClick()
{
    if (SelectedShips->rowCount() == 0 || SelectedShips->selectedRow() < 0 || m_shownLfnr.isEmpty())
        return true;
    RedrawFreeze freeze(this);
    const QObject* clicked = eventSender();
    const QString name = clicked ? clicked->objectName() : QString();
    bool isNumber = false;
    const int slot = name.mid(1).toInt(&isNumber);
    if (!name.startsWith(QLatin1Char('S')) || !isNumber || slot < 0 || slot >= kCargoSlots)
        return true;
    S[slot]->setPicture(collectionPicture(QStringLiteral("Slots"), 64, 64));
    // The slot picture belongs to the entry the ship panel shows, which a click
    // on the type list may have deselected meanwhile.
    emptySlot(*m_files, m_shownLfnr, slot);
    showShownEntryAgain();
    CreateOverview();
    return true;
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

void TMainForm::SlotCountChange()
{
    RedrawFreeze freeze(this);
    NewSlotCount();
}

// The text change has stored the value already; a value change has nothing left to do.
void TMainForm::SlotCountChangeValue() {}

void TMainForm::StackLimitChange() { NewStackLimit(); }

void TMainForm::SpeedupChange()
{
    RedrawFreeze freeze(this);
    NewSpeedUp();
}

void TMainForm::NewSlotCount()
{
    if (ShipView->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    ::larkspool::NewSlotCount(*m_files, m_panelTypeGuid, SlotCount->value());
    showShownEntryAgain();
}

void TMainForm::NewStackLimit()
{
    if (ShipView->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    ::larkspool::NewStackLimit(*m_files, m_panelTypeGuid, StackLimit->value());
    showShownEntryAgain();
}

void TMainForm::NewSpeedUp()
{
    if (ShipView->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    RedrawFreeze freeze(this);
    ::larkspool::NewSpeedUp(*m_files, m_panelTypeGuid, Speedup->value());
    showShownEntryAgain();
}

void TMainForm::MaxExpeditionImageClick()
{
    // The flag of the type the panel names; nothing while no entry has been shown.
    if (m_panelExp == QLatin1String("false")) {
        MaxExpeditionImage->setPicture(collectionPicture(QStringLiteral("Ja"), 24, 24));
        NewExpUp(QStringLiteral("true"));
    } else if (m_panelExp == QLatin1String("true")) {
        MaxExpeditionImage->setPicture(collectionPicture(QStringLiteral("Nein"), 24, 24));
        NewExpUp(QStringLiteral("false"));
    }
}

void TMainForm::NewExpUp(const QString& Status)
{
    if (ShipView->selectedRow() < 0 || m_panelTypeGuid.isEmpty())
        return;
    RedrawFreeze freeze(this);
    MaxExpedition = ::larkspool::NewExpUp(*m_files, m_panelTypeGuid, Status == QLatin1String("true"));
    m_panelExp = MaxExpedition;
    showShownEntryAgain();
}

void TMainForm::restoreStandard(ShipTypeProperty property)
{
    if (SelectedShips->rowCount() == 0 || m_panelTypeGuid.isEmpty())
        return;
    RedrawFreeze freeze(this);
    restoreStandardValue(*m_files, m_panelTypeGuid, property);
    // Showing the entry again puts the stored value into the box.
    showShownEntryAgain();
}

void TMainForm::SlotResetBtnClick() { restoreStandard(ShipTypeProperty::SlotCount); }
void TMainForm::StackLimitResetClick() { restoreStandard(ShipTypeProperty::StackLimit); }
void TMainForm::SpeedupResetClick() { restoreStandard(ShipTypeProperty::Speed); }

// ---- start conditions ----------------------------------------------------------------

void TMainForm::resetStartCondition(StartCondition condition, TSpinEdit* box)
{
    const QString text = ::larkspool::resetStartCondition(*m_files, condition);
    box->setValue(text.toInt());
}

void TMainForm::KontorMaxStackResetClick() { resetStartCondition(StartCondition::KontorMaxStack, KontorMaxStack); }
void TMainForm::StartMoneyPlentyResetClick() { resetStartCondition(StartCondition::StartMoneyPlenty, StartMoneyPlenty); }
void TMainForm::StartMoneyMediumResetClick() { resetStartCondition(StartCondition::StartMoneyMedium, StartMoneyMedium); }
void TMainForm::StartMoneySpareResetClick() { resetStartCondition(StartCondition::StartMoneySpare, StartMoneySpare); }

// ---- mod output --------------------------------------------------------------------

void TMainForm::CreateModBtnClick()
{
    m_lastRunSummary.clear();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // A failed run has put everything back as it was; its error reaches the
    // player through the handler's error box.
    const QStringList folders =
        CreateMod(m_globals.XMLPath, m_globals.MODPath,
                  StartConditionTexts{QString::number(KontorMaxStack->value()), QString::number(StartMoneyPlenty->value()),
                                      QString::number(StartMoneyMedium->value()),
                                      QString::number(StartMoneySpare->value())});
    // The status line says what this run wrote for as long as the mods are current.
    m_lastRunSummary = modRunSummary(folders);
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
                    QStringLiteral("Reset"), true) != TMessageForm::ResultOk)
        return;
    // The delivered files and the removal of the mod folders are one change;
    // the window is refilled from the files once it is made. When it cannot
    // be made, nothing has changed and the window stays as it is.
    bool refilled = false;
    const auto hidePanel = qScopeGuard([this, &refilled] {
        if (!refilled)
            return;
        DetailPanelShipList->setVisible(false);
        ShipListDetailsShape->setVisible(true);
    });
    FullResetOptions options;
    options.archive = m_config.dataPack;
    options.afterWorkingFiles = [this, &refilled] {
        refilled = true;
        ResetAction();
    };
    fullReset(m_globals.PRGPath, m_globals.MODPath, dataPackUi(), options);
}

void TMainForm::ResetAction()
{
    RedrawFreeze freeze(this);
    ShipView->clear();
    SelectedShips->clear();
    StartShipsOverView->clear();
    SelectedShipImage->clearPicture();
    SelectedShipName->clear();
    SelectedShipPosition->clear();
    for (int i = 0; i < 8; ++i) {   // the arrangement stays as it was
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
        : QFileDialog::getSaveFileName(this, caption, suggested, presetFilter());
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
        : QFileDialog::getOpenFileName(this, caption, m_presetFolder.isEmpty() ? QDir::homePath() : m_presetFolder,
                                       presetFilter());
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

void TMainForm::UndoClick()
{
    const EditHistory::Result result = EditHistory(m_files->folder()).undo();
    if (result.outcome == EditHistory::Outcome::Done)
        RedrawFromFiles(result.files.contains(WorkingFiles::fileName(WorkingFile::Properties)), m_shownLfnr);
    else if (result.outcome == EditHistory::Outcome::Refused)
        showMessage(WindowText::tr("Rückgängig"), QStringLiteral("Achtung"),
                    QLatin1Char('\r') + boxText(result.message) + QLatin1Char('\r'), QStringLiteral("OK"), false);
    else
        QApplication::beep();
}

void TMainForm::RedoClick()
{
    const EditHistory::Result result = EditHistory(m_files->folder()).redo();
    if (result.outcome == EditHistory::Outcome::Done)
        RedrawFromFiles(result.files.contains(WorkingFiles::fileName(WorkingFile::Properties)), m_shownLfnr);
    else if (result.outcome == EditHistory::Outcome::Refused)
        showMessage(WindowText::tr("Wiederholen"), QStringLiteral("Achtung"),
                    QLatin1Char('\r') + boxText(result.message) + QLatin1Char('\r'), QStringLiteral("OK"), false);
    else
        QApplication::beep();
}

void TMainForm::RedrawFromFiles(bool startConditions, const QString& lfnr)
{
    RedrawFreeze freeze(this);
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
    runGuarded([this, &path] { importPresetFile(path); });
    ShowModStatus();
}

} // namespace larkspool
