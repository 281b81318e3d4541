// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/XmlDocument.h"

#include "data/WorkingFolderLock.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace larkspool {

namespace {

// Besides the defaults, keeps the declaration, comments, processing instructions and the doctype
// as nodes, so that formatted() can write them back.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

int lineOfOffset(const QByteArray& bytes, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    return int(std::count(bytes.constBegin(), bytes.constBegin() + offset, '\n')) + 1;
}

// `original` must be the bytes before parsing, because result.offset counts into them.
[[noreturn]] void throwParseError(const QString& source, const pugi::xml_parse_result& result,
                                  const QByteArray& original)
{
    throw Error(UserText::tr("Die Datei »%1« ist kein gültiges XML: %2 (Zeile %3)")
                    .arg(displayPath(source), parseStatusText(result.status),
                         QString::number(lineOfOffset(original, qsizetype(result.offset)))));
}

// ---- formatted writer ---------------------------------------------------------

void appendEscaped(QByteArray& out, const char* text, bool attribute)
{
    // Works byte by byte. UTF-8 sequences pass through unchanged, since none of their bytes equals
    // a checked character. '"' is escaped only in attributes, because attributes are always
    // written in double quotes; apostrophes are never escaped.
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            if (attribute)
                out.append("&quot;");
            else
                out.append('"');
            break;
        default:
            out.append(*p);
        }
    }
}

// Attributes are written in document order, each one double-quoted.
void appendAttributes(QByteArray& out, const pugi::xml_node& node)
{
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        out.append(' ');
        out.append(attribute.name());
        out.append("=\"");
        appendEscaped(out, attribute.value(), true);
        out.append('"');
    }
}

