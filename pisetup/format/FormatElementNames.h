#pragma once
// The element and attribute names of the output format definition document,
// shared by its writer and its reader.

#include <QLatin1StringView>

namespace pisetup::format {

inline constexpr QLatin1StringView ProcVal{"procval"};
inline constexpr QLatin1StringView ProcValMin{"procvalmin"};
inline constexpr QLatin1StringView ProcValMax{"procvalmax"};
inline constexpr QLatin1StringView ConfigId{"config_id"};
inline constexpr QLatin1StringView RoiCount{"roicnt"};
inline constexpr QLatin1StringView RoiList{"roilist"};
inline constexpr QLatin1StringView RoiProcVal{"roiprocval"};
inline constexpr QLatin1StringView RoiLeft{"roileft"};
inline constexpr QLatin1StringView RoiRight{"roiright"};
inline constexpr QLatin1StringView RoiTop{"roitop"};
inline constexpr QLatin1StringView RoiBottom{"roibottom"};
inline constexpr QLatin1StringView GreyImage{"grey_image"};
inline constexpr QLatin1StringView DistanceImage{"cartesian_z_image"};
inline constexpr QLatin1StringView Format{"format"};
inline constexpr QLatin1StringView Text{"text"};

inline constexpr QLatin1StringView RootWritten{"KLPXFormatString"};
inline constexpr QLatin1StringView TypeAttribute{"type"};
inline constexpr QLatin1StringView ImageFormatAttribute{"imageformat"};
inline constexpr QLatin1StringView StartType{"start"};
inline constexpr QLatin1StringView StopType{"stop"};
inline constexpr QLatin1StringView DelimiterType{"delim"};

// The path of the built-in document shown until a sensor's has been read.
inline constexpr QLatin1StringView TemplatePath{":/xml/formatString.xml"};

} // namespace pisetup::format
