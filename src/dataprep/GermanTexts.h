// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/XmlDocument.h"

#include <QString>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace larkspool::dataprep {

// The game's German text table, indexed once by GUID. A lookup answers what the
// query //Text[GUID="…"]/Text answers on the whole table: the text of the first
// match in document order, or nothing. The game's tables of other languages
// have the same form and are read with it too.
class GermanTexts
{
public:
    GermanTexts() = default;
    explicit GermanTexts(XmlDocument document);
    GermanTexts(GermanTexts&&) noexcept = default;
    GermanTexts& operator=(GermanTexts&&) noexcept = default;

    static GermanTexts load(const QString& path);

    std::optional<QString> lookup(std::string_view guid) const;
    // The lookup cleaned as a name: "<br/>" removed, ':' made a space.
    std::optional<QString> germanName(std::string_view guid) const;

    std::size_t size() const { return m_index.size(); }

private:
    XmlDocument m_document;
    std::deque<std::string> m_ownedKeys; // keys that are not one text node
    std::unordered_map<std::string_view, pugi::xml_node> m_index;
};

} // namespace larkspool::dataprep
