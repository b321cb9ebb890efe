// The 3DS bridge: a scene read by TAll3dsMesh becomes materials and meshes of a C3DModel.
#include "model/modelimport.h"

namespace quenby {
namespace {

// What GetMatID answers for a triangle whose group names a material the file does not define.
constexpr std::uint16_t kUndefinedMaterial = 65535;

// The 3DS shine is not stored as the model's: every 3DS material shines fully.
constexpr float kShine3ds = 1.0f;

TColor4 Opaque(const TRGB& rgb) { return {rgb[0], rgb[1], rgb[2], 1.0f}; }

bool IsVertex(int index, int count) { return index >= 0 && index < count; }

// Frees the object's geometry; its name, number and pivot stay.
void ReleaseGeometry(T3dsMesh& object) {
  object.MaterialNames = std::vector<AnsiString>();
  object.Vertices = std::vector<CVertex3D>();
  object.Mapping = std::vector<TMap>();
  object.MaterialIds = std::vector<std::int16_t>();
  object.FaceIndices = std::vector<std::uint16_t>();
}

}  // namespace

void LoadModelFrom3DS(const AnsiString& path, C3DModel& model) {
  TAll3dsMesh scene;
  scene.LoadFromFile(path);
  const int firstMaterial = model.Materials.Count();
  Add3DSMaterials(scene, model);
  Add3DSMeshes(scene, model, firstMaterial);
}

int Add3DSMaterials(const TAll3dsMesh& scene, C3DModel& model) {
  const int count = scene.MaterialCount();
  for (int i = 0; i < count; ++i) {
    const T3dsMaterial& source = scene.GetMaterial(i);
    CMaterial* material = model.Materials.Emplace();
    material->Name = source.Name;
    material->Texture = source.TextureFile;
    material->Ambient = Opaque(source.Ambient);
    material->Diffuse = Opaque(source.Diffuse);
    material->Specular = Opaque(source.Specular);
    material->Shine = kShine3ds;
  }
  return count;
}

int Add3DSMeshes(TAll3dsMesh& scene, C3DModel& model, int firstMaterial) {
  const int count = scene.ObjectCount();
  for (int i = 0; i < count; ++i) {
    auto mesh = std::make_unique<CMesh>();
    mesh->SetName(scene.GetMesh(i).Name);
    Add3DSVertices(scene, i, *mesh);
    Add3DSFaces(scene, i, *mesh, firstMaterial);
    model.Meshes.Add(std::move(mesh));
    // The next meshes take the memory that this object's file data leaves.
    ReleaseGeometry(scene.GetMesh(i));
  }
  return count;
}

void Add3DSVertices(const TAll3dsMesh& scene, int object, CMesh& mesh) {
  const T3dsMesh& source = scene.GetMesh(object);
  TVertexList& vertices = mesh.Vertices();
  const int count = source.VertexCount();
  vertices.Reserve(vertices.Count() + count);
  for (int i = 0; i < count; ++i) {
    const CVertex3D& point = source.GetVertex(i);
    CVertex* vertex = vertices.Emplace(point.x, point.z, -point.y);
    const TMap mapping = source.GetMapping(i);
    vertex->SetUV(mapping.u, -mapping.v);
  }
}

void Add3DSFaces(const TAll3dsMesh& scene, int object, CMesh& mesh, int firstMaterial) {
  const T3dsMesh& source = scene.GetMesh(object);
  const int vertexCount = source.VertexCount();
  const int materialCount = scene.MaterialCount();
  const int triangles = source.TriangleCount();
  mesh.Faces.Reserve(mesh.Faces.Count() + triangles);
  for (int i = 0; i < triangles; ++i) {
    const int a = source.GetFace(3 * i);
    const int b = source.GetFace(3 * i + 1);
    const int c = source.GetFace(3 * i + 2);
    // A corner past the object's vertices names nothing that could be drawn.
    if (!IsVertex(a, vertexCount) || !IsVertex(b, vertexCount) || !IsVertex(c, vertexCount))
      continue;
    // Triangles outside every group read 0, which only names a material when the file has one.
    const int id = source.GetMatID(i);
    const bool known = id != kUndefinedMaterial && id < materialCount;
    mesh.Faces.Emplace(a, b, c, known ? firstMaterial + id : kNoMaterial);
  }
}

}  // namespace quenby
