// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataprep/GermanTexts.h"

#include "dataprep/DataPrepRules.h"

#include <cstring>
#include <vector>

namespace larkspool::dataprep {

namespace {

bool isText(const pugi::xml_node& node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

} // namespace

GermanTexts GermanTexts::load(const QString& path) { return GermanTexts(XmlDocument::loadFile(path)); }

GermanTexts::GermanTexts(XmlDocument document) : m_document(std::move(document))
{
    m_index.reserve(1 << 16);
    // One walk in document order over every element named Text; the first
    // element per GUID that has a Text child answers for that GUID.
    std::vector<pugi::xml_node> stack;
    stack.push_back(m_document.doc());
    while (!stack.empty()) {
        const pugi::xml_node node = stack.back();
        stack.pop_back();
        if (node.type() == pugi::node_element && std::strcmp(node.name(), "Text") == 0) {
            const pugi::xml_node text = node.child("Text");
            if (text) {
                for (const pugi::xml_node& guid : node.children("GUID")) {
                    const pugi::xml_node only = guid.first_child();
                    std::string_view key;
                    // A GUID element with no child gets an empty key, so it matches only a lookup
                    // of the empty GUID.
                    if (!only) {
                        key = std::string_view();
                    } else if (isText(only) && !only.next_sibling()) {
                        key = only.value();
                    } else {
                        // Any other content is joined into a string kept in m_ownedKeys; a deque
                        // does not move its earlier strings when it grows, so earlier keys stay
                        // valid.
                        m_ownedKeys.push_back(xml::text(guid).toStdString());
                        key = m_ownedKeys.back();
                    }
                    // try_emplace keeps the first entry, so a later element with the same GUID
                    // never replaces it; this gives the first match in document order.
                    m_index.try_emplace(key, text);
                }
            }
        }
        // Children pushed last-first so that they come off in document order.
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
            // Only elements are pushed, since text and other nodes cannot be Text elements.
            if (child.type() == pugi::node_element)
                stack.push_back(child);
        }
    }
}

std::optional<QString> GermanTexts::lookup(std::string_view guid) const
{
    const auto it = m_index.find(guid);
    if (it == m_index.end())
        return std::nullopt;
    return xml::text(it->second);
}

std::optional<QString> GermanTexts::germanName(std::string_view guid) const
{
    std::optional<QString> text = lookup(guid);
    // Cleaning is applied only on a hit; a miss stays nullopt.
    if (text)
        *text = cleanGermanName(*text);
    return text;
}

} // namespace larkspool::dataprep
