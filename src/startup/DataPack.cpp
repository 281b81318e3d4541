// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/DataPack.h"

#include "data/FileIO.h"
#include "data/FileTransaction.h"
#include "data/UserText.h"
#include "startup/ZipLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace larkspool {

namespace {

// The delivered data pack holds some 200 KiB in ten entries. A crafted one
// must cost neither memory nor time: every entry and the whole are bounded,
// checked from the archive's directory before anything is unpacked.
constexpr zip_uint64_t kMaxEntrySize = 16ull * 1024 * 1024;
// The sum of the uncompressed sizes given by the archive's directory. fetchDataPack also uses it
// to refuse an oversized xmlf.zip on disk before reading it.
constexpr zip_uint64_t kMaxTotalSize = 64ull * 1024 * 1024;
constexpr zip_int64_t kMaxEntries = 1000;

// The kinds of failure a data pack message begins with.
const QString kWriteFailure = QStringLiteral("EFCreateError");
// Both kinds are prefixed directly to the message, with no separator.
const QString kReadFailure = QStringLiteral("EZipException");

// libzip's message is decoded in the local 8-bit encoding.
QString zipErrorText(zip_error_t* error) { return QString::fromLocal8Bit(zipLibrary().error_strerror(error)); }

// Deleter for unique_ptr, so the archive is closed on every way out of readEntries, throws
// included.
struct ZipCloser
{
    void operator()(zip_t* archive) const { zipLibrary().discard(archive); }
};

// Closes an entry's file when its unique_ptr is reset or goes out of scope.
struct ZipFileCloser
{
    void operator()(zip_file_t* file) const { zipLibrary().fclose(file); }
};

// The progress callback is optional: an empty one is skipped.
void report(const DataPackProgress& progress)
{
    if (progress)
        progress();
}

// Runs `step`; an Error it throws comes back with the kind of failure in front.
template <typename Step>
auto asFailureOf(const QString& kind, Step&& step)
{
    // Only Error is rewrapped; any other exception passes unchanged. The return type follows the
    // step's, so readDataPack returns the contents.
    try {
        return step();
    } catch (const Error& error) {
        throw Error(kind + error.message());
    }
}

DataPackContents readEntries(const QByteArray& archive, const DataPackProgress& progress)
{
    const ZipLibrary& libzip = zipLibrary();
    zip_error_t error;
    libzip.error_init(&error);
    // The 0 flag leaves the bytes owned by `archive`, which outlives `zip` because `zip` is closed
    // before readEntries returns.
    zip_source_t* source = libzip.source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    if (!source) {
        const QString text = zipErrorText(&error);
        libzip.error_fini(&error);
        throw Error(UserText::tr("Das Datenpaket kann nicht geöffnet werden: %1").arg(text));
    }
    std::unique_ptr<zip_t, ZipCloser> zip(libzip.open_from_source(source, ZIP_RDONLY, &error));
    if (!zip) {
        // A failed open leaves the source with the caller, so it is freed here; after a successful
        // open the archive owns it.
        libzip.source_free(source);
        const QString text = zipErrorText(&error);
        libzip.error_fini(&error);
        throw Error(UserText::tr("Das Datenpaket kann nicht geöffnet werden: %1").arg(text));
    }
    libzip.error_fini(&error);

    // Check every name and size first, so a hostile archive is refused as a whole.
    const zip_int64_t count = libzip.get_num_entries(zip.get(), 0);
    if (count > kMaxEntries)
        throw Error(UserText::tr("Das Datenpaket hat %1 Einträge; erlaubt sind höchstens %2.")
                        .arg(QString::number(count), QString::number(kMaxEntries)));
    std::vector<QString> names;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        // A missing name becomes an empty string, which isSafeDataPackEntry refuses.
        const char* raw = libzip.get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!isSafeDataPackEntry(name))
            throw Error(UserText::tr("Das Datenpaket enthält den unzulässigen Eintrag »%1«.").arg(name));
        zip_stat_t stat;
        libzip.stat_init(&stat);
        if (libzip.stat_index(zip.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw Error(UserText::tr("Der Eintrag »%1« des Datenpakets ist nicht lesbar.").arg(name));
        // The reported size is rounded up to whole MiB: 16 MiB plus 1 byte is (16777217 + 1048575)
        // >> 20 = 17.
        if (stat.size > kMaxEntrySize)
            throw Error(UserText::tr("Der Eintrag »%1« des Datenpakets ist entpackt %2 MiB groß; erlaubt sind "
                                     "höchstens %3 MiB je Eintrag.")
                            .arg(name, QString::number((stat.size + (1u << 20) - 1) >> 20),
                                 QString::number(kMaxEntrySize >> 20)));
        // Checked after each addition, so four 16 MiB entries (exactly 64 MiB) pass and the next
        // non-empty entry is refused. At most 1000 entries of 16 MiB each cannot overflow 64 bits.
        total += stat.size;
        if (total > kMaxTotalSize)
            throw Error(UserText::tr("Das Datenpaket ist entpackt größer als %1 MiB (beim Eintrag »%2«); erlaubt "
                                     "sind höchstens %1 MiB.")
                            .arg(QString::number(kMaxTotalSize >> 20), name));
        names.push_back(name);
    }

    DataPackContents contents;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString& name = names[size_t(i)];
        // Folder entries, those ending in '/', are only recorded; nothing is read for them.
        if (name.endsWith(QLatin1Char('/'))) {
            contents.folders << name;
            continue;
        }
        zip_stat_t stat;
        libzip.stat_init(&stat);
        // The size is taken again and checked against the cap, because the buffer below is
        // allocated from it.
        if (libzip.stat_index(zip.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
            || stat.size > kMaxEntrySize)
            throw Error(UserText::tr("Der Eintrag »%1« des Datenpakets ist nicht lesbar.").arg(name));
        std::unique_ptr<zip_file_t, ZipFileCloser> file(libzip.fopen_index(zip.get(), zip_uint64_t(i), 0));
        if (!file)
            throw Error(UserText::tr("Der Eintrag »%1« des Datenpakets ist nicht lesbar: %2")
                            .arg(name, zipErrorText(libzip.get_error(zip.get()))));
        // The buffer is sized exactly to the entry and left uninitialised for fread. A short read
        // or an error counts as damage.
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = libzip.fread(file.get(), bytes.data(), stat.size);
        if (read < 0 || zip_uint64_t(read) != stat.size)
            throw Error(UserText::tr("Der Eintrag »%1« des Datenpakets ist beschädigt: %2")
                            .arg(name, zipErrorText(libzip.file_get_error(file.get()))));
        // Each entry's file is closed before the next one opens.
        file.reset();
        contents.files.emplace_back(name, std::move(bytes));
        report(progress);
    }
    return contents;
}

// mkpath also succeeds when the folder already exists.
void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(path)));
}

