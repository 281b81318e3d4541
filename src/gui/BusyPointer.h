// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "startup/DataPack.h"

#include <QGuiApplication>

namespace larkspool {

// Shows the busy pointer from the first progress report of the data pack
// until the operation is over. The event loop does not run meanwhile, so no
// click starts a handler while the working files are being written.
class BusyPointer
{
public:
    BusyPointer() = default;
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    ~BusyPointer()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    DataPackProgress progress()
    {
        return [this] {
            if (m_shown)
                return;
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_shown = true;
        };
    }

private:
    bool m_shown = false;
};

} // namespace larkspool
