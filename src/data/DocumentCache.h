// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// XML files parsed once and shared read-only while their content stays the
// same: what the views read on every click (the fleet, the ship types, the
// goods) is parsed again only after the file changed.
//
// Every request reads the file and compares its bytes with those of the
// document it keeps, so any change is seen at once: one written by the
// program, a hand edit in between, also one within the same tick of the file
// system's clock, with the same size, in place.

#include "data/XmlDocument.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace larkspool {

// One parsed version of a file, never changed. Views keep the shared pointer
// while they use the document or anything derived from it.
class SharedDocument
{
public:
    SharedDocument(QByteArray bytes, XmlDocument document) : m_bytes(std::move(bytes)), m_document(std::move(document))
    {}
    SharedDocument(const SharedDocument&) = delete;
    SharedDocument& operator=(const SharedDocument&) = delete;

    const XmlDocument& document() const { return m_document; }
    pugi::xml_node root() const { return m_document.root(); }
    // The file's bytes this version was parsed from.
    const QByteArray& bytes() const { return m_bytes; }

    // Data made from this version once and kept with it (an index, a
    // catalogue): the first call for a type T returns make(document()), later
    // calls the same object. When make throws, nothing is kept.
    template <class T, class Make>
    const T& derived(Make&& make) const
    {
        const std::lock_guard lock(m_lock);
        const std::type_index key(typeid(T));
        if (const auto it = m_derived.find(key); it != m_derived.end())
            return *static_cast<const T*>(it->second.get());
        // Made before it is inserted: `make` may ask for other derived data.
        std::shared_ptr<const void> made = std::make_shared<const T>(make(m_document));
        return *static_cast<const T*>(m_derived.emplace(key, std::move(made)).first->second.get());
    }

private:
    QByteArray m_bytes;
    XmlDocument m_document;
    mutable std::recursive_mutex m_lock;
    mutable std::unordered_map<std::type_index, std::shared_ptr<const void>> m_derived;
};

// The file at `path` as it is now. Reads it; returns the version kept from an
// earlier call when the bytes are the same, else parses them (and keeps that
// version for the next call). Throws Error as XmlDocument::loadFile does when
// the file is missing, unreadable or not well-formed; nothing is kept then.
std::shared_ptr<const SharedDocument> sharedDocument(const QString& path);

} // namespace larkspool
