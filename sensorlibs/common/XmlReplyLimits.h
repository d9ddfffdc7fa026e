#pragma once
// What an XML-RPC reply may be before the library parses it. The library's
// parser recurses once per nesting level and copies as it goes, so a reply
// nested tens of thousands of levels deep overflows the stack, and one a few
// thousand deep costs seconds and hundreds of megabytes. Real replies nest a
// dozen levels at most (struct in array in value ...); a reply that goes
// past these bounds is refused unparsed.

#include <cstddef>
#include <string>

namespace sensorwire {

constexpr int kMaxReplyNesting = 100;
constexpr std::size_t kMaxReplyBytes = 16u * 1024u * 1024u;

// True when the text is at most maxBytes long and no element in it is nested
// deeper than maxDepth. One linear pass, no allocation.
bool XmlWithinLimits(const std::string& text, std::size_t maxBytes = kMaxReplyBytes,
                     int maxDepth = kMaxReplyNesting);

} // namespace sensorwire
