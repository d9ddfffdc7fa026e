#pragma once
// Distance pictures for the anchors of the display benchmarks: the simulated
// sensor's own scene, fetched once through the communication library from a
// sensor of this process before the main program connects, and kept in a
// file that the anchor programs read. So an anchor draws the same scene as
// the main program without fetching during its measurement.

#include <QString>

#include <array>
#include <vector>

namespace livebench {

using T_DistancePicture = std::array<float, 3200>;

// Fetches `count` successive pictures of a sensor at 20 pictures a second on
// the given loopback address and writes them to `path`; false on failure.
bool FetchAnchorPictures(const QString& address, const QString& path, int count);
std::vector<T_DistancePicture> ReadAnchorPictures(const QString& path);

// The nearest and farthest valid distance of a picture (metres), which an
// anchor norms its colours or heights to, as the program does.
struct T_DistanceRange {
    float lower = 1e9f;
    float upper = -1e9f;
};
T_DistanceRange ValidDistanceRange(const T_DistancePicture& picture);

// What an anchor child printed on its line: its CPU time per picture and its
// resident memory at the end; zeros when it printed none.
struct T_AnchorRun {
    double cpuMsPerPicture = 0;
    double residentMb = 0;
};
T_AnchorRun RunAnchor(const QStringList& arguments);

} // namespace livebench
