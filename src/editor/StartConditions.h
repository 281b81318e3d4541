// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start conditions in Properties.xml: the user's values (New…) beside the
// standard values (Norm…). The conditions and the ranges of the four boxes
// are in editor/StartConditionRanges.h, which the mod writer uses too.

#include "data/WorkingFiles.h"
#include "editor/StartConditionRanges.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <map>

namespace larkspool {

struct StartConditionInfo
{
    StartCondition condition;
    const char* box;         // the number box of the window
    const char* normElement; // standard value
    const char* newElement;  // the user's value
};

// The four conditions in the window's order, top to bottom.
const std::array<StartConditionInfo, 4>& startConditionTable();
const StartConditionInfo& startConditionInfo(StartCondition condition);
// The label beside the condition's box ("Startkapital »Normal«"), in German
// as the history stores it; translatedIfKnown() gives it in the UI language.
QString startConditionLabel(StartCondition condition);

struct StartConditionValue
{
    StartCondition condition;
    QString stored;  // the New element as stored
    QString boxText; // as the box shows it: brought into the box's range
};

// The user's values as the boxes show them after start or a reset.
// Throws Error naming the file and element when one is missing.
std::array<StartConditionValue, 4> readStartConditions(const WorkingFiles& files);

// The same as the texts a mod run takes (what the boxes show after a start).
StartConditionTexts storedStartConditionTexts(const WorkingFiles& files);

// The reset button of one condition: the standard value, brought into the
// box's range, becomes the user's value; Properties.xml is saved (not
// formatted). Only that one New element changes. Returns the box text.
QString resetStartCondition(const WorkingFiles& files, StartCondition condition);
// Several reset buttons at once, in the order given, saved together in one
// change of Properties.xml. Returns the box texts in that order.
QStringList resetStartConditions(const WorkingFiles& files, const QList<StartCondition>& conditions);

// Stores values into the New elements (what the window keeps in its boxes
// until the mod is written). Values must lie in the boxes' ranges; one that
// does not throws Error and nothing is written.
void storeStartConditions(const WorkingFiles& files, const std::map<StartCondition, qint64>& values);

} // namespace larkspool
