// The plain value lines of each ASE block, as one table that both the reader and the writer
// walk: the tag, how its value is read into the field, and the field's text. The writer writes
// a table's lines in table order, which is the order of the file.
#pragma once

#include <span>
#include <string_view>

#include "model/asefile.h"

namespace quenby::ASEUnit {

template <class Owner>
struct SField {
  std::string_view Tag;
  void (*Read)(Owner& owner, std::string_view value);
  AnsiString (*Text)(const Owner& owner);
};

// The scene block's lines.
std::span<const SField<CScene>> SceneFields();
// The lines every material block starts with.
std::span<const SField<CMaterial>> MaterialFields();
// The lines of a material without submaterials, after the common ones.
std::span<const SField<CMaterial>> PlainMaterialFields();
std::span<const SField<CMap>> MapFields();
std::span<const SField<CNodeTM>> NodeTMFields();
// The lines of a geometry object after its mesh.
std::span<const SField<CGeomObject>> GeomObjectFields();

// The field of `fields` tagged `tag`, or null.
template <class Owner>
const SField<Owner>* FindField(std::span<const SField<Owner>> fields, std::string_view tag) {
  for (const auto& field : fields)
    if (field.Tag == tag) return &field;
  return nullptr;
}

}  // namespace quenby::ASEUnit
