// Writes 3DS files for tests: chunks with their lengths worked out, and the pieces of a scene
// (materials, mesh objects, lights, cameras) that modelling programs export.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"

namespace quenby::test {

// One chunk: an identifier, its own data, then its sub-chunks. The length is that of the
// whole, unless a test sets a wrong one.
class Chunk3ds {
 public:
  explicit Chunk3ds(std::uint16_t id) : id_(id) {}

  Chunk3ds& U8(std::uint8_t v);
  Chunk3ds& U16(std::uint16_t v) { return Little(v, 2); }
  Chunk3ds& I16(std::int16_t v) { return Little(static_cast<std::uint16_t>(v), 2); }
  Chunk3ds& U32(std::uint32_t v) { return Little(v, 4); }
  Chunk3ds& F32(float v);
  // The text and its terminating zero.
  Chunk3ds& Text(const std::string& s);
  Chunk3ds& Data(const Bytes& bytes);
  Chunk3ds& Add(const Chunk3ds& child);
  // Writes `length` in the header in place of the true one.
  Chunk3ds& WrongLength(std::uint32_t length) {
    length_ = length;
    return *this;
  }

  Bytes bytes() const;

 private:
  Chunk3ds& Little(std::uint32_t v, int bytes);

  std::uint16_t id_;
  Bytes data_;
  std::optional<std::uint32_t> length_;
};

using TRgb = std::array<float, 3>;

struct Material3ds {
  std::string name;
  TRgb ambient = {0, 0, 0};
  TRgb diffuse = {1, 1, 1};
  TRgb specular = {0, 0, 0};
  // No texture map chunk when empty.
  std::string texture;
};

// A material group: the triangles that use one material.
struct Group3ds {
  std::string material;
  std::vector<std::uint16_t> triangles;
};

struct Object3ds {
  std::string name;
  std::vector<std::array<float, 3>> vertices;
  // No texture-coordinate chunk when empty.
  std::vector<std::array<float, 2>> mapping;
  std::vector<std::array<std::uint16_t, 3>> faces;
  std::vector<Group3ds> groups;
};

// A colour chunk (ambient, diffuse or specular) holding a float colour.
Chunk3ds ColorChunk(std::uint16_t which, const TRgb& rgb);
// A material chunk with name, three colours and, when named, a texture map.
Chunk3ds MaterialChunk(const Material3ds& material);
// A white material without texture.
Chunk3ds MaterialChunk(const std::string& name);
// An object chunk holding a triangle mesh.
Chunk3ds MeshObjectChunk(const Object3ds& object);
// Object chunks of a light and a camera as exporters write them.
Chunk3ds LightObjectChunk(const std::string& name);
Chunk3ds CameraObjectChunk(const std::string& name);
// A whole file: the main chunk with a version and an editor chunk holding `editor` in order,
// then `after` (key-frames, say) inside the main chunk.
Bytes Scene3ds(const std::vector<Chunk3ds>& editor, const std::vector<Chunk3ds>& after = {},
               std::uint32_t version = 3);

}  // namespace quenby::test
