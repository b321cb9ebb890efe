/*
 * Turns the faces of a mesh into package geometry and the scene's materials into shaders. Faces
 * are first gathered by material, then CStripMaker packs each list into strips, and MakeSection
 * collects the strips until none is left. Material numbers tie the two halves together: a section
 * stores its material's number as shader index, and the shaders are made in that same order, one
 * for each material.
 */
#include "builder/pkgbody.h"

#include <array>
#include <vector>

#include "platform/exceptions.h"

namespace quenby {

namespace {

constexpr int kCornersPerFace = 3;
constexpr float kShaderShininess = 0.5f;

// Builds the strips of one mesh. The strip number of each mesh vertex lives in one table that
// every strip of the mesh reuses (only the entries a strip set are cleared after it), so a body
// costs the mesh's faces and vertices once, however many materials the scene has.
class CStripMaker {
 public:
  explicit CStripMaker(const CMesh& mesh)
      : mesh_(mesh), number_(static_cast<std::size_t>(mesh.VertexCount()), kUnset) {}

  // The strip of faces[next...] that the indices can address; `next` moves past its faces.
  std::unique_ptr<CPKGStrip> Make(const std::vector<int>& faces, std::size_t& next) {
    auto strip = std::make_unique<CPKGStrip>(kDefaultVertexFormat);
    strip->VertsPerFace = kCornersPerFace;
    used_.clear();
    // The loop stops before it numbers any corner of a face that does not fit, and `next` stays on
    // that face, so the following strip begins with it whole. An empty strip has room for any
    // single face, so each call with faces left makes progress.
    for (; next < faces.size(); ++next) {
      const std::array<int, kCornersPerFace> corners = Corners(*mesh_.Faces[faces[next]]);
      if (static_cast<int>(used_.size()) + FreshCorners(corners) > kMaxStripVertices) break;
      for (const int vertex : corners) {
        if (number_[vertex] == kUnset) {
          number_[vertex] = static_cast<int>(used_.size());
          used_.push_back(vertex);
        }
        // The fit test above keeps the numbers below kMaxStripVertices, so the cast to 16 bits
        // loses nothing.
        strip->Indices.Emplace()->Value = static_cast<std::uint16_t>(number_[vertex]);
      }
    }
    strip->Vertices.Reserve(static_cast<int>(used_.size()));
    // Vertices are written in the order they were numbered, so that index n addresses used_[n].
    // Resetting each entry here restores the state the next strip relies on: every number_ entry
    // is kUnset.
    for (const int vertex : used_) {
      AddVertex(*strip, *mesh_.Vertices()[vertex]);
      number_[vertex] = kUnset;
    }
    // An empty strip means that no faces were left; the null answer is what ends the loop in
    // MakeSection.
    if (strip->Indices.Empty()) return nullptr;
    return strip;
  }

 private:
  static constexpr int kUnset = -1;

  // The face's corners; one outside the vertex list is reported by the checked list, which
  // then raises.
  std::array<int, kCornersPerFace> Corners(const CFace& face) const {
    const std::array<int, kCornersPerFace> corners{face.v0, face.v1, face.v2};
    for (const int vertex : corners)
      if (vertex < 0 || vertex >= static_cast<int>(number_.size())) mesh_.Vertex(vertex);
    return corners;
  }

  // How many vertices the face would add to the strip.
  int FreshCorners(const std::array<int, kCornersPerFace>& c) const {
    // A corner that repeats within the face counts once, because Make numbers it once: new corners
    // (7, 7, 9) add two vertices, not three.
    const auto fresh = [this](int vertex) { return number_[vertex] == kUnset; };
    return static_cast<int>(fresh(c[0])) + static_cast<int>(fresh(c[1]) && c[1] != c[0]) +
           static_cast<int>(fresh(c[2]) && c[2] != c[0] && c[2] != c[1]);
  }

  static void AddVertex(CPKGStrip& strip, const CVertex& source) {
    CPKGVertex* vertex = strip.Vertices.Emplace(kDefaultVertexFormat);
    vertex->Position = CVertex3D(source.x, source.y, source.z);
    vertex->Normal = CVertex3D(source.nx, source.ny, source.nz);
    vertex->U = source.u;
    vertex->V = source.v;
  }

