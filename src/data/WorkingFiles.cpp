// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/WorkingFiles.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/UserText.h"
#include "data/FileIO.h"
#include "data/XmlHelpers.h"

#include <QFileInfo>

#include <cstring>

namespace larkspool {

namespace {
// The xsi namespace declaration with its leading space, appended right after the root element's
// name in the generated files below.
const char* const kXsiRoot = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// Before the file is read at all: a huge file is refused at once.
void checkFileSize(const QString& path)
{
    const QFileInfo info(path);
    // Only an existing regular file is checked; a missing path passes through to the loader. The
    // size shown is rounded up to whole MiB: a file of 1 MiB plus 1 byte gives (1048577 + 1048575)
    // / 1048576 = 2.
    if (info.isFile() && info.size() > WorkingFiles::kMaxFileSize)
        throw Error(UserText::tr("Die Datei »%1« ist %2 MiB groß; eine Arbeitsdatei darf höchstens %3 MiB groß sein.")
                        .arg(displayPath(path), QString::number((info.size() + 1024 * 1024 - 1) / (1024 * 1024)),
                             QString::number(WorkingFiles::kMaxFileSize / (1024 * 1024))));
}

// Every name (Local, LocalEnglish, LocalFrench, …) within kMaxNameLength.
void checkNames(const pugi::xml_node& root, const QString& path)
{
    // Depth-first walk without recursion, starting with `root` itself. It goes down to the first
    // child when there is one; otherwise it climbs until a node has a next sibling. It stops on
    // reaching `root` again, so siblings of `root` are never visited. For example, with root → A,
    // root → B, it visits root, A, B, then climbs to root and stops.
    for (pugi::xml_node node = root; node;) {
        // Every element whose name starts with "Local" is checked, whatever follows the prefix.
        if (node.type() == pugi::node_element && std::strncmp(node.name(), "Local", 5) == 0) {
            const char* text = node.child_value();
            const size_t bytes = std::strlen(text);
            // A character takes at least one byte: only a long text is counted.
            if (bytes > size_t(WorkingFiles::kMaxNameLength)) {
                // QString::size counts UTF-16 units, so a character outside the Basic Multilingual
                // Plane counts twice.
                const qsizetype characters = QString::fromUtf8(text, qsizetype(bytes)).size();
                if (characters > WorkingFiles::kMaxNameLength)
                    throw Error(UserText::tr("Die Datei »%1« enthält im Element »%2« einen Namen mit %3 Zeichen; "
                                             "ein Name darf höchstens %4 Zeichen lang sein.")
                                    .arg(displayPath(path), QString::fromUtf8(node.name()), QString::number(characters),
                                         QString::number(WorkingFiles::kMaxNameLength)));
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling())
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
}

// Empty tag type that keys the cached result of the name check on a shared document. Only the fact
// that the check ran is stored.
struct NamesChecked
{};
} // namespace

WorkingFiles::WorkingFiles(const QString& xmlPath) : m_folder(xmlPath)
{
    // An empty folder stays empty, so path() then gives the bare file name. "C:/x" becomes
    // "C:/x/"; a trailing slash or backslash is kept as it is.
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')) && !m_folder.endsWith(QLatin1Char('\\')))
        m_folder += QLatin1Char('/');
}

QString WorkingFiles::fileName(WorkingFile file)
{
    switch (file) {
    case WorkingFile::Ships:
        return QStringLiteral("Ships.xml");
    case WorkingFile::ShipsOrg:
        return QStringLiteral("ShipsOrg.xml");
    case WorkingFile::Products:
        return QStringLiteral("Products.xml");
    case WorkingFile::Properties:
        return QStringLiteral("Properties.xml");
    case WorkingFile::StartShips:
        return QStringLiteral("StartShips.xml");
    case WorkingFile::CurrFiles:
        return QStringLiteral("CurrFiles.xml");
    }
    // Reached only for a value outside the listed enumerators, and gives an empty name.
    return {};
}

const QList<WorkingFile>& WorkingFiles::all()
{
    static const QList<WorkingFile> files{WorkingFile::Ships,      WorkingFile::ShipsOrg,   WorkingFile::Products,
                                          WorkingFile::Properties, WorkingFile::StartShips, WorkingFile::CurrFiles};
    return files;
}

QString WorkingFiles::path(WorkingFile file) const { return m_folder + fileName(file); }

XmlDocument WorkingFiles::load(WorkingFile file) const
{
    const QString filePath = path(file);
    // The size is checked before parsing, and the names after it. Every load parses and checks the
    // file again.
    checkFileSize(filePath);
    XmlDocument document = XmlDocument::loadFile(filePath);
    checkNames(document.root(), filePath);
    return document;
}

std::shared_ptr<const SharedDocument> WorkingFiles::shared(WorkingFile file) const
{
    const QString filePath = path(file);
    // The size check runs on every call, even when the shared document comes from the cache. The
    // name check runs only when the derived value is first made.
    checkFileSize(filePath);
    std::shared_ptr<const SharedDocument> document = sharedDocument(filePath);
    // Once per version of the file.
    document->derived<NamesChecked>([&filePath](const XmlDocument& parsed) {
        checkNames(parsed.root(), filePath);
        return NamesChecked{};
    });
    return document;
}

// Unformatted output. The formatted variant below parses these same bytes again before formatting
// them.
QByteArray WorkingFiles::savedBytes(const XmlDocument& document) { return document.formatted(false); }

QByteArray WorkingFiles::savedAndFormattedBytes(const XmlDocument& document, const QString& name)
{
    // FormatXMLFile parses the saved text again; so does this, in memory.
    return XmlDocument::fromBytes(document.formatted(false), name).formatted(true);
}

QByteArray WorkingFiles::emptyStartShipsBytes()
{
    return plainLines({QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                       QStringLiteral("<ShipList") + QLatin1String(kXsiRoot) + QLatin1Char('>'),
                       QStringLiteral("</ShipList>")},
                      true);
}

QByteArray WorkingFiles::currFilesBytes(const QStringList& folders)
{
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                      QStringLiteral("<Files") + QLatin1String(kXsiRoot) + QLatin1Char('>')};
    for (const QString& folder : folders)
        lines << QStringLiteral("<File>") + xml::escapeText(folder) + QStringLiteral("</File>");
    lines << QStringLiteral("</Files>");
    return plainLines(lines, true);
}

WorkingFilesEdit WorkingFiles::edit(const HistoryLabel& label) const { return WorkingFilesEdit(*this, label); }

WorkingFilesEdit::WorkingFilesEdit(const WorkingFiles& files, const HistoryLabel& label)
    : m_files(files), m_label(label)
{}

void WorkingFilesEdit::replace(WorkingFile file, const QByteArray& bytes)
{
    // A second replace of the same file overwrites the content stored earlier but keeps the file's
    // first position. The files are later written in the order they were first replaced.
    for (auto& [known, content] : m_changes) {
        if (known == file) {
            content = bytes;
            return;
        }
    }
    m_changes.emplace_back(file, bytes);
}

void WorkingFilesEdit::commit()
{
    // With nothing replaced, no transaction is opened and nothing is recorded.
    if (m_changes.empty())
        return;
    FileTransaction change = m_files.transaction();
    std::vector<EditHistory::FileChange> recorded;
    bool recordable = true;
    for (const auto& [file, bytes] : m_changes) {
        const QString path = m_files.path(file);
        change.replaceFile(path, bytes);
        if (!m_files.historyEnabled())
            continue;
        // A file created anew has no earlier content to go back to.
        if (QFileInfo(path).isFile())
            recorded.push_back({WorkingFiles::fileName(file), readFile(path), bytes});
        else
            recordable = false;
    }
    if (m_files.historyEnabled()) {
        const EditHistory history(m_files.folder());
        // If even one file is new, the whole history is cleared rather than left with an entry
        // that cannot be undone. Both recording and clearing go into the same transaction as the
        // file changes.
        if (recordable)
            history.record(change, m_label, recorded);
        else
            history.clear(change);
    }
    // Committed last, so the file replacements and the history update are applied together.
    change.commit();
}

} // namespace larkspool
