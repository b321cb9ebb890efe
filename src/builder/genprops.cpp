/*
 * Makes the props path set from a scene, and a tuning file for each prop bound that has none yet.
 * CreatePropsPathset first lets CheckPropsPathset refuse bad names, then sorts the objects by
 * their second letter: placed props become paths through PropPath, bounds are collected and handed
 * to WriteBangerData. Both kinds are named through HighBodyName, which is what ties a tuning file
 * to the prop it belongs to.
 */
#include "builder/genprops.h"

#include <array>
#include <vector>

#include "builder/linkalias.h"
#include "builder/safename.h"
#include "formats/pathsetfile.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/stringlist.h"

namespace quenby {

namespace {

constexpr char kPropLetter = 'B';
constexpr char kRandomPropLetter = 'R';
constexpr char kBoundLetter = 'B';
constexpr int kFullCircle = 360;
constexpr const char* kTuningExtension = ".dgBangerData";
// From the city's own folder (where the path set lies) to the game's tuning folder.
constexpr const char* kTuningFolder = "..\\..\\tune\\banger\\";

// The default tuning, line by line; the size line goes after the first three.
constexpr std::size_t kSizeLine = 3;
// The size is written out, so an extra line does not compile, but a line removed without lowering
// 45 would leave a null pointer at the end for the loop in WriteBangerData.
constexpr std::array<const char*, 45> kBangerLines{
    "type: a",
    "dgBangerData {",
    "  AudioId 0",
    "  CG 0.0 0.0 0.0",
    "  NumGlows 0",
    "  Mass 10.625000",
    "  Elasticity 0.500000",
    "  Friction 0.900000",
    "  ImpulseLimit2 8500.000000",
    "  SpinAxis 0",
    "  Flash 0",
    "  NumParts 0",
    "  BirthRule {",
    "    Position 0.000000\t0.000000\t0.000000",
    "    PositionVar 0.000000\t0.000000\t0.000000",
    "    Velocity 0.000000\t0.000000\t0.000000",
    "    VelocityVar 0.000000\t0.000000\t0.000000",
    "    Life 1.000000",
    "    Mass 1.000000",
    "    MassVar 0.000000",
    "    Radius 1.000000",
    "    RadiusVar 0.000000",
    "    Drag 0.000000",
    "    DragVar 0.000000",
    "    DRadius 0.000000",
    "    DRadiusVar 0.000000",
    "    DAlpha 0",
    "    DAlphaVar 0",
    "    DRotation 0",
    "    DRotationVar 0",
    "    InitialBlast 0",
    "    SpewRate 0.000000",
    "    SpewTimeLimit 0.000000",
    "    Gravity -9.800000",
    "    TexFrameStart 0",
    "    TexFrameEnd 0",
    "    BirthFlags 0",
    "    }",
    "  TexNumber 0",
    "  BillFlags 0",
    "  YRadius 0.353553",
    "  ColliderId 15",
    "  CollisionPrim 1",
    "  CollisionType 16",
    "}",
};

// More than two characters are required, so the callers may read the second letter without a test
// of their own.
bool IsPropName(const AnsiString& name) {
  return name.size() > 2 && (name[0] == kPropLetter || name[0] == kRandomPropLetter);
}

bool IsPlacedProp(const AnsiString& name) {
  return IsPropName(name) && (name[1] == kHighBodyLetter || name[1] == kLinkLetter);
}

// The second letter decides between placed prop and bound, so no object is both: "BB12" is a
// bound, "BH12" a placed prop.
bool IsPropBound(const AnsiString& name) { return IsPropName(name) && name[1] == kBoundLetter; }

std::unique_ptr<CPoint> PointAt(const CVertex& v) {
  auto point = std::make_unique<CPoint>();
  point->X = v.x;
  point->Y = v.y;
  point->Z = v.z;
  return point;
}

// The placement of the prop at `position`: its centre and the point that gives its direction.
std::unique_ptr<CPath> PropPath(const C3DModel& scene, int position, const CAliasTable& aliases,
                                const AnsiString& name) {
  const CMesh& prop = *scene.Meshes[position];
  auto path = std::make_unique<CPath>(kPathLines);
  path->SetName(name);
  if (prop.Name()[0] == kRandomPropLetter) {
    // A random prop stores its centre with a drawn heading and returns here, so an alias object
    // has no effect on it.
    path->AddDirected(PointAt(prop.Center), static_cast<float>(RandomDraw() % kFullCircle));
    return path;
  }
  CVertex direction;
  if (const auto corners = FindLinkCorners(scene, position, aliases))
    direction = MakeDirectionVector(corners->Link, corners->Alias);
  CVertex to;
  // The second point is the centre moved by the direction: centre (10, 0, 5) and direction (1, 0,
  // 0) give (11, 0, 5). Without a pair of corners the direction keeps its default value.
  to.SetSum(prop.Center, direction);
  path->AddPair(PointAt(prop.Center), PointAt(to));
  return path;
}

}  // namespace

void WriteBangerData(const CVertex& size, const AnsiString& folder, const AnsiString& name) {
  ForceDirectories(folder);
  const AnsiString path = IncludeTrailingPathDelimiter(folder) + name + kTuningExtension;
  // An existing file stays, so tuning edited by hand survives a new build. It also means that of
  // two bounds with the same name the first one sets the size.
  if (FileExists(path)) return;
  TStringList lines;
  for (std::size_t i = 0; i < kBangerLines.size(); ++i) {
    // Puts the size between the AudioId and CG lines, which makes 46 lines in the file.
    if (i == kSizeLine) lines.Add("  Size " + VectorToText(size));
    lines.Add(kBangerLines[i]);
  }
  lines.SaveToFile(path);
}

// A placed prop's name is stored in the path set, so a scratch path tries it with SetName. A
// bound's name becomes a file name instead, so it is checked together with its extension.
void CheckPropsPathset(const C3DModel& scene, const AnsiString& prefix) {
  CheckSafeName(prefix, "prefix");
  CPath path;
  for (const CMesh* object : scene.Meshes) {
    const bool placed = IsPlacedProp(object->Name());
    if (!placed && !IsPropBound(object->Name())) continue;
    CheckSafeName(object->Name(), "prop");
    const AnsiString name = prefix + HighBodyName(object->Name());
    if (placed)
      path.SetName(name);
    else
      CheckSavedFileName(name + kTuningExtension);
  }
}

bool CreatePropsPathset(const C3DModel& scene, const AnsiString& pathsetPath,
                        const AnsiString& prefix, char aliasLetter) {
  // Must stay first: the tuning files are written before the path set, and a later refusal would
  // leave some of them behind.
  CheckPropsPathset(scene, prefix);
  const CAliasTable aliases(scene, kPropLetter, aliasLetter);
  CPathset set;
  std::vector<const CMesh*> bounds;
  for (int i = 0; i < scene.Meshes.Count(); ++i) {
    const CMesh& object = *scene.Meshes[i];
    const bool placed = IsPlacedProp(object.Name());
    if (!placed && !IsPropBound(object.Name())) continue;
    if (placed)
      set.Add(PropPath(scene, i, aliases, prefix + HighBodyName(object.Name())));
    else
      bounds.push_back(&object);
  }

  // Two folders up from the path set: one in "game\city\town\" gives "game\tune\banger\".
  const AnsiString tuning = ExtractFilePath(pathsetPath) + kTuningFolder;
  for (const CMesh* bound : bounds)
    WriteBangerData(bound->GetSize(), tuning, prefix + HighBodyName(bound->Name()));
  set.MergeDuplicates(kPathLines);
  // A false answer concerns the path set alone; tuning files written above remain.
  return set.SaveToFile(pathsetPath);
}

}  // namespace quenby