// Entry names begin with "XMLF/"; this is the rest below the working folder.
QString belowWorkingFolder(const QString& name) { return name.mid(5); }

// Builds the pack in XMLF.larkspool-new beside the program, after clearing any leftover folder of
// that name, then renames it to XMLF. On any Error the half-built folder is removed and the error
// rethrown. belowWorkingFolder drops the "XMLF/" prefix, so "XMLF/a/b.xml" lands at building +
// "/a/b.xml".
void installIntoNewFolder(const DataPackContents& contents, const QString& base, const QString& xmlf,
                          const DataPackProgress& progress)
{
    const QString building = newWorkingFolderPath(base);
    removeFolderTree(building);
    makeFolder(building);
    try {
        for (const QString& folder : contents.folders)
            makeFolder(building + QLatin1Char('/') + belowWorkingFolder(folder));
        // The folder is not the working folder yet: its files are written
        // straight under their names and made durable together, once, by the
        // change that gives the folder its name (a single rename).
        FileTransaction change(base);
        for (const auto& [name, bytes] : contents.files) {
            const QString target = building + QLatin1Char('/') + belowWorkingFolder(name);
            makeFolder(QFileInfo(target).absolutePath());
            // The third argument, base + name, is where the file will lie once the folder is
            // renamed to XMLF.
            change.writeNew(target, bytes, base + name);
            report(progress);
        }
        change.moveEntry(building, xmlf);
        change.commit();
    } catch (const Error&) {
        removeFolderTree(building);
        throw;
    }
}

