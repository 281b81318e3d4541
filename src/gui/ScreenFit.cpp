// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ScreenFit.h"

#include "gui/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace larkspool {

namespace {
// Below this the texts would be too small to read; such a screen gets the
// window cut at its right or bottom edge instead (1280 x 720 is well above).
constexpr double kSmallestScale = 0.5;

ScaledWindowHost* hostOf(const QWidget* widget)
{
    const QWidget* top = widget ? widget->window() : nullptr;
    QGraphicsProxyWidget* proxy = top ? top->graphicsProxyWidget() : nullptr;
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty())
        return nullptr;
    return qobject_cast<ScaledWindowHost*>(proxy->scene()->views().first());
}

// What assistive technology sees of a scaled window. The hosted window is
// drawn into the host's viewport and is no child widget of it, so without
// help a screen reader would find an empty window. The host is the window
// and has one child, the hosted window; the hosted window names the host as
// its parent. Its controls keep their own interfaces (values, tables), and
// their places on the screen come from the hosted window's own mapping.
class HostAccessible : public QAccessibleWidget
{
public:
    explicit HostAccessible(ScaledWindowHost* host) : QAccessibleWidget(host, QAccessible::Window) {}

    int childCount() const override { return hosted() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && hosted() ? QAccessible::queryAccessibleInterface(hosted()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && hosted() && child->object() == hosted() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* inside = child(0);
        return inside && inside->rect().contains(x, y) ? inside : nullptr;
    }

private:
    QWidget* hosted() const { return static_cast<ScaledWindowHost*>(widget())->hosted(); }
};

class HostedWindowAccessible : public QAccessibleWidget
{
public:
    explicit HostedWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Client) {}

    QAccessibleInterface* parent() const override
    {
        if (ScaledWindowHost* host = hostOf(widget()))
            return QAccessible::queryAccessibleInterface(host);
        return QAccessibleWidget::parent();
    }
    QRect rect() const override
    {
        ScaledWindowHost* host = hostOf(widget());
        return host && widget()->isVisible() ? screenRect(widget()) : QAccessibleWidget::rect();
    }
};

QAccessibleInterface* scaledWindowAccessible(const QString&, QObject* object)
{
    if (auto* host = qobject_cast<ScaledWindowHost*>(object))
        return new HostAccessible(host);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && hostOf(widget))
        return new HostedWindowAccessible(widget);
    return nullptr;
}
} // namespace

double layoutScaleFor(QSize available, QSize layout)
{
    if (available.isEmpty() || layout.isEmpty())
        return 1.0;
    const double scale =
        std::min({1.0, double(available.width()) / layout.width(), double(available.height()) / layout.height()});
    // Rounded down to a thousandth so that the scaled window is never a
    // pixel larger than the area.
    return std::max(kSmallestScale, std::floor(scale * 1000.0) / 1000.0);
}

QPoint placeWithin(const QRect& area, QSize outer)
{
    const int left = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int top = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    return {left, top};
}

ScaledWindowHost::ScaledWindowHost(QWidget* window, double scale) : m_window(window), m_scale(scale)
{
    setObjectName(QStringLiteral("ScaledWindowHost"));
    setWindowTitle(window->windowTitle());
    setWindowIcon(window->windowIcon());
    setWindowFlags(window->windowFlags());
    setAccessibleName(window->windowTitle());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Pictures filtered, text drawn at the screen's own size.
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    auto* scene = new QGraphicsScene(this);
    m_proxy = scene->addWidget(window);
    setScene(scene);
    QGraphicsView::scale(scale, scale);
    const QSize layout = kMainWindowOuterSize;
    const QSize size(int(std::ceil(layout.width() * scale)), int(std::ceil(layout.height() * scale)));
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(layout)));
    setFixedSize(size);
    window->installEventFilter(this);
    setAcceptDrops(true);

    static const bool factoryInstalled = [] {
        QAccessible::installFactory(scaledWindowAccessible);
        return true;
    }();
    (void)factoryInstalled;
    // An interface made for the window before it was hosted would still call
    // it a window of its own; the next query makes the hosted one.
    if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(window))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
}

ScaledWindowHost::~ScaledWindowHost()
{
    if (m_window) {
        m_window->removeEventFilter(this);
        m_proxy->setWidget(nullptr);
    }
}

void ScaledWindowHost::closeEvent(QCloseEvent* event)
{
    // The window decides (it may ask about unsaved values).
    if (m_window && m_window->isVisible() && !m_window->close()) {
        event->ignore();
        return;
    }
    QGraphicsView::closeEvent(event);
}

bool ScaledWindowHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Hide && isVisible())
        close(); // the window closed itself ("Beenden")
    return QGraphicsView::eventFilter(watched, event);
}

namespace {
QRect availableArea(const QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
} // namespace

bool fitsScreen(const QWidget* window)
{
    return layoutScaleFor(availableArea(window).size(), kMainWindowOuterSize) >= 1.0;
}

ScaledWindowHost* showFitted(QWidget* window)
{
    const QRect area = availableArea(window);
    const double scale =
        fitsScreen(window) ? 1.0 : layoutScaleFor(area.size() - kHostFrameAllowance, kMainWindowOuterSize);
    if (scale >= 1.0) {
        window->show();
        return nullptr;
    }
    // The window takes its run-time size first; the host is made around it.
    window->setFixedSize(kMainWindowOuterSize);
    auto* host = new ScaledWindowHost(window, scale);
    host->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    // Inside the host the window has no frame of its own: all of it is client.
    window->setFixedSize(kMainWindowOuterSize);
    host->move(placeWithin(area, host->size() + kHostFrameAllowance));
    host->show();
    return host;
}

QWidget* dialogParent(QWidget* widget)
{
    if (ScaledWindowHost* host = hostOf(widget))
        return host;
    return widget ? widget->window() : nullptr;
}

QRect screenRect(const QWidget* widget)
{
    ScaledWindowHost* host = hostOf(widget);
    if (!host)
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QWidget* top = widget->window();
    const QRect inWindow(widget->mapTo(top, QPoint(0, 0)), widget->size());
    const QRectF inScene = top->graphicsProxyWidget()->mapRectToScene(QRectF(inWindow));
    const QRect inView = host->mapFromScene(inScene).boundingRect();
    return QRect(host->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

} // namespace larkspool
