// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed layouts of the message box and the information window as data:
// every control with its kind, its parent, its place in pixels and the texts
// it carries from the start. The windows build their controls from these
// tables and the window tests read the same tables. (The main window's
// panels declare their controls as typed rows instead: panels/PanelKit.h.)

#include <QHash>
#include <QMetaObject>
#include <QRect>
#include <QString>

#include <span>

class QWidget;

namespace larkspool {

// The kinds of control the layouts are made of; each is one widget class.
enum class ControlKind {
    Label,     // QLabel, plain text
    Picture,   // Image
    Frame,     // Shape
    Button,    // QPushButton
    Browser,   // QTextBrowser
    ChoiceBox, // QComboBox
};

// What a row fixes beyond place and texts.
namespace layout {
enum Flag : unsigned {
    NoFlags = 0,
    Stretch = 1u << 2,  // the picture is stretched to the control
    WordWrap = 1u << 3, // a label that breaks its lines
    Hidden = 1u << 4,   // hidden at creation
    Disabled = 1u << 5, // disabled at creation
};
}

// One control of a layout.
struct LayoutRow
{
    const char* name; // object name
    ControlKind kind;
    const char* parent;            // object name of the parent control; null: the window
    QRect place;                   // relative to the parent; empty: placed by the window when shown
    const char* caption = nullptr; // text of a label or button (UTF-8); null: none
    const char* hint = nullptr;    // tool tip (UTF-8); null: none
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop; // of a label's text
    unsigned flags = layout::NoFlags;
};

// The message box and the information window, each in the order the
// controls are made: a later row lies above an earlier one.
std::span<const LayoutRow> messageFormLayout();
std::span<const LayoutRow> infoFormLayout();

// The row of that name; null when the layout has none.
const LayoutRow* findLayoutRow(std::span<const LayoutRow> rows, const QString& name);

// The widget class of a kind.
const QMetaObject& controlClass(ControlKind kind);

// Makes the controls of `rows` on `window`, in the order of the rows (a
// parent row comes before its children), and returns them by object name.
// Everything the table does not say (colours, fonts, ranges) is left to the window.
QHash<QString, QWidget*> buildLayout(QWidget* window, std::span<const LayoutRow> rows);

} // namespace larkspool
