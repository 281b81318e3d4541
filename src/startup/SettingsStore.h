// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace larkspool {

// The seven values recorded at every successful start. Only GameLocation is
// ever read back; the rest is a record for outside readers.
struct SettingsValues
{
    QString gameLocation;
    QString prgPath;
    QString modPath;
    QString rdaPath;
    QString dpVer;
    QString company;
    QString timeStamp;

    // Name/value pairs in the order they are written.
    QList<std::pair<QString, QString>> inWriteOrder() const;
    static const QStringList& names();
};

// The program's own settings key: the registry on Windows, an INI file
// elsewhere. Missing or unreadable values read as empty text.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    virtual bool exists() const = 0;
    virtual QString gameLocation() const = 0;
    // The stored UI language ("de", "en"), empty when none is stored.
    virtual QString language() const = 0;
    // Deletes the key with all its values; a missing key is no error.
    virtual void remove() = 0;
    // Drops the stored game folder only; every other value, the UI language
    // among them, stays. A missing key or value is no error.
    virtual void forgetGameLocation() = 0;
    // Creates the key if needed and writes all seven values in order; a
    // stored UI language is kept. Throws Error when the store cannot be written.
    virtual void write(const SettingsValues& values) = 0;
    // Stores one value ("Language", "GameLocation"), creating the key if
    // needed; every other value stays as it is. Throws Error as write() does.
    virtual void setValue(const QString& name, const QString& value) = 0;
};

// INI file with one section [Larkspool] and the seven values in write order,
// then Language when one is stored. Written whole and atomically, so the
// order outside readers see is fixed.
class IniSettingsStore : public SettingsStore
{
public:
    explicit IniSettingsStore(QString filePath);

    // GenericConfigLocation/Larkspool/Larkspool.ini
    static QString defaultFilePath();

    const QString& filePath() const { return m_filePath; }

    bool exists() const override;
    QString gameLocation() const override;
    QString language() const override;
    void remove() override;
    void forgetGameLocation() override;
    void write(const SettingsValues& values) override;
    void setValue(const QString& name, const QString& value) override;

    // The file's bytes for `values`; its reader is value().
    static QByteArray serialize(const SettingsValues& values);
    static QString value(const QByteArray& fileBytes, const QString& name);

private:
    QString m_filePath;
};

// The store this platform uses for the running user.
std::unique_ptr<SettingsStore> createUserSettingsStore();

} // namespace larkspool
