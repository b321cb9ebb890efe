// The ASE writer: fixed to the character (tags, tab indentation, separators, number forms and
// the order of blocks), so that the text reads back in any program that takes the format.
#include <vector>

#include "model/asefields.h"
#include "model/asefile.h"

namespace quenby::ASEUnit {

namespace {

constexpr int kMaterialTabs = 1;
// Submaterials stand at two tabs whatever their depth, and every diffuse map at three.
constexpr int kSubmaterialTabs = 2;
constexpr int kMapTabs = 3;

AnsiString Tabs(int count) { return AnsiString(static_cast<std::size_t>(count), '\t'); }

// A line is tabs, tag, separator, value: one tab, "*MATERIAL_COUNT", '\t' and "2" give
// "\t*MATERIAL_COUNT\t2". The reader takes either separator, as SplitLine skips blanks and tabs
// alike.
void AddLine(TStringList& lines, int tabs, std::string_view tag, const AnsiString& value,
             char separator = ' ') {
  AnsiString line = Tabs(tabs);
  line.append(tag).push_back(separator);
  lines.Add(line.append(value));
}

// The brace stands on the tag's own line, since ReadBlock starts at the line after it. Nothing
// tracks open blocks: each caller must add its own AddClose at the same depth.
void AddOpen(TStringList& lines, int tabs, std::string_view tag) {
  lines.Add(Tabs(tabs).append(tag).append(" {"));
}

void AddClose(TStringList& lines, int tabs) { lines.Add(Tabs(tabs) + "}"); }

template <class Owner>
void WriteFields(TStringList& lines, int tabs, std::span<const SField<Owner>> fields,
                 const Owner& owner) {
  // The reader looks tags up in these same tables, so a field added to one is both read and
  // written; table order is output order.
  for (const auto& field : fields) AddLine(lines, tabs, field.Tag, field.Text(owner));
}

// A mesh list of numbered vectors: "<itemTag> <index>\t<x>\t<y>\t<z>" at three tabs.
void WriteVectors(TStringList& lines, std::string_view listTag, std::string_view itemTag,
                  const CList<CVector3f>& items) {
  AddOpen(lines, 2, listTag);
  // The number is for the format only: ReadIndexedVector drops it and appends, so list order alone
  // ties vertices to the faces that index them.
  for (int i = 0; i < items.Count(); ++i)
    AddLine(lines, 3, itemTag, IntToASEText(i) + "\t" + items[i]->ToText());
  AddClose(lines, 2);
}

// A material block's opening and its own lines; the submaterial blocks and the closing line
// follow.
void WriteMaterialHead(TStringList& lines, const CMaterial& material, int index, int tabs,
                       bool isSubmaterial) {
  AddOpen(lines, tabs,
          AnsiString(isSubmaterial ? "*SUBMATERIAL " : "*MATERIAL ") + IntToASEText(index));
  WriteFields(lines, tabs + 1, MaterialFields(), material);
  // A material with submaterials stops at their count: its plain fields and diffuse map are left
  // out, even when set.
  if (!material.SubMaterials.Empty()) {
    AddLine(lines, tabs + 1, "*NUMSUBMTLS", IntToASEText(material.SubMaterials.Count()));
    return;
  }
  WriteFields(lines, tabs + 1, PlainMaterialFields(), material);
  // The map's name decides whether there is a map; with an empty name the other map fields are not
  // written either.
  if (!material.DiffuseMap.MapName.Text.empty()) material.DiffuseMap.WriteTo(lines);
}

}  // namespace

void CASEFile::SaveToFile(const AnsiString& path) const {
  TStringList lines;
  WriteTo(lines);
  lines.SaveToFile(path);
}

// Appends to whatever `lines` already holds. Objects read from inside a *GROUP come out at the top
// level, because the reader keeps no trace of the group.
void CASEFile::WriteTo(TStringList& lines) const {
  AddLine(lines, 0, "*3DSMAX_ASCIIEXPORT", IntToASEText(Version));
  AddLine(lines, 0, "*COMMENT", Comment.ToText());
  Scene.WriteTo(lines);
  Materials.WriteTo(lines);
  for (const CGeomObject* object : GeomObjects) object->WriteTo(lines);
}

void CScene::WriteTo(TStringList& lines) const {
  AddOpen(lines, 0, "*SCENE");
  WriteFields(lines, 1, SceneFields(), *this);
  AddClose(lines, 0);
}

void CMaterialList::WriteTo(TStringList& lines) const {
  AddOpen(lines, 0, "*MATERIAL_LIST");
  AddLine(lines, 1, "*MATERIAL_COUNT", IntToASEText(Count()), '\t');
  for (int i = 0; i < Count(); ++i) Get(i)->WriteTo(lines, i, false);
  AddClose(lines, 0);
}

void CMaterial::WriteTo(TStringList& lines, int index, bool isSubmaterial) const {
  const int tabs = isSubmaterial ? kSubmaterialTabs : kMaterialTabs;
  WriteMaterialHead(lines, *this, index, tabs, isSubmaterial);
  // The materials whose blocks are open, innermost last, each with the next submaterial to
  // write: submaterials nest without recursion.
  struct SOpen {
    const CMaterial* Material;
    int Next;
  };
  // The head of this material is already written, so the loop adds only children and closing
  // lines. With two submaterials: head 0, close, head 1, close, then the outer close at `tabs`.
  std::vector<SOpen> open{{this, 0}};
  while (!open.empty()) {
    SOpen& top = open.back();
    if (top.Next == top.Material->SubMaterials.Count()) {
      AddClose(lines, open.size() == 1 ? tabs : kSubmaterialTabs);
      open.pop_back();
      continue;
    }
    // Advance the parent before the push below: push_back may move the vector's storage, after
    // which `top` must not be used.
    const int next = top.Next++;
    const CMaterial* sub = top.Material->SubMaterials[next];
    WriteMaterialHead(lines, *sub, next, kSubmaterialTabs, true);
    open.push_back({sub, 0});
  }
}

void CMap::WriteTo(TStringList& lines) const {
  AddOpen(lines, kMapTabs, "*MAP_DIFFUSE");
  WriteFields(lines, kMapTabs + 1, MapFields(), *this);
  AddClose(lines, kMapTabs);
}

void CGeomObject::WriteTo(TStringList& lines) const {
  AddOpen(lines, 0, "*GEOMOBJECT");
  AddLine(lines, 1, "*NODE_NAME", NodeName.ToText());
  NodeTM.WriteTo(lines);
  Mesh.WriteTo(lines);
  WriteFields(lines, 1, GeomObjectFields(), *this);
  AddClose(lines, 0);
}

void CNodeTM::WriteTo(TStringList& lines) const {
  AddOpen(lines, 1, "*NODE_TM");
  WriteFields(lines, 2, NodeTMFields(), *this);
  AddClose(lines, 1);
}

void CMesh::WriteTo(TStringList& lines) const {
  AddOpen(lines, 1, "*MESH");
  AddLine(lines, 2, "*TIMEVALUE", IntToASEText(TimeValue));
  // Counts come from the lists themselves, so they always match what follows; the reader skips
  // them and counts items by reading.
  AddLine(lines, 2, "*MESH_NUMVERTEX", IntToASEText(Vertices.Count()));
  AddLine(lines, 2, "*MESH_NUMFACES", IntToASEText(Faces.Count()));
  WriteVectors(lines, "*MESH_VERTEX_LIST", "*MESH_VERTEX", Vertices);
  AddOpen(lines, 2, "*MESH_FACE_LIST");
  // The face's number is part of ToText here, followed by a colon, unlike the vector lists.
  for (int i = 0; i < Faces.Count(); ++i) AddLine(lines, 3, "*MESH_FACE", Faces[i]->ToText(i));
  AddClose(lines, 2);
  // The count is written even when zero, while an empty texture list gets no block at all.
  AddLine(lines, 2, "*MESH_NUMTVERTEX", IntToASEText(TVertices.Count()), '\t');
  if (!TVertices.Empty()) WriteVectors(lines, "*MESH_TVERTLIST", "*MESH_TVERT", TVertices);
  AddLine(lines, 2, "*MESH_NUMTVFACES", IntToASEText(TFaces.Count()));
  // Texture faces are held as vectors, so their corner numbers go out in the same float form as
  // coordinates.
  if (!TFaces.Empty()) WriteVectors(lines, "*MESH_TFACELIST", "*MESH_TFACE", TFaces);
  AddClose(lines, 1);
}

}  // namespace quenby::ASEUnit
