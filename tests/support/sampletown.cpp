#include "support/sampletown.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "platform/paths.h"
#include "support/chunk3ds.h"
#include "support/towntextures.h"

namespace quenby::test {

using namespace town;

namespace {

struct SPoint3 {
  float x, y, z;
};
constexpr SPoint3 kUp{0, 1, 0};

// A quarter turn anticlockwise seen from above (east becomes north), `quarters` times.
STownPoint Turn(STownPoint p, int quarters) {
  for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q) p = {p.z, -p.x};
  return p;
}

STownPoint Offset(STownPoint p, STownPoint d, float k) { return {p.x + d.x * k, p.z + d.z * k}; }

struct SVertex {
  float x, y, z, u, v;
};

// One object of the scene in the model's axes.
class CObject {
 public:
  explicit CObject(std::string name) : name(std::move(name)) {}

  std::string name;
  std::vector<SVertex> vertices;
  std::vector<std::array<std::uint16_t, 3>> faces;
  std::vector<int> materials;

  int Vertex(float x, float y, float z, float u, float v) {
    vertices.push_back({x, y, z, u, v});
    return static_cast<int>(vertices.size()) - 1;
  }
  int Ground(STownPoint p, float u, float v) { return Vertex(p.x, 0, p.z, u, v); }

  // The triangle, its last two corners exchanged when needed so that its front faces `toward`.
  void Face(int a, int b, int c, int material, SPoint3 toward) {
    const SVertex &p = vertices[a], &q = vertices[b], &r = vertices[c];
    const SPoint3 e{q.x - p.x, q.y - p.y, q.z - p.z}, f{r.x - p.x, r.y - p.y, r.z - p.z};
    const SPoint3 n{e.y * f.z - e.z * f.y, e.z * f.x - e.x * f.z, e.x * f.y - e.y * f.x};
    if (n.x * toward.x + n.y * toward.y + n.z * toward.z < 0) std::swap(b, c);
    faces.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                     static_cast<std::uint16_t>(c)});
    materials.push_back(material);
  }
  // The quad of corners a, b, c, d in order round it, split along a-c.
  void Quad(int a, int b, int c, int d, int material, SPoint3 toward) {
    Face(a, b, c, material, toward);
    Face(a, c, d, material, toward);
  }
  void Append(const CObject& other) {
    const auto base = static_cast<std::uint16_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto& f : other.faces)
      faces.push_back({static_cast<std::uint16_t>(f[0] + base),
                       static_cast<std::uint16_t>(f[1] + base),
                       static_cast<std::uint16_t>(f[2] + base)});
    materials.insert(materials.end(), other.materials.begin(), other.materials.end());
  }
  // A copy named `newName`, turned about the vertical through the origin and moved to (x, z).
  CObject Placed(std::string newName, int quarters, STownPoint at) const {
    CObject copy = *this;
    copy.name = std::move(newName);
    for (SVertex& v : copy.vertices) {
      const STownPoint turned = Turn({v.x, v.z}, quarters);
      v.x = turned.x + at.x;
      v.z = turned.z + at.z;
    }
    return copy;
  }
};

// ---- Shapes, in their own axes: centred on the origin, standing on y = `base` ----

// Walls round a w x d footprint from `base` to `top`, and a lid unless `lid` is negative. The
// first wall starts at the corner (-w/2, -d/2), so a turned copy turns that corner with it.
CObject Box(float w, float d, float base, float top, int wall, int lid) {
  CObject box("");
  const std::array<STownPoint, 4> corners{
      {{-w / 2, -d / 2}, {w / 2, -d / 2}, {w / 2, d / 2}, {-w / 2, d / 2}}};
  constexpr float kBay = 4, kStorey = 3;
  for (int s = 0; s < 4; ++s) {
    const STownPoint p = corners[s], q = corners[(s + 1) % 4];
    const float length = std::abs(q.x - p.x) + std::abs(q.z - p.z);
    const float v0 = base / kStorey, v1 = top / kStorey;
    const int a = box.Vertex(p.x, base, p.z, 0, v0);
    const int b = box.Vertex(q.x, base, q.z, length / kBay, v0);
    const int c = box.Vertex(q.x, top, q.z, length / kBay, v1);
    const int e = box.Vertex(p.x, top, p.z, 0, v1);
    box.Quad(a, b, c, e, wall, {(p.x + q.x) / 2, 0, (p.z + q.z) / 2});
  }
  if (lid >= 0) {
    std::array<int, 4> roof{};
    for (int s = 0; s < 4; ++s)
      roof[s] =
          box.Vertex(corners[s].x, top, corners[s].z, corners[s].x / kBay, corners[s].z / kBay);
    box.Quad(roof[0], roof[1], roof[2], roof[3], lid, kUp);
  }
  return box;
}

