#pragma once
// The two arguments the main program passes: six characters that are not
// examined followed by the language index as two hexadecimal digits, and the
// chapter ID in decimal.

#include <QString>

#include <optional>

namespace launcharguments {

// Characters 7 and 8 of the first argument as a hexadecimal number.
std::optional<int> LanguageIndex(const QString& firstArgument);
// The chapter ID as a decimal number, whatever its range.
std::optional<int> ChapterId(const QString& secondArgument);

} // namespace launcharguments
