// The configurator reads the segment text of a sensor's settings record; a
// list it takes is written back to the same list.

#include "SegmentListText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<KLPXSettings::Segment> segments;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (pisetup::ParseSegmentListText(text, segments) != pisetup::SegmentTextResult::Ok)
        return 0;
    std::vector<KLPXSettings::Segment> again;
    if (pisetup::ParseSegmentListText(pisetup::FormatSegmentListText(segments), again)
            != pisetup::SegmentTextResult::Ok
        || again.size() != segments.size())
        std::abort();
    return 0;
}