// Updates an existing XMLF in place: base + name already includes "XMLF/". Each file is replaced
// through one transaction and committed together; files the pack does not hold stay, and no
// progress is reported.
void installIntoWorkingFolder(const DataPackContents& contents, const QString& base, const QString& xmlf)
{
    for (const QString& folder : contents.folders)
        makeFolder(base + folder);
    FileTransaction change(xmlf);
    for (const auto& [name, bytes] : contents.files) {
        makeFolder(QFileInfo(base + name).absolutePath());
        change.replaceFile(base + name, bytes);
    }
    change.commit();
}

} // namespace

QByteArray embeddedDataPack()
{
    // A missing resource fails with kReadFailure in front of the message.
    QFile resource(QStringLiteral(":/datapack/xmlf.zip"));
    if (!resource.open(QIODevice::ReadOnly))
        throw Error(kReadFailure + UserText::tr("Das eingebettete Datenpaket fehlt: %1").arg(resource.errorString()));
    return resource.readAll();
}

// "XMLF/a/b.xml" and the folder entry "XMLF/a/" pass. "XMLF/../x", "XMLF//x" and "XMLF/a//" are
// refused for a dot part or an empty part; only one trailing '/' is forgiven. Backslashes, colons
// and NUL are refused outright.
bool isSafeDataPackEntry(const QString& name)
{
    if (!name.startsWith(QLatin1String("XMLF/")))
        return false;
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    QStringList parts = name.split(QLatin1Char('/'));
    if (name.endsWith(QLatin1Char('/')))
        parts.removeLast(); // a folder entry
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool workingFolderExists(const QString& prgPath)
{
    // "XMLF" is appended directly, so prgPath must end in a separator, as with "C:\\Prog\\" giving
    // "C:/Prog/XMLF".
    return QFileInfo(QDir::fromNativeSeparators(prgPath) + QStringLiteral("XMLF")).isDir();
}

// Linear search; the first file with that exact name wins, and nullptr is returned when none
// matches.
const QByteArray* DataPackContents::find(const QString& name) const
{
    for (const auto& [entry, bytes] : files) {
        if (entry == name)
            return &bytes;
    }
    return nullptr;
}

DataPackContents readDataPack(const QByteArray& archive, const DataPackProgress& progress)
{
    return asFailureOf(kReadFailure, [&] { return readEntries(archive, progress); });
}

QString newWorkingFolderPath(const QString& prgPath)
{
    return QDir::fromNativeSeparators(prgPath) + QStringLiteral("XMLF.larkspool-new");
}

// A file named XMLF is refused, an existing folder is updated in place, and otherwise a new folder
// is built; only the new build reports progress.
void installDataPack(const DataPackContents& contents, const QString& prgPath, const DataPackProgress& progress)
{
    asFailureOf(kWriteFailure, [&] {
        const QString base = QDir::fromNativeSeparators(prgPath);
        const QString xmlf = base + QStringLiteral("XMLF");
        const QFileInfo folder(xmlf);
        if (folder.exists() && !folder.isDir())
            throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(xmlf)));
        if (folder.isDir())
            installIntoWorkingFolder(contents, base, xmlf);
        else
            installIntoNewFolder(contents, base, xmlf, progress);
    });
}

