// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FormLayouts.h"

#include "gui/Controls.h"
#include "gui/panels/PanelKit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include <array>

namespace larkspool {

namespace {

using enum ControlKind;
using namespace layout;

// As a row's parent, null stands for the window itself: buildLayout places a row with no parent
// name directly on the window it is given.
constexpr const char* kWindow = nullptr;
// Equals LayoutRow's default alignment. Rows still spell it out when they need a later field:
// RemarkImage and Image1 pass it only so they can reach the Stretch flag.
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kMiddleLeft = Qt::AlignLeft | Qt::AlignVCenter;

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

using panel_kit::shownText;

// A null pointer gives a null QString, so an absent name or parent stays empty instead of being
// read as text.
QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// One widget class per kind, the same pairing controlClass returns; both switches must change
// together. The new widget is a child of `parent`, which owns it. The final return is reached only
// for a value outside the enumerators.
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
    case Browser:
        return new QTextBrowser(parent);
    case ChoiceBox:
        return new QComboBox(parent);
    }
    return nullptr;
}

// Reads from the row only what the kind can show. Stretch matters only to pictures and WordWrap
// only to labels; frames, browsers and choice boxes take nothing here beyond what buildLayout
// sets.
void fillControl(QWidget* control, const LayoutRow& row)
{
    switch (row.kind) {
    case Label: {
        auto* label = static_cast<QLabel*>(control);
        label->setText(shownText(row.caption));
        // Plain text, so Qt never interprets a caption as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(row.alignment);
        label->setWordWrap(row.flags & WordWrap);
        break;
    }
    case Picture:
        static_cast<Image*>(control)->setStretch(row.flags & Stretch);
        break;
    case Button:
        static_cast<QPushButton*>(control)->setText(shownText(row.caption));
        break;
    case Frame:
    case Browser:
    case ChoiceBox:
        break;
    }
}

} // namespace

// Spans over the static tables, valid for the whole run.
std::span<const LayoutRow> messageFormLayout() { return kMessageForm; }
std::span<const LayoutRow> infoFormLayout() { return kInfoForm; }

// A linear search; with two rows of one name the first wins. Lookups stay within one table, so
// kMessageForm and kInfoForm can both hold "Image1" and "OKBtn".
const LayoutRow* findLayoutRow(std::span<const LayoutRow> rows, const QString& name)
{
    for (const LayoutRow& row : rows)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// Falls back to QWidget's class only for a value outside the enumerators.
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
    case Browser:
        return QTextBrowser::staticMetaObject;
    case ChoiceBox:
        return QComboBox::staticMetaObject;
    }
    return QWidget::staticMetaObject;
}

// Rows are made strictly in table order. A parent is found by name among the controls already
// made, so it must come earlier, which the assertion checks in debug builds. Creation order also
// sets stacking: in kInfoForm the 590 x 948 Image1 is made first and so lies below the browser and
// buttons. A repeated name would replace the earlier entry in the returned hash.
QHash<QString, QWidget*> buildLayout(QWidget* window, std::span<const LayoutRow> rows)
{
    QHash<QString, QWidget*> controls;
    for (const LayoutRow& row : rows) {
        QWidget* parent = row.parent ? controls.value(utf8(row.parent)) : window;
        Q_ASSERT_X(parent, row.name, "a parent row must come before its children");
        QWidget* control = makeControl(row.kind, parent);
        control->setObjectName(utf8(row.name));
        // A default rectangle such as AbortBtn's {} is empty, so its geometry is left to the
        // window. Shape1's {-3, 0, 769, 25} is not empty and is applied, partly off the left edge.
        if (!row.place.isEmpty())
            control->setGeometry(row.place);
        if (row.hint)
            control->setToolTip(shownText(row.hint));
        fillControl(control, row);
        // Hidden only after the texts are set; a child hidden explicitly stays hidden when the
        // window is shown.
        if (row.flags & Hidden)
            control->setVisible(false);
        if (row.flags & Disabled)
            control->setEnabled(false);
        controls.insert(control->objectName(), control);
    }
    return controls;
}

} // namespace larkspool
