/*
 * A regular-expression validator admits only 0 to 65535 without leading zeros, and portValue turns
 * such text into its number.
 */
#include "PortInput.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace pisetup {

const char* const PortPattern = R"(^(6553[0-5]|655[0-2]\d|65[0-4]\d\d|6[0-4]\d{3}|[1-5]\d{4}|[1-9]\d{0,3}|0)$)";

QValidator* createPortValidator(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(PortPattern)), parent);
}

int portValue(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Empty or non-decimal text reads as 0.
    return ok ? value : 0;
}

} // namespace pisetup
