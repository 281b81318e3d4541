// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace larkspool {

// The parser's reason for a failed parse, as a short German phrase.
QString parseStatusText(pugi::xml_parse_status status);

// An XML document loaded from (or meant for) one file. Wraps pugixml and adds
// what every reader and writer of the program shares: tolerant loading (with or
// without byte-order mark and declaration), readable parse errors, and saving
// in the program's formatted layout through an atomic file replace.
class XmlDocument
{
public:
    // Deepest element nesting a document may have (the document element is
    // level 1). The working files and the game's exports need fewer than ten
    // levels; the bound keeps a hostile file from costing stack or, through
    // the indentation of the formatted layout, output quadratic in its depth.
    static constexpr int kMaxDepth = 256;

    XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    // Parses a file. Throws Error naming the file, the parser's reason and the
    // line when the file is missing, unreadable or not well-formed, and naming
    // the element and line when it nests deeper than kMaxDepth.
    static XmlDocument loadFile(const QString& path);
    // Parses bytes; `sourceName` names the origin in error messages.
    static XmlDocument fromBytes(const QByteArray& bytes, const QString& sourceName);

    pugi::xml_document& doc() { return *m_doc; }
    const pugi::xml_document& doc() const { return *m_doc; }
    pugi::xml_node root() const { return m_doc->document_element(); }

    // Saves in the formatted layout, keeping the declaration the document was
    // loaded with (or writing <?xml version="1.0"?> when it had none).
    void save(const QString& path) const;

    // The formatted layout as bytes. With `normaliseDeclaration`, the
    // declaration is always <?xml version="1.0"?> (standalone kept). Throws
    // Error when the document nests deeper than kMaxDepth: such a file could
    // not be loaded again. The cost is linear in the size of the output.
    QByteArray formatted(bool normaliseDeclaration = false) const;

private:
    std::unique_ptr<pugi::xml_document> m_doc;
    QString m_sourcePath;
};

// A compiled XPath query whose values come in as XPath variables, never by
// pasting text into the expression: a value holding quotes can neither break
// nor change the query. Variables are strings, named in the expression as $name.
//
//   static const XPath byGuid("//Asset/Values[Standard/GUID=$guid]", {"guid"});
//   pugi::xml_node values = byGuid.selectSingle(root, {guid});
class XPath
{
public:
    explicit XPath(const char* expression, std::initializer_list<const char*> variables = {});
    ~XPath();
    XPath(const XPath&) = delete;
    XPath& operator=(const XPath&) = delete;

    // All matches in document order.
    pugi::xpath_node_set select(const pugi::xml_node& context, std::initializer_list<QString> values = {}) const;
    // The first match in document order, or a null node.
    pugi::xml_node selectSingle(const pugi::xml_node& context, std::initializer_list<QString> values = {}) const;
    // Nodes of select() as a list of element nodes.
    std::vector<pugi::xml_node> nodes(const pugi::xml_node& context, std::initializer_list<QString> values = {}) const;

private:
    void bind(std::initializer_list<QString> values) const;

    std::unique_ptr<pugi::xpath_variable_set> m_variables;
    std::vector<std::string> m_names;
    std::unique_ptr<pugi::xpath_query> m_query;
};

namespace xml {

// The concatenation of all text below the node (empty for a null node).
QString text(const pugi::xml_node& node);
// The same text, appended to `out` as UTF-8.
void appendText(const pugi::xml_node& node, std::string& out);
// The first element below `node` (or `node` itself) whose nesting level,
// counting `node` as `level`, exceeds XmlDocument::kMaxDepth; a null node when
// there is none. Walks without recursion and stops at the first one.
pugi::xml_node firstTooDeep(const pugi::xml_node& node, int level = 1);
// The message for an element nested too deep: names the file, the element and
// its line (0: unknown).
QString tooDeepMessage(const QString& source, const QString& element, int line);
// Replaces everything below the element by one text (no text node when empty).
void setText(pugi::xml_node node, const QString& text);
// Text of the first element that `relativePath` (child names joined by '/')
// reaches from `node`; empty when there is none.
QString childText(const pugi::xml_node& node, const char* relativePath);
// Like childText, but throws Error naming `where` and the path when absent.
QString requireText(const pugi::xml_node& node, const char* relativePath, const QString& where);
pugi::xml_node requireChild(const pugi::xml_node& node, const char* relativePath, const QString& where);
// Appends a new element with optional text and returns it.
pugi::xml_node appendElement(pugi::xml_node parent, const char* name, const QString& text = {});
// Appends a deep copy of `node`, which may belong to another document.
pugi::xml_node appendCopy(pugi::xml_node parent, const pugi::xml_node& node);
// Compact markup of a node and everything below it.
QString markup(const pugi::xml_node& node);

// Escaping for text and attribute values written by hand.
QString escapeText(const QString& text);
QString escapeAttribute(const QString& text);

} // namespace xml

} // namespace larkspool