bool isText(const pugi::xml_node& node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// Writes what a node holds up to its children: the start tag of an element
// (or all of an empty one), the whole of a leaf. Returns whether the node has
// children to be written next (an element or the document).
bool appendOpening(QByteArray& out, const pugi::xml_node& node)
{
    switch (node.type()) {
    case pugi::node_element:
        out.append('<');
        out.append(node.name());
        appendAttributes(out, node);
        // An element without children is written self-closing. This includes one whose text was
        // cleared.
        if (!node.first_child()) {
            out.append("/>");
            return false;
        }
        out.append('>');
        return true;
    case pugi::node_pcdata:
        appendEscaped(out, node.value(), false);
        return false;
    case pugi::node_cdata:
        out.append("<![CDATA[");
        // CDATA and comment contents are written as they are, without escaping.
        out.append(node.value());
        out.append("]]>");
        return false;
    case pugi::node_comment:
        out.append("<!--");
        out.append(node.value());
        out.append("-->");
        return false;
    case pugi::node_pi:
        out.append("<?");
        out.append(node.name());
        // The space before a processing instruction's value is written only when there is a value.
        if (*node.value()) {
            out.append(' ');
            out.append(node.value());
        }
        out.append("?>");
        return false;
    case pugi::node_declaration:
        out.append("<?");
        out.append(node.name());
        // The declaration's pseudo-attributes (version, encoding, standalone) are stored as
        // attributes, so they come out the same way as an element's.
        appendAttributes(out, node);
        out.append("?>");
        return false;
    case pugi::node_doctype:
        out.append("<!DOCTYPE ");
        out.append(node.value());
        out.append('>');
        return false;
    // For the document node nothing is written; its children follow when it has any.
    default:
        return bool(node.first_child());
    }
}

void appendClosing(QByteArray& out, const pugi::xml_node& node)
{
    if (node.type() != pugi::node_element)
        return;
    out.append("</");
    out.append(node.name());
    out.append('>');
}

// Markup of a node and everything below it, without any added whitespace. The
// walk follows the tree's own links (first child, next sibling, parent), so
// its cost is one visit per node and no stack, however deep the tree.
void appendCompact(QByteArray& out, const pugi::xml_node& top)
{
    // Example: for <a><b/>t</a>, a opens and the walk goes down to b, which closes itself. Its
    // sibling t is written, t has no sibling, so the walk climbs to a and writes </a>. a is top,
    // so the walk ends.
    pugi::xml_node node = top;
    for (;;) {
        if (appendOpening(out, node)) {
            node = node.first_child();
            continue;
        }
        for (;;) {
            // Checked before moving on to a sibling, so the siblings of `top` are never written.
            if (node == top)
                return;
            if (const pugi::xml_node next = node.next_sibling()) {
                node = next;
                break;
            }
            node = node.parent();
            appendClosing(out, node);
        }
    }
}

// An element whose children go on lines of their own: it has children and
// none of them is text. Empty, text-only and mixed content stays on one line,
// byte for byte.
bool isBlock(const pugi::xml_node& node)
{
    // Even one text or CDATA child keeps the whole element on one line, because added whitespace
    // would change its text.
    if (node.type() != pugi::node_element || !node.first_child())
        return false;
    for (const pugi::xml_node& child : node.children()) {
        if (isText(child))
            return false;
    }
    return true;
}

void appendIndent(QByteArray& out, int depth) { out.append(qsizetype(depth), '\t'); }

// One node per line, one tab per level below `top`, CRLF line ends. Like
// appendCompact it walks the links of the tree without recursion.
void appendIndented(QByteArray& out, const pugi::xml_node& top)
{
    // Example: <a><b>x</b><c/></a> becomes "<a>", "\t<b>x</b>", "\t<c/>" and "</a>", each followed
    // by CRLF.
    pugi::xml_node node = top;
    int depth = 0;
    for (;;) {
        appendIndent(out, depth);
        if (isBlock(node)) {
            out.append('<');
            out.append(node.name());
            appendAttributes(out, node);
            out.append(">\r\n");
            node = node.first_child();
            ++depth;
            continue;
        }
        // A node that is not a block is written whole, with its subtree, on one line.
        appendCompact(out, node);
        out.append("\r\n");
        for (;;) {
            if (node == top)
                return;
            if (const pugi::xml_node next = node.next_sibling()) {
                node = next;
                break;
            }
            node = node.parent();
            // The depth is lowered before the closing tag is indented, so the closing tag lines up
            // with its start tag.
            --depth;
            appendIndent(out, depth);
            appendClosing(out, node);
            out.append("\r\n");
        }
    }
}

// Throws when the parsed document nests deeper than the limit; `original`
// gives the line of the offending element.
void checkDepth(const pugi::xml_document& document, const QString& source, const QByteArray& original)
{
    const pugi::xml_node deep = xml::firstTooDeep(document, 0);
    if (!deep)
        return;
    const std::ptrdiff_t offset = deep.offset_debug();
    const int line = offset >= 0 ? lineOfOffset(original, qsizetype(offset)) : 0;
    throw Error(xml::tooDeepMessage(source, QString::fromUtf8(deep.name()), line));
}

} // namespace

// The closing return covers any status value that the switch does not list.
QString parseStatusText(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_ok:
        return UserText::tr("kein Fehler");
    case pugi::status_file_not_found:
        return UserText::tr("die Datei wurde nicht gefunden");
    case pugi::status_io_error:
        return UserText::tr("die Datei kann nicht gelesen werden");
    case pugi::status_out_of_memory:
        return UserText::tr("nicht genug Arbeitsspeicher");
    case pugi::status_internal_error:
        return UserText::tr("interner Fehler beim Lesen");
    case pugi::status_unrecognized_tag:
        return UserText::tr("ein Tag ist nicht lesbar");
    case pugi::status_bad_pi:
        return UserText::tr("eine Verarbeitungsanweisung oder Deklaration ist fehlerhaft");
    case pugi::status_bad_comment:
        return UserText::tr("ein Kommentar ist fehlerhaft");
    case pugi::status_bad_cdata:
        return UserText::tr("ein CDATA-Abschnitt ist fehlerhaft");
    case pugi::status_bad_doctype:
        return UserText::tr("die Dokumenttyp-Deklaration ist fehlerhaft");
    case pugi::status_bad_pcdata:
        return UserText::tr("ein Text ist fehlerhaft");
    case pugi::status_bad_start_element:
        return UserText::tr("ein Start-Tag ist fehlerhaft");
    case pugi::status_bad_attribute:
        return UserText::tr("ein Attribut ist fehlerhaft");
    case pugi::status_bad_end_element:
        return UserText::tr("ein End-Tag ist fehlerhaft");
    case pugi::status_end_element_mismatch:
        return UserText::tr("ein End-Tag passt nicht zum Start-Tag, oder ein Element ist nicht geschlossen");
    case pugi::status_append_invalid_root:
        return UserText::tr("ungültiges Wurzelelement");
    case pugi::status_no_document_element:
        return UserText::tr("die Datei enthält kein Wurzelelement");
    }
    return UserText::tr("unbekannter Fehler");
}

