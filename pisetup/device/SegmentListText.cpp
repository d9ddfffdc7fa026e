/*
 * Converts a segment list to and from text of numbers separated by '#', with each segment's offset
 * before its length. The parser adds to the caller's list only when the whole text reads as pairs
 * of numbers.
 */
#include "SegmentListText.h"

#include <boost/lexical_cast.hpp>

namespace pisetup {

std::string FormatSegmentListText(const std::vector<KLPXSettings::Segment>& segments)
{
    std::string text;
    for (const auto& [length, offset] : segments) {
        if (!text.empty())
            text += '#';
        // Segments of length 4 at offset 0 and length 2 at offset 10 give "0#4#10#2".
        text += std::to_string(offset) + '#' + std::to_string(length);
    }
    return text;
}

SegmentTextResult ParseSegmentListText(const std::string& text, std::vector<KLPXSettings::Segment>& segments)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('#', start), text.size());
        // Empty pieces are dropped, so "0##4#" reads as 0 and 4.
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (pieces.size() % 2 != 0)
        return SegmentTextResult::OddPieceCount;

    std::vector<KLPXSettings::Segment> parsed;
    parsed.reserve(pieces.size() / 2);
    try {
        for (size_t i = 0; i < pieces.size(); i += 2) {
            const int offset = boost::lexical_cast<int>(pieces[i]);
            const int length = boost::lexical_cast<int>(pieces[i + 1]);
            parsed.emplace_back(length, offset);
        }
    } catch (const boost::bad_lexical_cast&) {
        return SegmentTextResult::NotANumber;
    }
    // Appended only once every pair has converted, so failing text leaves segments as it was;
    // empty text gives Ok and adds nothing.
    segments.insert(segments.end(), parsed.begin(), parsed.end());
    return SegmentTextResult::Ok;
}

} // namespace pisetup
