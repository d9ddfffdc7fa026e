#pragma once
// The address box's validator: four dotted numbers from 0 to 255, each with
// at most three digits. The box's input mask ("000.000.000.000") hands the
// validator its text with a blank for every digit not typed yet; the blanks
// are taken out before the text is judged, so that a group over 255 is
// refused as it is typed, while groups still empty only leave the address
// unfinished.

#include <QRegularExpression>
#include <QValidator>

namespace pisetup {

class AddressValidator : public QValidator {
public:
    explicit AddressValidator(QObject* parent);

    State validate(QString& input, int& position) const override;

private:
    QRegularExpression m_address;
    QRegularExpression m_group;
};

} // namespace pisetup
