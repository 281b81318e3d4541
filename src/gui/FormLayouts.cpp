// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FormLayouts.h"

#include "pictures/ImageLibrary.h"
#include "pictures/PicturePack.h"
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
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kMiddleLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr Qt::Alignment kMiddleRight = Qt::AlignRight | Qt::AlignVCenter;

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
