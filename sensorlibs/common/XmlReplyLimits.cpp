/*
 * Checks that XML text stays within a byte limit and an element-nesting limit, using one forward
 * scan over its tags before any parser sees it. Opening tags raise the depth, closing tags lower
 * it, and the scan stops with false as soon as the depth passes maxDepth.
 */
#include "XmlReplyLimits.h"

#include <cstring>

namespace sensorwire {

bool XmlWithinLimits(const std::string& text, std::size_t maxBytes, int maxDepth)
{
    if (text.size() > maxBytes)
        return false;
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)))) != nullptr) {
        const char* close = static_cast<const char*>(std::memchr(p, '>', static_cast<std::size_t>(end - p)));
        if (!close)
            return true; // an unclosed tag: the parser refuses it on its own
        const char kind = p + 1 < end ? p[1] : '\0';
        if (kind == '/') {
            // The depth never drops below 0, so stray closing tags cannot offset later opening
            // ones.
            if (depth > 0)
                --depth;
        } else if (kind != '?' && kind != '!' && close[-1] != '/') {
            if (++depth > maxDepth)
                return false;
        }
        p = close + 1;
    }
    return true;
}

} // namespace sensorwire
