// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataprep/AssetScanner.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"
#include "data/XmlDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace larkspool::dataprep {

namespace {

// The same options as a whole-file parse of the document layer, minus what
// cannot occur inside an element.
constexpr unsigned kAssetParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

// The element names the scan reacts to; every other name is Other and is only checked for nesting.
enum class Kind : unsigned char { Other, Asset, Template, Values, Standard, Guid, BaseAssetGuid };

// Switching on the length first rejects most names with one integer compare: a six-byte name is
// compared only with "Values", and a seven-byte name is Other at once.
Kind kindOf(const char* name, std::size_t length)
{
    const std::string_view n(name, length);
    switch (length) {
    case 4:
        return n == "GUID" ? Kind::Guid : Kind::Other;
    case 5:
        return n == "Asset" ? Kind::Asset : Kind::Other;
    case 6:
        return n == "Values" ? Kind::Values : Kind::Other;
    case 8:
        if (n == "Template")
            return Kind::Template;
        if (n == "Standard")
            return Kind::Standard;
        return Kind::Other;
    case 13:
        return n == "BaseAssetGUID" ? Kind::BaseAssetGuid : Kind::Other;
    default:
        return Kind::Other;
    }
}

// Whether the file is not in UTF-8: UTF-16/32 (byte-order mark or zero bytes
// around the first '<') or declared as Latin-1.
bool needsConversion(std::string_view head)
{
    // A zero byte among the first two, as in "<" written in UTF-16 (3C 00 or 00 3C), or a first
    // byte of 0xFE or 0xFF, where UTF-16/32 byte-order marks start, means a wide encoding.
    if (head.size() >= 2 && (head[0] == '\0' || head[1] == '\0' || static_cast<unsigned char>(head[0]) >= 0xFE))
        return true;
    if (head.substr(0, 5) != "<?xml")
        return false;
    // Only the declaration, up to "?>" or the whole head when that is absent, is lower-cased and
    // searched, so "ISO-8859-1" in any letter case matches.
    std::string declaration(head.substr(0, head.find("?>")));
    for (char& c : declaration)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return declaration.find("iso-8859-1") != std::string::npos || declaration.find("iso_8859-1") != std::string::npos
        || declaration.find("latin1") != std::string::npos;
}

inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Every byte from 0x80 counts, so UTF-8 names pass byte by byte without being decoded.
inline bool isNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}
inline bool isNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return isNameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

struct Frame
{
    const char* name;
    std::size_t nameLength;
    std::size_t start;        // offset of '<'
    std::size_t contentBegin; // offset after the start tag
    Kind kind;
};

} // namespace

bool ScannedAsset::hasTemplate(std::string_view name) const
{
    return std::find(templates.begin(), templates.end(), name) != templates.end();
}

bool ScannedAsset::hasGuid(std::string_view guid) const
{
    return std::find(guids.begin(), guids.end(), guid) != guids.end();
}

ScannedXmlFile::ScannedXmlFile() = default;
ScannedXmlFile::ScannedXmlFile(ScannedXmlFile&&) noexcept = default;
ScannedXmlFile& ScannedXmlFile::operator=(ScannedXmlFile&&) noexcept = default;
ScannedXmlFile::~ScannedXmlFile() = default;

std::string_view ScannedXmlFile::markup(const ScannedAsset& asset) const
{
    return {m_data + asset.begin, asset.end - asset.begin};
}

int ScannedXmlFile::lineOf(std::size_t offset) const
{
    // Line counts at every block boundary, made on the first call, so that many
    // messages about a large file cost one count through it.
    constexpr std::size_t kBlock = std::size_t(1) << 20;
    offset = std::min(offset, m_size);
    if (m_linesBeforeBlock.empty()) {
        long long lines = 0;
        // The loop runs while start <= m_size, so the block holding offset m_size always has an
        // entry: for exactly 2 MiB, entries are made for 0, 1 MiB and 2 MiB.
        for (std::size_t start = 0; start <= m_size; start += kBlock) {
            m_linesBeforeBlock.push_back(lines);
            const std::size_t end = std::min(start + kBlock, m_size);
            lines += std::count(m_data + start, m_data + end, '\n');
        }
    }
    const std::size_t block = offset / kBlock;
    // For offset 3,000,000 the block is 2 (3,000,000 / 1,048,576), so the result is the table's
    // lines before byte 2,097,152, plus the newlines from there to the offset, plus one.
    return int(m_linesBeforeBlock[block] + std::count(m_data + block * kBlock, m_data + offset, '\n')) + 1;
}

