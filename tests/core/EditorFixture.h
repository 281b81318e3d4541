// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A working folder in a temporary directory, filled with the delivered
// working files, for the tests of the editor operations.

#include "TestSupport.h"

#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"

#include <QDir>
#include <QTemporaryDir>

namespace larkspool::test {

class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QDir source(datapackDir());
        QDir().mkpath(xmlPath());
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), xmlPath() + name)) << name.toStdString();
    }

    QString prgPath() const { return m_dir.path() + QLatin1Char('/'); }
    QString xmlPath() const { return prgPath() + QStringLiteral("XMLF/"); }
    WorkingFiles files() const { return WorkingFiles(xmlPath()); }

    QByteArray bytes(WorkingFile file) const { return readBytes(files().path(file)); }

    // Text of the first node an XPath finds in a working file.
    QString textAt(WorkingFile file, const char* path) const
    {
        const XmlDocument document = files().load(file);
        return xml::text(XPath(path).selectSingle(document.root()));
    }

    // Changes one element of a working file directly, as a hand edit would.
    void editFile(WorkingFile file, const char* path, const QString& text) const
    {
        XmlDocument document = files().load(file);
        const pugi::xml_node node = XPath(path).selectSingle(document.root());
        ASSERT_TRUE(node) << path;
        xml::setText(node, text);
        document.save(files().path(file));
    }

    void removeElement(WorkingFile file, const char* path) const
    {
        XmlDocument document = files().load(file);
        const pugi::xml_node node = XPath(path).selectSingle(document.root());
        ASSERT_TRUE(node) << path;
        node.parent().remove_child(node);
        document.save(files().path(file));
    }

    QTemporaryDir m_dir;
};

// Gives a working file new content as the editor's operations do: one
// change through WorkingFilesEdit (recorded when the history is on).
inline void replaceWorkingFile(const WorkingFiles& files, WorkingFile file, const QByteArray& bytes)
{
    WorkingFilesEdit change = files.edit(HistoryLabel{{}, {}, QStringLiteral("test")});
    change.replace(file, bytes);
    change.commit();
}
// The same with a document, in the layout every editor save has.
inline void saveWorkingFile(const WorkingFiles& files, WorkingFile file, const XmlDocument& document)
{
    replaceWorkingFile(files, file, WorkingFiles::savedBytes(document));
}

// Delivered ship types used by the tests.
inline const QString kFlaggschiff = QStringLiteral("2000600000");  // 3 slots, speed 3
inline const QString kKanonenboot = QStringLiteral("2000600010");  // 1 slot
inline const QString kFrachtschiff = QStringLiteral("2000600080"); // 6 slots, speed 5
inline const QString kBoreas = QStringLiteral("2000600090");       // no expedition attributes

// Delivered goods.
inline const QString kGetreide = QStringLiteral("1010192");
inline const QString kHolz = QStringLiteral("120008");
inline const QString kKohle = QStringLiteral("1010226");
inline const QString kFische = QStringLiteral("1010200");
inline const QString kSegel = QStringLiteral("1010210");

} // namespace larkspool::test
