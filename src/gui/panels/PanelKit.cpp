// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/PanelKit.h"

#include "gui/Controls.h"
#include "gui/ImageCollections.h"
#include "gui/WindowText.h"
#include "pictures/ImageLibrary.h"
#include "pictures/PicturePack.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace larkspool {

// Sets window text, text and button text in the Active and Inactive groups, then applies the
// palette.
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

// With Frame::Window the panel's top-left becomes the design origin. For example, a panel placed
// at {287, 8} maps a row at {287, 8, 66, 15} to {0, 0} inside the panel. With Frame::Own the
// origin is zero, so the rows are already in panel coordinates.
Panel::Panel(QWidget* window, const char* name, const QRect& place, Frame frame)
    : QWidget(window), m_designOrigin(frame == Frame::Window ? place.topLeft() : QPoint())
{
    setObjectName(QLatin1String(name));
    setGeometry(place);
}

namespace panel_kit {

namespace {
// TitleLook reads this when it runs, so setTitleFamily must come before the panels are made.
QString g_titleFamily = QStringLiteral("Heuristica");
}

void setTitleFamily(const QString& family) { g_titleFamily = family; }

// The label becomes the box's buddy, so its mnemonic moves focus to the box. Both the box and its
// inner editor take the label's text as their accessible name.
void nameNumberRow(SpinEdit* box, QToolButton* reset, QLabel* label)
{
    box->setAccessibleName(label->text());
    box->editor()->setAccessibleName(label->text());
    label->setBuddy(box);
    reset->setAccessibleName(WindowText::tr("%1: Standard setzen").arg(label->text()));
    reset->setAccessibleDescription(WindowText::tr("Setzt den Wert auf seinen Standardwert"));
}

// A null text, as passed by aligned(), gives an empty string.
QString shownText(const char* text) { return text ? QCoreApplication::translate("WindowText", text) : QString(); }

// Runs before a row's setups, so a setup such as a caption's alignment replaces the defaults set
// here. A parent that is not a Panel takes `place` unchanged.
void placeControl(QWidget* control, QWidget* parent, const char* name, const QRect& place)
{
    control->setObjectName(QLatin1String(name));
    const auto* panel = qobject_cast<const Panel*>(parent);
    control->setGeometry(panel ? panel->fromDesign(place) : place);
    // A label shows plain text from the top left unless its row says otherwise.
    if (auto* label = qobject_cast<QLabel*>(control); label && !qobject_cast<Image*>(control)) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Enter never presses a button of the window it does not belong to.
    if (auto* button = qobject_cast<QPushButton*>(control))
        button->setAutoDefault(false);
}

// Sets both text and alignment on a label. The button overload below ignores the alignment.
void Caption::operator()(QLabel* label) const
{
    label->setText(shownText(text));
    label->setAlignment(alignment);
}

void Caption::operator()(QAbstractButton* button) const { button->setText(shownText(text)); }

void Hint::operator()(QWidget* control) const { control->setToolTip(shownText(text)); }

void Wrapped::operator()(QLabel* label) const { label->setWordWrap(true); }

void Hidden::operator()(QWidget* control) const { control->setVisible(false); }

void Disabled::operator()(QWidget* control) const { control->setEnabled(false); }

// The picture is looked up by the object name, which placeControl has already set to the member's
// name. Unless the picture is stretched, a row picture is tried first. Otherwise the window
// picture is taken at the control's current size, and `sized` resizes the control only when that
// picture exists, so a missing picture keeps the design size.
void OwnPicture::operator()(Image* picture) const
{
    const QString name = picture->objectName();
    picture->setStretch(stretched);
    // A large picture the pack keeps in rows is drawn from them.
    if (!stretched) {
        const RowPicture rows = ImageLibrary::displayRows(ImageSet::Window, name);
        if (!rows.isNull()) {
            picture->setPicture(rows);
            if (sized)
                picture->resize(rows.size);
            return;
        }
    }
    const QPixmap pixmap = windowPicture(name, picture->size());
    picture->setPicture(pixmap);
    if (sized && !pixmap.isNull())
        picture->resize(pixmap.size());
}

// When the collection has no picture under this name, it falls back to a placeholder built from
// the same name and size.
QPixmap collectionPixmap(const QString& name, int width, int height)
{
    const QPixmap picture = ImageCollections::instance().ImageCollection.pixmap(name, width, height);
    return picture.isNull() ? QPixmap::fromImage(placeholderImage(name, width, height)) : picture;
}

void CollectionPicture::operator()(Image* picture) const
{
    picture->setPicture(collectionPixmap(QString::fromLatin1(name), width, height));
}

void ResetButton::operator()(QToolButton* button) const
{
    button->setIcon(QIcon(ImageCollections::instance().ButtonImages.pixmap(QStringLiteral("Reset"))));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // ClickFocus takes the button out of the tab chain but still lets it take focus on a click.
    button->setFocusPolicy(Qt::ClickFocus); // no tab stop
}

// The object name is the member's name, for example "Market", and it selects the button's
// pictures.
void CategoryPictures::operator()(SpeedButton* button) const { button->setPictures(button->objectName()); }

// The range is set first, then the start value within it.
void NumberBox::operator()(SpinEdit* box) const
{
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSingleStep(smallStep);
    box->setLargeStep(largeStep);
    box->setMaxLength(maxChars);
    box->setWheelEnabled(wheel);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colours::window);
    box->setPalette(p);
}

void ListLook::operator()(ListView* view) const
{
    view->setBackground(background);
    view->setColumns(titles, widths);
    view->setIconSize(QSize(iconSize, iconSize));
}

void NoHorizontalBar::operator()(ListView* view) const { view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); }

// The font family is read from g_titleFamily each time the setup runs.
void TitleLook::operator()(QLabel* label) const
{
    QFont f(g_titleFamily);
    f.setPixelSize(21);
    f.setBold(true);
    label->setFont(f);
    setTextColour(label, colours::panelTitle);
}

void Filled::operator()(Shape* frame) const { frame->setBrush(colour); }

} // namespace panel_kit
} // namespace larkspool
