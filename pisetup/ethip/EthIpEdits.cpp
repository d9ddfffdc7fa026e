/*
 * Computes the tab's assembly total from a snapshot of its controls, compares such a snapshot with
 * a settings record, writes it into one, and extracts a record's segments. The functions share no
 * state; each works only on its arguments.
 */
#include "EthIpEdits.h"

namespace pisetup {

int ProducingAssemblyTotal(const EthIpEdits& edits)
{
    if (!edits.segmentationActive)
        return ProducingAssemblyLimit;
    int total = 0;
    for (const auto& segment : edits.segments)
        total += segment.first;
    // Two segments of 200 and 100 bytes, with reply and status bytes checked, give 302.
    for (bool controlByte : {edits.replyControlByte, edits.decodingControlByte, edits.statusControlByte})
        if (controlByte)
            total += ControlByteSize;
    return total;
}

bool DiffersFrom(const EthIpEdits& edits, const KLPXSettings& record)
{
    const int rows = edits.segments.size();
    // A record whose segmentCount disagrees with its own list always counts as changed.
    if (edits.segmentationActive != record.segmentationActive
        || edits.consumingAssemblySize != record.consumingAssemblySize
        || edits.replyControlByte != record.replyControlByte || edits.decodingControlByte != record.decodingControlByte
        || edits.statusControlByte != record.statusControlByte || rows != int(record.segmentList.size())
        || rows != record.segmentCount)
        return true;
    for (int i = 0; i < rows; ++i) {
        const auto& stored = record.segmentList[size_t(i)];
        if (edits.segments[i].first != stored.first || edits.segments[i].second != stored.second)
            return true;
    }
    return false;
}

void ApplyEdits(const EthIpEdits& edits, KLPXSettings& record)
{
    record.segmentationActive = edits.segmentationActive;
    record.replyControlByte = edits.replyControlByte;
    record.decodingControlByte = edits.decodingControlByte;
    record.statusControlByte = edits.statusControlByte;
    record.consumingAssemblySize = edits.consumingAssemblySize;
    // Every applied edit clears this flag.
    record.ethIpFlag = false;
    record.segmentCount = edits.segments.size();
    record.segmentList.clear();
    for (const auto& segment : edits.segments)
        record.segmentList.emplace_back(segment.first, segment.second);
}

EthIpSegmentList SegmentsOf(const KLPXSettings& record)
{
    EthIpSegmentList segments;
    // Only the list is read; segmentCount is ignored here.
    for (const auto& segment : record.segmentList)
        segments.append(qMakePair(segment.first, segment.second));
    return segments;
}

} // namespace pisetup
