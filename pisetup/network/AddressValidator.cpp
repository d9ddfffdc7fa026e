/*
 * Grades typed addresses: a full match of the four-group pattern is Acceptable, text that could
 * still grow into one is Intermediate, anything else Invalid.
 */
#include "AddressValidator.h"

#include <QStringList>

namespace pisetup {

namespace {
const char* const Octet = "(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)";
constexpr int Groups = 4;
} // namespace

AddressValidator::AddressValidator(QObject* parent)
    : QValidator(parent),
      m_address(QRegularExpression::anchoredPattern(QStringLiteral(R"(\b(?:%1\.){3}%1\b)").arg(QLatin1String(Octet))))
{
}

QValidator::State AddressValidator::validate(QString& input, int&) const
{
    QString typed = input;
    typed.remove(QLatin1Char(' '));
    if (m_address.match(typed).hasMatch())
        return Acceptable;
    const QStringList groups = typed.split(QLatin1Char('.'));
    if (groups.size() > Groups)
        return Invalid;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    for (const QString& group : groups)
        if (!digits.match(group).hasMatch())
            return Invalid;
    return Intermediate;
}

bool AddressValidator::isValidAddress(const QString& text)
{
    // A throwaway validator; validate ignores the position, so its value does not matter.
    AddressValidator validator(nullptr);
    QString copy = text;
    int position = 0;
    return validator.validate(copy, position) == Acceptable;
}

bool AddressValidator::hasGroupOutOfRange(const QString& text)
{
    QString typed = text;
    typed.remove(QLatin1Char(' '));
    for (const QString& group : typed.split(QLatin1Char('.')))
        if (!group.isEmpty() && group.toInt() > 255)
            return true;
    return false;
}

} // namespace pisetup
