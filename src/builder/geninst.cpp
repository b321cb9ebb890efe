/*
 * Builds the object list from a scene, and separately gives the entries of an existing list their
 * block numbers. CreateINSTFromScene checks every name first, then turns each placed object into
 * an entry whose heading comes from HeadingOf. UpdateINSTBlocks rebuilds the block meshes from the
 * street layout, looks up each simple entry's position in them and saves the list only after all
 * entries have passed.
 */
#include "builder/geninst.h"

#include <limits>

#include "builder/blockfinder.h"
#include "builder/buildnotice.h"
#include "builder/linkalias.h"
#include "builder/safename.h"
#include "model/psdlimport.h"
#include "platform/paths.h"
#include "platform/random.h"

namespace quenby {

namespace {

constexpr char kPlacedLetter = 'P';
constexpr char kTreeLetter = 'T';
constexpr int kFullCircle = 360;

// P or T, then H or A, then at least one more character.
bool IsPlacedObject(const AnsiString& name) {
  // The length test comes first because it makes the reads of the first two letters valid;
  // IsPlacedLink and HeadingOf rely on it and take only names that passed here.
  return name.size() > 2 && (name[0] == kPlacedLetter || name[0] == kTreeLetter) &&
         (name[1] == kHighBodyLetter || name[1] == kLinkLetter);
}

bool IsPlacedLink(const AnsiString& name) {
  return name[0] == kPlacedLetter && name[1] == kLinkLetter;
}

float HeadingOf(const C3DModel& scene, int position, const CAliasTable& aliases) {
  const AnsiString& name = scene.Meshes[position]->Name();
  // Trees are settled before links, so a "TA" name gets a random heading and its alias is never
  // looked up.
  if (name[0] == kTreeLetter) return static_cast<float>(RandomDraw() % kFullCircle);
  if (!IsPlacedLink(name)) return 0;
  const auto corners = FindLinkCorners(scene, position, aliases);
  return corners ? GetHeadingDifference(corners->Link, corners->Alias) : 0;
}

}  // namespace

void CheckObjectList(const C3DModel& scene, const AnsiString& prefix) {
  CheckSafeName(prefix, "prefix");
  // A scratch header: only the refusal of SetPackageName is wanted, for the same names that the
  // build will set.
  CInstComponentHeader header;
  for (const CMesh* object : scene.Meshes) {
    if (!IsPlacedObject(object->Name())) continue;
    CheckSafeName(object->Name(), "object");
    header.SetPackageName(prefix + HighBodyName(object->Name()));
  }
}

bool CreateINSTFromScene(C3DModel& scene, const AnsiString& instPath, const AnsiString& prefix,
                         char aliasLetter) {
  // Comes before any change, so a refused name leaves both the file and the objects' LinkIndex
  // untouched.
  CheckObjectList(scene, prefix);
  CInst inst(true);
  const CAliasTable aliases(scene, kPlacedLetter, aliasLetter);
  for (int i = 0; i < scene.Meshes.Count(); ++i) {
    CMesh& object = *scene.Meshes[i];
    if (!IsPlacedObject(object.Name())) continue;
    auto entry = std::make_unique<CInstSimpleComponent>();
    entry->SetScaleAngle(1, HeadingOf(scene, i, aliases));
    entry->X = object.Center.x;
    entry->Y = object.Center.y;
    entry->Z = object.Center.z;
    // A link places the package of its high body: prefix "x" and object "PA12" give "xPH12".
    entry->Header.SetPackageName(prefix + HighBodyName(object.Name()));
    // Taken before Add, while Count() is still the position that this entry is about to get.
    object.LinkIndex = inst.Count();
    inst.Add(std::move(entry));
  }
  return inst.SaveToFile(instPath);
}

bool LoadINSTForUpdate(const AnsiString& path, CInst& inst, IProgress* progress) {
  if (!FileExists(path)) return true;
  if (inst.LoadFromFile(path) >= 0 && inst.ReadWhole()) return true;
  TellUser(progress, "The object list " + ToDisplayPath(path) +
                         " could not be read whole; it was left as it is.");
  return false;
}

bool UpdateINSTBlocks(const AnsiString& psdlPath, const AnsiString& instPath, IProgress* progress) {
  // Blocks found in part of a layout would give objects wrong numbers: the list stays as it is.
  CPSDL layout;
  if (!layout.LoadFromFile(psdlPath) || !layout.ReadWhole()) {
    TellUser(progress, "The street layout " + ToDisplayPath(psdlPath) +
                           " could not be read whole; the objects keep their blocks.");
    return false;
  }
  layout.JoinStrips();
  C3DModel blocks;
  AddPSDLMaterials(layout, blocks);
  AddPSDLMeshes(layout, blocks, 0);
  CInst inst(true);
  // A missing list passes as an empty one, so the save at the end then writes a list without
  // entries.
  if (!LoadINSTForUpdate(instPath, inst, progress)) return false;

  const CBlockFinder finder(blocks);
  for (CInstComponent* entry : inst.Items) {
    // Guards the cast below, which is valid only for simple entries.
    if (!entry->IsSimple()) continue;
    const auto& simple = static_cast<const CInstSimpleComponent&>(*entry);
    const int block = finder.Find(CVertex(simple.X, simple.Y, simple.Z));
    if (block < 0) continue;
    // Block numbers are stored + 1 in 16 bits.
    if (block >= std::numeric_limits<std::uint16_t>::max())
      throw EFormatLimit("The street block " + IntToStr(block) +
                         " cannot be numbered in an object list, which counts at most " +
                         IntToStr(std::numeric_limits<std::uint16_t>::max()) + " blocks.");
    // Block 0 is stored as 1 and block 65534 as 65535. The next would wrap to 0, hence the throw
    // above, which also comes before the save and so leaves the file as it was.
    entry->Header.BlockIndex = static_cast<std::uint16_t>(block + 1);
  }
  return inst.SaveToFile(instPath);
}

}  // namespace quenby
