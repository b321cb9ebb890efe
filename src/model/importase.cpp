// The ASE bridge: a scene read into the ASE object model becomes materials and meshes of a
// C3DModel.
#include "model/modelimport.h"
#include "platform/paths.h"

namespace quenby {
namespace {

TColor4 Opaque(const ASEUnit::CVector3f& rgb) { return {rgb.x, rgb.y, rgb.z, 1.0f}; }

bool IsIndex(int index, int count) { return index >= 0 && index < count; }

// A texture face names texture vertices by numbers with fractions, cut to whole numbers.
// Answers -1 for a number that names none of `count`, NaN included.
int TextureVertexIndex(float number, int count) {
  if (!(number > -1.0f && number < static_cast<float>(count))) return -1;
  return static_cast<int>(number);
}

// The mapping of texture vertex `tvertex` onto vertex `vertex` of the mesh; a number that names
// no texture vertex leaves the vertex's mapping alone.
void MapCorner(const ASEUnit::CMesh& source, float tvertex, CVertex& vertex) {
  const int t = TextureVertexIndex(tvertex, source.TVertices.Count());
  if (t < 0) return;
  const ASEUnit::CVector3f& uvw = *source.TVertices.Get(t);
  vertex.SetUV(uvw.x, uvw.y);
}

void AddASEMesh(const ASEUnit::CGeomObject& object, C3DModel& model, int firstMaterial,
                int materialCount) {
  auto mesh = std::make_unique<CMesh>();
  mesh->SetName(object.NodeName.Text);
  const ASEUnit::CMesh& source = object.Mesh;
  TVertexList& vertices = mesh->Vertices();
  vertices.Reserve(source.Vertices.Count());
  for (const ASEUnit::CVector3f* point : source.Vertices)
    vertices.Emplace(point->x, point->z, -point->y);

  const int vertexCount = vertices.Count();
  const int faceCount = source.Faces.Count();
  const int tfaceCount = source.TFaces.Count();
  mesh->Faces.Reserve(faceCount);
  for (int k = 0; k < faceCount; ++k) {
    const ASEUnit::CFace& face = *source.Faces.Get(k);
    // A corner past the vertex list names nothing that could be drawn or mapped.
    if (!IsIndex(face.a, vertexCount) || !IsIndex(face.b, vertexCount) ||
        !IsIndex(face.c, vertexCount))
      continue;
    const int material =
        IsIndex(face.MaterialID, materialCount) ? firstMaterial + face.MaterialID : kNoMaterial;
    mesh->Faces.Emplace(face.a, face.b, face.c, material);
    if (k >= tfaceCount) continue;
    const ASEUnit::CVector3f& tface = *source.TFaces.Get(k);
    MapCorner(source, tface.x, *vertices.Get(face.a));
    MapCorner(source, tface.y, *vertices.Get(face.b));
    MapCorner(source, tface.z, *vertices.Get(face.c));
  }
  model.Meshes.Add(std::move(mesh));
}

}  // namespace

void LoadModelFromASE(const AnsiString& path, C3DModel& model) {
  ASEUnit::CASEFile file;
  file.LoadFromFile(path);
  const int firstMaterial = model.Materials.Count();
  AddASEMaterials(file, model);
  AddASEMeshes(file, model, firstMaterial);
}

std::unique_ptr<CMaterial> CreateMaterialFromASE(const ASEUnit::CMaterial& material) {
  auto result = std::make_unique<CMaterial>();
  result->Name = material.Name.Text;
  // Modelling programs store the bitmap's full path; the textures are looked up by name.
  result->Texture = ExtractFileName(material.DiffuseMap.Bitmap.Text);
  result->Diffuse = Opaque(material.Diffuse);
  result->Ambient = Opaque(material.Ambient);
  result->Specular = Opaque(material.Specular);
  result->Shine = material.Shine;
  return result;
}

int AddASEMaterials(const ASEUnit::CASEFile& file, C3DModel& model) {
  int added = 0;
  for (const ASEUnit::CMaterial* material : file.Materials) {
    if (material->SubMaterials.Empty()) {
      model.Materials.Add(CreateMaterialFromASE(*material));
      ++added;
      continue;
    }
    for (const ASEUnit::CMaterial* sub : material->SubMaterials) {
      model.Materials.Add(CreateMaterialFromASE(*sub));
      ++added;
    }
  }
  return added;
}

int ASEMaterialSlotCount(const ASEUnit::CASEFile& file) {
  int count = 0;
  for (const ASEUnit::CMaterial* material : file.Materials)
    count += material->SubMaterials.Empty() ? 1 : material->SubMaterials.Count();
  return count;
}

void AddASEMeshes(const ASEUnit::CASEFile& file, C3DModel& model, int firstMaterial) {
  const int materialCount = ASEMaterialSlotCount(file);
  for (const ASEUnit::CGeomObject* object : file.GeomObjects)
    AddASEMesh(*object, model, firstMaterial, materialCount);
}

}  // namespace quenby
