#pragma once
// Which control shows which language text after a language switch, written
// down from the description of the switch itself, not taken from the
// program's own table: every plain assignment (a text, perhaps with a fixed
// suffix) that the switch makes.

#include "LanguageTextTable.h"

#include <vector>

namespace languagetest {

const std::vector<T_TextRow>& PartTextRows();

} // namespace languagetest