// After this m_data is null, so appendTo() throws instead of reading freed bytes; the line table
// is dropped with the bytes it described.
void ScannedXmlFile::release()
{
    m_file.reset();
    m_owned = QByteArray();
    m_data = nullptr;
    m_size = 0;
    m_linesBeforeBlock.clear();
}

ScannedXmlFile ScannedXmlFile::scan(const QString& path, const Filter& keep, const ScanProgress& progress)
{
    if (!QFileInfo(path).isFile())
        throw Error(UserText::tr("Die Datei »%1« fehlt.").arg(displayPath(path)));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        throw Error(
            UserText::tr("Die Datei »%1« kann nicht gelesen werden: %2").arg(displayPath(path), file->errorString()));
    }
    const qint64 size = file->size();
    // Mapping avoids copying hundreds of megabytes; reading is the fallback.
    const uchar* mapped = size > 0 ? file->map(0, size) : nullptr;
    // mapped is also null for an empty file, which then goes through readAll() and fails later in
    // the scan for having no root element.
    if (!mapped) {
        QByteArray bytes = file->readAll();
        if (bytes.size() != size) {
            throw Error(UserText::tr("Die Datei »%1« kann nicht gelesen werden: %2")
                            .arg(displayPath(path), file->errorString()));
        }
        return scanBytes(std::move(bytes), path, keep, progress);
    }
    ScannedXmlFile result;
    result.m_path = path;
    const std::string_view head(reinterpret_cast<const char*>(mapped), size_t(std::min<qint64>(size, 512)));
    const bool utf8Bom = head.size() >= 3 && head.substr(0, 3) == "\xEF\xBB\xBF";
    // A UTF-8 byte-order mark settles the encoding, even when the declaration names Latin-1.
    if (!utf8Bom && needsConversion(head)) {
        // Unusual encodings are converted once; the game writes UTF-8.
        QByteArray bytes(reinterpret_cast<const char*>(mapped), size);
        // The bytes were copied first; the QFile closes when `file` leaves scope, as it is not
        // moved into the result here.
        file->unmap(const_cast<uchar*>(mapped));
        return scanBytes(std::move(bytes), path, keep, progress);
    }
    result.m_file = std::move(file);
    result.m_data = reinterpret_cast<const char*>(mapped);
    result.m_size = std::size_t(size);
    // Skipping the mark makes every offset, and so every span given to the parser, count from the
    // first character after it; line numbers are unchanged since the mark holds no newline.
    if (utf8Bom) {
        result.m_data += 3;
        result.m_size -= 3;
    }
    result.scanAll(keep, progress);
    return result;
}

ScannedXmlFile ScannedXmlFile::scanBytes(QByteArray bytes, const QString& sourceName, const Filter& keep,
                                         const ScanProgress& progress)
{
    ScannedXmlFile result;
    result.m_path = sourceName;
    qsizetype skip = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        skip = 3;
    } else if (needsConversion(std::string_view(bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), 512))))) {
        // Other encodings, as the document layer's parser detects them: a
        // byte-order mark or the pattern of "<" in UTF-16/32, or a Latin-1
        // declaration.
        std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes, u'<');
        // The '<' hint lets Qt recognise UTF-16/32 by the zero bytes around the first character;
        // when it finds neither that nor a byte-order mark, or only UTF-8, Latin-1 is used.
        if (!encoding || *encoding == QStringConverter::Utf8)
            encoding = QStringConverter::Latin1;
        QStringDecoder decoder(*encoding);
        const QString text = decoder.decode(bytes);
        if (decoder.hasError())
            throw Error(
                UserText::tr("Die Datei »%1« hat eine ungültige Zeichenkodierung.").arg(displayPath(sourceName)));
        // The scan reads only UTF-8, so the decoded text is kept re-encoded; a byte-order mark
        // that survived decoding is skipped like the one above.
        bytes = text.toUtf8();
        if (bytes.startsWith("\xEF\xBB\xBF"))
            skip = 3;
    }
    // m_data is set only after the move into m_owned; moving a QByteArray hands over its buffer,
    // so moving the result keeps the pointer valid.
    result.m_owned = std::move(bytes);
    result.m_data = result.m_owned.constData() + skip;
    result.m_size = std::size_t(result.m_owned.size() - skip);
    result.scanAll(keep, progress);
    return result;
}

