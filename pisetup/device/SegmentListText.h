#pragma once
// The 3D family carries the segment list as one text: offset#length pairs
// joined by "#" ("0#10#10#20" is length 10 at 0, then length 20 at 10).

#include "KLPXSettings.h"

#include <string>
#include <vector>

namespace pisetup {

std::string FormatSegmentListText(const std::vector<KLPXSettings::Segment>& segments);

enum class SegmentTextResult { Ok, OddPieceCount, NotANumber };

// Appends the (length, offset) pairs of `text` to `segments` only when every
// piece is a number and they pair up; empty pieces between "#" are skipped.
SegmentTextResult ParseSegmentListText(const std::string& text, std::vector<KLPXSettings::Segment>& segments);

} // namespace pisetup
