// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The five builders of the data preparation and what they share within one run
// of the command. Each builder reads what the one before it wrote (through the
// staged files), so they run in their fixed order; prepareData() drives them.

#include "data/XmlDocument.h"
#include "dataprep/AssetScanner.h"
#include "dataprep/GermanTexts.h"
#include "dataprep/PrepareData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace larkspool::dataprep {

// The files a run writes, held in memory until every builder has finished.
class StagedFiles
{
public:
    // Stores (or replaces, keeping its place) the bytes of one file.
    void put(const QString& path, QByteArray bytes);
    bool contains(const QString& path) const;
    // Throws Error when no builder has staged the file.
    const QByteArray& get(const QString& path) const;
    QStringList paths() const;

    // Writes every file as one change (FileTransaction) whose journal lies in
    // `journalFolder`: all files are replaced or none. Returns the paths
    // written, in order.
    QStringList commit(const QString& journalFolder) const;

private:
    std::vector<std::pair<QString, QByteArray>> m_files;
};

// Every input of the command, each read once and shared by the builders.
struct PrepInputs
{
    ScannedXmlFile assets;    // Assets.xml: the assets some builder selects
    GermanTexts texts;        // texts_german.xml, indexed by GUID
    GermanTexts englishTexts; // texts_english.xml in the same form; empty when the export has none
    XmlDocument collection;   // new.xml, the empty collection document
    ScannedXmlFile derived;   // BaseGUIDList.xml: assets with a BaseAssetGUID
    // Base GUID -> indices into derived.assets(), in document order.
    std::unordered_map<std::string, std::vector<std::size_t>> derivedByBase;
};

// Where a ship type of the catalogue came from, for messages.
struct ShipOrigin
{
    const ScannedXmlFile* file = nullptr;
    QString gameGuid;
    std::size_t offset = 0;

    // "Assets.xml, Asset 100437 (Zeile 812)"
    QString label() const;
};

struct PrepContext
{
    QString orgPath; // with trailing '/'
    QString tmpPath;
    QString xmlPath;
    PrepInputs inputs;
    StagedFiles files;
    ProgressSink* progress = nullptr;
    PrepareSummary summary;
    std::vector<ShipOrigin> shipOrigins; // catalogue order, set by CreateShipList
};

// Reads and indexes the four input files; throws Error naming a missing or
// broken one.
// Throws Error naming every input file that is missing.
void requireInputs(const QString& orgPath, const QString& tmpPath);
PrepInputs loadInputs(const QString& orgPath, const QString& tmpPath, ProgressSink& progress);

void CreateProductList(PrepContext& context);
void CreateShipList(PrepContext& context);
void SetNewGUID(PrepContext& context);
void SetExpeditionValues(PrepContext& context);
void CreateProperties(PrepContext& context);

// The first element that a path of child names ("Values/Standard/GUID")
// reaches, in document order, as an XPath location path would find it.
pugi::xml_node firstPath(const pugi::xml_node& node, std::string_view path);

// The markup of a product's Standard element as Products.xml carries it: its
// first `gameChildren` children (the game's) on lines of their own after one
// tab, the children the builder appended run together on the closing line.
QByteArray productEntryMarkup(const pugi::xml_node& standard, int gameChildren);

} // namespace larkspool::dataprep
