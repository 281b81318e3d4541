// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AnimatedCursor.h"

#include "pictures/ImageLibrary.h"

#include <QPixmap>
#include <QTimer>

namespace larkspool {

// Collects frames arrow_0, arrow_1, … from the cursor set and stops at the first missing number
// after 0. With only arrow_1 and arrow_2 carried, 0 is skipped and the scan stops at 3, giving two
// frames. A carried name whose image decodes to null is skipped without ending the scan.
AnimatedCursor::AnimatedCursor(QWidget* window, int frameMilliseconds)
    : QObject(window), m_window(window), m_timer(new QTimer(this))
{
    const QStringList carried = ImageLibrary::names(ImageSet::Cursors);
    for (int n = 0; n < 100; ++n) {
        const QString name = QStringLiteral("arrow_%1").arg(n);
        if (!carried.contains(name)) {
            if (n == 0)
                continue; // numbering may start at 1
            break;
        }
        const QImage frame = ImageLibrary::displayImage(ImageSet::Cursors, name);
        if (!frame.isNull())
            m_frames << QCursor(QPixmap::fromImage(frame), 0, 0);
    }
    m_timer->setInterval(frameMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &AnimatedCursor::nextFrame);
}

bool AnimatedCursor::isRunning() const { return m_timer->isActive(); }

void AnimatedCursor::start()
{
    if (m_frames.isEmpty() || !m_window)
        return;
    m_current = 0;
    m_window->setCursor(m_frames.first());
    if (m_frames.size() > 1)
        m_timer->start();
}

void AnimatedCursor::nextFrame()
{
    if (!m_window) {
        m_timer->stop();
        return;
    }
    // Wraps to the first frame: with three frames, index 2 becomes 0.
    m_current = (m_current + 1) % int(m_frames.size());
    m_window->setCursor(m_frames.at(m_current));
}

} // namespace larkspool
