// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

namespace larkspool {

// The texts of the windows and dialogs: written in German, the source
// language, as WindowText::tr("..."), looked up in the catalogue of the UI
// language when the control is made (translations/larkspool_gui_<code>.ts).
// As with UserText (data/UserText.h), the catalogue context is the class's
// own name, whether or not lupdate can resolve the class at a call.
struct WindowText
{
    Q_DECLARE_TR_FUNCTIONS(WindowText)
};

} // namespace larkspool
