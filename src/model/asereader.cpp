// The ASE reader: line by line, each block reading the tags it knows, skipping every block it
// does not know and ignoring every other line.
#include <memory>
#include <vector>

#include "model/asefields.h"
#include "model/asefile.h"

namespace quenby::ASEUnit {

namespace {

constexpr std::string_view kVersionTag = "*3DSMAX_ASCIIEXPORT";
constexpr std::string_view kSubmaterialTag = "*SUBMATERIAL";
constexpr std::string_view kGroupTag = "*GROUP";

bool Opens(const AnsiString& line) { return line.find('{') != AnsiString::npos; }
bool Closes(const AnsiString& line) { return line.find('}') != AnsiString::npos; }

// A line whose tag its block does not know: a "{" skips the block it opens; true when a "}"
// closes the block instead.
bool ClosesBlock(const TStringList& lines, int& index) {
  if (Opens(lines[index])) {
    SkipBlock(lines, index);
    return false;
  }
  return Closes(lines[index]);
}

// Reads the lines after `index` up to the block's closing line, which `index` is left on (or
// past the last line when the block is left open). `known` reads a line whose tag the block
// knows, answering whether it did. The top level (`closable` false) is never closed.
template <class Known>
void ReadBlock(const TStringList& lines, int& index, Known&& known, bool closable = true) {
  for (++index; index < lines.Count(); ++index) {
    const SLineParts parts = SplitLine(lines[index]);
    if (!known(parts, index) && ClosesBlock(lines, index) && closable) return;
  }
}

template <class Owner>
bool ReadField(std::span<const SField<Owner>> fields, Owner& owner, const SLineParts& parts) {
  const SField<Owner>* field = FindField(fields, parts.Tag);
  if (field == nullptr) return false;
  field->Read(owner, parts.Value);
  return true;
}

// A block of one kind of item line; `add` appends the item of each value.
template <class Add>
void ReadItems(const TStringList& lines, int& index, std::string_view tag, Add&& add) {
  ReadBlock(lines, index, [&](const SLineParts& parts, int&) {
    if (parts.Tag != tag) return false;
    add(parts.Value);
    return true;
  });
}

bool IsMeshCountTag(std::string_view tag) {
  return tag == "*MESH_NUMVERTEX" || tag == "*MESH_NUMFACES" || tag == "*MESH_NUMTVERTEX" ||
         tag == "*MESH_NUMTVFACES";
}

const struct {
  std::string_view Tag;
  void (CMesh::*Read)(const TStringList& lines, int& index);
} kMeshLists[] = {
    {"*MESH_VERTEX_LIST", &CMesh::ReadVertexList},
    {"*MESH_FACE_LIST", &CMesh::ReadFaceList},
    {"*MESH_TVERTLIST", &CMesh::ReadTVertList},
    {"*MESH_TFACELIST", &CMesh::ReadTFaceList},
};

// A line of a material block other than a submaterial.
bool ReadMaterialLine(CMaterial& material, const SLineParts& parts, const TStringList& lines,
                      int& index) {
  if (parts.Tag == "*NUMSUBMTLS") return true;
  if (parts.Tag == "*MAP_DIFFUSE") {
    material.DiffuseMap.ReadFrom(lines, index);
    return true;
  }
  return ReadField(MaterialFields(), material, parts) ||
         ReadField(PlainMaterialFields(), material, parts);
}

}  // namespace

void SkipBlock(const TStringList& lines, int& index) {
  int depth = 0;
  for (; index < lines.Count(); ++index) {
    const bool opens = Opens(lines[index]);
    const bool closes = Closes(lines[index]);
    if (opens && !closes) ++depth;
    if (closes && !opens) --depth;
    if (depth == 0) return;
  }
  index = lines.Count() - 1;
}

void CASEFile::LoadFromFile(const AnsiString& path) {
  TStringList lines;
  lines.LoadFromFile(path);
  ReadFrom(lines);
}

void CASEFile::ReadFrom(const TStringList& lines) {
  int index = -1;
  ReadBlock(
      lines, index,
      [&](const SLineParts& parts, int& i) {
        if (parts.Tag == kVersionTag) {
          Version = ReadInt(parts.Value);
        } else if (parts.Tag == "*COMMENT") {
          Comment.Read(parts.Value);
        } else if (parts.Tag == "*SCENE") {
          Scene.ReadFrom(lines, i);
        } else if (parts.Tag == "*MATERIAL_LIST") {
          Materials.ReadFrom(lines, i);
        } else if (parts.Tag == kGroupTag) {
          // Grouped objects are the scene's objects: the group's lines are read as the scene's
          // own, and its closing line, like any at the top, closes nothing.
        } else if (parts.Tag == "*GEOMOBJECT") {
          // Appended only once read whole: a face that does not convert drops the object.
          auto object = std::make_unique<CGeomObject>();
          object->ReadFrom(lines, i);
          GeomObjects.Add(std::move(object));
        } else {
          return false;
        }
        return true;
      },
      false);
}

void CScene::ReadFrom(const TStringList& lines, int& index) {
  ReadBlock(lines, index,
            [&](const SLineParts& parts, int&) { return ReadField(SceneFields(), *this, parts); });
}

void CMaterialList::ReadFrom(const TStringList& lines, int& index) {
  ReadBlock(lines, index, [&](const SLineParts& parts, int& i) {
    if (parts.Tag == "*MATERIAL_COUNT") return true;
    if (parts.Tag != "*MATERIAL") return false;
    auto material = std::make_unique<CMaterial>();
    material->ReadFrom(lines, i);
    Add(std::move(material));
    return true;
  });
}

void CMaterial::ReadFrom(const TStringList& lines, int& index) {
  // The materials whose blocks are open, innermost last: submaterials nest without recursion.
  std::vector<CMaterial*> open{this};
  for (++index; index < lines.Count(); ++index) {
    CMaterial& material = *open.back();
    const SLineParts parts = SplitLine(lines[index]);
    if (parts.Tag == kSubmaterialTag) {
      open.push_back(material.SubMaterials.Emplace());
      continue;
    }
    if (ReadMaterialLine(material, parts, lines, index) || !ClosesBlock(lines, index)) continue;
    open.pop_back();
    if (open.empty()) return;
  }
}

void CMap::ReadFrom(const TStringList& lines, int& index) {
  ReadBlock(lines, index,
            [&](const SLineParts& parts, int&) { return ReadField(MapFields(), *this, parts); });
}

void CGeomObject::ReadFrom(const TStringList& lines, int& index) {
  ReadBlock(lines, index, [&](const SLineParts& parts, int& i) {
    if (parts.Tag == "*NODE_NAME") {
      NodeName.Read(parts.Value);
    } else if (parts.Tag == "*NODE_TM") {
      NodeTM.ReadFrom(lines, i);
    } else if (parts.Tag == "*MESH") {
      Mesh.ReadFrom(lines, i);
    } else {
      return ReadField(GeomObjectFields(), *this, parts);
    }
    return true;
  });
}

void CNodeTM::ReadFrom(const TStringList& lines, int& index) {
  ReadBlock(lines, index,
            [&](const SLineParts& parts, int&) { return ReadField(NodeTMFields(), *this, parts); });
}

void CMesh::ReadFrom(const TStringList& lines, int& index) {
  ReadBlock(lines, index, [&](const SLineParts& parts, int& i) {
    if (parts.Tag == "*TIMEVALUE") {
      TimeValue = ReadInt(parts.Value);
      return true;
    }
    if (IsMeshCountTag(parts.Tag)) return true;
    for (const auto& list : kMeshLists) {
      if (parts.Tag != list.Tag) continue;
      (this->*list.Read)(lines, i);
      return true;
    }
    return false;
  });
}

void CMesh::ReadVertexList(const TStringList& lines, int& index) {
  ReadItems(lines, index, "*MESH_VERTEX",
            [&](std::string_view value) { ReadIndexedVector(value, Vertices); });
}

void CMesh::ReadTVertList(const TStringList& lines, int& index) {
  ReadItems(lines, index, "*MESH_TVERT",
            [&](std::string_view value) { ReadIndexedVector(value, TVertices); });
}

void CMesh::ReadFaceList(const TStringList& lines, int& index) {
  ReadItems(lines, index, "*MESH_FACE", [&](std::string_view value) {
    Faces.Add(std::make_unique<CFace>(CFace::ReadText(value)));
  });
}

void CMesh::ReadTFaceList(const TStringList& lines, int& index) {
  ReadItems(lines, index, "*MESH_TFACE",
            [&](std::string_view value) { ReadIndexedVector(value, TFaces); });
}

}  // namespace quenby::ASEUnit
