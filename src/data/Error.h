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
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace larkspool
