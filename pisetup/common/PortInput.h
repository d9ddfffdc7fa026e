#pragma once
// The port fields of the configurator (the sensor's XML-RPC port, the
// process interface's TCP port): a decimal number from 0 to 65535 without
// leading zeros, read as an int that is 0 when the text is no number.

#include <QString>

class QObject;
class QValidator;

namespace pisetup {

extern const char* const PortPattern;

QValidator* createPortValidator(QObject* parent);
int portValue(const QString& text);

} // namespace pisetup
