// The package bridge: the shaders and geometry bodies of a PKG3 package become materials and
// meshes of a C3DModel, moved by the ".mtx" offsets beside the package.
#include <algorithm>

#include "formats/mtxfile.h"
#include "model/modelimport.h"
#include "platform/paths.h"

namespace quenby {
namespace {

// The extension that ApplyMtxOffsets cuts from the package path (".pkg").
constexpr std::size_t kExtensionLength = 4;

TColor4 ShaderColor(const TFloatColor& color) { return {color[0], color[1], color[2], color[3]}; }
TColor4 ShaderColor(const TByteColor& color) { return ShaderColor(BytesToColor(color)); }

// A new material for a shader: its texture as name and texture, its colours, shine 0.
std::unique_ptr<CMaterial> CreateMaterialFromShader(const CPKGShader& shader) {
  auto material = std::make_unique<CMaterial>();
  material->Name = material->Texture = shader.Texture.ToString();
  material->Shine = 0;
  if (const auto* floats = dynamic_cast<const CFloatPKGShader*>(&shader)) {
    material->Ambient = ShaderColor(floats->Ambient);
    material->Diffuse = ShaderColor(floats->Diffuse);
    material->Specular = ShaderColor(floats->Specular);
  } else if (const auto* bytes = dynamic_cast<const CIntPKGShader*>(&shader)) {
    material->Ambient = ShaderColor(bytes->Ambient);
    material->Diffuse = ShaderColor(bytes->Diffuse);
    material->Specular = ShaderColor(bytes->Specular);
  }
  return material;
}

// The shaders of the first paint job: ShadersPerPaintjob of them (0 means one paint job of
// every shader, as the writer takes it), never more than the payload holds.
int FirstPaintjobSize(const CPKGFileData_Shaders& shaders) {
  const int count = shaders.Shaders.Count();
  const int perPaintjob = shaders.ShadersPerPaintjob;
  if (perPaintjob == 0) return count;
  return perPaintjob < 0 ? 0 : std::min(perPaintjob, count);
}

template <class Payload>
const Payload* PayloadOf(const CPKGFile& entry) {
  return dynamic_cast<const Payload*>(entry.Data.get());
}

// The vertices of one strip, appended to the mesh's list.
void AddStripVertices(const CPKGStrip& strip, TVertexList& vertices) {
  for (const CPKGVertex* source : strip.Vertices) {
    CVertex* vertex = vertices.Emplace(source->Position.x, source->Position.y, source->Position.z);
    vertex->SetUV(source->U, source->V);
    vertex->nx = source->Normal.x;
    vertex->ny = source->Normal.y;
    vertex->nz = source->Normal.z;
  }
}

// A face per three indices of the strip (a remainder is ignored), numbered from `offset`. An
// index past the strip's own vertices would name another strip's vertex or none: that face is
// not imported.
void AddStripFaces(const CPKGStrip& strip, int offset, int material, CMesh& mesh) {
  const int vertexCount = strip.Vertices.Count();
  const int triangles = strip.Indices.Count() / 3;
  for (int t = 0; t < triangles; ++t) {
    const int a = strip.Indices.Get(3 * t)->Value;
    const int b = strip.Indices.Get(3 * t + 1)->Value;
    const int c = strip.Indices.Get(3 * t + 2)->Value;
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    mesh.Faces.Emplace(a + offset, b + offset, c + offset, material);
  }
}

std::unique_ptr<CMesh> MeshFromBody(const AnsiString& name, const CPKGFileData_HKLVL& body,
                                    const std::vector<int>& slots) {
  auto mesh = std::make_unique<CMesh>();
  mesh->SetName(name);
  TVertexList& vertices = mesh->Vertices();
  for (const CPKGSection* section : body.Sections) {
    // A shader index outside the slots names no shader of this package.
    const int shader = section->ShaderIndex;
    const bool known = shader >= 0 && shader < static_cast<int>(slots.size());
    const int material = known ? slots[static_cast<std::size_t>(shader)] : kNoMaterial;
    for (const CPKGStrip* strip : section->Strips) {
      const int offset = vertices.Count();
      AddStripVertices(*strip, vertices);
      AddStripFaces(*strip, offset, material, *mesh);
    }
  }
  return mesh;
}

}  // namespace

std::unique_ptr<CPKG> LoadModelFromPKG(const AnsiString& path, C3DModel& model,
                                       const AnsiString& nameFilter, int maxMeshes, bool loadMtx,
                                       bool freePackage) {
  auto package = std::make_unique<CPKG>();
  // A package that does not read whole still gives what was read of it.
  package->LoadFromFile(path);
  const int firstMesh = model.Meshes.Count();
  const std::vector<int> slots = AddPKGMaterials(*package, model);
  if (!slots.empty()) AddPKGMeshes(*package, model, slots, nameFilter, maxMeshes);
  if (loadMtx) ApplyMtxOffsets(path, model, firstMesh);
  if (freePackage) return nullptr;
  return package;
}

std::vector<int> AddPKGMaterials(const CPKG& package, C3DModel& model) {
  const TStringList known = model.GetTextureNames();
  std::vector<int> slots;
  for (const CPKGFile* entry : package.Files) {
    const auto* shaders = PayloadOf<CPKGFileData_Shaders>(*entry);
    if (shaders == nullptr) continue;
    const int count = FirstPaintjobSize(*shaders);
    for (int i = 0; i < count; ++i) {
      const CPKGShader& shader = *shaders->Shaders.Get(i);
      const int existing = known.IndexOf(shader.Texture.ToString());
      if (existing >= 0) {
        slots.push_back(existing);
        continue;
      }
      slots.push_back(model.Materials.Add(CreateMaterialFromShader(shader)));
    }
  }
  return slots;
}

void AddPKGMeshes(const CPKG& package, C3DModel& model, const std::vector<int>& slots,
                  const AnsiString& nameFilter, int maxMeshes) {
  int added = 0;
  for (const CPKGFile* entry : package.Files) {
    const auto* body = PayloadOf<CPKGFileData_HKLVL>(*entry);
    if (body == nullptr) continue;
    const AnsiString name = entry->Name.ToString();
    if (!nameFilter.empty() && !Contains(name, nameFilter)) continue;
    if (maxMeshes > 0 && added >= maxMeshes) return;
    model.Meshes.Add(MeshFromBody(name, *body, slots));
    ++added;
  }
}

void ApplyMtxOffsets(const AnsiString& path, C3DModel& model, int firstMesh) {
  const std::size_t stem = path.size() > kExtensionLength ? path.size() - kExtensionLength : 0;
  const AnsiString prefix = path.substr(0, stem) + "_";
  for (int i = std::max(firstMesh, 0); i < model.Meshes.Count(); ++i) {
    CMesh& mesh = *model.Meshes.Get(i);
    const std::size_t underscore = mesh.Name().find('_');
    if (underscore == AnsiString::npos) continue;
    const AnsiString mtxPath = prefix + mesh.Name().substr(0, underscore) + ".mtx";
    if (!FileExists(mtxPath)) continue;
    CVertex3D minBound, maxBound, unknown, offset;
    if (!LoadMtxFile(minBound, maxBound, unknown, offset, mtxPath)) continue;
    for (CVertex* vertex : mesh.Vertices()) vertex->AddVertex3D(offset);
  }
}

}  // namespace quenby