// A house: walls, two gables and a pitched roof whose ridge runs along z.
CObject House(float w, float d, float eaves, float ridge) {
  CObject house = Box(w, d, 0, eaves, kPlasterMaterial, -1);
  for (float z : {-d / 2, d / 2}) {
    const int a = house.Vertex(-w / 2, eaves, z, 0, 0);
    const int b = house.Vertex(w / 2, eaves, z, 1, 0);
    const int c = house.Vertex(0, ridge, z, 0.5f, 0.5f);
    house.Face(a, b, c, kPlasterMaterial, {0, 0, z});
  }
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * w / 2;
    const int a = house.Vertex(x, eaves, -d / 2, 0, 0);
    const int b = house.Vertex(x, eaves, d / 2, d / 4, 0);
    const int c = house.Vertex(0, ridge, d / 2, d / 4, 1.5f);
    const int e = house.Vertex(0, ridge, -d / 2, 0, 1.5f);
    house.Quad(a, b, c, e, kTileRoofMaterial, {side, 1, 0});
  }
  return house;
}

// A solid of revolution's simple kin: a prism (sides > 0) or a cone (top radius 0).
CObject Round(int sides, float radius, float topRadius, float base, float top, int material,
              bool lid) {
  CObject round("");
  constexpr float kPi = 3.14159265f;
  std::vector<int> bottom, upper;
  for (int s = 0; s <= sides; ++s) {
    const float angle = 2 * kPi * static_cast<float>(s % sides) / static_cast<float>(sides);
    const float c = std::cos(angle), n = std::sin(angle);
    const float u = static_cast<float>(s) / static_cast<float>(sides);
    bottom.push_back(round.Vertex(radius * c, base, radius * n, u, 0));
    upper.push_back(round.Vertex(topRadius * c, top, topRadius * n, u, 1));
  }
  for (int s = 0; s < sides; ++s) {
    const float angle = 2 * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(sides);
    const SPoint3 out{std::cos(angle), 0.3f, std::sin(angle)};
    if (topRadius > 0)
      round.Quad(bottom[s], bottom[s + 1], upper[s + 1], upper[s], material, out);
    else
      round.Face(bottom[s], bottom[s + 1], upper[s], material, out);
  }
  if (lid)
    for (int s = 1; s + 1 < sides; ++s) round.Face(upper[0], upper[s], upper[s + 1], material, kUp);
  return round;
}

// A leafy tree: a trunk and a crown of eight faces.
CObject LeafyTree() {
  CObject tree = Box(0.5f, 0.5f, 0, 2.5f, kBarkMaterial, -1);
  CObject crown("");
  const float r = 2.2f, y = 4.5f, h = 2;
  const int top = crown.Vertex(0, y + h, 0, 0.5f, 1), bottom = crown.Vertex(0, y - h, 0, 0.5f, 0);
  const std::array<int, 4> ring{crown.Vertex(r, y, 0, 0, 0.5f), crown.Vertex(0, y, -r, 1, 0.5f),
                                crown.Vertex(-r, y, 0, 0, 0.5f), crown.Vertex(0, y, r, 1, 0.5f)};
  for (int s = 0; s < 4; ++s) {
    const SVertex &a = crown.vertices[ring[s]], &b = crown.vertices[ring[(s + 1) % 4]];
    const SPoint3 out{a.x + b.x, 0, a.z + b.z};
    crown.Face(ring[s], ring[(s + 1) % 4], top, kLeavesMaterial, {out.x, 1, out.z});
    crown.Face(ring[s], ring[(s + 1) % 4], bottom, kLeavesMaterial, {out.x, -1, out.z});
  }
  tree.Append(crown);
  return tree;
}

CObject Pine() {
  CObject tree = Box(0.4f, 0.4f, 0, 1.5f, kBarkMaterial, -1);
  tree.Append(Round(6, 2, 0, 1.5f, 8, kPineMaterial, false));
  return tree;
}

CObject Bench() {
  CObject bench = Box(1.8f, 0.5f, 0, 0.45f, kWoodMaterial, kWoodMaterial);
  CObject back = Box(1.8f, 0.1f, 0.45f, 0.95f, kWoodMaterial, kWoodMaterial);
  for (SVertex& v : back.vertices) v.z += 0.2f;
  bench.Append(back);
  return bench;
}

