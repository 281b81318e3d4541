// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The developer command "Create XML": rebuilds the catalogues of the data pack
// (Products.xml, Ships.xml, ShipsOrg.xml, Properties.xml and the empty fleet)
// from the game's exported files. The GUI button and the command line both call
// prepareData().

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace larkspool {

struct PrepareOptions
{
    QString programDir; // the program folder; XMLF, and by default ORG and TMP, lie in it
    QString orgDir;     // the game's exported files; empty: programDir/ORG
    QString tmpDir;     // BaseGUIDList.xml and the by-products; empty: programDir/TMP
};

// Where the command reports what it does. Called on the caller's thread.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    // A new step begins (one line of text).
    virtual void step(const QString& text) = 0;
    // Progress within the step on a long input: `done` of `total` bytes.
    virtual void progress(qint64 done, qint64 total)
    {
        Q_UNUSED(done)
        Q_UNUSED(total)
    }
};

// A sink that reports nothing.
class SilentProgress : public ProgressSink
{
public:
    void step(const QString&) override {}
};

struct PreparedShipType
{
    QString guid;  // the program's own GUID
    QString local; // German name
    QString type;  // Flagship, WarShip, TradeShip or AirShip
};

struct PrepareSummary
{
    QList<QPair<QString, int>> goodsPerCategory; // in order of first appearance
    int goods = 0;
    QList<PreparedShipType> shipTypes; // in catalogue order
    int derivedShips = 0;              // ship types from the derived pass
    QString startMoney[3];             // Spare, Medium, Plenty
    QStringList writtenFiles;          // full paths, in the order written
};

// Runs the five builders in their order: CreateProductList, CreateShipList,
// SetNewGUID, SetExpeditionValues, CreateProperties.
//
// Creates the folders XML, ORG, PNG, TMP and ICO in the program folder first
// (the given ORG and TMP folders in place of the default ones). Then reads
// every input once, builds every output in memory and only then replaces the
// files in TMP and XMLF, each through a temporary file and a rename. Any
// missing or broken input, or an asset without an element a builder reads,
// throws Error naming the file, the asset and the element; then no file is
// written at all.
PrepareSummary prepareData(const PrepareOptions& options, ProgressSink& progress);

} // namespace larkspool
