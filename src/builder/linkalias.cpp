/*
 * Pairs a link with the alias object that carries the same model number and turns the pair into a
 * heading. A CAliasTable is built first, by walking the scene once, and FindLinkCorners then looks
 * each link up in it. The two corners it answers are in the form that GetHeadingDifference and
 * MakeDirectionVector take. The table stores mesh positions, so it must be rebuilt once meshes are
 * added, removed or moved.
 */
#include "builder/linkalias.h"

#include <cmath>
#include <numbers>

#include "formats/instfile.h"
#include "platform/numbers.h"

namespace quenby {

namespace {

// Where a model number begins in an object name: after the two letters.
constexpr std::size_t kNumberStart = 2;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float HeadingOf(const CVertex& v) {
  float scale = 0;
  float heading = 0;
  AxisToScaleAngle(v.x, v.z, scale, heading);
  return heading;
}

}  // namespace

std::optional<int> ModelNumber(const AnsiString& name) {
  if (name.size() <= kNumberStart) return std::nullopt;
  int number = 0;
  if (!TryStrToInt(std::string_view(name).substr(kNumberStart), number)) return std::nullopt;
  return number;
}

AnsiString HighBodyName(const AnsiString& name) {
  AnsiString high = name;
  if (high.size() >= 2) high[1] = kHighBodyLetter;
  return high;
}

CAliasTable::CAliasTable(const C3DModel& scene, char first, char aliasLetter) {
  for (int i = 0; i < scene.Meshes.Count(); ++i) {
    const AnsiString& name = scene.Meshes[i]->Name();
    // The length test comes first, so that both letters can be read without running past a short
    // name.
    if (name.size() <= kNumberStart || name[0] != first || name[1] != aliasLetter) continue;
    if (const auto number = ModelNumber(name)) positions_[*number] = i;
  }
}

int CAliasTable::Find(int number) const {
  const auto found = positions_.find(number);
  return found == positions_.end() ? -1 : found->second;
}

// The difference is not wrapped: headings of 350 and 10 give 340, not -20. MakeDirectionVector is
// unaffected, since cosine and sine repeat every 360 degrees.
float GetHeadingDifference(const CVertex& a, const CVertex& b) {
  return HeadingOf(a) - HeadingOf(b);
}

CVertex MakeDirectionVector(const CVertex& a, const CVertex& b) {
  const float d = GetHeadingDifference(a, b) * kRadiansPerDegree;
  return CVertex(std::cos(d), 0, -std::sin(d));
}

std::optional<SLinkCorners> FindLinkCorners(const C3DModel& scene, int link,
                                            const CAliasTable& aliases) {
  const CMesh& object = *scene.Meshes[link];
  const auto number = ModelNumber(object.Name());
  if (!number) return std::nullopt;
  const int alias = aliases.Find(*number);
  if (alias < 0) return std::nullopt;
  const CMesh& model = *scene.Meshes[alias];
  // Both corners are read from face 0, so each object must have one.
  if (object.FaceCount() == 0 || model.FaceCount() == 0) return std::nullopt;
  return SLinkCorners{object.GetFaceVertex(0, 0), model.GetFaceVertex(0, 0)};
}

}  // namespace quenby
