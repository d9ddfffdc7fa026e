/*
 * Moves the distance-norming range between the model and a view's two line edits, in millimetres
 * or inch. ShowNormingRange writes a range given in metres and returns its millimetre ends.
 * AdjustNormingEdits later reads the edits back, clamps them to the limits and keeps the object in
 * front of the plane, using those returned ends as fallbacks. ShowAdjustedRange then copies the
 * result into each view.
 */
#include "NormingEdits.h"

#include "ResultCodes.h"
#include "cMisc.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

constexpr double kInchPerMetre = 39.37;
constexpr double kMillimetresPerInch = 25.4;

} // namespace

int RoundedTruncated(double millimetres)
{
    // The value is rounded to a tenth before IntOrInvalid makes it whole. For example, 1234.56
    // becomes 1234.6, which ends as 1234.
    return IntOrInvalid(std::round(millimetres * 10.0) / 10.0, 0);
}

void ShowNormingRange(const T_NormingEdits& edits, float lower, float upper, bool inch, const QString& unitText,
                      int* normMin, int* normMax)
{
    *normMax = RoundedTruncated(upper * 1000.0);
    *normMin = RoundedTruncated(lower * 1000.0);
    // Inch shows metres times 39.37 with one decimal, so 1.5 m shows as 59.1.
    if (inch) {
        edits.plane->setText(FormatFixed(upper * kInchPerMetre, 1));
        edits.object->setText(FormatFixed(lower * kInchPerMetre, 1));
    } else {
        // The millimetre edits show exactly the integers the model receives, so Adjust can tell an
        // untouched end by plain equality.
        edits.plane->setText(QString::number(*normMax));
        edits.object->setText(QString::number(*normMin));
    }
    edits.planeUnit->setText(unitText);
    edits.objectUnit->setText(unitText);
}

namespace {

T_AdjustedRange AdjustMillimetres(const T_NormingEdits& edits, const T_NormLimits& limits, int normMin, int normMax)
{
    // A text that is not a number goes back to the current end, and one outside the limits goes to
    // the nearer limit. A valid text is left exactly as typed.
    auto check = [](QLineEdit* edit, int minimum, int maximum, int fallback) {
        int value = 0;
        switch (CheckIntRange(edit->text(), minimum, maximum, &value)) {
        case kResultNoNumber:
            edit->setText(QString::number(fallback));
            break;
        case kResultAboveRange:
            edit->setText(QString::number(maximum));
            break;
        case kResultBelowRange:
            edit->setText(QString::number(minimum));
            break;
        default:
            break;
        }
    };
    check(edits.plane, static_cast<int>(limits.minPlane), static_cast<int>(limits.maxPlane), normMax);
    check(edits.object, static_cast<int>(limits.minObject), static_cast<int>(limits.maxObject), normMin);
    // The edits are read again after the check, so any replacement text is what gets parsed.
    int plane = edits.plane->text().trimmed().toInt();
    int object = edits.object->text().trimmed().toInt();
    // Example: the ends are 300 and 2000, and the user types object 2500 with plane 2000. The
    // object changed and is not in front, so it becomes 1999, and the plane stays. With plane 1500
    // as well, the object moves first to 1499, and the plane then needs no move.
    if (object != normMin && object >= plane)
        object = plane - 1;
    if (plane != normMax && object >= plane)
        plane = object + 1;
    // The fields are normMin, normMax, planeText, objectText, in the struct's order.
    return {object, plane, QString::number(plane), QString::number(object)};
}

T_AdjustedRange AdjustInch(const T_NormingEdits& edits, const T_NormLimits& limits, int normMin, int normMax)
{
    auto check = [](QLineEdit* edit, double minimum, double maximum, double fallback) {
        double value = 0;
        const int result = CheckFloatRange(edit->text(), minimum, maximum, &value);
        double taken = value;
        if (result == kResultNoNumber)
            taken = fallback;
        else if (result == kResultAboveRange)
            taken = maximum;
        else if (result == kResultBelowRange)
            taken = minimum;
        // A valid value keeps the user's text as typed. Only a replaced value is rewritten with
        // one decimal.
        if (result != 0)
            edit->setText(FormatFixed(taken, 1));
        return taken;
    };
    // The fallbacks and limits are converted to inch, so every check and comparison below works in
    // inch.
    const double normMaxInch = normMax * kInchPerMillimetre;
    const double normMinInch = normMin * kInchPerMillimetre;
    double plane = check(edits.plane, limits.minPlane * kInchPerMillimetre, limits.maxPlane * kInchPerMillimetre,
                         normMaxInch);
    double object = check(edits.object, limits.minObject * kInchPerMillimetre, limits.maxObject * kInchPerMillimetre,
                          normMinInch);
    // In inch the ends are kept apart by a tenth instead of one millimetre.
    if (object != normMinInch && object >= plane)
        object = plane - 0.1;
    if (plane != normMaxInch && plane <= object)
        plane = object + 0.1;
    // The ends go back to millimetres through 25.4 and the same rounding. For example, a plane of
    // 59.1 in gives 1501.14 and then 1501. Both texts are shown with two decimals.
    return {RoundedTruncated(object * kMillimetresPerInch), RoundedTruncated(plane * kMillimetresPerInch),
            FormatFixed(plane, 2), FormatFixed(object, 2)};
}

} // namespace

T_AdjustedRange AdjustNormingEdits(const T_NormingEdits& edits, const T_NormLimits& limits, int normMin, int normMax,
                                   bool inch)
{
    return inch ? AdjustInch(edits, limits, normMin, normMax) : AdjustMillimetres(edits, limits, normMin, normMax);
}

void ShowAdjustedRange(const T_NormingEdits& edits, const T_AdjustedRange& range)
{
    edits.plane->setText(range.planeText);
    edits.object->setText(range.objectText);
}
