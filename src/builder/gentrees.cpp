#include "builder/gentrees.h"

#include <limits>

#include "builder/geninst.h"
#include "builder/safename.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "platform/random.h"

namespace quenby {

namespace {

constexpr std::string_view kGroundPrefix = "GT";
constexpr const char* kTreeModel = "TH";
constexpr std::size_t kNameRest = 2;
constexpr int kFullCircle = 360;
constexpr int kSplits = 3;
// Each split divides the area by three, so a triangle that kMaxTrees trees can cover is never
// split this deep; a deeper split only chases the rounding of a thin triangle's area.
constexpr int kMaxSplitDepth = 24;

// One call's trees: where they go and how many may still be planted.
struct SPlanting {
  CInst& Inst;
  const AnsiString& Package;
  std::uint16_t Block;
  float YOffset;
  float Threshold;
  const AnsiString& Where;
  int Budget = kMaxTrees;
};

void CheckThreshold(float threshold) {
  if (threshold > 0) return;
  throw Exception("Trees need an area threshold above 0 for dividing triangles, not " +
                  FloatToStr(threshold) + ".");
}

// How many trees a triangle of `area` gets, counted up to just over kMaxTrees.
double TreesOnArea(double area, float threshold) {
  double trees = 1;
  while (area >= threshold && trees <= kMaxTrees) {
    area /= kSplits;
    trees *= kSplits;
  }
  return trees;
}

[[noreturn]] void ThrowTooManyTrees(const AnsiString& where, float threshold) {
  throw Exception("Dividing the triangles of " + where + " down to an area of " +
                  FloatToStr(threshold) + " would plant more than " + IntToStr(kMaxTrees) +
                  " trees; choose a larger area.");
}

void Plant(SPlanting& planting, const STriangle& triangle, int depth) {
  STriangle t = triangle;
  const CVertex m = CalcTriangleCenter(t);
  if (CalcTriangleArea(t) >= planting.Threshold) {
    if (depth >= kMaxSplitDepth)
      throw Exception("The area " + FloatToStr(planting.Threshold) +
                      " is too small to divide the triangles of " + planting.Where +
                      " into; choose a larger area.");
    Plant(planting, STriangle{t.a, t.b, m, {}}, depth + 1);
    Plant(planting, STriangle{t.b, t.c, m, {}}, depth + 1);
    Plant(planting, STriangle{t.a, t.c, m, {}}, depth + 1);
    return;
  }
  // The sub-triangles' own areas decide, so rounding can make a few more trees than counted.
  if (--planting.Budget < 0) ThrowTooManyTrees(planting.Where, planting.Threshold);
  auto tree = std::make_unique<CInstSimpleComponent>();
  tree->SetScaleAngle(1, static_cast<float>(RandomDraw() % kFullCircle));
  tree->X = m.x;
  tree->Y = m.y - planting.YOffset;
  tree->Z = m.z;
  tree->Header.SetPackageName(planting.Package);
  tree->Header.BlockIndex = planting.Block;
  planting.Inst.Add(std::move(tree));
}

bool IsGround(const AnsiString& name) { return StartsWith(name, kGroundPrefix); }

// GT5 plants the package of the tree model TH5.
AnsiString TreePackageName(const AnsiString& prefix, const AnsiString& ground) {
  return prefix + kTreeModel + ground.substr(kNameRest);
}

// The object's block index field: its LinkIndex + 1, which must fit 16 bits.
std::uint16_t BlockField(const CMesh& object) {
  const int block = object.LinkIndex + 1;
  if (block < 0 || block > std::numeric_limits<std::uint16_t>::max())
    throw EFormatLimit("The ground object " + object.Name() + " has the block number " +
                       IntToStr(block) + ", which an object list cannot hold.");
  return static_cast<std::uint16_t>(block);
}

}  // namespace

void AddTreesOnTriangle(const STriangle& triangle, CInst& inst, const AnsiString& packageName,
                        std::uint16_t blockIndex, float yOffset, float threshold) {
  CheckThreshold(threshold);
  const AnsiString where = "the trees " + packageName;
  if (TreesOnArea(CalcTriangleArea(triangle), threshold) > kMaxTrees)
    ThrowTooManyTrees(where, threshold);
  SPlanting planting{inst, packageName, blockIndex, yOffset, threshold, where};
  Plant(planting, triangle, 0);
}

void CheckTreePlanting(const C3DModel& scene, const AnsiString& prefix, float threshold) {
  CheckThreshold(threshold);
  CheckSafeName(prefix, "prefix");
  double planned = 0;
  for (const CMesh* object : scene.Meshes) {
    if (!IsGround(object->Name())) continue;
    CheckSafeName(object->Name(), "object");
    BlockField(*object);
    CInstComponentHeader().SetPackageName(TreePackageName(prefix, object->Name()));
    for (int f = 0; f < object->FaceCount(); ++f)
      planned += TreesOnArea(CalcTriangleArea(object->GetFaceTriangle(f)), threshold);
    if (planned > kMaxTrees) ThrowTooManyTrees(object->Name(), threshold);
  }
}

int AddTreesToINST(const C3DModel& scene, const AnsiString& instPath, const AnsiString& prefix,
                   float yOffset, float threshold, IProgress* progress) {
  // Every refusal that can be foreseen comes before the first tree.
  CheckTreePlanting(scene, prefix, threshold);

  CInst inst(true);
  if (!LoadINSTForUpdate(instPath, inst, progress)) return -1;
  const int before = inst.Count();
  int budget = kMaxTrees;
  for (const CMesh* object : scene.Meshes) {
    if (!IsGround(object->Name())) continue;
    const AnsiString package = TreePackageName(prefix, object->Name());
    SPlanting planting{inst,           package, BlockField(*object), yOffset, threshold,
                       object->Name(), budget};
    for (int f = 0; f < object->FaceCount(); ++f) Plant(planting, object->GetFaceTriangle(f), 0);
    budget = planting.Budget;
  }
  if (!inst.SaveToFile(instPath)) return -1;
  return inst.Count() - before;
}

}  // namespace quenby
