/*
 * Reports, through ReportLimit, a device coordinate that ClampCoordinate had to pull back to
 * kCoordinateLimit.
 */
#include "platform/geometry/coordinate_limit.h"

#include "platform/system/warning_sink.h"

namespace platform {

void ReportCoordinateLimit() {
  ReportLimit("distance of a device pixel coordinate from the bitmap origin when drawing", kCoordinateLimit, "pixels");
}

}  // namespace platform
