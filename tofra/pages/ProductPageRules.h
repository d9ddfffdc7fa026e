#pragma once
// What the product page decides without a window: the texts and images of
// the tree's nodes, the name proposed for a new product and the size check
// of a product file that is to be loaded into the sensor.

#include "ResultCodes.h"

#include <QString>

#include <functional>

// Images of the tree's image list, in the order the main window adds them.
enum ProductImage {
    kImageRoot = 0,
    kImageProduct = 1,
    kImageActiveProduct = 2,
    kImageSwitchedAboveFour = 3, // not selectable under external switching
    kImageSwitchedFirstFour = 4,
};

// The largest product file the sensor takes, in bytes.
constexpr long long kMaxProductFileBytes = 500000;
constexpr int kTextProductFileUnreadable = 3944;

// The root: "name [location]", both cut to 20 characters when together they
// are longer than 40.
QString ProductRootText(const QString& sensorName, const QString& location);
// The node of slot number (1-based). suffix: " [" + the external switching
// text + "]", shown behind the first four slots under external switching.
QString ProductNodeText(int number, const QString& name, bool externalSwitching, const QString& suffix);
// slotIndex and activeIndex 0-based; the active product is not marked under
// external switching.
ProductImage ProductNodeImage(int slotIndex, int activeIndex, bool externalSwitching);
// The name proposed for a new product: base (the default text and the slot
// number), else base + ".2" to base + ".32", the first one not taken; empty
// when all are taken.
QString DefaultProductName(const QString& base, const std::function<bool(const QString&)>& taken);
// 0, kTextProductFileUnreadable (missing, unreadable or empty) or
// kResultProductFileTooBig (over kMaxProductFileBytes).
int CheckProductFile(const QString& path);
