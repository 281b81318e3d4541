// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window's panels are made of. A panel declares each control
// once, as a row of its class:
//
//   LARKSPOOL_CONTROL(QLabel, ShipViewLabel, {12, 8, 110, 15}, caption(QT_TRANSLATE_NOOP("WindowText", "…")));
//
// The row is a typed member; the control is named after the member, placed
// at the rectangle of the window's design and given its look by the setups
// that follow. Members are made in the order they are declared, so a later
// row lies above an earlier one and comes later in the tab order. A wrong
// name is a compile error, and place, text and look stand on one line.

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QRect>
#include <QWidget>

#include <utility>

class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;

namespace larkspool {

class Image;
class ListView;
class ScrollBox;
class Shape;
class SpeedButton;
class SpinEdit;

// The window's colours.
namespace colours {
inline const QColor window{0xEB, 0xD4, 0xAA};
inline const QColor font{65, 55, 40};
inline const QColor designFont{0x4A, 0x25, 0x00};
inline const QColor shipView{0xD0, 0xB5, 0x86};
inline const QColor panelTitle{0xEB, 0xD4, 0xAA};
inline const QColor amount{0x8A, 0x78, 0x55};
} // namespace colours

// Sets the text colour of the active and inactive window only: the disabled
// group keeps the style's greyed colours, so a disabled button looks disabled.
void setTextColour(QWidget* widget, const QColor& colour);

// A part of the main window with controls of its own. Its rows give their
// places in the coordinates of its design: the window's (`Frame::Window`)
// or the panel's own (`Frame::Own`, for a panel the design draws as one).
class Panel : public QWidget
{
    Q_OBJECT
public:
    enum class Frame { Window, Own };
    Panel(QWidget* window, const char* name, const QRect& place, Frame frame = Frame::Window);

    // A rectangle of the design in the panel's coordinates.
    QRect fromDesign(const QRect& place) const { return place.translated(-m_designOrigin); }
    QPoint fromDesign(const QPoint& point) const { return point - m_designOrigin; }

private:
    QPoint m_designOrigin;
};

namespace panel_kit {

// The reset buttons' tool tip.
inline constexpr const char* kStandardHint = QT_TRANSLATE_NOOP("WindowText", "Standard setzen");

// Names a number box by the label beside it and its reset button by what it resets.
void nameNumberRow(SpinEdit* box, QToolButton* reset, QLabel* label);

// The program's font family, set by the window before it makes its panels.
void setTitleFamily(const QString& family);

// A design text in the UI language (also the dialogs' layout tables): the
// rows mark theirs with QT_TRANSLATE_NOOP, the others ("OK", "Version") are
// the same in both languages.
QString shownText(const char* text);

void placeControl(QWidget* control, QWidget* parent, const char* name, const QRect& place);

template <class T, class... Setup>
T* makeControl(QWidget* parent, const char* name, const QRect& place, Setup&&... setup)
{
    auto* control = new T(parent);
    placeControl(control, parent, name, place);
    (std::forward<Setup>(setup)(control), ...);
    return control;
}

// ---- setups: each gives a control one part of its look.

// The text of a label (plain text, this alignment) or a button.
struct Caption
{
    const char* text;
    Qt::Alignment alignment;
    void operator()(QLabel* label) const;
    void operator()(QAbstractButton* button) const;
};
inline Caption caption(const char* text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    return {text, alignment};
}
// A label without text, aligned so.
inline Caption aligned(Qt::Alignment alignment) { return {nullptr, alignment}; }

// A tool tip.
struct Hint
{
    const char* text;
    void operator()(QWidget* control) const;
};
inline Hint hint(const char* text) { return {text}; }

// A label that breaks its lines.
struct Wrapped
{
    void operator()(QLabel* label) const;
};
inline Wrapped wrapped() { return {}; }

// Hidden or disabled at creation.
struct Hidden
{
    void operator()(QWidget* control) const;
};
inline Hidden hidden() { return {}; }
struct Disabled
{
    void operator()(QWidget* control) const;
};
inline Disabled disabled() { return {}; }

// A picture: the window picture of the control's own name; `sized` gives the
// control that picture's size, `stretched` stretches it to the control.
struct OwnPicture
{
    bool sized;
    bool stretched;
    void operator()(Image* picture) const;
};
inline OwnPicture ownPicture() { return {false, false}; }
inline OwnPicture sizedPicture() { return {true, false}; }
inline OwnPicture stretchedPicture() { return {false, true}; }

// A picture of the image collection at this size; a good whose icon the
// collection lacks still gets a tile of its own.
QPixmap collectionPixmap(const QString& name, int width, int height);

// A picture of the image collection (or a tile standing in for it).
struct CollectionPicture
{
    const char* name;
    int width;
    int height;
    void operator()(Image* picture) const;
};
inline CollectionPicture collectionPicture(const char* name, int width, int height) { return {name, width, height}; }

// The reset button: the reset picture, no tab stop.
struct ResetButton
{
    void operator()(QToolButton* button) const;
};
inline ResetButton resetButton() { return {}; }

// A category button with the pictures named like it.
struct CategoryPictures
{
    void operator()(SpeedButton* button) const;
};
inline CategoryPictures categoryPictures() { return {}; }

// A number box: range, start value, the arrows' and page keys' steps, the
// characters that can be typed, the mouse wheel on or off.
struct NumberBox
{
    int minimum;
    int maximum;
    int value;
    int smallStep;
    int largeStep;
    int maxChars;
    bool wheel;
    void operator()(SpinEdit* box) const;
};
template <class Range>
NumberBox numberBox(const Range& range, int value, int smallStep, int largeStep, int maxChars, bool wheel)
{
    return {int(range.minimum), int(range.maximum), value, smallStep, largeStep, maxChars, wheel};
}

// A list: background, column titles and widths, icon size.
struct ListLook
{
    QColor background;
    QStringList titles;
    QList<int> widths;
    int iconSize;
    void operator()(ListView* view) const;
};
inline ListLook listLook(const QColor& background, QStringList titles, QList<int> widths, int iconSize)
{
    return {background, std::move(titles), std::move(widths), iconSize};
}

// A list whose columns fit: the stretched last column must not ask for a bar.
struct NoHorizontalBar
{
    void operator()(ListView* view) const;
};
inline NoHorizontalBar noHorizontalBar() { return {}; }

// A panel title: the program's font at 21 pixels, bold, in the title colour.
struct TitleLook
{
    void operator()(QLabel* label) const;
};
inline TitleLook titleLook() { return {}; }

// A frame filled with this colour.
struct Filled
{
    QColor colour;
    void operator()(Shape* frame) const;
};
inline Filled filled(const QColor& colour) { return {colour}; }

// Any other setup: a callable taking the control.
template <class F>
F with(F f)
{
    return f;
}

} // namespace panel_kit
} // namespace larkspool

// One control of a panel: a typed member named `name`, whose control carries
// the same object name. The first argument after the name is its place.
#define LARKSPOOL_CONTROL(Type, name, ...)                                                                             \
    Type* const name = ::larkspool::panel_kit::makeControl<Type>(this, #name, __VA_ARGS__)
