#include "LaunchArguments.h"

namespace launcharguments {

std::optional<int> LanguageIndex(const QString& firstArgument)
{
    const QString digits = firstArgument.mid(6, 2);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        const bool hexDigit = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                              (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hexDigit)
            return std::nullopt;
    }
    return digits.toInt(nullptr, 16);
}

std::optional<int> ChapterId(const QString& secondArgument)
{
    bool ok = false;
    const int value = secondArgument.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace launcharguments
