#pragma once
// What a page shows against what the sensor holds: per page (view), each
// value control by object name and the field of the sensor's state record it
// shows. Judged right after a cell's box is closed, on the page as it stands,
// so that a value the page kept from before the fault (or from another
// product) is seen.

#include "SimState.h"

#include <string>

class QWidget;

namespace sweep {

// The differences between the page of view and the sensor's record, or
// empty; a control not shown on the page, or locked, is not judged.
std::string PageDifferences(const QWidget& window, int view, const sensorsim::SimState& state);

// Makes the second product hold the first one's program and outputs with a
// different value in every field a page shows, so that a page that shows
// one product's value for the other's is caught.
void SeedOtherProduct(sensorsim::SimState& state);

// The rows whose cells alternate between the two products.
bool AlternatesProducts(const std::string& row);

} // namespace sweep
