// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace larkspool {

struct RowPicture; // pictures/PicturePack.h

// A picture that reports clicks. With `stretch` the picture fills the control.
class Image : public QLabel
{
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);
    ~Image() override;
    void setPicture(const QPixmap& picture);
    // A picture kept in rows (a large panel), drawn at the top left, unscaled.
    void setPicture(const RowPicture& picture);
    const RowPicture* rowPicture() const;
    void clearPicture();
    void setStretch(bool stretch) { setScaledContents(stretch); }
    // A picture made only when it is needed: `make` runs once, when the
    // control comes into view in a ScrollBox or makePicture() is called.
    // Until then the control shows nothing. setPicture and clearPicture drop it.
    void setDeferredPicture(std::function<QPixmap()> make);
    bool pictureDeferred() const { return bool(m_makePicture); }
    void makePicture();
    // What a click does, from the keyboard.
    void click() { Q_EMIT clicked(); }
    // Marked as the keyboard's current picture of its box.
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCurrentMark();

    std::function<QPixmap()> m_makePicture;
    bool m_current = false;
    // A picture drawn from its rows, with the whole picture made from them
    // once it is drawn scaled; both go when another picture is set.
    struct ShownRows;
    std::unique_ptr<ShownRows> m_rows;
};

// An outlined rectangle, optionally filled; lets clicks through to what lies below.
class Shape : public QWidget
{
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);
    void setPen(const QColor& pen)
    {
        m_pen = pen;
        update();
    }
    void setBrush(const QColor& brush)
    {
        m_brush = brush;
        update();
    } // invalid: no fill
    QColor pen() const { return m_pen; }
    QColor brush() const { return m_brush; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_pen{0xA0, 0xA0, 0xA4};
    QColor m_brush;
};

// A number box: digits only, clamped to its range when Enter is pressed or
// focus leaves, a small step for the arrows and a large one for the page
// keys, a limit on typed characters and the mouse wheel on or off.
class SpinEdit : public QSpinBox
{
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);
    void setLargeStep(int step) { m_largeStep = step; }
    int largeStep() const { return m_largeStep; }
    void setMaxLength(int characters);
    int maxLength() const;
    void setWheelEnabled(bool enabled) { m_wheel = enabled; }
    bool wheelEnabled() const { return m_wheel; }
    // The box's text field (for typing in tests and handlers).
    QLineEdit* editor() const { return lineEdit(); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_largeStep = 1;
    bool m_wheel = true;
};

// A scroll box for product pictures. With a wheel step each wheel notch moves
// the view by that many pixels; without one the wheel does what it always does.
// A fixed range gives the content that height whatever it holds.
//
// The content can be made on first need: a filler set with setFiller runs
// once, when the box is next shown, when content() is first asked for or
// when fill() is called (for a box already shown). Pictures of the content
// with a deferred picture (Image::setDeferredPicture) are made when they
// come into view; those of the first view are made with the content.
class ScrollBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollBox(QWidget* parent = nullptr);
    // The content, filled first if it is still to be filled.
    QWidget* content() const;
    void setFiller(std::function<void()> filler);
    bool filled() const { return !m_filler; }
    void fill();
    // Makes the deferred pictures of the content's pictures in view.
    void revealPictures();
    void setWheelStep(int pixels) { m_wheelStep = pixels; }
    int wheelStep() const { return m_wheelStep; }
    void setFixedRange(int height);
    int fixedRange() const { return m_fixedRange; }
    // Sizes the content to its children unless the range is fixed.
    void fitContent();
    // The bars' look: the vertical bar's width and colour and the horizontal
    // bar's colour; an invalid colour keeps the platform's.
    void setBarLook(int verticalWidth, const QColor& verticalColour, const QColor& horizontalColour);
    // The keyboard's current picture: the arrow keys move it, Enter or Space
    // click it; the box itself keeps the focus. Null before the box had focus.
    Image* currentPicture() const { return m_current; }
    void setCurrentPicture(Image* picture);
    // The shown pictures of the content, row by row.
    QList<Image*> pictures() const;

Q_SIGNALS:
    void clicked();
    void wheelDown();
    void wheelUp();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int m_wheelStep = 0;
    int m_fixedRange = 0;
    std::function<void()> m_filler;
    QPointer<Image> m_current;
};

// Picture-only category buttons of which at most one is down; a click on the
// down button releases it, leaving all buttons up.
class SpeedButtonGroup : public QObject
{
    Q_OBJECT
public:
    explicit SpeedButtonGroup(QObject* parent = nullptr);
    void addButton(QAbstractButton* button);
    QAbstractButton* downButton() const;
    // Puts this button down and the others up (without signals).
    void setDown(QAbstractButton* button);

Q_SIGNALS:
    void clicked(QAbstractButton* button);

private:
    QList<QAbstractButton*> m_buttons;
};

// A speed button showing a picture per state: up, held (pressed), latched
// down and disabled.
class SpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);
    // Pictures named "<base>_up", "_pressed", "_down", "_disabled"; what is missing falls back to "_up".
    // Each picture is decoded when its state is first drawn.
    void setPictures(const QString& base);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum State { Up, Down, Disabled, Pressed };
    const QPixmap& picture(State state);

    QString m_base;
    std::array<std::optional<QPixmap>, 4> m_pictures;
};

// The list views of the window: report style without headers, one selected
// row at a time selected as a whole, read-only, the selection kept visible
// when the list loses focus.
class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    // Column widths; a width of 0 keeps the column hidden from view. The
    // last column takes what is left.
    void setColumns(const QStringList& titles, const QList<int>& widths);
    void setBackground(const QColor& colour);
    int selectedRow() const;
    void selectRow(int row); // -1 clears the selection
    QTreeWidgetItem* row(int index) const { return topLevelItem(index); }
    int rowCount() const { return topLevelItemCount(); }

    // Filling the list anew, cell by cell: what a cell already shows is left
    // alone, so a list that changes little repaints little. The list ends as
    // after clear() and a fill: nothing selected, scrolled to the top.
    // Makes the list hold `count` rows, removing or appending at the end.
    void beginRefill(int count);
    void setCellText(int row, int column, const QString& text);
    // An icon known by its name: made and set only when the name differs.
    void setCellIcon(int row, int column, const QString& name, const std::function<QIcon()>& make);
    void setCellData(int row, int column, int role, const QVariant& value);

Q_SIGNALS:
    // Any click of the left button, on a row or beside the rows.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace larkspool

namespace larkspool {
// Gives a top-level window this outer size (frame included) and keeps it
// fixed. Before the window has a frame the client takes the whole size; call
// again once it is shown, when the platform knows its frame.
void applyOuterSize(QWidget* window, int width, int height);
// Centres a top-level window in the available area of the screen it is on
// (or the primary one), keeping its top left corner inside that area.
void centreOnScreen(QWidget* window);
} // namespace larkspool
