#pragma once
// Reads a format definition document the way the editor shows it: which
// value elements occur anywhere, the first picture element's format and the
// last start, stop and separator texts. Names and values compare exactly;
// positions, nesting and the root's name are not looked at.

#include "FormatDocument.h"
#include "FormatSelection.h"

namespace pisetup::format {

// In binary mode no picture is taken from the document.
FormatSelection readFormatSelection(const FormatDocument& document, bool binaryMode);
// The "decimalseparator" of the first value element that carries one; empty
// when none does (a binary definition has none).
QString readDecimalSeparator(const FormatDocument& document);

} // namespace pisetup::format