// The defaulted move leaves a moved-from XmlDocument with a null m_doc.
XmlDocument::XmlDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::fromBytes(const QByteArray& bytes, const QString& sourceName)
{
    XmlDocument document;
    document.m_sourcePath = sourceName;
    // load_buffer works on a copy, so `bytes` stay unchanged and can still give line numbers for
    // errors.
    const pugi::xml_parse_result result =
        document.m_doc->load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions, pugi::encoding_auto);
    if (!result)
        throwParseError(sourceName, result, bytes);
    // A parse that succeeds without a root element is still rejected, with its own message.
    if (!document.root())
        throw Error(UserText::tr("Die Datei »%1« enthält kein Wurzelelement.").arg(displayPath(sourceName)));
    checkDepth(*document.m_doc, sourceName, bytes);
    return document;
}

XmlDocument XmlDocument::loadFile(const QString& path)
{
    // Parse in place from one buffer owned by the document: large files are
    // neither copied nor converted twice.
    QFile file(path);
    openForReading(file);
    const qint64 size = file.size();
    // The buffer comes from the parser's own allocator, because load_buffer_inplace_own takes it
    // over and later frees it with the matching function. At least 1 byte is asked for, so an
    // empty file still gets a buffer.
    void* buffer = pugi::get_memory_allocation_function()(size_t(size > 0 ? size : 1));
    if (!buffer)
        throw Error(UserText::tr("Zu wenig Speicher für die Datei »%1«.").arg(displayPath(path)));
    // The read has not handed the buffer over yet, so on a short read it is freed here.
    if (size > 0 && file.read(static_cast<char*>(buffer), size) != size) {
        pugi::get_memory_deallocation_function()(buffer);
        throw Error(
            UserText::tr("Die Datei »%1« kann nicht gelesen werden: %2").arg(displayPath(path), file.errorString()));
    }
    // Parsing changes the buffer in place: what was read is noted first.
    if (WorkingFolderLock::held())
        WorkingFolderLock::noteRead(path, QByteArray(static_cast<const char*>(buffer), qsizetype(size)));
    XmlDocument document;
    document.m_sourcePath = path;
    const pugi::xml_parse_result result =
        document.m_doc->load_buffer_inplace_own(buffer, size_t(size), kParseOptions, pugi::encoding_auto);
    if (!result) {
        // Parsing has altered the buffer, so the file is read again from its start to count lines.
        file.seek(0);
        throwParseError(path, result, file.readAll());
    }
    if (!document.root())
        throw Error(UserText::tr("Die Datei »%1« enthält kein Wurzelelement.").arg(displayPath(path)));
    // The file is read a second time only when the tree really is too deep.
    if (xml::firstTooDeep(*document.m_doc, 0)) {
        // The parsed buffer no longer holds the file's line ends everywhere;
        // the line of the message is counted in the file as it stands.
        file.seek(0);
        checkDepth(*document.m_doc, path, file.readAll());
    }
    return document;
}

