// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Controls.h"

#include "pictures/ImageLibrary.h"
#include "pictures/PicturePack.h"
#include "gui/ScreenFit.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QHash>
#include <QPointer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QApplication>
#include <QStyleFactory>
#include <QScrollBar>
#include <QStyleOptionToolButton>

#include <algorithm>
#include <QWheelEvent>

namespace larkspool {

// ---- Image ---------------------------------------------------------------

struct Image::ShownRows
{
    RowPicture picture;
    QPixmap whole;
};

Image::Image(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

Image::~Image() = default;

const RowPicture* Image::rowPicture() const { return m_rows ? &m_rows->picture : nullptr; }

void Image::setPicture(const QPixmap& picture)
{
    // The same picture again (the collections hand out one pixmap per
    // picture and size) changes nothing on the screen: no repaint.
    if (!m_rows && !m_makePicture && !picture.isNull() && pixmap().cacheKey() == picture.cacheKey())
        return;
    m_makePicture = nullptr;
    m_rows.reset();
    setPixmap(picture);
}

void Image::setPicture(const RowPicture& picture)
{
    m_makePicture = nullptr;
    clear();
    m_rows = std::make_unique<ShownRows>(ShownRows{picture, {}});
    update();
}

void Image::clearPicture()
{
    m_makePicture = nullptr;
    m_rows.reset();
    clear();
    update();
}

void Image::setDeferredPicture(std::function<QPixmap()> make)
{
    m_rows.reset();
    clear();
    m_makePicture = std::move(make);
}

void Image::paintEvent(QPaintEvent* event)
{
    // Drawn smaller than 1:1 (the whole window scaled down to fit a small
    // screen), a picture is filtered, not thinned out pixel by pixel.
    const bool shrunk = devicePixelRatioF() < 1.0;
    if (!m_rows) {
        if (shrunk && !pixmap().isNull()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            if (hasScaledContents())
                painter.drawPixmap(contentsRect(), pixmap());
            else
                style()->drawItemPixmap(&painter, contentsRect(), int(alignment()), pixmap());
        } else {
            QLabel::paintEvent(event);
        }
        paintCurrentMark();
        return;
    }
    QPainter painter(this);
    if (shrunk)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (painter.deviceTransform().type() > QTransform::TxTranslate) {
        // Scaled (a screen at 125 or 150 %), the bands would meet at fractions
        // of a pixel and leave seams: the picture is drawn whole, as a label
        // draws any other.
        if (m_rows->whole.isNull())
            m_rows->whole = QPixmap::fromImage(m_rows->picture.toImage());
        style()->drawItemPixmap(&painter, contentsRect(), int(alignment()), m_rows->whole);
        return;
    }
    // Each band where the whole picture would put it; only the bands the
    // exposed part of the control touches.
    const QPoint origin = contentsRect().topLeft();
    const int width = m_rows->picture.size.width();
    const QRect exposed = event->rect();
    for (const RowPicture::Band& band : std::as_const(m_rows->picture.bands)) {
        const QRect target(origin.x(), origin.y() + band.top, width, band.height);
        if (!target.intersects(exposed))
            continue;
        if (band.repeat)
            painter.drawImage(target, m_rows->picture.rows, QRect(0, band.row, width, 1));
        else
            painter.drawImage(target.topLeft(), m_rows->picture.rows, QRect(0, band.row, width, band.height));
    }
}

void Image::makePicture()
{
    if (!m_makePicture)
        return;
    const std::function<QPixmap()> make = std::move(m_makePicture);
    m_makePicture = nullptr;
    setPixmap(make());
}

void Image::setCurrent(bool current)
{
    if (m_current == current)
        return;
    m_current = current;
    update();
}

void Image::paintCurrentMark()
{
    if (!m_current)
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void Image::mousePressEvent(QMouseEvent* event)
{
    // Taken, so that the release comes back here also where the window is
    // drawn through a scaling host (which sends it to whoever took the press).
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void Image::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

// ---- Shape ---------------------------------------------------------------

Shape::Shape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_brush.isValid())
        painter.fillRect(rect(), m_brush);
    painter.setPen(m_pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- SpinEdit ------------------------------------------------------------

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setAlignment(Qt::AlignCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(false);
    // The box is a value, not a text: Enter and leaving clamp it.
    setKeyboardTracking(false);
    // A click puts the cursor into the box; Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
}

void SpinEdit::setMaxLength(int characters) { lineEdit()->setMaxLength(characters); }

int SpinEdit::maxLength() const { return lineEdit()->maxLength(); }

QValidator::State SpinEdit::validate(QString& input, int& pos) const
{
    for (const QChar c : std::as_const(input))
        if (!c.isDigit())
            return QValidator::Invalid;
    if (input.isEmpty())
        return QValidator::Intermediate;
    return QSpinBox::validate(input, pos) == QValidator::Acceptable ? QValidator::Acceptable : QValidator::Intermediate;
}

void SpinEdit::fixup(QString& input) const
{
    // A number out of range becomes the nearest bound; an emptied box (the
    // only text without a number that the box accepts) falls back to its minimum.
    bool ok = false;
    const qlonglong number = input.toLongLong(&ok);
    input = QString::number(ok ? qBound(qlonglong(minimum()), number, qlonglong(maximum())) : qlonglong(minimum()));
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        const int direction = event->key() == Qt::Key_PageUp ? 1 : -1;
        setValue(qBound(minimum(), value() + direction * m_largeStep, maximum()));
        selectAll();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

bool SpinEdit::event(QEvent* event)
{
    // Undo and redo belong to the window (the working files' history), not to
    // the text field: a value typed here is already a change of the files.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlY = key->key() == Qt::Key_Y && (key->modifiers() & Qt::ControlModifier);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) || ctrlY) {
            event->ignore();
            return false;
        }
    }
    return QSpinBox::event(event);
}

void SpinEdit::wheelEvent(QWheelEvent* event)
{
    if (!m_wheel) {
        event->ignore();
        return;
    }
    QSpinBox::wheelEvent(event);
}

// ---- ScrollBox -----------------------------------------------------------

namespace {

// The platform's scroll bar with a width of our choosing.
class ScrollBarWidthStyle : public QProxyStyle
{
public:
    // Based on a fresh instance of the application's style, which the proxy owns.
    explicit ScrollBarWidthStyle(int width)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_width(width)
    {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return m_width;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_width;
};

// One style per bar width for the whole run: every box with bars of that
// width shares it. It lives as long as the application object.
QStyle* scrollBarStyle(int width)
{
    static QHash<int, QPointer<QStyle>> styles;
    QPointer<QStyle>& style = styles[width];
    if (!style) {
        style = new ScrollBarWidthStyle(width);
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

void colourBar(QScrollBar* bar, const QColor& colour)
{
    if (!colour.isValid())
        return;
    QPalette p = bar->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        p.setColor(role, colour);
    bar->setPalette(p);
}

} // namespace

ScrollBox::ScrollBox(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // One stop of the tab order; the arrow keys walk the pictures inside.
    setFocusPolicy(Qt::StrongFocus);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("content"));
    setWidget(inner);
    inner->installEventFilter(this);
    viewport()->installEventFilter(this);
    horizontalScrollBar()->setSingleStep(1);
    // Scrolling brings other pictures into view.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ScrollBox::revealPictures);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ScrollBox::revealPictures);
}

QWidget* ScrollBox::content() const
{
    // Whoever reads the content sees it filled.
    const_cast<ScrollBox*>(this)->fill();
    return widget();
}

void ScrollBox::setFiller(std::function<void()> filler) { m_filler = std::move(filler); }

void ScrollBox::fill()
{
    if (!m_filler)
        return;
    // Taken first: the filler itself may ask for the content.
    const std::function<void()> filler = std::move(m_filler);
    m_filler = nullptr;
    filler();
    fitContent();
    revealPictures();
}

void ScrollBox::revealPictures()
{
    QWidget* inner = widget();
    if (!inner)
        return;
    // The part of the content the viewport shows, in the content's coordinates.
    const QRect inView(-inner->pos(), viewport()->size());
    for (QObject* child : inner->children())
        if (auto* picture = qobject_cast<Image*>(child))
            if (picture->pictureDeferred() && !picture->isHidden() && picture->geometry().intersects(inView))
                picture->makePicture();
}

void ScrollBox::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    fill();
    revealPictures();
}

void ScrollBox::setFixedRange(int height)
{
    m_fixedRange = height;
    fitContent();
}

void ScrollBox::setBarLook(int verticalWidth, const QColor& verticalColour, const QColor& horizontalColour)
{
    verticalScrollBar()->setStyle(scrollBarStyle(verticalWidth));
    colourBar(verticalScrollBar(), verticalColour);
    colourBar(horizontalScrollBar(), horizontalColour);
    updateGeometry();
    fitContent();
}

void ScrollBox::fitContent()
{
    QWidget* inner = widget();
    const int width = viewport()->width();
    if (m_fixedRange > 0) {
        inner->resize(width, m_fixedRange);
        return;
    }
    int bottom = 0, right = 0;
    for (QObject* child : inner->children())
        if (auto* w = qobject_cast<QWidget*>(child)) {
            bottom = qMax(bottom, w->geometry().bottom() + 1);
            right = qMax(right, w->geometry().right() + 1);
        }
    inner->resize(qMax(width, right), qMax(bottom, 1));
}

void ScrollBox::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitContent();
    revealPictures();
}

void ScrollBox::wheelEvent(QWheelEvent* event)
{
    if (m_wheelStep <= 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    for (int i = 0; i < qAbs(notches); ++i) {
        if (notches < 0) {
            bar->setValue(bar->value() + m_wheelStep);
            Q_EMIT wheelDown();
        } else {
            bar->setValue(bar->value() - m_wheelStep);
            Q_EMIT wheelUp();
        }
    }
    event->accept();
}

QList<Image*> ScrollBox::pictures() const
{
    QList<Image*> found;
    for (Image* picture : content()->findChildren<Image*>(Qt::FindDirectChildrenOnly))
        if (!picture->isHidden())
            found << picture;
    // Row by row, left to right, as the player sees them.
    std::sort(found.begin(), found.end(),
              [](const Image* a, const Image* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    return found;
}

void ScrollBox::setCurrentPicture(Image* picture)
{
    if (m_current == picture)
        return;
    if (m_current)
        m_current->setCurrent(false);
    m_current = picture;
    if (!picture)
        return;
    picture->setCurrent(hasFocus());
    ensureWidgetVisible(picture, 0, 0);
    if (hasFocus()) {
        // The focus stays with the box; assistive technology hears of the picture.
        QAccessibleEvent focus(picture, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void ScrollBox::keyPressEvent(QKeyEvent* event)
{
    const QList<Image*> all = pictures();
    if (all.isEmpty()) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    Image* current = m_current && all.contains(m_current.data()) ? m_current.data() : nullptr;
    if (!current) {
        setCurrentPicture(all.first());
        current = all.first();
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter && event->key() != Qt::Key_Space) {
            event->accept();
            return;
        }
    }
    const qsizetype at = all.indexOf(current);
    // The picture in the row above or below nearest to the current one's left edge.
    auto inNextRow = [&](bool down) -> Image* {
        Image* best = nullptr;
        for (Image* picture : all) {
            if (down ? picture->y() <= current->y() : picture->y() >= current->y())
                continue;
            if (!best || (down ? picture->y() < best->y() : picture->y() > best->y())
                || (picture->y() == best->y() && qAbs(picture->x() - current->x()) < qAbs(best->x() - current->x())))
                best = picture;
        }
        return best;
    };
    Image* next = nullptr;
    switch (event->key()) {
    case Qt::Key_Left:
        next = at > 0 ? all[at - 1] : nullptr;
        break;
    case Qt::Key_Right:
        next = at + 1 < all.size() ? all[at + 1] : nullptr;
        break;
    case Qt::Key_Up:
        next = inNextRow(false);
        break;
    case Qt::Key_Down:
        next = inNextRow(true);
        break;
    case Qt::Key_Home:
        next = all.first();
        break;
    case Qt::Key_End:
        next = all.last();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        current->click();
        event->accept();
        return;
    default:
        QScrollArea::keyPressEvent(event);
        return;
    }
    if (next)
        setCurrentPicture(next);
    event->accept();
}

void ScrollBox::focusInEvent(QFocusEvent* event)
{
    QScrollArea::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason)
        return; // a click chooses for itself; the mark is for the keyboard
    const QList<Image*> all = pictures();
    if (!m_current && !all.isEmpty())
        m_current = all.first();
    if (m_current) {
        m_current->setCurrent(true);
        ensureWidgetVisible(m_current, 0, 0);
        QAccessibleEvent focus(m_current.data(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void ScrollBox::focusOutEvent(QFocusEvent* event)
{
    QScrollArea::focusOutEvent(event);
    if (m_current)
        m_current->setCurrent(false);
}

bool ScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == widget() || watched == viewport())) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            Q_EMIT clicked();
    }
    return QScrollArea::eventFilter(watched, event);
}

// ---- SpeedButtonGroup -----------------------------------------------------

SpeedButtonGroup::SpeedButtonGroup(QObject* parent) : QObject(parent) {}

void SpeedButtonGroup::addButton(QAbstractButton* button)
{
    button->setCheckable(true);
    m_buttons << button;
    connect(button, &QAbstractButton::clicked, this, [this, button](bool down) {
        // The clicked button toggled itself: down means the others go up,
        // up means it was down and has been released.
        if (down)
            for (QAbstractButton* other : std::as_const(m_buttons))
                if (other != button) {
                    const QSignalBlocker block(other);
                    other->setChecked(false);
                }
        Q_EMIT clicked(button);
    });
}

QAbstractButton* SpeedButtonGroup::downButton() const
{
    for (QAbstractButton* button : m_buttons)
        if (button->isChecked())
            return button;
    return nullptr;
}

void SpeedButtonGroup::setDown(QAbstractButton* button)
{
    for (QAbstractButton* b : std::as_const(m_buttons)) {
        const QSignalBlocker block(b);
        b->setChecked(b == button);
    }
}

// ---- SpeedButton ---------------------------------------------------------

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setPictures(const QString& base)
{
    m_base = base;
    m_pictures.fill(std::nullopt);
    update();
}

const QPixmap& SpeedButton::picture(State state)
{
    std::optional<QPixmap>& slot = m_pictures[state];
    if (!slot) {
        static const char* const suffixes[] = {"up", "down", "disabled", "pressed"};
        const QImage image = m_base.isEmpty()
            ? QImage()
            : ImageLibrary::displayImage(ImageSet::Buttons, m_base + QLatin1Char('_') + QLatin1String(suffixes[state]));
        slot = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }
    return *slot;
}

void SpeedButton::paintEvent(QPaintEvent* event)
{
    // Only the states asked about here are decoded.
    const QPixmap* picture = nullptr;
    if (!isEnabled() && !this->picture(Disabled).isNull())
        picture = &this->picture(Disabled);
    else if (isDown() && !this->picture(Pressed).isNull())
        picture = &this->picture(Pressed);
    else if (isChecked() && !this->picture(Down).isNull())
        picture = &this->picture(Down);
    else
        picture = &this->picture(Up);
    if (picture->isNull()) {
        // No pictures yet: a plain button that still shows its state.
        QPainter painter(this);
        painter.fillRect(rect(), (isChecked() || isDown()) ? QColor(0xC8, 0xA8, 0x78) : QColor(0xE6, 0xD2, 0xA8));
        painter.setPen(QColor(0x8A, 0x78, 0x55));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, objectName());
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(rect(), *picture);
    Q_UNUSED(event);
}

// ---- ListView ------------------------------------------------------------

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(true);
    header()->setMinimumSectionSize(0);
    // Keep the selected row visible when another control has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
}

void ListView::setColumns(const QStringList& titles, const QList<int>& widths)
{
    setColumnCount(int(titles.size()));
    setHeaderLabels(titles);
    for (int i = 0; i < widths.size() && i < titles.size(); ++i) {
        setColumnWidth(i, widths.at(i));
        header()->setSectionResizeMode(i, QHeaderView::Fixed);
        if (widths.at(i) == 0)
            setColumnHidden(i, true);
    }
}

void ListView::setBackground(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

int ListView::selectedRow() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void ListView::selectRow(int row)
{
    QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
}

void ListView::beginRefill(int count)
{
    selectRow(-1);
    scrollToTop();
    while (topLevelItemCount() > count)
        delete takeTopLevelItem(topLevelItemCount() - 1);
    while (topLevelItemCount() < count)
        new QTreeWidgetItem(this);
}

void ListView::setCellText(int row, int column, const QString& text)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (item->text(column) != text)
        item->setText(column, text);
}

namespace {
// Where a cell keeps the name of the icon it shows.
constexpr int kIconNameRole = Qt::UserRole + 1;
} // namespace

void ListView::setCellIcon(int row, int column, const QString& name, const std::function<QIcon()>& make)
{
    QTreeWidgetItem* item = topLevelItem(row);
    const QVariant shown = item->data(column, kIconNameRole);
    if (shown.isValid() && shown.toString() == name)
        return;
    item->setData(column, kIconNameRole, name);
    item->setIcon(column, make());
}

void ListView::setCellData(int row, int column, int role, const QVariant& value)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (item->data(column, role) != value)
        item->setData(column, role, value);
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

} // namespace larkspool

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace larkspool {

void applyOuterSize(QWidget* window, int width, int height)
{
    QMargins frame;
    if (QWindow* handle = window->windowHandle())
        frame = handle->frameMargins();
    window->setFixedSize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
}

void centreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (window->graphicsProxyWidget())
        return; // shown scaled: its host is placed
    // The area without task bars and docks; a window is never placed beyond it.
    const QRect area = screen->availableGeometry();
    window->move(placeWithin(area, window->frameGeometry().size()));
}

} // namespace larkspool