// Reads and installs in one step, without progress.
void unpackDataPack(const QByteArray& archive, const QString& prgPath)
{
    installDataPack(readDataPack(archive), prgPath);
}

// Appends the message on a new line to an earlier failure, or starts one; the title is always the
// data pack's.
void FetchedDataPack::addFailure(const Error& error)
{
    failure = Error::titled(datapack_text::errorTitle,
                            failure ? failure->message() + QLatin1Char('\n') + error.message() : error.message());
}

// Without a given archive, the embedded one is used. It is written as xmlf.zip beside the program,
// then whatever xmlf.zip lies there is read, even when the write failed. The file is removed
// afterwards, and all failures are joined line by line. `contents` and `failure` can both be set.
FetchedDataPack fetchDataPack(const QString& prgPath, const QByteArray* archive, const DataPackProgress& progress)
{
    QStringList failures;
    QByteArray embedded;
    if (!archive) {
        try {
            embedded = embeddedDataPack();
            archive = &embedded;
        } catch (const Error& error) {
            // Nothing to write then; the reading still runs on whatever file is there.
            failures << error.message();
        }
    }
    const QString base = QDir::fromNativeSeparators(prgPath);
    const QString zipPath = base + QStringLiteral("xmlf.zip");

    // The archive next to the program, replacing a leftover one. It lives
    // only while it is read, so it is never made durable.
    if (archive) {
        try {
            UnsyncedWrites().replace(zipPath, *archive);
        } catch (const Error& error) {
            failures << kWriteFailure + error.message();
        }
        // Progress is reported once after the write attempt, whether or not it succeeded.
        report(progress);
    }

    // Read whatever xmlf.zip there is now.
    FetchedDataPack fetched;
    try {
        const QByteArray bytes = asFailureOf(kReadFailure, [&] {
            // A leftover archive of any size could lie there; it is not read when too large.
            if (QFileInfo(zipPath).size() > qint64(kMaxTotalSize))
                throw Error(UserText::tr("Die Datei »%1« ist größer als %2 MiB und kann kein Datenpaket sein.")
                                .arg(displayPath(zipPath), QString::number(kMaxTotalSize >> 20)));
            return readFile(zipPath);
        });
        fetched.contents = readDataPack(bytes, progress);
    } catch (const Error& error) {
        failures << error.message();
    }

    // The archive only lives while it is read.
    if (QFileInfo(zipPath).isFile())
        QFile::remove(zipPath);
    if (!failures.isEmpty())
        fetched.failure = Error::titled(datapack_text::errorTitle, failures.join(QLatin1Char('\n')));
    return fetched;
}

namespace {

// Installs whatever contents were read, unless allOrNothing is set and any failure occurred. An
// install failure is added to the others, and the combined failure is thrown after installing, so
// without allOrNothing a build can install and still throw.
void buildWorkingFolder(const QString& prgPath, const QByteArray* archive, const DataPackProgress& progress,
                        bool allOrNothing)
{
    FetchedDataPack fetched = fetchDataPack(prgPath, archive, progress);
    if (fetched.contents && !(allOrNothing && fetched.failure)) {
        try {
            installDataPack(*fetched.contents, prgPath, progress);
        } catch (const Error& error) {
            fetched.addFailure(error);
        }
    }
    if (fetched.failure)
        throw *fetched.failure;
}

} // namespace

// Uses the embedded pack; installs even after partial failures.
void Build(const QString& prgPath, const DataPackProgress& progress)
{
    buildWorkingFolder(prgPath, nullptr, progress, false);
}

// Uses the given archive instead of the embedded one.
void Build(const QString& prgPath, const QByteArray& archive, const DataPackProgress& progress)
{
    buildWorkingFolder(prgPath, &archive, progress, false);
}

// Installs nothing if any step of fetching failed.
void BuildAllOrNothing(const QString& prgPath, const DataPackProgress& progress)
{
    buildWorkingFolder(prgPath, nullptr, progress, true);
}

} // namespace larkspool
