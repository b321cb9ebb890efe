/*
 * Turns a model into the materials and geometry objects of an ASE scene. ExportModelToASE counts
 * the slots already present, appends the materials, then the meshes, whose face ids start from
 * that count. For each mesh, CUsedVertices::Mark must run first: the vertex and face writers both
 * rely on its marks, one for the order of the vertices and the other for their new numbers.
 */
#include "model/modelexport.h"

#include <algorithm>

namespace quenby {

namespace {

// Below one used vertex in this many of the list, sorting the used ones is cheaper than
// walking the whole list for them.
constexpr std::size_t kSortBelowOneIn = 8;

bool InList(int index, int count) { return index >= 0 && index < count; }

// With base 3 and two model materials, material 1 becomes id 4.
int MaterialId(int material, int base, int materialCount) {
  return InList(material, materialCount) ? base + material : base + kNoMaterial;
}

}  // namespace

int CountASEMaterialSlots(const ASEUnit::CASEFile& file) {
  int slots = 0;
  for (const ASEUnit::CMaterial* material : file.Materials) {
    // The class test matters for a multi-material without submaterials, which offers 0 slots
    // rather than 1.
    const bool multi = !material->SubMaterials.Empty() ||
                       material->Class.Text == AnsiString(kASEMultiMaterialClass);
    slots += multi ? material->SubMaterials.Count() : 1;
  }
  return slots;
}

void ExportModelToASE(const C3DModel& model, ASEUnit::CASEFile& file) {
  file.Comment = kASEExportComment;
  // Counted before the export's own material is appended; afterwards the count would include its
  // submaterials and every face id would be too high.
  const int base = CountASEMaterialSlots(file);
  AddModelMaterialsToASE(model, file);
  AddModelMeshesToASE(model, file, base);
}

void AddModelMaterialsToASE(const C3DModel& model, ASEUnit::CASEFile& file) {
  ASEUnit::CMaterial* multi = file.Materials.Emplace();
  multi->Name = kASEExportMaterialName;
  multi->Class = kASEMultiMaterialClass;
  for (const CMaterial* material : model.Materials) {
    ASEUnit::CMaterial* sub = multi->SubMaterials.Emplace();
    sub->Name = material->Name;
    sub->DiffuseMap.MapName = material->Texture;
    sub->DiffuseMap.Bitmap = material->Texture;
  }
}

void AddModelMeshesToASE(const C3DModel& model, ASEUnit::CASEFile& file, int base) {
  CUsedVertices used;
  for (const CMesh* mesh : model.Meshes) {
    ASEUnit::CGeomObject* object = file.GeomObjects.Emplace();
    object->NodeName = mesh->Name();
    object->NodeTM.NodeName = mesh->Name();
    used.Mark(*mesh);
    AddUsedVerticesToASE(*mesh, *object, used);
    AddFacesToASE(*mesh, *object, base, model.Materials.Count(), used);
  }
}

void CUsedVertices::Mark(const CMesh& mesh) {
  vertexCount_ = mesh.VertexCount();
  const auto count = static_cast<std::size_t>(vertexCount_);
  // MarkVertex and NewIndex index these arrays unchecked, so they must cover the whole vertex list
  // before any face is marked. New stamps are 0, which no running pass uses.
  if (stamp_.size() < count) {
    stamp_.resize(count, 0);
    number_.resize(count, -1);
  }
  if (++pass_ == 0) {  // the stamps wrapped: start afresh
    std::fill(stamp_.begin(), stamp_.end(), 0);
    pass_ = 1;
  }
  used_.clear();
  for (const CFace* face : mesh.Faces) {
    if (!Holds(*face)) continue;
    MarkVertex(face->v0);
    MarkVertex(face->v1);
    MarkVertex(face->v2);
  }
  // Both branches leave `used_` in ascending order. With 1000 vertices, 124 used ones are sorted
  // (992 < 1000), while 125 lead to the walk.
  if (used_.size() * kSortBelowOneIn < count) {
    std::sort(used_.begin(), used_.end());
  } else {
    used_.clear();
    for (std::size_t i = 0; i < count; ++i)
      if (stamp_[i] == pass_) used_.push_back(static_cast<int>(i));
  }
  // A lone face (4, 1, 3) gives the used list 1, 3, 4, so vertex 4 gets number 2. Entries of
  // unmarked vertices keep old values, so only marked ones may be looked up.
  for (std::size_t n = 0; n < used_.size(); ++n)
    number_[static_cast<std::size_t>(used_[n])] = static_cast<int>(n);
}

bool CUsedVertices::Holds(const CFace& face) const {
  return InList(face.v0, vertexCount_) && InList(face.v1, vertexCount_) &&
         InList(face.v2, vertexCount_);
}

void CUsedVertices::MarkVertex(int index) {
  std::uint32_t& stamp = stamp_[static_cast<std::size_t>(index)];
  if (stamp == pass_) return;
  stamp = pass_;
  used_.push_back(index);
}

void AddUsedVerticesToASE(const CMesh& mesh, ASEUnit::CGeomObject& object,
                          const CUsedVertices& used) {
  CList<ASEUnit::CVector3f>& vertices = object.Mesh.Vertices;
  vertices.Reserve(vertices.Count() + static_cast<int>(used.Used().size()));
  const TVertexList& source = mesh.Vertices();
  for (const int index : used.Used()) {
    const CVertex& v = *source.Get(index);
    // (1, 2, 3) becomes (-1, 3, 2). This is a pure rotation without mirroring, so faces keep their
    // winding and their corner order can stay.
    vertices.Emplace(-v.x, v.z, v.y);
  }
}

void AddFacesToASE(const CMesh& mesh, ASEUnit::CGeomObject& object, int base, int materialCount,
                   const CUsedVertices& numbers) {
  CList<ASEUnit::CFace>& faces = object.Mesh.Faces;
  faces.Reserve(faces.Count() + mesh.FaceCount());
  for (const CFace* face : mesh.Faces) {
    // The same test as in Mark, so every corner that is renumbered below was marked.
    if (!numbers.Holds(*face)) continue;
    *faces.Emplace() = {numbers.NewIndex(face->v0), numbers.NewIndex(face->v1),
                        numbers.NewIndex(face->v2),
                        MaterialId(face->material, base, materialCount)};
  }
}

}  // namespace quenby
