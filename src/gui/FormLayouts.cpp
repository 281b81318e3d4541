// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FormLayouts.h"

#include "pictures/ImageLibrary.h"
#include "pictures/PicturePack.h"
#include "editor/SlotLayout.h"
#include "gui/Controls.h"
#include "gui/ImageCollections.h"

#include <QCoreApplication>
#include <QIcon>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

#include <array>

namespace larkspool {

namespace {

using enum ControlKind;
using namespace layout;

constexpr const char* kWindow = nullptr;
constexpr const char* kDetailPanel = "DetailPanelShipList";
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kMiddleLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr Qt::Alignment kMiddleRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr const char* kStandardHint = QT_TRANSLATE_NOOP("WindowText", "Standard setzen");

// Client area 1850 x 950 at run time; the last three controls lie beyond its right edge.
// clang-format off
const LayoutRow kMainForm[] = {
    // Beneath everything: the background pictures and two frames.
    {"BackImage", Picture, kWindow, {280, 0, 1602, 24}, nullptr, nullptr, kTopLeft, OwnPicture | SizeToPicture},
    {"SelectedShipLoadPanel", Picture, kWindow, {556, 40, 427, 688}, nullptr, nullptr, kTopLeft, OwnPicture},
    {"ProductPanelImage", Picture, kWindow, {986, 39, 427, 688}, nullptr, nullptr, kTopLeft, OwnPicture | SizeToPicture},
    {"Shape1", Frame, kWindow, {1421, 423, 403, 299}},
    {"Shape2", Frame, kWindow, {554, 728, 854, 167}},

    // Pictures, labels and the other frames.
    {"BackLeftImage", Picture, kWindow, {-23, 0, 300, 24}, nullptr, nullptr, kTopLeft, OwnPicture | SizeToPicture},
    {"BackLeftLineImage", Picture, kWindow, {270, -6, 8, 912}, nullptr, nullptr, kTopLeft, OwnPicture | SizeToPicture},
    {"ShipViewLabel", Label, kWindow, {12, 8, 110, 15}, QT_TRANSLATE_NOOP("WindowText", "Schiffstypauswahl")},
    {"StandardSlotSocketFrame", Frame, kWindow, {8, 728, 256, 167}},
    {"StandardShipName", Label, kWindow, {10, 739, 254, 27}, "Shipname", nullptr, kCentred},
    {"StandardSlotCountImage", Picture, kWindow, {20, 768, 24, 24}, nullptr, nullptr, kTopLeft, OwnPicture},
    {"NormSlotCountLabel", Label, kWindow, {50, 768, 30, 24}, nullptr, nullptr, kMiddleRight},
    {"StandardSlotcountLabel", Label, kWindow, {94, 768, 160, 24},
     QT_TRANSLATE_NOOP("WindowText", "Standardladekammern"), nullptr, kMiddleLeft},
    {"StandardStackLImitImage", Picture, kWindow, {20, 798, 24, 24}, nullptr, nullptr, kTopLeft, OwnPicture},
    {"NormStackLimitLabel", Label, kWindow, {50, 798, 30, 24}, nullptr, nullptr, kMiddleRight},
    {"StandardStackLimitLabel", Label, kWindow, {95, 798, 160, 24},
     QT_TRANSLATE_NOOP("WindowText", "Standardladekapazität"), nullptr, kMiddleLeft},
    {"StandardSpeedUpImage", Picture, kWindow, {20, 828, 24, 24}, nullptr, nullptr, kTopLeft, OwnPicture},
    {"NormSpeedUpLabel", Label, kWindow, {50, 828, 30, 24}, nullptr, nullptr, kMiddleRight},
    {"StandardSpeedupLabel", Label, kWindow, {95, 828, 160, 24},
     QT_TRANSLATE_NOOP("WindowText", "Standardgeschwindigkeit"), nullptr, kMiddleLeft},

    {"SelectedShipsLabel", Label, kWindow, {287, 8, 66, 15}, QT_TRANSLATE_NOOP("WindowText", "Schiffsliste")},
    {"AnnoImage", Picture, kWindow, {339, 763, 166, 56}, nullptr, nullptr, kTopLeft, OwnPicture | SizeToPicture},
    {"WendlecrestImage", Picture, kWindow, {316, 838, 200, 24}, nullptr, nullptr, kTopLeft, OwnPicture | SizeToPicture},
    {"Version", Label, kWindow, {305, 868, 200, 17}, "Version", nullptr, kCentred},

    {"SelectedShipName", Label, kWindow, {592, 78, 345, 30},
     QT_TRANSLATE_NOOP("WindowText", "Schiffstyp"), nullptr, kCentred},
    {"SelectedShipPosition", Label, kWindow, {594, 110, 345, 30}, "*", nullptr, kCentred},
    {"SelectedShipImage", Picture, kWindow, {688, 189, 153, 153}},
    // The eight cargo slots where a ship of eight slots has them, each with its
    // amount below; the rows are those of the slot layout.
    {"S0", Picture, kWindow, {592, slot_rows::firstPictureTop, 64, 64}},
    {"A0", Label, kWindow, {592, slot_rows::firstAmountTop, 64, 17}, "0", nullptr, kCentred},
    {"S1", Picture, kWindow, {688, slot_rows::firstPictureTop, 64, 64}},
    {"A1", Label, kWindow, {688, slot_rows::firstAmountTop, 64, 17}, "0", nullptr, kCentred},
    {"S2", Picture, kWindow, {777, slot_rows::firstPictureTop, 64, 64}},
    {"A2", Label, kWindow, {777, slot_rows::firstAmountTop, 64, 17}, "0", nullptr, kCentred},
    {"S3", Picture, kWindow, {867, slot_rows::firstPictureTop, 64, 64}},
    {"A3", Label, kWindow, {867, slot_rows::firstAmountTop, 64, 17}, "0", nullptr, kCentred},
    {"S4", Picture, kWindow, {592, slot_rows::secondPictureTop, 64, 64}},
    {"A4", Label, kWindow, {592, slot_rows::secondAmountTop, 64, 17}, "0", nullptr, kCentred},
    {"S5", Picture, kWindow, {688, slot_rows::secondPictureTop, 64, 64}},
    {"A5", Label, kWindow, {688, slot_rows::secondAmountTop, 64, 17}, "0", nullptr, kCentred},
    {"S6", Picture, kWindow, {777, slot_rows::secondPictureTop, 64, 64}},
    {"A6", Label, kWindow, {777, slot_rows::secondAmountTop, 64, 17}, "0", nullptr, kCentred},
    {"S7", Picture, kWindow, {867, slot_rows::secondPictureTop, 64, 64}},
    {"A7", Label, kWindow, {867, slot_rows::secondAmountTop, 64, 17}, "0", nullptr, kCentred},

    {"ProductLabel", Label, kWindow, {1024, 78, 345, 30},
     QT_TRANSLATE_NOOP("WindowText", "Warenauswahl"), nullptr, kCentred},
    {"Image1", Picture, kWindow, {960, 823, 53, 54},
     nullptr, QT_TRANSLATE_NOOP("WindowText", "Alles zurücksetzen"), kTopLeft, OwnPicture | SizeToPicture},
    {"InfoImage", Picture, kWindow, {947, 682, 74, 110}, nullptr, nullptr, kTopLeft, OwnPicture | Stretch},

    {"StartShipOverviewLabel", Label, kWindow, {1421, 8, 110, 15}, QT_TRANSLATE_NOOP("WindowText", "Ladungsübersicht")},
    {"PropertiesLabel", Label, kWindow, {1447, 431, 84, 15}, QT_TRANSLATE_NOOP("WindowText", "Einstellungen")},
    {"KontorMaxStackLabel", Label, kWindow, {1614, 459, 197, 17},
     QT_TRANSLATE_NOOP("WindowText", "Kontorlagerkapazität pro Ware")},
    {"StartMoneySpareLabel", Label, kWindow, {1614, 495, 197, 17},
     QT_TRANSLATE_NOOP("WindowText", "Startkapital »Normal«")},
    {"StartMoneyMediumLabel", Label, kWindow, {1614, 530, 197, 17},
     QT_TRANSLATE_NOOP("WindowText", "Startkapital »Fortgeschritten«")},
    {"StartMoneyExperteLabel", Label, kWindow, {1614, 564, 197, 17},
     QT_TRANSLATE_NOOP("WindowText", "Startkapital »Experte«")},
    {"Shape3", Frame, kWindow, {1421, 728, 403, 167}},
    {"ShipListDetailsShape", Frame, kWindow, {291, 728, 256, 167}},
    {"HelpJSONImage", Picture, kWindow, {1916, 89, 128, 128}},

    // Above all pictures and labels: lists, buttons, boxes and the detail panel.
    {"ShipView", ListView, kWindow, {8, 29, 256, 654}},
    {"SetShipBtn", Button, kWindow, {8, 689, 256, 33}, QT_TRANSLATE_NOOP("WindowText", "Schiff einfügen >")},
    {"SelectedShips", ListView, kWindow, {291, 29, 256, 654}},
    {"RemoveShipBtn", Button, kWindow, {291, 689, 256, 33}, QT_TRANSLATE_NOOP("WindowText", "< Schiff entfernen")},

    {"All", SpeedButton, kWindow, {986, 169, 64, 48}},
    {"Market", SpeedButton, kWindow, {1059, 169, 64, 48}},
    {"BuildingMaterial", SpeedButton, kWindow, {1129, 169, 64, 48}},
    {"Mine", SpeedButton, kWindow, {1199, 169, 64, 48}},
    {"Rawmaterial", SpeedButton, kWindow, {1269, 169, 64, 48}},
    {"Intermediate", SpeedButton, kWindow, {1338, 169, 64, 48}},
    // The six product boxes share one place; only the first shows at the start.
    {"AllScrollBox", ScrollBox, kWindow, {991, 236, 418, 396}},
    {"MarketScrollBox", ScrollBox, kWindow, {991, 236, 418, 396}, nullptr, nullptr, kTopLeft, Hidden},
    {"RawmaterialScrollBox", ScrollBox, kWindow, {991, 236, 418, 396}, nullptr, nullptr, kTopLeft, Hidden},
    {"MineScrollBox", ScrollBox, kWindow, {991, 236, 418, 396}, nullptr, nullptr, kTopLeft, Hidden},
    {"BuildingMaterialScrollBox", ScrollBox, kWindow, {991, 236, 418, 396}, nullptr, nullptr, kTopLeft, Hidden},
    {"IntermediateScrollBox", ScrollBox, kWindow, {991, 236, 418, 396}, nullptr, nullptr, kTopLeft, Hidden},

    // The detail panel, shown with the first fleet entry; its controls are placed within it.
    {"DetailPanelShipList", Panel, kWindow, {638, 732, 250, 155}, nullptr, nullptr, kTopLeft, Hidden},
    {"Shipname", Label, kDetailPanel, {8, 4, 240, 24}, "Shipname", nullptr, kCentred},
    {"SlotCount", NumberBox, kDetailPanel, {10, 34, 101, 23}},
    {"SlotResetBtn", ResetButton, kDetailPanel, {115, 33, 25, 24}, nullptr, kStandardHint},
    {"SlotCountLabel", Label, kDetailPanel, {148, 33, 102, 24},
     QT_TRANSLATE_NOOP("WindowText", "Ladekammern"), nullptr, kMiddleLeft},
    {"StackLimit", NumberBox, kDetailPanel, {10, 64, 101, 23}},
    {"StackLimitReset", ResetButton, kDetailPanel, {115, 63, 25, 24}, nullptr, kStandardHint},
    {"StacklimitLabel", Label, kDetailPanel, {148, 63, 105, 24},
     QT_TRANSLATE_NOOP("WindowText", "Ladekapazität"), nullptr, kMiddleLeft},
    {"Speedup", NumberBox, kDetailPanel, {10, 93, 101, 23}},
    {"SpeedupReset", ResetButton, kDetailPanel, {115, 93, 25, 24}, nullptr, kStandardHint},
    {"SpeedupLabel", Label, kDetailPanel, {148, 93, 105, 24},
     QT_TRANSLATE_NOOP("WindowText", "Geschwindigkeit"), nullptr, kMiddleLeft},
    {"MaxExpeditionImage", Picture, kDetailPanel, {10, 123, 220, 31}},
    {"MaxExpeditionLabel", Label, kDetailPanel, {56, 131, 243, 15},
     QT_TRANSLATE_NOOP("WindowText", "max. Expeditionseignung"), nullptr, kTopLeft, WordWrap},

    // The load overview and the settings area: number box, reset button and
    // label of a row stand on one line.
    {"StartShipsOverView", ListView, kWindow, {1421, 29, 398, 381}},
    {"KontorMaxStack", NumberBox, kWindow, {1447, 456, 128, 23}},
    {"KontorMaxStackReset", ResetButton, kWindow, {1581, 454, 25, 26}, nullptr, kStandardHint},
    {"StartMoneyPlenty", NumberBox, kWindow, {1447, 492, 128, 23}},
    {"StartMoneyPlentyReset", ResetButton, kWindow, {1581, 490, 25, 26}, nullptr, kStandardHint},
    {"StartMoneyMedium", NumberBox, kWindow, {1447, 527, 128, 23}},
    {"StartMoneyMediumReset", ResetButton, kWindow, {1581, 525, 25, 26}, nullptr, kStandardHint},
    {"StartMoneySpare", NumberBox, kWindow, {1447, 561, 128, 23}},
    {"StartMoneySpareReset", ResetButton, kWindow, {1581, 560, 25, 26}, nullptr, kStandardHint},
    {"CreateModBtn", Button, kWindow, {1466, 609, 313, 74},
     QT_TRANSLATE_NOOP("WindowText", "Modifikation erzeugen"), nullptr, kTopLeft, Disabled},

    // The lower right panel: the mods' status, the preset buttons, "Beenden".
    {"ModRunStatus", Label, kWindow, {1432, 736, 384, 52}, nullptr, nullptr, kTopLeft, WordWrap},
    {"SavePresetBtn", Button, kWindow, {1430, 792, 191, 36}, QT_TRANSLATE_NOOP("WindowText", "Flotte speichern …"),
     QT_TRANSLATE_NOOP("WindowText", "Flotte, Schiffstypen und Startbedingungen in einer Datei speichern")},
    {"LoadPresetBtn", Button, kWindow, {1627, 792, 191, 36}, QT_TRANSLATE_NOOP("WindowText", "Flotte laden …"),
     QT_TRANSLATE_NOOP("WindowText", "Flotte, Schiffstypen und Startbedingungen aus einer Datei laden")},
    {"CloseBtn", Button, kWindow, {1430, 838, 388, 46}, QT_TRANSLATE_NOOP("WindowText", "Beenden")},

    // Beyond the right edge: the full reset is reached through Image1, the
    // catalogue rebuild is a developer command.
    {"ResetBtn", Button, kWindow, {1852, 567, 115, 46}, "Reset"},
    {"CreateTheXMLBtn", Button, kWindow, {1880, 340, 114, 36}, "Create XML"},
};
// clang-format on

// The box lays out the text, the buttons and the rule for each message; the
// rows give where the rest starts. "Abbrechen" comes first: it is first in
// the tab order and holds the focus.
// clang-format off
const LayoutRow kMessageForm[] = {
    {"AbortBtn", Button, kWindow, {}, QT_TRANSLATE_NOOP("WindowText", "Abbrechen")},
    {"OKBtn", Button, kWindow, {}, "OK"},
    {"RemarkImage", Picture, kWindow, {5, 31, 64, 64}, nullptr, nullptr, kTopLeft, Stretch},
    {"MsgBoxLabel", Label, kWindow, {}},
    {"Shape1", Frame, kWindow, {-3, 0, 769, 25}},
    {"HeaderLabel", Label, kWindow, {36, 4, 300, 20}, nullptr, nullptr, kMiddleLeft},
    {"Line", Frame, kWindow, {-43, 0, 800, 1}},
    {"Image1", Picture, kWindow, {5, 2, 20, 20}, nullptr, nullptr, kTopLeft, Stretch},
    // A third answer, for the few questions that have one; hidden otherwise.
    {"DiscardBtn", Button, kWindow, {}, nullptr, nullptr, kTopLeft, Hidden},
};
// clang-format on

// Client area 575 x 910 of the 590 x 948 window; the background picture is
// cut to the window.
// clang-format off
const LayoutRow kInfoForm[] = {
    {"Image1", Picture, kWindow, {0, 0, 590, 948}},
    {"OKBtn", Button, kWindow, {382, 869, 185, 33}, "OK"},
    {"browser", Browser, kWindow, {8, 8, 561, 855}},
    // The program's language, stored for the next start (beside the page's OK).
    {"LanguageBox", ChoiceBox, kWindow, {8, 872, 120, 27}, nullptr, QT_TRANSLATE_NOOP("WindowText", "Sprache des Programms")},
    {"LanguageNote", Label, kWindow, {136, 866, 240, 40}, nullptr, nullptr, Qt::AlignLeft | Qt::AlignVCenter,
     layout::WordWrap | layout::Hidden},
};
// clang-format on

QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// A caption or hint of a table in the UI language; the tables mark theirs
// with QT_TRANSLATE_NOOP, the others ("OK", "Version") are the same in both.
QString shownText(const char* text) { return text ? QCoreApplication::translate("WindowText", text) : QString(); }

QWidget* makeControl(ControlKind kind, QWidget* parent)
{
    switch (kind) {
    case Label:
        return new QLabel(parent);
    case Picture:
        return new Image(parent);
    case Frame:
        return new Shape(parent);
    case Button:
        return new QPushButton(parent);
    case ResetButton:
        return new QToolButton(parent);
    case NumberBox:
        return new SpinEdit(parent);
    case ControlKind::ListView:
        return new larkspool::ListView(parent);
    case ControlKind::SpeedButton:
        return new larkspool::SpeedButton(parent);
    case ControlKind::ScrollBox:
        return new larkspool::ScrollBox(parent);
    case Panel:
        return new QWidget(parent);
    case Browser:
        return new QTextBrowser(parent);
    case ChoiceBox:
        return new QComboBox(parent);
    }
    return nullptr;
}

void fillControl(QWidget* control, const LayoutRow& row)
{
    switch (row.kind) {
    case Label: {
        auto* label = static_cast<QLabel*>(control);
        label->setText(shownText(row.caption));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(row.alignment);
        label->setWordWrap(row.flags & WordWrap);
        break;
    }
    case Picture: {
        auto* picture = static_cast<Image*>(control);
        picture->setStretch(row.flags & Stretch);
        if (row.flags & OwnPicture) {
            // A large picture the pack keeps in rows is drawn from them.
            if (!(row.flags & Stretch)) {
                const RowPicture rows = ImageLibrary::displayRows(ImageSet::Window, utf8(row.name));
                if (!rows.isNull()) {
                    picture->setPicture(rows);
                    if (row.flags & SizeToPicture)
                        picture->resize(rows.size);
                    break;
                }
            }
            const QPixmap pixmap = windowPicture(utf8(row.name), row.place.size());
            picture->setPicture(pixmap);
            if ((row.flags & SizeToPicture) && !pixmap.isNull())
                picture->resize(pixmap.size());
        }
        break;
    }
    case Button:
        static_cast<QPushButton*>(control)->setText(shownText(row.caption));
        break;
    case ResetButton: {
        auto* button = static_cast<QToolButton*>(control);
        button->setIcon(QIcon(ImageCollections::instance().ButtonImages.pixmap(QStringLiteral("Reset"))));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFocusPolicy(Qt::ClickFocus); // no tab stop
        break;
    }
    case ControlKind::SpeedButton:
        static_cast<larkspool::SpeedButton*>(control)->setPictures(utf8(row.name));
        break;
    case Frame:
    case NumberBox:
    case ControlKind::ListView:
    case ControlKind::ScrollBox:
    case Panel:
    case Browser:
    case ChoiceBox:
        break;
    }
}

} // namespace

std::span<const LayoutRow> mainFormLayout() { return kMainForm; }
std::span<const LayoutRow> messageFormLayout() { return kMessageForm; }
std::span<const LayoutRow> infoFormLayout() { return kInfoForm; }

const LayoutRow* findLayoutRow(std::span<const LayoutRow> rows, const QString& name)
{
    for (const LayoutRow& row : rows)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

const QMetaObject& controlClass(ControlKind kind)
{
    switch (kind) {
    case Label:
        return QLabel::staticMetaObject;
    case Picture:
        return Image::staticMetaObject;
    case Frame:
        return Shape::staticMetaObject;
    case Button:
        return QPushButton::staticMetaObject;
    case ResetButton:
        return QToolButton::staticMetaObject;
    case NumberBox:
        return SpinEdit::staticMetaObject;
    case ControlKind::ListView:
        return larkspool::ListView::staticMetaObject;
    case ControlKind::SpeedButton:
        return larkspool::SpeedButton::staticMetaObject;
    case ControlKind::ScrollBox:
        return larkspool::ScrollBox::staticMetaObject;
    case Panel:
        return QWidget::staticMetaObject;
    case Browser:
        return QTextBrowser::staticMetaObject;
    case ChoiceBox:
        return QComboBox::staticMetaObject;
    }
    return QWidget::staticMetaObject;
}

QHash<QString, QWidget*> buildLayout(QWidget* window, std::span<const LayoutRow> rows)
{
    QHash<QString, QWidget*> controls;
    for (const LayoutRow& row : rows) {
        QWidget* parent = row.parent ? controls.value(utf8(row.parent)) : window;
        Q_ASSERT_X(parent, row.name, "a parent row must come before its children");
        QWidget* control = makeControl(row.kind, parent);
        control->setObjectName(utf8(row.name));
        if (!row.place.isEmpty())
            control->setGeometry(row.place);
        if (row.hint)
            control->setToolTip(shownText(row.hint));
        fillControl(control, row);
        if (row.flags & Hidden)
            control->setVisible(false);
        if (row.flags & Disabled)
            control->setEnabled(false);
        controls.insert(control->objectName(), control);
    }
    return controls;
}

} // namespace larkspool
