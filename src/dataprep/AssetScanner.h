// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's asset file is hundreds of megabytes, and the data preparation
// needs only a few thousand of its assets. A tree of the whole file would take
// several times the file's size in memory; instead the file is mapped (or read)
// once and scanned for its `Asset` elements, checking that tags nest and close,
// and only the assets a builder wants are parsed, each on its own, into the
// builder's document. For a selected asset this yields the same subtree as a
// parse of the whole file.

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFile;

namespace larkspool::dataprep {

// One `Asset` element of a scanned file, with the texts that select it.
struct ScannedAsset
{
    std::size_t begin = 0; // offset of the '<' of its start tag
    std::size_t end = 0;   // offset just after its end tag
    // Texts (string values, as an XPath comparison sees them) of its direct
    // `Template` and `BaseAssetGUID` children and of its `Values/Standard/GUID`.
    std::vector<std::string> templates;
    std::vector<std::string> baseAssetGuids;
    std::vector<std::string> guids;

    bool hasTemplate(std::string_view name) const;
    bool hasGuid(std::string_view guid) const;
};

// Called now and then while scanning: bytes done, bytes in all.
using ScanProgress = std::function<void(qint64 done, qint64 total)>;

class ScannedXmlFile
{
public:
    // Decides which assets to keep; called once per `Asset` element when it closes.
    using Filter = std::function<bool(const ScannedAsset&)>;

    ScannedXmlFile();
    ScannedXmlFile(ScannedXmlFile&&) noexcept;
    ScannedXmlFile& operator=(ScannedXmlFile&&) noexcept;
    ~ScannedXmlFile();

    // Maps or reads the file and scans it. Throws Error naming the file, the
    // cause and the line when it is missing, unreadable or not well-formed, or
    // when its elements nest deeper than XmlDocument::kMaxDepth.
    static ScannedXmlFile scan(const QString& path, const Filter& keep, const ScanProgress& progress = {});
    // The same over bytes in memory; `sourceName` names them in messages.
    static ScannedXmlFile scanBytes(QByteArray bytes, const QString& sourceName, const Filter& keep,
                                    const ScanProgress& progress = {});

    const QString& path() const { return m_path; }
    qint64 size() const { return qint64(m_size); }
    // The kept assets in document order (by the position of their start tags).
    const std::vector<ScannedAsset>& assets() const { return m_assets; }
    std::string_view markup(const ScannedAsset& asset) const;
    // 1-based line of a byte offset, for messages.
    int lineOf(std::size_t offset) const;

    // Parses the asset and appends it as the last child of `parent`; returns
    // the new element. Throws Error naming the file and line when it fails.
    pugi::xml_node appendTo(pugi::xml_node parent, const ScannedAsset& asset) const;

    // Gives back the memory of the file's bytes (the kept spans can no longer
    // be parsed afterwards).
    void release();

private:
    void scanAll(const Filter& keep, const ScanProgress& progress);

    QString m_path;
    std::unique_ptr<QFile> m_file; // kept open while mapped
    QByteArray m_owned;            // the bytes when read or converted
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::vector<ScannedAsset> m_assets;
    mutable std::vector<long long> m_linesBeforeBlock; // for lineOf()
};

} // namespace larkspool::dataprep