pugi::xml_node ScannedXmlFile::appendTo(pugi::xml_node parent, const ScannedAsset& asset) const
{
    if (!m_data)
        throw Error(UserText::tr("Interner Fehler: »%1« ist nicht mehr geladen.").arg(displayPath(m_path)));
    const pugi::xml_parse_result result =
        parent.append_buffer(m_data + asset.begin, asset.end - asset.begin, kAssetParseOptions, pugi::encoding_utf8);
    if (!result) {
        // result.offset counts from the span's start, so asset.begin is added to get a file offset
        // for the line.
        throw Error(UserText::tr("Die Datei »%1« ist kein gültiges XML: %2 (Zeile %3)")
                        .arg(displayPath(m_path), parseStatusText(result.status),
                             QString::number(lineOf(asset.begin + std::size_t(result.offset)))));
    }
    return parent.last_child();
}

// One forward pass from each '<' to the next keeps a stack of open elements, checks each end tag
// against the innermost start tag, collects the selecting texts into the innermost open asset and
// hands each asset to `keep` when it closes.
void ScannedXmlFile::scanAll(const Filter& keep, const ScanProgress& progress)
{
    const char* const data = m_data;
    const char* const end = m_data + m_size;
    const char* p = data;

    // fail() always throws, so each call ends the scan and the code after it may rely on the
    // checked condition.
    auto fail = [&](const char* at, const QString& reason) {
        throw Error(UserText::tr("Die Datei »%1« ist kein gültiges XML: %2 (Zeile %3)")
                        .arg(displayPath(m_path), reason, QString::number(lineOf(std::size_t(at - data)))));
    };
    auto findFrom = [&](const char* from, std::string_view what) -> const char* {
        const std::string_view rest(from, std::size_t(end - from));
        const std::size_t at = rest.find(what);
        return at == std::string_view::npos ? nullptr : from + at;
    };
    // String value of an element with the given spans: the fast path takes the
    // bytes as they stand when they hold no markup, reference or CR; anything
    // else is parsed, so the value is exactly the parser's.
    auto valueOf = [&](const Frame& frame, std::size_t contentEnd, std::size_t elementEnd) -> std::string {
        const std::string_view content(data + frame.contentBegin, contentEnd - frame.contentBegin);
        // A '\r' forces a parse because the parser turns CR LF and lone CR into LF; '&' because
        // references must be decoded; '<' because of child elements, comments or CDATA.
        if (content.find_first_of("<&\r") == std::string_view::npos) {
            // Whitespace-only content gives an empty value, as the parser by default drops
            // whitespace-only text; other text keeps its blanks, so <GUID> 42 </GUID> gives " 42
            // ".
            if (content.find_first_not_of(" \t\n") == std::string_view::npos)
                return {};
            return std::string(content);
        }
        pugi::xml_document element;
        // Only this element's bytes are parsed into a throwaway document; the error offset is
        // relative to frame.start, which is added back for the line.
        const pugi::xml_parse_result result =
            element.load_buffer(data + frame.start, elementEnd - frame.start, kAssetParseOptions, pugi::encoding_utf8);
        if (!result)
            fail(data + frame.start + result.offset, parseStatusText(result.status));
        std::string out;
        xml::appendText(element.document_element(), out);
        return out;
    };

    std::vector<Frame> frames;
    frames.reserve(64);
    // Open assets, innermost last; the pool keeps its strings' capacity.
    std::vector<ScannedAsset> open;
    // Number of pool entries in use; entries past it keep old strings whose capacity the next
    // asset reuses.
    std::size_t openCount = 0;
    bool sawElement = false;

    auto closeElement = [&](std::size_t contentEnd, std::size_t elementEnd) {
        const Frame frame = frames.back();
        frames.pop_back();
        const std::size_t depth = frames.size();
        // Read after the pop, so frames[depth - 1] is the closing element's direct parent.
        const Kind parent = depth >= 1 ? frames[depth - 1].kind : Kind::Other;
        switch (frame.kind) {
        case Kind::Template:
            // Only direct children of an Asset count, and an Asset parent means openCount is at
            // least one, so the index is valid.
            if (parent == Kind::Asset)
                open[openCount - 1].templates.push_back(valueOf(frame, contentEnd, elementEnd));
            break;
        case Kind::BaseAssetGuid:
            if (parent == Kind::Asset)
                open[openCount - 1].baseAssetGuids.push_back(valueOf(frame, contentEnd, elementEnd));
            break;
        case Kind::Guid:
            // Only the path Asset/Values/Standard/GUID matches: with the GUID popped,
            // frames[depth-1] is Standard, frames[depth-2] Values and frames[depth-3] Asset.
            if (parent == Kind::Standard && depth >= 3 && frames[depth - 2].kind == Kind::Values
                && frames[depth - 3].kind == Kind::Asset)
                open[openCount - 1].guids.push_back(valueOf(frame, contentEnd, elementEnd));
            break;
        case Kind::Asset: {
            // Assets close in reverse order of opening, so the innermost open one is this one; its
            // span is set only now because its end is known only here.
            ScannedAsset& asset = open[--openCount];
            asset.begin = frame.start;
            asset.end = elementEnd;
            // The kept entry is a copy, so the pool entry can be cleared and reused by the next
            // Asset start tag.
            if (keep(asset))
                m_assets.push_back(asset);
            break;
        }
        default:
            break;
        }
    };

    const std::size_t reportEvery = 16u << 20;
    std::size_t nextReport = reportEvery;
    if (progress)
        progress(0, qint64(m_size));

    while (p < end) {
        // memchr jumps to the next '<', so text between tags is skipped unread unless valueOf()
        // needs it.
        const char* lt = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)));
        if (!lt)
            break;
        if (progress && std::size_t(lt - data) >= nextReport) {
            progress(qint64(lt - data), qint64(m_size));
            nextReport += reportEvery;
        }
        const char* s = lt + 1;
        if (s >= end)
            fail(lt, UserText::tr("unvollständiges Tag am Dateiende"));
        if (*s == '!') {
            if (end - s >= 3 && s[1] == '-' && s[2] == '-') {
                const char* close = findFrom(s + 3, "-->");
                if (!close)
                    fail(lt, UserText::tr("Kommentar ohne Ende"));
                p = close + 3;
            } else if (end - s >= 8 && std::memcmp(s, "![CDATA[", 8) == 0) {
                const char* close = findFrom(s + 8, "]]>");
                if (!close)
                    fail(lt, UserText::tr("CDATA-Abschnitt ohne Ende"));
                p = close + 3;
            } else if (end - s >= 8 && std::memcmp(s, "!DOCTYPE", 8) == 0) {
                // Quotes and brackets are tracked so a '>' inside a quoted literal or the internal
                // subset does not end it: in <!DOCTYPE a [<!ENTITY e "x">]> the first '>' comes at
                // bracket depth 1 and is passed over.
                int brackets = 0;
                char quote = 0;
                const char* q = s + 8;
                for (; q < end; ++q) {
                    if (quote) {
                        if (*q == quote)
                            quote = 0;
                    } else if (*q == '"' || *q == '\'') {
                        quote = *q;
                    } else if (*q == '[') {
                        ++brackets;
                    } else if (*q == ']') {
                        --brackets;
                    } else if (*q == '>' && brackets <= 0) {
                        break;
                    }
                }
                if (q >= end)
                    fail(lt, UserText::tr("DOCTYPE ohne Ende"));
                p = q + 1;
            } else {
                fail(lt, UserText::tr("unbekannte Auszeichnung »<!«"));
            }
            continue;
        }
        if (*s == '?') {
            const char* close = findFrom(s + 1, "?>");
            if (!close)
                fail(lt, UserText::tr("Verarbeitungsanweisung ohne Ende"));
            p = close + 2;
            continue;
        }
        if (*s == '/') {
            const char* name = ++s;
            while (s < end && isNameChar(*s))
                ++s;
            const std::size_t length = std::size_t(s - name);
            while (s < end && isSpace(*s))
                ++s;
            if (s >= end || *s != '>' || length == 0)
                fail(lt, UserText::tr("fehlerhaftes End-Tag"));
            if (frames.empty())
                fail(lt,
                     UserText::tr("End-Tag »</%1>« ohne Start-Tag").arg(QString::fromUtf8(name, qsizetype(length))));
            const Frame& top = frames.back();
            // Bytes are compared with the innermost open element only, which also catches an end
            // tag that would close an outer element too early.
            if (top.nameLength != length || std::memcmp(top.name, name, length) != 0) {
                fail(lt,
                     UserText::tr("End-Tag »</%1>« passt nicht zu »<%2>«")
                         .arg(QString::fromUtf8(name, qsizetype(length)),
                              QString::fromUtf8(top.name, qsizetype(top.nameLength))));
            }
            p = s + 1;
            // The content ends at this end tag's '<', the element just after its '>'.
            closeElement(std::size_t(lt - data), std::size_t(p - data));
            continue;
        }
        // Start tag.
        if (!isNameStart(*s))
            fail(lt, UserText::tr("ungültiges Zeichen nach »<«"));
        const char* name = s;
        while (s < end && isNameChar(*s))
            ++s;
        const std::size_t length = std::size_t(s - name);
        bool empty = false;
        // Attributes are only checked for shape: a leading blank, a name, '=' and a quoted value
        // whose text is not read; <a b='1'c='2'> fails at c, which has no blank before it.
        for (;;) {
            if (s >= end)
                fail(lt, UserText::tr("Start-Tag ohne Ende"));
            if (*s == '>') {
                ++s;
                break;
            }
            if (*s == '/') {
                if (s + 1 < end && s[1] == '>') {
                    s += 2;
                    empty = true;
                    break;
                }
                fail(lt, UserText::tr("fehlerhaftes Start-Tag"));
            }
            if (!isSpace(*s))
                fail(lt, UserText::tr("fehlerhaftes Attribut"));
            while (s < end && isSpace(*s))
                ++s;
            if (s < end && (*s == '>' || *s == '/'))
                continue;
            if (s >= end || !isNameStart(*s))
                fail(lt, UserText::tr("fehlerhaftes Attribut"));
            while (s < end && isNameChar(*s))
                ++s;
            while (s < end && isSpace(*s))
                ++s;
            if (s >= end || *s != '=')
                fail(lt, UserText::tr("Attribut ohne »=«"));
            ++s;
            while (s < end && isSpace(*s))
                ++s;
            if (s >= end || (*s != '"' && *s != '\''))
                fail(lt, UserText::tr("Attributwert ohne Anführungszeichen"));
            // The value runs to the next copy of its own opening quote, so the other quote
            // character may occur inside it.
            const char* close = static_cast<const char*>(std::memchr(s + 1, *s, std::size_t(end - s - 1)));
            if (!close)
                fail(lt, UserText::tr("Attributwert ohne Ende"));
            s = close + 1;
        }
        sawElement = true;
        // The stack holds the new element's ancestors, so with kMaxDepth 256 the element at level
        // 257 is the first refused.
        if (frames.size() >= std::size_t(XmlDocument::kMaxDepth)) {
            // Refused here, before any asset of it is parsed or walked.
            throw Error(xml::tooDeepMessage(m_path, QString::fromUtf8(name, qsizetype(length)),
                                            lineOf(std::size_t(lt - data))));
        }
        const Kind kind = kindOf(name, length);
        if (kind == Kind::Asset) {
            // An entry is added only when all are in use; the lists are cleared because a reused
            // entry still holds the previous asset's texts.
            if (open.size() <= openCount)
                open.emplace_back();
            ScannedAsset& asset = open[openCount++];
            asset.templates.clear();
            asset.baseAssetGuids.clear();
            asset.guids.clear();
        }
        frames.push_back(Frame{name, length, std::size_t(lt - data), std::size_t(s - data), kind});
        p = s;
        // A self-closing element closes at once with an empty content span, so <Template/> gives
        // an empty text.
        if (empty)
            closeElement(std::size_t(s - data), std::size_t(s - data));
    }
    if (!frames.empty()) {
        const Frame& top = frames.back();
        fail(data + top.start,
             UserText::tr("das Element »<%1>« wird nicht geschlossen")
                 .arg(QString::fromUtf8(top.name, qsizetype(top.nameLength))));
    }
    if (!sawElement)
        fail(end, UserText::tr("kein Wurzelelement"));
    // Assets close inner first; document order is the order of their start tags.
    std::stable_sort(m_assets.begin(), m_assets.end(),
                     [](const ScannedAsset& a, const ScannedAsset& b) { return a.begin < b.begin; });
    if (progress)
        progress(qint64(m_size), qint64(m_size));
}

} // namespace larkspool::dataprep