CObject Car(float width, float length, float height, float cabin) {
  CObject car = Box(width, length, 0.3f, 0.3f + height, kCopCarMaterial, kCopCarMaterial);
  CObject top = Box(width - 0.2f, length * 0.45f, 0.3f + height, 0.3f + height + cabin,
                    kGlassMaterial, kCopCarMaterial);
  car.Append(top);
  return car;
}

// A flat quad of side `size` just above the road, mapped once.
CObject Decal(float size) {
  CObject decal("");
  const float h = size / 2, y = 0.02f;
  decal.Quad(decal.Vertex(-h, y, -h, 0, 1), decal.Vertex(h, y, -h, 1, 1),
             decal.Vertex(h, y, h, 1, 0), decal.Vertex(-h, y, h, 0, 0), kManholeMaterial, kUp);
  return decal;
}

// A model of the town, with the lower bodies and the bound placed with its first copy.
struct SModel {
  char kind;     // P building, T tree, B prop, R prop with random heading
  int number;    // the model's number in its names
  CObject body;  // its high body
  std::vector<std::pair<char, CObject>> siblings;  // M, L, V bodies and the B bound
};

std::vector<SModel> TownModels() {
  std::vector<SModel> models;
  const auto box = [](float w, float d, float h, int wall, int lid) {
    return Box(w, d, 0, h, wall, lid);
  };
  models.push_back({'P',
                    1,
                    House(8, 10, 6, 9),
                    {{'M', box(8, 10, 7.5f, kPlasterMaterial, kTileRoofMaterial)},
                     {'L', box(8, 10, 7, kPlasterMaterial, kTileRoofMaterial)},
                     {'V', box(8, 10, 6, kPlasterMaterial, -1)},
                     {'B', box(8, 10, 9, kFlatRoofMaterial, kFlatRoofMaterial)}}});
  models.push_back({'P',
                    2,
                    box(14, 10, 5, kBrickMaterial, kFlatRoofMaterial),
                    {{'M', box(14, 10, 5, kBrickMaterial, -1)},
                     {'B', box(14, 10, 5, kFlatRoofMaterial, kFlatRoofMaterial)}}});
  models.push_back({'P',
                    3,
                    box(12, 12, 36, kGlassMaterial, kFlatRoofMaterial),
                    {{'M', box(12, 12, 36, kGlassMaterial, kFlatRoofMaterial)},
                     {'L', box(12, 12, 36, kGlassMaterial, -1)},
                     {'B', box(12, 12, 36, kFlatRoofMaterial, kFlatRoofMaterial)}}});
  models.push_back({'P',
                    4,
                    box(16, 10, 18, kOfficeMaterial, kFlatRoofMaterial),
                    {{'B', box(16, 10, 18, kFlatRoofMaterial, kFlatRoofMaterial)}}});
  models.push_back({'T', 1, LeafyTree(), {}});
  models.push_back({'T', 2, Pine(), {}});
  models.push_back(
      {'B', 1, Bench(), {{'B', box(1.8f, 0.6f, 0.95f, kWoodMaterial, kWoodMaterial)}}});
  models.push_back({'B',
                    2,
                    box(0.5f, 0.4f, 1.2f, kMailboxMaterial, kMailboxMaterial),
                    {{'B', box(0.5f, 0.4f, 1.2f, kMailboxMaterial, kMailboxMaterial)}}});
  models.push_back({'R',
                    1,
                    Round(6, 0.3f, 0.3f, 0, 0.9f, kBinMaterial, true),
                    {{'B', box(0.6f, 0.6f, 0.9f, kBinMaterial, kBinMaterial)}}});
  return models;
}

// Builds the scene's objects in order: the streets first, then what stands on them.
class CTownBuilder {
 public:
  explicit CTownBuilder(int size) : size_(size), models_(TownModels()) {}

  std::vector<CObject> Build() {
    for (int row = 0; row < size_; ++row)
      for (int column = 0; column < size_; ++column) Intersection(column, row);
    Streets();
    Plots();
    for (CObject& placement : pending_) objects_.push_back(std::move(placement));
    return std::move(objects_);
  }

 private:
  int Number(int column, int row) const { return row * size_ + column + 1; }

