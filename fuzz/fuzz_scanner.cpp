// SPDX-License-Identifier: GPL-3.0-or-later
// The asset scanner of the data preparation on arbitrary bytes: it refuses
// with Error or yields assets whose spans lie inside the input, in document
// order, and each of which parses on its own as the whole-file parse would.
#include "data/Error.h"
#include "dataprep/AssetScanner.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using larkspool::Error;
using larkspool::dataprep::ScannedAsset;
using larkspool::dataprep::ScannedXmlFile;

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "fuzz_scanner: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    ScannedXmlFile scanned;
    try {
        scanned =
            ScannedXmlFile::scanBytes(input, QStringLiteral("Assets.xml"), [](const ScannedAsset&) { return true; });
    } catch (const Error&) {
        return 0;
    }
    std::size_t previous = 0;
    pugi::xml_document holder;
    for (const ScannedAsset& asset : scanned.assets()) {
        if (asset.begin < previous || asset.begin >= asset.end || asset.end > std::size_t(scanned.size()))
            broken("asset span out of order or outside the input");
        previous = asset.begin;
        if (scanned.markup(asset).substr(0, 6) != "<Asset")
            broken("asset span does not start at an Asset tag");
        (void)scanned.lineOf(asset.end);
        try {
            const pugi::xml_node element = scanned.appendTo(holder, asset);
            if (std::string_view(element.name()) != "Asset")
                broken("parsed asset is no Asset element");
        } catch (const Error&) {
            // An asset whose content the parser refuses (an unknown entity, say).
        }
    }
    return 0;
}
