// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QTimer;

namespace larkspool {

// The program's animated arrow: frames ":/cursors/arrow_<n>.png" (from 0 or
// 1 on, hotspot at the tip, 0,0) played in a loop as the cursor of a window
// and every control in it that does not set a cursor of its own.
class AnimatedCursor : public QObject
{
    Q_OBJECT
public:
    explicit AnimatedCursor(QWidget* window, int frameMilliseconds = 100);
    int frameCount() const { return int(m_frames.size()); }
    bool isRunning() const;
    // Starts playing; does nothing without frames (the system arrow stays).
    void start();

private:
    void nextFrame();

    QPointer<QWidget> m_window;
    QList<QCursor> m_frames;
    QTimer* m_timer;
    int m_current = 0;
};

} // namespace larkspool
