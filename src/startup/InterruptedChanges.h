// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace larkspool {

// Runs at every start of the window and of every command, before anything
// reads the working files: finishes a change of the working folder (and of
// the mods folder, for a mod run or a full reset) that a crash interrupted
// after its commit point, and removes what writes interrupted before it
// left behind (sidecars, temporary files, the data pack's xmlf.zip, a
// half-built working folder).
// Returns true when an interrupted change was finished. Throws Error naming
// the working folder and the cause when it cannot be finished; the journal
// then stays for the next start.
bool finishInterruptedChanges(const QString& prgPath);

} // namespace larkspool
