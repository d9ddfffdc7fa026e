#pragma once
// The address box's validator: four dotted numbers from 0 to 255, each with
// at most three digits. The box's input mask ("000.000.000.000") hands the
// validator its text with a blank for every digit not typed yet; the blanks
// are taken out before the text is judged. A group over 255 is not dropped
// as it is typed (the mask would move the next digit on and make another
// address of it): the text stays as typed, is not acceptable, and the tab
// marks the group and Connect refuses it.

#include <QRegularExpression>
#include <QValidator>

namespace pisetup {

class AddressValidator : public QValidator {
public:
    explicit AddressValidator(QObject* parent);

    State validate(QString& input, int& position) const override;

    // A complete address, every group 0 to 255.
    static bool isValidAddress(const QString& text);
    // Some group holds a number over 255.
    static bool hasGroupOutOfRange(const QString& text);

private:
    QRegularExpression m_address;
};

} // namespace pisetup
