// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the window tests: a program folder in a temporary folder and a
// start-up check that finds a stand-in game folder without touching the
// user's settings.

#include "editor/Catalogue.h"
#include "gui/Controls.h"
#include "gui/MainForm.h"
#include "modoutput/ModDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>
#include <type_traits>

namespace larkspool::test {

inline QString datapackDir() { return QStringLiteral(LARKSPOOL_FIXTURES_DIR "/../../resources/datapack/XMLF"); }

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A descriptor as Larkspool writes it (its ModID form and maker contact): a
// mod folder holding it counts as the program's own output.
inline QByteArray ownModDescriptor()
{
    return QStringLiteral(R"({"ModID": "StartShips X", "CreatorContact": "%1"})")
        .arg(DescriptorSettings::forThisBuild().creatorContact)
        .toUtf8();
}

// Copies the delivered working files into <folder>/XMLF.
inline void copyDatapack(const QString& programFolder)
{
    QDir().mkpath(programFolder + QStringLiteral("/XMLF"));
    const QDir source(datapackDir());
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), programFolder + QStringLiteral("/XMLF/") + name);
    for (const QString& name : QDir(programFolder + QStringLiteral("/XMLF")).entryList(QDir::Files))
        QFile(programFolder + QStringLiteral("/XMLF/") + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A program folder and a stand-in game folder; the start-up check always
// finds the game and writes nothing.
struct TestProgram
{
    QTemporaryDir dir;
    QString programFolder() const { return dir.path() + QStringLiteral("/prg"); }
    QString gameFolder() const { return dir.path() + QStringLiteral("/game"); }
    QString xmlPath() const { return programFolder() + QStringLiteral("/XMLF/"); }
    int startupCalls = 0;
    StartupOutcome outcome = StartupOutcome::Ready;

    TestProgram()
    {
        QDir().mkpath(programFolder());
        QDir().mkpath(gameFolder() + QStringLiteral("/Bin/Win64"));
        writeBytes(gameFolder() + QStringLiteral("/Bin/Win64/Anno1800.exe"), "stand-in");
    }

    MainFormConfig config()
    {
        MainFormConfig c;
        c.programFolder = programFolder();
        c.startWithRegistry = [this](const QString&, const StartupUi&) {
            ++startupCalls;
            StartupResult result;
            result.outcome = outcome;
            if (outcome == StartupOutcome::Ready)
                result.folders = GameFolders::forGamePath(gameFolder(), QLatin1Char('/'));
            return result;
        };
        c.startupUi.error = [](const QString&, const QString&) {};
        c.startupUi.pickFolder = [](const QString&) { return QString(); };
        return c;
    }

    // Every file of the working folder with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        const QDir folder(xmlPath());
        for (const QString& name : folder.entryList(QDir::Files))
            files.insert(name, readBytes(folder.filePath(name)));
        return files;
    }
};

// A control of `window` by its object name: the first T among the window's
// descendants that belongs to that window itself (a dialog parented to it,
// with controls of the same names, does not count; a non-widget object
// counts when the widget holding it does). A missing control is a broken
// test setup and ends the test.
template <class T = QWidget>
T* findControl(const QWidget& window, const QString& name)
{
    static_assert(std::is_base_of_v<QObject, T>, "a control is a QObject");
    for (T* found : window.findChildren<T*>(name)) {
        const QObject* object = found;
        while (object && !object->isWidgetType())
            object = object->parent();
        if (object && static_cast<const QWidget*>(object)->window() == &window)
            return found;
    }
    qFatal("The window %s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(),
           qPrintable(name));
    return nullptr;
}

template <class T = QWidget>
T* findControl(const std::unique_ptr<TMainForm>& window, const QString& name)
{
    return findControl<T>(*window, name);
}

// The picture and the amount label of cargo slot i.
inline Image* slotPicture(const QWidget& window, int i)
{
    return findControl<Image>(window, QStringLiteral("S%1").arg(i));
}

inline QLabel* slotAmount(const QWidget& window, int i)
{
    return findControl<QLabel>(window, QStringLiteral("A%1").arg(i));
}

// A control's rectangle in the coordinates of its window.
inline QRect placeInWindow(const QWidget* control)
{
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// The object name of a product category's button (its box adds "ScrollBox").
inline QString categoryControlName(GoodsCategory category)
{
    switch (category) {
    case GoodsCategory::All:
        return QStringLiteral("All");
    case GoodsCategory::Market:
        return QStringLiteral("Market");
    case GoodsCategory::BuildingMaterial:
        return QStringLiteral("BuildingMaterial");
    case GoodsCategory::Mine:
        return QStringLiteral("Mine");
    case GoodsCategory::RawMaterial:
        return QStringLiteral("Rawmaterial");
    case GoodsCategory::Intermediate:
        return QStringLiteral("Intermediate");
    }
    qFatal("Unknown goods category");
    return QString();
}

inline ScrollBox* productBoxOf(const QWidget& window, GoodsCategory category)
{
    return findControl<ScrollBox>(window, categoryControlName(category) + QStringLiteral("ScrollBox"));
}

inline SpeedButton* categoryButtonOf(const QWidget& window, GoodsCategory category)
{
    return findControl<SpeedButton>(window, categoryControlName(category));
}

// Starts the window on a prepared program folder, as the program does.
inline std::unique_ptr<TMainForm> startWindow(TestProgram& program)
{
    auto form = std::make_unique<TMainForm>(program.config());
    if (form->startupSucceeded())
        form->show();
    return form;
}

} // namespace larkspool::test
