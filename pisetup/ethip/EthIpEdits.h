#pragma once
// What the EtherNet/IP tab's controls hold, apart from the widgets, so that
// comparing with and writing into the settings record can be checked alone.

#include "KLPXSettings.h"

#include <QList>
#include <QPair>

namespace pisetup {

using EthIpSegmentList = QList<QPair<int, int> >; // (length, offset)

// Bytes of the producing assembly, and what each checked control byte adds.
constexpr int ProducingAssemblyLimit = 450;
constexpr int ControlByteSize = 1;

struct EthIpEdits {
    int consumingAssemblySize = 0;
    bool segmentationActive = false;
    bool replyControlByte = false;
    bool decodingControlByte = false;
    bool statusControlByte = false;
    EthIpSegmentList segments;
};

// The total the tab shows: with segmentation the segment lengths plus the
// checked control bytes, without it the whole assembly.
int ProducingAssemblyTotal(const EthIpEdits& edits);

// True when the edits differ from what the record holds (its segment count
// included).
bool DiffersFrom(const EthIpEdits& edits, const KLPXSettings& record);

// Writes the edits into the record: the segments and their count always,
// whether or not segmentation is on; the EtherNet/IP flag is cleared.
void ApplyEdits(const EthIpEdits& edits, KLPXSettings& record);

EthIpSegmentList SegmentsOf(const KLPXSettings& record);

} // namespace pisetup
