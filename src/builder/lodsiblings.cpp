/*
 * Finds an object's lower bodies and bound by swapping the second letter of its name and looking
 * up each result. Both FindLODSiblings overloads share the Siblings template and differ only in
 * the lookup they pass: a scan of the scene, or the prepared CMeshNames map.
 */
#include "builder/lodsiblings.h"

namespace quenby {

namespace {

// The second letters of the siblings.
constexpr char kMediumLetter = 'M';
constexpr char kLowLetter = 'L';
constexpr char kVeryLowLetter = 'V';
constexpr char kBoundLetter = 'B';

// `find` answers the position of a name, or -1.
template <class Find>
SLODSiblings Siblings(const AnsiString& name, Find find) {
  SLODSiblings siblings;
  if (name.size() < 2) return siblings;
  AnsiString sibling = name;
  // Each call overwrites only the second character of the one shared copy, so BH12 asks for BM12,
  // BL12, BV12 and BB12 in turn.
  const auto positionOf = [&](char letter) {
    sibling[1] = letter;
    return find(sibling);
  };
  siblings.Medium = positionOf(kMediumLetter);
  siblings.Low = positionOf(kLowLetter);
  siblings.VeryLow = positionOf(kVeryLowLetter);
  siblings.Bound = positionOf(kBoundLetter);
  return siblings;
}

}  // namespace

CMeshNames::CMeshNames(const C3DModel& scene) {
  last_.reserve(static_cast<std::size_t>(scene.Meshes.Count()));
  for (int i = 0; i < scene.Meshes.Count(); ++i) last_[scene.Meshes[i]->Name()] = i;
}

int CMeshNames::Find(std::string_view name) const {
  const auto found = last_.find(name);
  return found == last_.end() ? -1 : found->second;
}

SLODSiblings FindLODSiblings(const C3DModel& scene, const AnsiString& name) {
  return Siblings(name, [&scene](const AnsiString& sibling) {
    // Walking backwards makes the first hit the last mesh of that name, which is also the one
    // CMeshNames keeps by overwriting.
    for (int i = scene.Meshes.Count() - 1; i >= 0; --i)
      if (scene.Meshes[i]->Name() == sibling) return i;
    return -1;
  });
}

SLODSiblings FindLODSiblings(const CMeshNames& names, const AnsiString& name) {
  return Siblings(name, [&names](const AnsiString& sibling) { return names.Find(sibling); });
}

}  // namespace quenby