  void Intersection(int column, int row) {
    const STownPoint centre = IntersectionCentre(column, row);
    const std::string n = std::to_string(Number(column, row));
    const auto at = [&](STownPoint local, int q) {
      const STownPoint p = Turn(local, q);
      return STownPoint{centre.x + p.x, centre.z + p.z};
    };
    const float h = kHalfIntersection, c = kCurb;
    const auto planar = [&](CObject& o, STownPoint p) {
      return o.Ground(p, (p.x - centre.x + h) / (2 * h), (p.z - centre.z + h) / (2 * h));
    };

    // The surface: the square between the curbs and the four corners between crosswalk and
    // sidewalk.
    CObject surface("IS" + n);
    std::array<int, 4> square{};
    for (int q = 0; q < 4; ++q) square[q] = planar(surface, at({c, -c}, q));
    surface.Quad(square[2], square[3], square[0], square[1], kAsphaltMaterial, kUp);
    for (int q = 0; q < 4; ++q) {
      const int outer = planar(surface, at({h, -c}, q)), side = planar(surface, at({c, -h}, q));
      surface.Face(square[q], outer, side, kAsphaltMaterial, kUp);
    }
    objects_.push_back(std::move(surface));

    static const char* const kArms[] = {"E", "N", "W", "S"};
    for (int q = 0; q < 4; ++q) {
      CObject crosswalk("CW" + n + "_" + kArms[q]);
      // Mapped across the arm, so that the stripes run along the street.
      const auto corner = [&](float x, float z) {
        return crosswalk.Ground(at({x, z}, q), (z + c) / (2 * c) * 2, (x - c) / (h - c));
      };
      crosswalk.Quad(corner(c, c), corner(h, c), corner(h, -c), corner(c, -c), kCrosswalkMaterial,
                     kUp);
      objects_.push_back(std::move(crosswalk));
    }

    // Corner sidewalks, in the order that the intersection's perimeter follows: the curb
    // point on the arm coming first going round, the point 1.5 from the corner, the corner,
    // the curb point on the next arm.
    static const char* const kCorners[] = {"NE", "NW", "SW", "SE"};
    for (int q = 0; q < 4; ++q) {
      CObject sidewalk("SW" + n + "_" + kCorners[q]);
      const int first = planar(sidewalk, at({h, -c}, q));
      const int near = planar(sidewalk, at({h, -kCornerPoint}, q));
      const int corner = planar(sidewalk, at({h, -h}, q));
      const int last = planar(sidewalk, at({c, -h}, q));
      sidewalk.Face(first, near, last, kSidewalkMaterial, kUp);
      sidewalk.Face(last, near, corner, kSidewalkMaterial, kUp);
      objects_.push_back(std::move(sidewalk));
    }
  }

  // A strip of `rows` rows from `start` along the direction `quarters` turns from east, its
  // points at `offsets` to the left of the middle line.
  CObject Strip(const std::string& name, STownPoint start, int quarters, int rows,
                const std::vector<float>& offsets, const std::vector<int>& laneMaterials,
                const std::vector<int>& laneOrder) {
    const STownPoint d = Turn({1, 0}, quarters), left = Turn(d, 1);
    CObject strip(name);
    const int width = static_cast<int>(offsets.size());
    for (int k = 0; k < rows; ++k)
      for (float offset : offsets)
        strip.Ground(Offset(Offset(start, d, kRowStep * static_cast<float>(k)), left, offset),
                     (offset + kCurb) / (2 * kCurb), static_cast<float>(k));
    for (int k = 0; k + 1 < rows; ++k)
      for (int lane : laneOrder) {
        const int a = k * width + lane, b = (k + 1) * width + lane;
        strip.Quad(a, a + 1, b + 1, b, laneMaterials[lane], kUp);
      }
    return strip;
  }

  // A street with sidewalks from `start`, and what stands on it.
  void Street(STownPoint start, int quarters, bool deadEnd) {
    const int rows = static_cast<int>(kSection / kRowStep) + 1;
    const int index = streets_++;
    objects_.push_back(Strip("ROADS_" + std::to_string(index + 1), start, quarters, rows,
                             {-kHalfIntersection, -kCurb, kCurb, kHalfIntersection},
                             {kSidewalkMaterial, kRoadMaterial, kSidewalkMaterial}, {1, 0, 2}));
    const STownPoint d = Turn({1, 0}, quarters), left = Turn(d, 1);
    const float walk = (kHalfIntersection + kCurb) / 2;
    const auto on = [&](float along, float across) {
      return Offset(Offset(start, d, along), left, across);
    };
    if (deadEnd) {
      Place('R', 1, (index * 3) % 4, on(35, walk));
      if (index % 3 == 0) Place('C', 2, quarters + 3, on(20, -kCurb / 2));
      return;
    }
    Place('T', 1 + index % 2, 0, on(5, walk));
    Place('T', 2 - index % 2, 0, on(35, -walk));
    Place('B', 2, quarters, on(12, -walk));
    Place('B', 1, quarters + 2, on(20, walk));
    Place('R', 1, index % 4, on(28, -walk));
    Place('D', 0, 0, on(20, kCurb / 2));
    if (index % 2 == 0) Place('C', 1, quarters + 3, on(25, -kCurb / 2));
  }