QByteArray XmlDocument::formatted(bool normaliseDeclaration) const
{
    if (const pugi::xml_node deep = xml::firstTooDeep(*m_doc, 0))
        throw Error(xml::tooDeepMessage(m_sourcePath, QString::fromUtf8(deep.name()), 0));
    QByteArray out;
    out.reserve(4096);
    pugi::xml_node declaration;
    // Only the first declaration among the top-level nodes is used.
    for (const pugi::xml_node& child : m_doc->children()) {
        if (child.type() == pugi::node_declaration) {
            declaration = child;
            break;
        }
    }
    if (declaration && !normaliseDeclaration) {
        appendCompact(out, declaration);
        out.append("\r\n");
    } else {
        // The normalised declaration keeps only the version and any standalone value; an encoding
        // attribute is dropped.
        out.append("<?xml version=\"1.0\"");
        if (declaration && declaration.attribute("standalone")) {
            out.append(" standalone=\"");
            appendEscaped(out, declaration.attribute("standalone").value(), true);
            out.append('"');
        }
        out.append("?>\r\n");
    }
    // Top-level text, such as whitespace between top-level nodes, is skipped, because each line
    // already gets its own CRLF. The declaration was written above.
    for (const pugi::xml_node& child : m_doc->children()) {
        if (child.type() == pugi::node_declaration || isText(child))
            continue;
        appendIndented(out, child);
    }
    return out;
}

void XmlDocument::save(const QString& path) const { writeFileAtomically(path, formatted(false)); }

// ---- XPath ------------------------------------------------------------------------

XPath::XPath(const char* expression, std::initializer_list<const char*> variables)
    : m_variables(std::make_unique<pugi::xpath_variable_set>())
{
    // Each name is declared as a string variable before compiling, because the compiled query
    // refers to these variables.
    for (const char* name : variables) {
        m_variables->add(name, pugi::xpath_type_string);
        m_names.emplace_back(name);
    }
    m_query = std::make_unique<pugi::xpath_query>(expression, m_variables.get());
}

XPath::~XPath() = default;

// Values are bound to the names by position. A different count throws; two variables and one
// value, for example, fail before anything is bound.
void XPath::bind(std::initializer_list<QString> values) const
{
    if (values.size() != m_names.size())
        throw Error(UserText::tr("Interner Fehler: Abfrage erwartet %1 Werte, erhielt %2")
                        .arg(m_names.size())
                        .arg(values.size()));
    size_t i = 0;
    for (const QString& value : values)
        m_variables->set(m_names[i++].c_str(), value.toUtf8().constData());
}

pugi::xpath_node_set XPath::select(const pugi::xml_node& context, std::initializer_list<QString> values) const
{
    bind(values);
    pugi::xpath_node_set set = m_query->evaluate_node_set(context);
    // Sorted into document order, since evaluation does not promise any order.
    set.sort();
    return set;
}

pugi::xml_node XPath::selectSingle(const pugi::xml_node& context, std::initializer_list<QString> values) const
{
    bind(values);
    // Gives the first match in document order, or an empty node when nothing matches.
    return m_query->evaluate_node(context).node();
}

std::vector<pugi::xml_node> XPath::nodes(const pugi::xml_node& context, std::initializer_list<QString> values) const
{
    const pugi::xpath_node_set set = select(context, values);
    std::vector<pugi::xml_node> result;
    result.reserve(set.size());
    for (const pugi::xpath_node& node : set)
        result.push_back(node.node());
    return result;
}

// ---- element helpers ------------------------------------------------------------

