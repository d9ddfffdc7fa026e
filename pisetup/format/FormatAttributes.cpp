/*
 * Builds the attribute lists for value and coordinate elements. ASCII values carry the given
 * decimal separator, and ASCII coordinates are two digits wide and zero-filled. Binary output
 * writes values with size 4 and coordinates with size 1, both unsigned.
 */
#include "FormatAttributes.h"

namespace pisetup::format {

NumberAttributes asciiAttributes(const QString& decimalSeparator)
{
    return {{{"width", "10"}, {"fill", "0"}, {"precision", "3"}, {"displayformat", "fixed"},
             {"decimalseparator", decimalSeparator}},
            {{"width", "2"}, {"fill", "0"}}};
}

NumberAttributes binaryAttributes()
{
    return {{{"binary", "unsigned"}, {"size", "4"}, {"scale", "1"}}, {{"binary", "unsigned"}, {"size", "1"}, {"scale", "1"}}};
}

} // namespace pisetup::format
