// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/WorkingFiles.h"

#include "data/EditHistory.h"
#include "data/FileIO.h"
#include "data/XmlHelpers.h"

#include <QFileInfo>

namespace larkspool {

namespace {
const char* const kXsiRoot = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
}

WorkingFiles::WorkingFiles(const QString& xmlPath) : m_folder(xmlPath)
{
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
    return {};
}

const QList<WorkingFile>& WorkingFiles::all()
{
    static const QList<WorkingFile> files{WorkingFile::Ships,      WorkingFile::ShipsOrg,   WorkingFile::Products,
                                          WorkingFile::Properties, WorkingFile::StartShips, WorkingFile::CurrFiles};
    return files;
}

QString WorkingFiles::path(WorkingFile file) const { return m_folder + fileName(file); }

XmlDocument WorkingFiles::load(WorkingFile file) const { return XmlDocument::loadFile(path(file)); }

std::shared_ptr<const SharedDocument> WorkingFiles::shared(WorkingFile file) const
{
    return sharedDocument(path(file));
}

void WorkingFiles::save(WorkingFile file, const XmlDocument& document) const { document.save(path(file)); }

void WorkingFiles::format(WorkingFile file) const { FormatXMLFile(path(file)); }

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

WorkingFilesEdit WorkingFiles::edit(const QString& label) const { return WorkingFilesEdit(*this, label); }

WorkingFilesEdit::WorkingFilesEdit(const WorkingFiles& files, const QString& label) : m_files(files), m_label(label) {}

void WorkingFilesEdit::replace(WorkingFile file, const QByteArray& bytes)
{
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
        if (recordable)
            history.record(change, m_label, recorded);
        else
            history.clear(change);
    }
    change.commit();
}

void WorkingFiles::writeEmptyStartShips() const
{
    writeFileAtomically(path(WorkingFile::StartShips), emptyStartShipsBytes());
}

void WorkingFiles::writeCurrFiles(const QStringList& folders) const
{
    writeFileAtomically(path(WorkingFile::CurrFiles), currFilesBytes(folders));
}

} // namespace larkspool