  void Streets() {
    const float h = kHalfIntersection;
    for (int row = 0; row < size_; ++row)
      for (int column = 0; column + 1 < size_; ++column) {
        const STownPoint c = IntersectionCentre(column, row);
        Street({c.x + h, c.z}, 0, false);
      }
    for (int row = 0; row + 1 < size_; ++row)
      for (int column = 0; column < size_; ++column) {
        const STownPoint c = IntersectionCentre(column, row);
        Street({c.x, c.z + h}, 3, false);
      }
    for (int i = 0; i < size_; ++i) {
      const STownPoint top = IntersectionCentre(i, 0), bottom = IntersectionCentre(i, size_ - 1);
      const STownPoint west = IntersectionCentre(0, i), east = IntersectionCentre(size_ - 1, i);
      Street({top.x, top.z - h}, 1, true);
      Street({bottom.x, bottom.z + h}, 3, true);
      Street({west.x - h, west.z}, 2, true);
      Street({east.x + h, east.z}, 0, true);
    }
    // The first row's east dead end goes on out of town as a road with a footpath.
    const STownPoint c = IntersectionCentre(size_ - 1, 0);
    const STownPoint end{c.x + h + kSection, c.z};
    const int rows = static_cast<int>(kSection / kRowStep) + 1;
    objects_.push_back(Strip("ROAD", end, 0, rows, {-kCurb, kCurb}, {kRoadMaterial}, {0}));
    objects_.push_back(Strip("SIDE", end, 0, rows, {kCurb, h}, {kSidewalkMaterial}, {0}));
  }

  void Plots() {
    const int cells = static_cast<int>(kSection / kRowStep);
    int parks = 0, grounds = 0;
    for (int row = 0; row <= size_; ++row)
      for (int column = 0; column <= size_; ++column) {
        const bool park = IsPark(column, row);
        const std::string name =
            park ? "GT" + std::to_string(1 + parks % 2) + "_" + std::to_string(parks + 1)
                 : "GROUND_" + std::to_string(grounds + 1);
        CObject plot(name);
        const STownPoint centre = PlotCentre(column, row);
        const float x0 = centre.x - kSection / 2, z0 = centre.z - kSection / 2;
        for (int b = 0; b <= cells; ++b)
          for (int a = 0; a <= cells; ++a)
            plot.Ground(
                {x0 + kRowStep * static_cast<float>(a), z0 + kRowStep * static_cast<float>(b)},
                static_cast<float>(a), static_cast<float>(b));
        for (int b = 0; b < cells; ++b)
          for (int a = 0; a < cells; ++a) {
            const int p = b * (cells + 1) + a, q = p + cells + 1;
            plot.Quad(p, p + 1, q + 1, q, park ? kGrassMaterial : kPavementMaterial, kUp);
          }
        objects_.push_back(std::move(plot));
        if (park) {
          // A few trees of the park's own kind, among those the builder will add.
          const int tree = 1 + parks++ % 2;
          for (const STownPoint spot : {STownPoint{-12, -9}, {3, -13}, {13, 2}, {-4, 10}, {9, 12}})
            Place('T', tree, 0, {centre.x + spot.x, centre.z + spot.z});
          continue;
        }
        // Four buildings, one in each quarter, of models and turns that vary from plot to plot:
        // mostly houses and shops, now and then a tower.
        static const int kModels[] = {1, 2, 1, 4, 1, 3, 2, 1, 4, 2, 1};
        const int plotIndex = grounds++;
        const float quarter = kSection / 4;
        const std::array<STownPoint, 4> spots{
            {{-quarter, -quarter}, {quarter, -quarter}, {quarter, quarter}, {-quarter, quarter}}};
        for (int s = 0; s < 4; ++s)
          Place('P', kModels[(plotIndex * 4 + s) % std::size(kModels)], plotIndex + 2 * s,
                {centre.x + spots[s].x, centre.z + spots[s].z});
      }
  }