namespace xml {

namespace {
// Follows the path one '/'-separated name at a time, each time taking the first child of that
// name. For "A/B" it takes child A, then A's child B. It returns a null node as soon as a step is
// missing, and the node itself for an empty path.
pugi::xml_node walk(const pugi::xml_node& node, const char* relativePath)
{
    pugi::xml_node current = node;
    const char* start = relativePath;
    while (current && *start) {
        const char* slash = std::strchr(start, '/');
        const std::string name = slash ? std::string(start, slash) : std::string(start);
        current = current.child(name.c_str());
        start = slash ? slash + 1 : start + std::strlen(start);
    }
    return current;
}
} // namespace

QString text(const pugi::xml_node& node)
{
    std::string out;
    appendText(node, out);
    return QString::fromStdString(out);
}

// Joins, in document order, the values of all text and CDATA nodes below `top`. Comments and
// processing instructions add nothing.
void appendText(const pugi::xml_node& top, std::string& out)
{
    if (!top)
        return;
    if (isText(top)) {
        out.append(top.value());
        return;
    }
    // Depth first through elements only, along the tree's links.
    pugi::xml_node node = top.first_child();
    while (node) {
        if (isText(node)) {
            out.append(node.value());
        } else if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs until a node with a next sibling is found, or `top` is reached.
        while (node != top && !node.next_sibling())
            node = node.parent();
        if (node == top)
            return;
        node = node.next_sibling();
    }
}

// Returns the first element in document order whose depth, counted from `level` at `top`, exceeds
// kMaxDepth. With level 0 for the document node, the root element is at depth 1.
pugi::xml_node firstTooDeep(const pugi::xml_node& top, int level)
{
    if (!top)
        return {};
    pugi::xml_node node = top;
    int depth = level;
    for (;;) {
        // Only elements count, so text lying one level below the deepest allowed element passes.
        if (node.type() == pugi::node_element && depth > XmlDocument::kMaxDepth)
            return node;
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        for (;;) {
            if (node == top)
                return {};
            if (const pugi::xml_node next = node.next_sibling()) {
                node = next;
                break;
            }
            node = node.parent();
            --depth;
        }
    }
}

QString tooDeepMessage(const QString& source, const QString& element, int line)
{
    const QString where = line > 0 ? UserText::tr(" (Zeile %1)").arg(line) : QString();
    const QString what =
        source.isEmpty() ? UserText::tr("Das XML-Dokument") : UserText::tr("Die Datei »%1«").arg(displayPath(source));
    // One arg() call: a '%' in the path is never taken for a placeholder.
    return UserText::tr("%1 ist zu tief verschachtelt: das Element »%2«%3 liegt tiefer als %4 Ebenen.")
        .arg(what, element, where, QString::number(XmlDocument::kMaxDepth));
}

// Removes every child, elements included. Empty text leaves the element without children, and it
// is then written self-closing.
void setText(pugi::xml_node node, const QString& text)
{
    while (node.first_child())
        node.remove_child(node.first_child());
    if (!text.isEmpty())
        node.append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
}

// A missing path gives an empty string, since appendText() adds nothing for a null node.
QString childText(const pugi::xml_node& node, const char* relativePath) { return text(walk(node, relativePath)); }

pugi::xml_node requireChild(const pugi::xml_node& node, const char* relativePath, const QString& where)
{
    pugi::xml_node found = walk(node, relativePath);
    if (!found)
        throw Error(UserText::tr("%1: das Element »%2« fehlt.").arg(where, QString::fromUtf8(relativePath)));
    return found;
}

QString requireText(const pugi::xml_node& node, const char* relativePath, const QString& where)
{
    return text(requireChild(node, relativePath, where));
}

// No text node is made for empty text, so the element is written self-closing.
pugi::xml_node appendElement(pugi::xml_node parent, const char* name, const QString& text)
{
    pugi::xml_node element = parent.append_child(name);
    if (!text.isEmpty())
        element.append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
    return element;
}

pugi::xml_node appendCopy(pugi::xml_node parent, const pugi::xml_node& node) { return parent.append_copy(node); }

// The node's markup as in the file, without added whitespace or line ends.
QString markup(const pugi::xml_node& node)
{
    QByteArray out;
    appendCompact(out, node);
    return QString::fromUtf8(out);
}

// Escapes as element text: &, < and > only; double quotes stay.
QString escapeText(const QString& text)
{
    QByteArray out;
    appendEscaped(out, text.toUtf8().constData(), false);
    return QString::fromUtf8(out);
}

QString escapeAttribute(const QString& text)
{
    QByteArray out;
    appendEscaped(out, text.toUtf8().constData(), true);
    return QString::fromUtf8(out);
}

} // namespace xml

} // namespace larkspool
