// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window has one fixed layout. On a screen too small for it the
// whole layout is shown smaller, as one piece: the window is drawn into a
// host window that scales it, so every control, picture and font keeps its
// place and proportion and the layout's pixels stay the ones of the table.

#include <QGraphicsView>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QGraphicsProxyWidget;

namespace larkspool {

// The outer size of the main window at 1:1.
inline constexpr QSize kMainWindowOuterSize{1850, 950};
// What a host window's title bar and frame take, at most, beyond its client.
inline constexpr QSize kHostFrameAllowance{16, 48};

// The factor that makes `layout` fit `available`: 1 where it fits already,
// never larger than 1.
double layoutScaleFor(QSize available, QSize layout);

// Where a window of outer size `outer` goes in `area`: centred, and never
// beyond its left or top edge (a window larger than the area keeps its top
// left corner, with the title bar, inside).
QPoint placeWithin(const QRect& area, QSize outer);

// A top-level window showing `window` (a top-level widget not yet shown)
// scaled by `scale`. Closing the host closes the window first; when the
// window closes (its own button), the host closes with it.
class ScaledWindowHost : public QGraphicsView
{
    Q_OBJECT
public:
    ScaledWindowHost(QWidget* window, double scale);
    // Gives the window back, undeleted: it belongs to whoever made it.
    ~ScaledWindowHost() override;
    double scale() const { return m_scale; }
    QWidget* hosted() const { return m_window; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QGraphicsProxyWidget* m_proxy = nullptr;
    double m_scale = 1.0;
};

// Whether the main window fits the available area of its screen at 1:1.
bool fitsScreen(const QWidget* window);

// Shows the main window: as it is where the layout fits the available area
// of the screen, else scaled down in a host window. Returns the host, or
// null when the window is shown 1:1.
ScaledWindowHost* showFitted(QWidget* window);

// The top-level window a dialog of `widget` belongs to: the host where the
// widget is shown scaled (so that dialogs open as windows of their own,
// unscaled), else the widget's window.
QWidget* dialogParent(QWidget* widget);

// Where `widget` is on the screen, in the screen's coordinates, also when it
// is shown scaled inside a host.
QRect screenRect(const QWidget* widget);

} // namespace larkspool