  // Places a copy of a model: its first copy under the high body's name with its siblings,
  // every further one as a link. 'C' places police car `number`, 'D' a decal.
  void Place(char kind, int number, int quarters, STownPoint at) {
    const std::string serial = "_" + std::to_string(++placed_);
    if (kind == 'C') {
      const CObject car = number == 1 ? Car(1.9f, 4.6f, 1.0f, 0.6f) : Car(2.1f, 5.4f, 1.6f, 0.5f);
      Pending(car.Placed("COP" + std::to_string(number) + serial, quarters, at));
      return;
    }
    if (kind == 'D') {
      Pending(Decal(1.2f).Placed("DECAL" + serial, quarters, at));
      return;
    }
    for (SModel& model : models_) {
      if (model.kind != kind || model.number != number) continue;
      const std::string tail = std::to_string(number);
      const std::string key = std::string(1, kind) + tail;
      if (!firstPlaced_[key]) {
        firstPlaced_[key] = true;
        Pending(model.body.Placed(std::string(1, kind) + "H" + tail, quarters, at));
        for (const auto& [letter, sibling] : model.siblings)
          Pending(sibling.Placed(std::string(1, kind) + letter + tail, quarters, at));
      } else {
        Pending(model.body.Placed(std::string(1, kind) + "A" + tail + serial, quarters, at));
      }
      return;
    }
  }

  // What stands on the streets follows them in the scene, in the order placed.
  void Pending(CObject object) { pending_.push_back(std::move(object)); }

  int size_;
  std::vector<SModel> models_;
  std::vector<CObject> objects_;
  std::vector<CObject> pending_;
  std::map<std::string, bool> firstPlaced_;
  int streets_ = 0;
  int placed_ = 0;
};

// The object in the file's axes: a model point (x, y, z) is the file point (x, -z, y), and v
// is stored negated.
Object3ds ToFile(const CObject& object, const std::vector<TownTexture>& textures) {
  Object3ds file;
  file.name = object.name;
  for (const SVertex& v : object.vertices) {
    file.vertices.push_back({v.x, -v.z, v.y});
    file.mapping.push_back({v.u, -v.v});
  }
  file.faces = object.faces;
  std::map<int, std::vector<std::uint16_t>> groups;
  for (std::size_t f = 0; f < object.materials.size(); ++f)
    groups[object.materials[f]].push_back(static_cast<std::uint16_t>(f));
  for (auto& [material, triangles] : groups)
    file.groups.push_back({textures[material].name, std::move(triangles)});
  return file;
}

}  // namespace

STownPoint IntersectionCentre(int column, int row) {
  const float first = kSection + kHalfIntersection;
  return {first + kSpacing * static_cast<float>(column),
          first + kSpacing * static_cast<float>(row)};
}

STownPoint PlotCentre(int column, int row) {
  return {kSpacing * static_cast<float>(column) + kSection / 2,
          kSpacing * static_cast<float>(row) + kSection / 2};
}

bool IsPark(int column, int row) { return (column * 3 + row * 2) % 5 == 2; }

Bytes SampleTownScene(int size) {
  const std::vector<TownTexture> textures = TownTextures();
  std::vector<Chunk3ds> editor;
  for (const TownTexture& texture : textures) {
    Material3ds material;
    material.name = texture.name;
    material.ambient = {texture.colour[0] * 0.3f, texture.colour[1] * 0.3f,
                        texture.colour[2] * 0.3f};
    material.diffuse = texture.colour;
    material.specular = {0.1f, 0.1f, 0.1f};
    material.texture = texture.name + ".tga";
    editor.push_back(MaterialChunk(material));
  }
  for (const CObject& object : CTownBuilder(size).Build())
    editor.push_back(MeshObjectChunk(ToFile(object, textures)));
  return Scene3ds(editor);
}

STownFiles WriteSampleTown(const AnsiString& folder, int size) {
  STownFiles files;
  files.scene = folder + "/town.3ds";
  files.textureFolder = folder + "/_texture";
  ForceDirectories(files.textureFolder);
  WriteBytes(files.scene, SampleTownScene(size));
  for (const TownTexture& texture : TownTextures()) {
    const AnsiString path = files.textureFolder + "/" + texture.name + ".tga";
    WriteBytes(path, texture.image.Encode(texture.alpha));
    files.textures.push_back(path);
  }
  return files;
}

}  // namespace quenby::test
