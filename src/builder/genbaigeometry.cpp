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

// The derived fields of one road, section by section, with their log lines.
class CRoadComputation {
 public:
  CRoadComputation(const SBaiMap& map, SBaiRoad& road, std::size_t i, CBaiLog& log)
      : map_(map),
        road_(road),
        log_(log),
        sides_{{{road.right, "right", 'R', true}, {road.left, "left", 'L', false}}},
        sections_(road.sectionCount),
        index_(LogNumber(i)),
        roadLabel_(" bai.roads[" + index_ + "]"),
        arrayLabel_(" [" + index_ + "]."),
        sectionLabel_(" R" + LogNumber(i + 1) + ",S") {}

  void Run() {
    PrepareTables();
    for (std::size_t u = 0; u < sections_; ++u) {
      const AnsiString at = sectionLabel_ + LogNumber(u + 1) + ",";
      const AnsiString section = LogNumber(u);
      Centres(u, at);
      Lanes(u, at, section);
      Distances(u, section);
      Orientation(u, section);
    }
  }

 private:
  void PrepareTables() {
    for (const SSideView& view : sides_) {
      ClearUnknown(view.side, roadLabel_ + "." + view.name, log_);
      MakeTables(view.side, sections_);
    }
    for (auto* table : {&road_.center, &road_.xOrientation, &road_.yOrientation,
                        &road_.zOrientation, &road_.zOrientationFromX})
      table->assign(sections_, CVertex3D());
    road_.centralDistance.assign(sections_, 0);
  }

  // The middle of each sidewalk at its outer edge's height, and the centre line.
  void Centres(std::size_t u, const AnsiString& at) {
    for (const SSideView& view : sides_) {
      const CVertex3D& outer = view.side.outerEdge[u];
      CVertex3D& middle = view.side.sidewalkCenter[u];
      middle = Step(view.side.curb[u], outer, 0.5, 1);
      middle.y = outer.y;  // the sidewalk's own height, not the roadway's
      log_.Line(at + view.tag + "SwC\t: " + LogPoint(middle, ",\t"));
    }
    road_.center[u] = CenterAt(road_, u);
    log_.Line(at + "Cntr\t: " + LogPoint(road_.center[u], ",\t"));
  }

  // The lanes divide the roadway from the left curb to the right one in equal steps; the right
  // lanes take their points from the sections in reverse order.
  void Lanes(std::size_t u, const AnsiString& at, const AnsiString& section) {
    const int leftLanes = road_.left.lanes;
    const int steps = leftLanes + road_.right.lanes + 1;
    for (const SSideView& view : sides_) {
      const std::size_t m = view.reversed ? sections_ - 1 - u : u;
      for (int k = 0; k < view.side.lanes; ++k) {
        const int step = view.reversed ? leftLanes + k + 1 : leftLanes - k;
        auto& vertices = view.side.lanesVertices[k];
        auto& distances = view.side.lanesDistances[k];
        vertices[u] = Step(road_.left.curb[m], road_.right.curb[m], step, steps);
        log_.Line(at + view.tag + "Ln" + LogNumber(k + 1) + "\t: " + LogPoint(vertices[u], ",\t"));
        distances[u] = Travelled(distances, vertices, u);
        log_.Line(arrayLabel_ + view.name + ".lanesDistances[" + LogNumber(k) + "][" + section +
                  "] = " + LogNumber(distances[u]));
      }
    }
  }

  // The distances travelled along each outer edge and along the centre line.
  void Distances(std::size_t u, const AnsiString& section) {
    for (const SSideView& view : sides_) {
      view.side.distance[u] = Travelled(view.side.distance, view.side.outerEdge, u);
      log_.Line(arrayLabel_ + view.name + ".distance[" + section +
                "] = " + LogNumber(view.side.distance[u]));
    }
    road_.centralDistance[u] = Travelled(road_.centralDistance, road_.center, u);
    log_.Line(arrayLabel_ + "centralDistance[" + section +
              "] = " + LogNumber(road_.centralDistance[u]));
  }

  // The frame: x towards the right curb, z back along the road, y up.
  void Orientation(std::size_t u, const AnsiString& section) {
    const CVertex3D toRight = Difference(road_.right.curb[u], road_.center[u]);
    log_.Line(roadLabel_ + ".xOrientation[" + section + "] (nu)\t: " + LogPoint(toRight, ",\t"));
    const CVertex3D x = Normalised(toRight);
    road_.xOrientation[u] = x;
    log_.Line(roadLabel_ + ".xOrientation[" + section + "]\t: " + LogPoint(x, ",\t"));

    // Back towards the start: the previous section, the start intersection, or at a dead end
    // the way the road itself comes from its second section.
    CVertex3D back;
    if (u > 0) {
      back = Difference(road_.center[u - 1], road_.center[u]);
    } else if (road_.startIntersection != kBaiNoIntersection) {
      back = Difference(map_.intersections[road_.startIntersection].center, road_.center[0]);
    } else if (sections_ > 1) {
      back = Difference(road_.center[0], CenterAt(road_, 1));
    }
    road_.zOrientation[u] = Normalised(back);
    log_.Line(roadLabel_ + ".zOrientation[" + section +
              "]\t: " + LogPoint(road_.zOrientation[u], ",\t"));

    road_.yOrientation[u] = CVertex3D(0, 1, 0);
    road_.zOrientationFromX[u] = CVertex3D(-x.z, x.y, x.x);
  }

  const SBaiMap& map_;
  SBaiRoad& road_;
  CBaiLog& log_;
  const std::array<SSideView, 2> sides_;
  const std::size_t sections_;
  const AnsiString index_;
  const AnsiString roadLabel_;
  const AnsiString arrayLabel_;
  const AnsiString sectionLabel_;
};

}  // namespace

void ComputeBaiRoads(SBaiMap& map, CBaiLog& log) {
  for (std::size_t i = 0; i < map.roads.size(); ++i)
    CRoadComputation(map, map.roads[i], i, log).Run();
  log.Line();
}

}  // namespace quenby
