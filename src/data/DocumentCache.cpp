// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DocumentCache.h"

#include "data/WorkingFolderLock.h"

#include "data/FileIO.h"
#include "data/PlatformFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace larkspool {

namespace {

// The working files of two working folders; the least recently used goes first.
constexpr size_t kKept = 12;

struct Kept
{
    QString path;
    std::shared_ptr<const SharedDocument> document;
    quint64 used = 0;
};

struct Cache
{
    std::mutex lock;
    std::vector<Kept> entries;
    quint64 clock = 0;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

} // namespace

std::shared_ptr<const SharedDocument> sharedDocument(const QString& path)
{
    const QString key = QDir::isAbsolutePath(path) ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QByteArray bytes;
    if (!platform_files::readWholeFile(path, bytes))
        bytes = readFile(path); // says why, in the program's words
    WorkingFolderLock::noteRead(path, bytes);
    Cache& kept = cache();
    {
        const std::lock_guard lock(kept.lock);
        for (Kept& entry : kept.entries) {
            if (entry.path == key && entry.document->bytes() == bytes) {
                entry.used = ++kept.clock;
                return entry.document;
            }
        }
    }
    // Parsed outside the lock; a parse error keeps nothing.
    XmlDocument document = XmlDocument::fromBytes(bytes, path);
    auto made = std::make_shared<const SharedDocument>(std::move(bytes), std::move(document));

    const std::lock_guard lock(kept.lock);
    auto same = std::find_if(kept.entries.begin(), kept.entries.end(), [&key](const Kept& e) { return e.path == key; });
    if (same == kept.entries.end()) {
        if (kept.entries.size() >= kKept) {
            same = std::min_element(kept.entries.begin(), kept.entries.end(),
                                    [](const Kept& a, const Kept& b) { return a.used < b.used; });
        } else {
            kept.entries.push_back({});
            same = kept.entries.end() - 1;
        }
    }
    *same = Kept{key, made, ++kept.clock};
    return made;
}

} // namespace larkspool
