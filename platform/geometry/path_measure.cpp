#include "platform/geometry/path_measure.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "platform/geometry/paint_budget.h"

namespace platform {
namespace {

// Turns summed per band of rows half the reach high: turns in neighbouring bands are within
// about the reach of each other vertically, and so share the rows their joins sweep.
class TurnBands {
 public:
  explicit TurnBands(double reach) : band_(std::max(reach / 2, 1.0)) {}

  void Add(double y, double turns) {
    if (turns > 0 && std::isfinite(y)) bands_[Band(y)] += turns;
  }

  double Pairs() const {
    double pairs = 0;
    for (const auto& [band, turns] : bands_) {
      double near = 0;
      for (int64_t other = band - 1; other <= band + 1; ++other) {
        const auto found = bands_.find(other);
        if (found != bands_.end()) near += found->second;
      }
      pairs += turns * near;
    }
    return pairs;
  }

 private:
  // Device coordinates stay far inside these bounds; the clamp keeps absurd ones defined.
  int64_t Band(double y) const { return static_cast<int64_t>(std::floor(std::clamp(y, -1e9, 1e9) / band_)); }

  double band_;
  std::unordered_map<int64_t, double> bands_;
};

// The angle between two directions, in full turns (0 to 1/2).
double TurnBetween(double from, double to) {
  double angle = std::fabs(to - from);
  if (angle > std::numbers::pi) angle = 2 * std::numbers::pi - angle;
  return angle / (2 * std::numbers::pi);
}

// Walks one flattened path, corner by corner.
class PathWalk {
 public:
  explicit PathWalk(double reach) : bands_(reach) {}

  void MoveTo(double x, double y) {
    x_ = start_x_ = x;
    y_ = start_y_ = y;
    segments_ = 0;
  }

  void LineTo(double x, double y) {
    const double dx = x - x_, dy = y - y_;
    if (dx == 0 && dy == 0) return;
    size_.length += std::hypot(dx, dy);
    ++size_.corners;
    const double direction = std::atan2(dy, dx);
    if (segments_++ == 0) {
      first_direction_ = direction;
    } else {
      Turn(y_, TurnBetween(direction_, direction));
    }
    direction_ = direction;
    x_ = x;
    y_ = y;
  }

  void Close() {
    LineTo(start_x_, start_y_);
    if (segments_ > 1) Turn(start_y_, TurnBetween(direction_, first_direction_));
    segments_ = 0;
  }

  PathSize Finish() {
    size_.turn_pairs = bands_.Pairs();
    return size_;
  }

 private:
  void Turn(double y, double turns) {
    size_.turns += turns;
    bands_.Add(y, turns);
  }

  TurnBands bands_;
  PathSize size_;
  double x_ = 0, y_ = 0, start_x_ = 0, start_y_ = 0;
  double direction_ = 0, first_direction_ = 0;
  int64_t segments_ = 0;
};

}  // namespace

PathSize MeasurePath(cairo_t* cr, double reach) {
  const std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(cairo_copy_path_flat(cr),
                                                                           &cairo_path_destroy);
  PathWalk walk(reach);
  if (!path || path->status != CAIRO_STATUS_SUCCESS) return {};
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* data = &path->data[i];
    switch (data->header.type) {
      case CAIRO_PATH_MOVE_TO: walk.MoveTo(data[1].point.x, data[1].point.y); break;
      case CAIRO_PATH_LINE_TO: walk.LineTo(data[1].point.x, data[1].point.y); break;
      case CAIRO_PATH_CLOSE_PATH: walk.Close(); break;
      case CAIRO_PATH_CURVE_TO: break;  // a flattened path has none
    }
  }
  return walk.Finish();
}

int64_t StrokeWork(const PathSize& path, double width) {
  const double units = (path.length + static_cast<double>(path.corners)) * PaintCost::kPerOutlineStep +
                       path.turn_pairs * std::max(width, 0.0) * PaintCost::kPerTurnPairAndWidthPixel;
  return static_cast<int64_t>(std::min(units, 1e15));
}

}  // namespace platform
