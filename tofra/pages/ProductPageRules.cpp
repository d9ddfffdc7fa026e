/*
 * Text, image, name-proposal and file-size rules for the product tree, kept free of widgets. Node
 * texts and images use different numbering: ProductNodeText takes a 1-based number and
 * ProductNodeImage 0-based indexes, yet both single out the same first four slots under external
 * switching. DefaultProductName relies on a caller-supplied test to know which names exist.
 */
#include "ProductPageRules.h"

#include "cMisc.h"

namespace {

constexpr int kRootTextLimit = 40;
constexpr int kRootPartLength = 20;
constexpr int kNodeNameLength = 32;
constexpr int kSwitchedSlots = 4;
constexpr int kLastDefaultSuffix = 32;

} // namespace

QString ProductRootText(const QString& sensorName, const QString& location)
{
    QString name = sensorName;
    QString place = location;
    // Example: a 30-character name and a 15-character place total 45, so both go through
    // ShortenText with 20, even the shorter one.
    if (name.size() + place.size() > kRootTextLimit) {
        name = ShortenText(name, kRootPartLength);
        place = ShortenText(place, kRootPartLength);
    }
    return name + QStringLiteral(" [") + place + QLatin1Char(']');
}

QString ProductNodeText(int number, const QString& name, bool externalSwitching, const QString& suffix)
{
    const QString n = QString::number(number);
    // One-digit numbers get two more spaces before the colon than numbers of 10 and above.
    if (!externalSwitching)
        return n + (number <= 9 ? QStringLiteral("     :   ") : QStringLiteral("   :   ")) + ShortenText(name, kNodeNameLength);
    // The first four slots show the full name with the suffix unshortened; from slot 5 on the name
    // is shortened and no suffix is added.
    if (number <= kSwitchedSlots)
        return n + QStringLiteral(" : ") + name + suffix;
    return n + QStringLiteral(" : ") + ShortenText(name, kNodeNameLength);
}

ProductImage ProductNodeImage(int slotIndex, int activeIndex, bool externalSwitching)
{
    if (externalSwitching)
        return slotIndex < kSwitchedSlots ? kImageSwitchedFirstFour : kImageSwitchedAboveFour;
    return slotIndex == activeIndex ? kImageActiveProduct : kImageProduct;
}

QString DefaultProductName(const QString& base, const std::function<bool(const QString&)>& taken)
{
    if (!taken(base))
        return base;
    // The base counts as the first try, then .2 to .32 in order, so 32 names are tried before the
    // empty result.
    for (int suffix = 2; suffix <= kLastDefaultSuffix; ++suffix) {
        const QString candidate = base + QLatin1Char('.') + QString::number(suffix);
        if (!taken(candidate))
            return candidate;
    }
    return QString();
}

int CheckProductFile(const QString& path)
{
    const long long size = FileSizeOf(path);
    // Zero and any negative size are both reported as unreadable.
    if (size <= 0)
        return kTextProductFileUnreadable;
    if (size > kMaxProductFileBytes)
        return kResultProductFileTooBig;
    return 0;
}
