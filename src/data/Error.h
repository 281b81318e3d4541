// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace larkspool {

// The one error type of the core. Its text is meant for the user: it names the
// file, element or GUID concerned and the cause. Expected refusals (eleventh
// ship, same good twice) are return values, never this.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

    // An error that is shown under a heading of its own instead of the
    // program's usual one (the data pack's failures: "Programmabbruch").
    static Error titled(const QString& title, const QString& message)
    {
        Error error(message);
        error.m_title = title;
        return error;
    }

    const QString& message() const noexcept { return m_message; }
    const QString& title() const noexcept { return m_title; }

private:
    QString m_message;
    QString m_title;
};

} // namespace larkspool