  const CMesh& mesh_;
  // Strip number by mesh vertex, kUnset for a vertex not in the current strip; used_ is the
  // reverse, mesh vertex by strip number.
  std::vector<int> number_;
  std::vector<int> used_;
};

// The faces of `material` from face `first` on, in order.
std::vector<int> FacesOf(const CMesh& mesh, int material, int first) {
  std::vector<int> faces;
  for (int i = first < 0 ? 0 : first; i < mesh.FaceCount(); ++i)
    if (mesh.Faces[i]->material == material) faces.push_back(i);
  return faces;
}

std::unique_ptr<CPKGSection> MakeSection(CStripMaker& maker, const std::vector<int>& faces,
                                         int material) {
  auto section = std::make_unique<CPKGSection>(kDefaultVertexFormat);
  section->ShaderIndex = material;
  std::size_t next = 0;
  while (auto strip = maker.Make(faces, next)) section->Strips.Add(std::move(strip));
  if (section->Strips.Empty()) return nullptr;
  return section;
}

TByteColor ColorBytes(const TColor4& color) {
  return ColorToBytes(TFloatColor{color[0], color[1], color[2], color[3]});
}

// The shader texture of material `i`, raising EFormatLimit that names the material.
void AssignShaderTexture(CString& stored, int i, const AnsiString& texture) {
  try {
    stored.Assign(ShaderTextureName(texture));
  } catch (const EFormatLimit& e) {
    throw EFormatLimit("Material " + IntToStr(i) + ": " + e.Message());
  }
}

}  // namespace

std::unique_ptr<CPKGStrip> BuildPKGStrip(const CMesh& mesh, int material, int& face) {
  const std::vector<int> faces = FacesOf(mesh, material, face);
  CStripMaker maker(mesh);
  std::size_t next = 0;
  auto strip = maker.Make(faces, next);
  // For faces 2, 5 and 9 of the material, a strip that holds only 2 and 5 leaves `face` at 9,
  // where the next call resumes. The face count tells the caller that nothing remains.
  face = next < faces.size() ? faces[next] : mesh.FaceCount();
  return strip;
}

std::unique_ptr<CPKGSection> BuildPKGSection(const CMesh& mesh, int material) {
  CStripMaker maker(mesh);
  return MakeSection(maker, FacesOf(mesh, material, 0), material);
}

std::unique_ptr<CPKGFileData_HKLVL> BuildPKGBody(const C3DModel& scene, int position) {
  const CMesh& mesh = *scene.Meshes[position];
  const int materials = scene.Materials.Count();
  // Sorting the faces into one list per material takes a single pass over the mesh, instead of one
  // pass for each material.
  std::vector<std::vector<int>> facesOf(static_cast<std::size_t>(materials));
  for (int i = 0; i < mesh.FaceCount(); ++i) {
    const int material = mesh.Faces[i]->material;
    if (material >= 0 && material < materials) facesOf[material].push_back(i);
  }
  auto body = std::make_unique<CPKGFileData_HKLVL>();
  CStripMaker maker(mesh);
  for (int material = 0; material < materials; ++material)
    if (auto section = MakeSection(maker, facesOf[material], material))
      body->Sections.Add(std::move(section));
  return body;
}

// Applies the same range test as BuildPKGBody, so the marks agree with the sections made. Flags
// are only set, never cleared, so calls for several meshes add up in one vector.
void MarkUsedMaterials(const CMesh& mesh, std::vector<bool>& used) {
  const int materials = static_cast<int>(used.size());
  for (const CFace* face : mesh.Faces)
    if (face->material >= 0 && face->material < materials) used[face->material] = true;
}

void CheckShaderTextures(const std::vector<AnsiString>& textures, const std::vector<bool>& used) {
  // Only a target for the assignments, which raise when a name cannot be stored; its content is
  // dropped.
  CString stored;
  for (std::size_t i = 0; i < textures.size() && i < used.size(); ++i)
    if (used[i]) AssignShaderTexture(stored, static_cast<int>(i), textures[i]);
}

std::unique_ptr<CPKGFileData_Shaders> BuildPKGShaders(const C3DModel& scene,
                                                      const std::vector<bool>& used) {
  auto shaders = std::make_unique<CPKGFileData_Shaders>();
  shaders->Shaders.Reserve(scene.Materials.Count());
  for (int i = 0; i < scene.Materials.Count(); ++i) {
    const CMaterial& material = *scene.Materials[i];
    auto shader = std::make_unique<CIntPKGShader>();
    // A material beyond the end of `used` counts as unused. Its shader is still added, because
    // leaving it out would shift the numbers that the sections refer to.
    if (static_cast<std::size_t>(i) < used.size() && used[i])
      AssignShaderTexture(shader->Texture, i, material.Texture);
    shader->Ambient = ColorBytes(material.Ambient);
    shader->Diffuse = ColorBytes(material.Diffuse);
    shader->Shininess = kShaderShininess;
    shaders->Shaders.Add(std::move(shader));
  }
  return shaders;
}

AnsiString ShaderTextureName(const AnsiString& texture) {
  // Searching from the end removes only the last extension: "wall.old.bmp" gives "wall.old".
  const std::size_t dot = texture.rfind('.');
  return dot == AnsiString::npos ? texture : texture.substr(0, dot);
}

}  // namespace quenby
