// SPDX-License-Identifier: GPL-3.0-or-later
// The settings key and the publisher keys in the Windows registry.
#include "startup/PublisherKeys.h"
#include "startup/SettingsStore.h"

#ifdef Q_OS_WIN
#include "data/Error.h"
#include "data/UserText.h"

#include <vector>
#include <windows.h>

namespace larkspool {

namespace {

// Opened below HKEY_CURRENT_USER in the 64-bit view, so each user has their own values.
const wchar_t* const kSettingsKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Larkspool";

// The pointer points into the buffer of `text` and is valid only while `text` lives; callers use
// it within the same call expression.
const wchar_t* wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

// A REG_SZ value; empty when the key or value is missing or unreadable.
QString readString(HKEY root, const QString& keyPath, const wchar_t* valueName, REGSAM view)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, wide(keyPath), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return {};
    QString result;
    DWORD type = 0;
    DWORD bytes = 0;
    // bytes > 0 turns an empty value into empty text without a second query.
    if (::RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS
        && (type == REG_SZ || type == REG_EXPAND_SZ) && bytes > 0) {
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        if (::RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &bytes)
            == ERROR_SUCCESS) {
            result = QString::fromWCharArray(buffer.data()); // stops at the terminating zero
        }
    }
    ::RegCloseKey(key);
    return result;
}

class RegistrySettingsStore : public SettingsStore
{
public:
    bool exists() const override
    {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }

    QString gameLocation() const override
    {
        return readString(HKEY_CURRENT_USER, QString::fromWCharArray(kSettingsKey), L"GameLocation", KEY_WOW64_64KEY);
    }

    QString language() const override
    {
        return readString(HKEY_CURRENT_USER, QString::fromWCharArray(kSettingsKey), L"Language", KEY_WOW64_64KEY);
    }

    // The result is not checked, so a missing key is no error.
    void remove() override { ::RegDeleteKeyExW(HKEY_CURRENT_USER, kSettingsKey, KEY_WOW64_64KEY, 0); }

    // A key that cannot be opened is left as it is; the result of deleting the value is not
    // checked, so a missing value is no error.
    void forgetGameLocation() override
    {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
            return;
        ::RegDeleteValueW(key, L"GameLocation");
        ::RegCloseKey(key);
    }

    // Sets the seven values; any other value of the key, such as the
    // stored UI language, stays as it is.
    void write(const SettingsValues& values) override { writeValues(values.inWriteOrder()); }

    // Writes the one pair through the same path as write(), so it creates the key too.
    void setValue(const QString& name, const QString& value) override { writeValues({{name, value}}); }

private:
    // Creates the key or opens an existing one, then writes each pair as REG_SZ in the given
    // order.
    void writeValues(const QList<std::pair<QString, QString>>& values)
    {
        HKEY key = nullptr;
        LONG rc = ::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key, nullptr);
        if (rc != ERROR_SUCCESS)
            throw Error(UserText::tr("Der Registrierungsschlüssel HKEY_CURRENT_USER\\%1 kann nicht angelegt werden: %2")
                            .arg(QString::fromWCharArray(kSettingsKey), qt_error_string(int(rc))));
        for (const auto& [name, value] : values) {
            // The size counts the terminating zero: "abc" is written as 4 × 2 = 8 bytes.
            const DWORD bytes = DWORD((value.size() + 1) * sizeof(wchar_t));
            rc = ::RegSetValueExW(key, wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.utf16()), bytes);
            // The key is closed before throwing; values written earlier in this loop stay stored.
            if (rc != ERROR_SUCCESS) {
                ::RegCloseKey(key);
                throw Error(
                    UserText::tr("Der Wert %1 kann nicht gespeichert werden: %2").arg(name, qt_error_string(int(rc))));
            }
        }
        ::RegCloseKey(key);
    }
};

class RegistryPublisherKeys : public PublisherKeys
{
public:
    QStringList installDirs(PublisherKey key) const override
    {
        // Only read, so read access is enough even without administrator rights.
        const QString raw = readString(HKEY_LOCAL_MACHINE, publisherKeyPath(key), L"InstallDir", 0);
        // publisherInstallDir receives the raw InstallDir with backslash as separator; an empty
        // result means no folder is listed.
        const QString folder = publisherInstallDir(key, raw, QLatin1Char('\\'));
        return folder.isEmpty() ? QStringList() : QStringList{folder};
    }
};

} // namespace

std::unique_ptr<SettingsStore> createUserSettingsStore() { return std::make_unique<RegistrySettingsStore>(); }

// The SystemRoots argument is not used on Windows; the publisher keys are read from
// HKEY_LOCAL_MACHINE.
std::unique_ptr<PublisherKeys> createSystemPublisherKeys(const SystemRoots&)
{
    return std::make_unique<RegistryPublisherKeys>();
}

} // namespace larkspool
#endif
