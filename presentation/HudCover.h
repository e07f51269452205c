#pragma once

namespace Vantor {

// True while something covers the flight: a pause, the failure screen or the end popup (the
// attempt is over or stopped), or a tutorial popup. The HUD's warnings keep out of sight then,
// like the rest of the flight interface.
bool FlightIsCovered();

}  // namespace Vantor
