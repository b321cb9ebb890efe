/*
 * Serialises nested 3DS chunks into little-endian bytes. Each Chunk3ds gathers its payload in
 * data_, and bytes() puts the identifier and length in front. Add copies a child's bytes into its
 * parent at once, so scenes are assembled from the innermost chunk outwards and a child must be
 * complete before it is added. The free functions apply this to materials, meshes, lights and
 * cameras, and Scene3ds wraps the results into one file.
 */
#include "support/chunk3ds.h"

#include <cstring>

namespace quenby::test {

namespace {

// A u16 identifier and a u32 length; the length counts these 6 bytes as well as the payload.
constexpr std::uint32_t kHeaderSize = 6;

}  // namespace

Chunk3ds& Chunk3ds::U8(std::uint8_t v) {
  data_.push_back(v);
  return *this;
}

Chunk3ds& Chunk3ds::Little(std::uint32_t v, int bytes) {
  // Lowest byte first: 0x4110 in 2 bytes becomes 10 41.
  for (int i = 0; i < bytes; ++i) data_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  return *this;
}

Chunk3ds& Chunk3ds::F32(float v) {
  std::uint32_t bits;
  // Takes the bit pattern, not a converted value: 1.0f goes out as 00 00 80 3F.
  std::memcpy(&bits, &v, sizeof bits);
  return Little(bits, 4);
}

Chunk3ds& Chunk3ds::Text(const std::string& s) {
  for (char c : s) data_.push_back(static_cast<std::uint8_t>(c));
  return U8(0);
}

Chunk3ds& Chunk3ds::Data(const Bytes& bytes) {
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return *this;
}

Chunk3ds& Chunk3ds::Add(const Chunk3ds& child) { return Data(child.bytes()); }

Bytes Chunk3ds::bytes() const {
  // A payload of three floats gives 6 + 12 = 18. A length set by WrongLength alters only this
  // header; a parent still counts the bytes really held.
  const auto length = length_.value_or(static_cast<std::uint32_t>(kHeaderSize + data_.size()));
  return ByteBuilder().U16(id_).U32(length).Append(data_);
}

Chunk3ds ColorChunk(std::uint16_t which, const TRgb& rgb) {
  return Chunk3ds(which).Add(Chunk3ds(0x0010).F32(rgb[0]).F32(rgb[1]).F32(rgb[2]));
}

Chunk3ds MaterialChunk(const Material3ds& material) {
  Chunk3ds chunk(0xAFFF);
  chunk.Add(Chunk3ds(0xA000).Text(material.name))
      .Add(ColorChunk(0xA010, material.ambient))
      .Add(ColorChunk(0xA020, material.diffuse))
      .Add(ColorChunk(0xA030, material.specular));
  if (!material.texture.empty())
    chunk.Add(Chunk3ds(0xA200)
                  .Add(Chunk3ds(0x0030).U16(100))
                  .Add(Chunk3ds(0xA300).Text(material.texture))
                  .Add(Chunk3ds(0xA351).U16(0)));
  return chunk;
}

Chunk3ds MaterialChunk(const std::string& name) {
  Material3ds material;
  material.name = name;
  return MaterialChunk(material);
}

Chunk3ds MeshObjectChunk(const Object3ds& object) {
  Chunk3ds mesh(0x4100);
  Chunk3ds vertices(0x4110);
  // The count field is 16 bits wide, so a mesh can describe at most 65535 vertices.
  vertices.U16(static_cast<std::uint16_t>(object.vertices.size()));
  for (const auto& v : object.vertices) vertices.F32(v[0]).F32(v[1]).F32(v[2]);
  mesh.Add(vertices);
  if (!object.mapping.empty()) {
    Chunk3ds mapping(0x4140);
    mapping.U16(static_cast<std::uint16_t>(object.mapping.size()));
    for (const auto& uv : object.mapping) mapping.F32(uv[0]).F32(uv[1]);
    mesh.Add(mapping);
  }
  // The local axes that exporters always write.
  Chunk3ds axes(0x4160);
  for (float f : {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}) axes.F32(f);
  mesh.Add(axes);
  Chunk3ds faces(0x4120);
  faces.U16(static_cast<std::uint16_t>(object.faces.size()));
  for (const auto& f : object.faces) faces.U16(f[0]).U16(f[1]).U16(f[2]).U16(7);
  // Material groups are sub-chunks of the face chunk and come after its face list, whose count
  // tells a reader where they start.
  for (const Group3ds& group : object.groups) {
    Chunk3ds chunk(0x4130);
    chunk.Text(group.material).U16(static_cast<std::uint16_t>(group.triangles.size()));
    for (std::uint16_t t : group.triangles) chunk.U16(t);
    faces.Add(chunk);
  }
  // Smoothing groups, one u32 per face.
  Chunk3ds smoothing(0x4150);
  for (std::size_t i = 0; i < object.faces.size(); ++i) smoothing.U32(1);
  faces.Add(smoothing);
  mesh.Add(faces);
  return Chunk3ds(0x4000).Text(object.name).Add(mesh);
}

Chunk3ds LightObjectChunk(const std::string& name) {
  Chunk3ds light(0x4600);
  light.F32(10).F32(20).F32(30).Add(Chunk3ds(0x0010).F32(1).F32(1).F32(1));
  light.Add(Chunk3ds(0x4610).F32(0).F32(0).F32(0).F32(1).F32(45));  // spotlight
  return Chunk3ds(0x4000).Text(name).Add(light);
}

Chunk3ds CameraObjectChunk(const std::string& name) {
  Chunk3ds camera(0x4700);
  for (float f : {0, -100, 50, 0, 0, 0, 0, 45}) camera.F32(f);
  camera.Add(Chunk3ds(0x4720).F32(1).F32(1000));  // ranges
  return Chunk3ds(0x4000).Text(name).Add(camera);
}

Bytes Scene3ds(const std::vector<Chunk3ds>& editor, const std::vector<Chunk3ds>& after,
               std::uint32_t version) {
  Chunk3ds edit(0x3D3D);
  edit.Add(Chunk3ds(0x3D3E).U32(3)).Add(Chunk3ds(0x0100).F32(1));
  // The caller's chunks keep their order and follow the two fixed ones.
  for (const Chunk3ds& chunk : editor) edit.Add(chunk);
  Chunk3ds main(0x4D4D);
  main.Add(Chunk3ds(0x0002).U32(version)).Add(edit);
  for (const Chunk3ds& chunk : after) main.Add(chunk);
  return main.bytes();
}

}  // namespace quenby::test
