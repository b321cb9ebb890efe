#include "builder/genbaigeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quenby {

namespace {

// The `unknown` words are cleared in runs of three: the first run always, then one run per lane.
constexpr int kUnknownRun = 3;

// A side of the road with the names that its log lines use.
struct SSideView {
  SBaiRoadSide& side;
  const char* name;  // "right" or "left"
  char tag;          // 'R' or 'L'
  bool reversed;     // lanes take their points from the sections in reverse order
};

CVertex3D ToFloat(double x, double y, double z) {
  return CVertex3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// from + (to - from) x numerator / denominator, in each coordinate.
CVertex3D Step(const CVertex3D& from, const CVertex3D& to, double numerator, double denominator) {
  const auto coordinate = [&](double a, double b) { return a + (b - a) * numerator / denominator; };
  return ToFloat(coordinate(from.x, to.x), coordinate(from.y, to.y), coordinate(from.z, to.z));
}

CVertex3D Difference(const CVertex3D& a, const CVertex3D& b) {
  return ToFloat(double{a.x} - b.x, double{a.y} - b.y, double{a.z} - b.z);
}

double Norm(const CVertex3D& v) {
  return std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z);
}

double Length(const CVertex3D& a, const CVertex3D& b) {
  const double dx = double{b.x} - a.x;
  const double dy = double{b.y} - a.y;
  const double dz = double{b.z} - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The vector divided by its length (taken as a float); a vector of length 0 stays (0, 0, 0).
CVertex3D Normalised(const CVertex3D& v) {
  const auto length = static_cast<float>(Norm(v));
  if (length == 0) return CVertex3D();
  return ToFloat(double{v.x} / length, double{v.y} / length, double{v.z} / length);
}

// The distance at section u, accumulated along `points`.
float Travelled(const std::vector<float>& distances, const std::vector<CVertex3D>& points,
                std::size_t u) {
  if (u == 0) return 0;
  return static_cast<float>(distances[u - 1] + Length(points[u - 1], points[u]));
}

CVertex3D CenterAt(const SBaiRoad& road, std::size_t u) {
  return Step(road.right.curb[u], road.left.curb[u], 0.5, 1);
}

void ClearUnknown(SBaiRoadSide& side, const AnsiString& prefix, CBaiLog& log) {
  const int size = side.lanes + kBaiUnknownExtraWords;
  side.unknown.assign(size, kBaiUnknownPattern);
  std::fill_n(side.unknown.begin(), kUnknownRun, 0u);
  const int end = kUnknownRun * side.lanes + kUnknownRun;
  for (int t = kUnknownRun; t < end && t < size; t += kUnknownRun) {
    std::fill(side.unknown.begin() + t, side.unknown.begin() + std::min(t + kUnknownRun, size), 0u);
    log.Line(prefix + ".unknown[" + LogNumber(t) + "] = 0");
  }
}

void MakeTables(SBaiRoadSide& side, std::size_t sections) {
  side.sidewalkCenter.assign(sections, CVertex3D());
  side.distance.assign(sections, 0);
  side.lanesVertices.assign(side.lanes, std::vector<CVertex3D>(sections));
  side.lanesDistances.assign(side.lanes, std::vector<float>(sections, 0));
}

void ComputeRoad(SBaiMap& map, std::size_t i, CBaiLog& log) {
  SBaiRoad& road = map.roads[i];
  const std::size_t sections = road.sectionCount;
  const int leftLanes = road.left.lanes;
  const int steps = leftLanes + road.right.lanes + 1;
  const std::array<SSideView, 2> sides{
      {{road.right, "right", 'R', true}, {road.left, "left", 'L', false}}};
  const AnsiString index = LogNumber(i);
  const AnsiString roadLabel = " bai.roads[" + index + "]";
  const AnsiString arrayLabel = " [" + index + "].";
  const AnsiString sectionLabel = " R" + LogNumber(i + 1) + ",S";

  for (const SSideView& view : sides) {
    ClearUnknown(view.side, roadLabel + "." + view.name, log);
    MakeTables(view.side, sections);
  }
  for (auto* table : {&road.center, &road.xOrientation, &road.yOrientation, &road.zOrientation,
                      &road.zOrientationFromX})
    table->assign(sections, CVertex3D());
  road.centralDistance.assign(sections, 0);

  const SBaiRoadSide& rightSide = road.right;
  const SBaiRoadSide& leftSide = road.left;
  for (std::size_t u = 0; u < sections; ++u) {
    const AnsiString at = sectionLabel + LogNumber(u + 1) + ",";
    const AnsiString section = LogNumber(u);
    for (const SSideView& view : sides) {
      const CVertex3D& curb = view.side.curb[u];
      const CVertex3D& outer = view.side.outerEdge[u];
      CVertex3D& middle = view.side.sidewalkCenter[u];
      middle = Step(curb, outer, 0.5, 1);
      middle.y = outer.y;  // the sidewalk's own height, not the roadway's
      log.Line(at + view.tag + "SwC\t: " + LogPoint(middle, ",\t"));
    }
    road.center[u] = CenterAt(road, u);
    log.Line(at + "Cntr\t: " + LogPoint(road.center[u], ",\t"));

    for (const SSideView& view : sides) {
      const std::size_t m = view.reversed ? sections - 1 - u : u;
      for (int k = 0; k < view.side.lanes; ++k) {
        const int step = view.reversed ? leftLanes + k + 1 : leftLanes - k;
        auto& vertices = view.side.lanesVertices[k];
        auto& distances = view.side.lanesDistances[k];
        vertices[u] = Step(leftSide.curb[m], rightSide.curb[m], step, steps);
        log.Line(at + view.tag + "Ln" + LogNumber(k + 1) + "\t: " + LogPoint(vertices[u], ",\t"));
        distances[u] = Travelled(distances, vertices, u);
        log.Line(arrayLabel + view.name + ".lanesDistances[" + LogNumber(k) + "][" + section +
                 "] = " + LogNumber(distances[u]));
      }
    }
    for (const SSideView& view : sides) {
      view.side.distance[u] = Travelled(view.side.distance, view.side.outerEdge, u);
      log.Line(arrayLabel + view.name + ".distance[" + section +
               "] = " + LogNumber(view.side.distance[u]));
    }
    road.centralDistance[u] = Travelled(road.centralDistance, road.center, u);
    log.Line(arrayLabel + "centralDistance[" + section +
             "] = " + LogNumber(road.centralDistance[u]));

    const CVertex3D toRight = Difference(rightSide.curb[u], road.center[u]);
    log.Line(roadLabel + ".xOrientation[" + section + "] (nu)\t: " + LogPoint(toRight, ",\t"));
    const CVertex3D x = Normalised(toRight);
    road.xOrientation[u] = x;
    log.Line(roadLabel + ".xOrientation[" + section + "]\t: " + LogPoint(x, ",\t"));

    // Back towards the start: the previous section, the start intersection, or at a dead end
    // the way the road itself comes from its second section.
    CVertex3D back;
    if (u > 0) {
      back = Difference(road.center[u - 1], road.center[u]);
    } else if (road.startIntersection != kBaiNoIntersection) {
      back = Difference(map.intersections[road.startIntersection].center, road.center[0]);
    } else if (sections > 1) {
      back = Difference(road.center[0], CenterAt(road, 1));
    }
    road.zOrientation[u] = Normalised(back);
    log.Line(roadLabel + ".zOrientation[" + section +
             "]\t: " + LogPoint(road.zOrientation[u], ",\t"));

    road.yOrientation[u] = CVertex3D(0, 1, 0);
    road.zOrientationFromX[u] = CVertex3D(-x.z, x.y, x.x);
  }
}

}  // namespace

void ComputeBaiRoads(SBaiMap& map, CBaiLog& log) {
  for (std::size_t i = 0; i < map.roads.size(); ++i) ComputeRoad(map, i, log);
  log.Line();
}

}  // namespace quenby
