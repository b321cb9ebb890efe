// The reader of 3DS scene files: objects (name, vertices, texture coordinates, triangles and
// per-triangle material numbers) and materials (name, colours, texture file). The model
// importer turns the scene into a C3DModel.
//
// File layout: a tree of chunks, all numbers little-endian.
//   chunk:  u16 identifier, u32 length of the whole chunk including these 6 bytes, then data
//           and sub-chunks.
//   4D4D main                         (entered)
//     0002 version: u32
//     3D3D editor                     (entered)
//       0100 master scale: f32
//       AFFF material                 (entered)
//         A000 name: zero-terminated text
//         A010/A020/A030 ambient/diffuse/specular (entered) holding
//           0010 colour: 3 x f32   or   0011 colour: 3 x u8
//         A050 transparency: a 6-byte sub-chunk header, i16 percent
//         A081 two-sided (no data)
//         A200 texture map (entered), A230 bump map: 6-byte sub-chunk header, i16 strength
//           (entered); each holding
//           A300 map file name: zero-terminated text
//           A354/A356 U/V scale, A358/A35A U/V offset, A35C rotation: f32
//       4000 object: zero-terminated name (entered)
//         4100 triangle mesh          (entered)
//           4110 vertices: u16 n, n x (f32 x, y, z)
//           4120 faces: u16 n, n x (u16 a, b, c, u16 edge flags), then (entered)
//             4130 material group: zero-terminated material name, u16 n, n x u16 triangle
//           4140 texture coordinates: u16 n, n x (f32 u, v)
//         4600 light, 4700 camera     (skipped, but each makes an object)
//     B000 key-frames                 (entered)
//       B002 object node              (entered)
//         B013 pivot: 3 x f32
// Every other chunk is stepped over by its length. The reader walks the chunks in file order
// and does not check that sub-chunks stay inside their parent, so files whose entered chunks
// carry wrong lengths still load.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/unilist.h"
#include "formats/vertex3d.h"
#include "platform/ansistring.h"
#include "platform/exceptions.h"
#include "platform/files.h"

namespace quenby {

// A 3DS file that ends inside a chunk or steps over a chunk shorter than its header.
class E3dsFormatError : public EFileError {
 public:
  using EFileError::EFileError;
};

// A texture coordinate.
struct TMap {
  float u = 0;
  float v = 0;
};

using TRGB = std::array<float, 3>;

// One material of a scene.
struct T3dsMaterial {
  bool HasTexture = false;
  bool HasBumpMap = false;
  // Set by any colour chunk of the material.
  bool ColorSeen = false;
  bool TwoSided = false;
  AnsiString Name;
  AnsiString TextureFile;
  AnsiString BumpFile;
  float MapVScale = 0;
  float MapUScale = 0;
  float MapUOffset = 0;
  float MapVOffset = 0;
  float MapRotation = 0;
  TRGB Ambient = {0, 0, 0};
  TRGB Diffuse = {0, 0, 0};
  TRGB Specular = {0, 0, 0};
  float Opacity = 1;
  float BumpStrength = 0;
};

// One object of a scene: a triangle mesh, or an empty light or camera.
struct T3dsMesh {
  AnsiString Name;
  // 1-based place among the scene's objects.
  int Number = 0;
  // One per material group, in file order.
  std::vector<AnsiString> MaterialNames;
  CVertex3D Pivot;
  // As stored in the file.
  std::vector<CVertex3D> Vertices;
  // One per vertex when the file has them; a shorter list leaves the rest at (0, 0).
  std::vector<TMap> Mapping;
  // One per triangle once a material group was read; a material name that no earlier material
  // has is stored as -1.
  std::vector<std::int16_t> MaterialIds;
  // Three per triangle, in file order.
  std::vector<std::uint16_t> FaceIndices;

  int VertexCount() const { return static_cast<int>(Vertices.size()); }
  // Three times the number of triangles.
  int FaceIndexCount() const { return static_cast<int>(FaceIndices.size()); }
  int TriangleCount() const { return FaceIndexCount() / 3; }

  // A bad index raises EListError.
  const CVertex3D& GetVertex(int i) const;
  // (0, 0) past the end of the texture coordinates.
  TMap GetMapping(int i) const;
  // Entry i of the face indices; a bad index raises EListError.
  std::uint16_t GetFace(int i) const;
  // The material number of triangle i, 0 when no group gave it one. A stored -1 reads 65535.
  std::uint16_t GetMatID(int i) const;
};

// A whole scene: its objects and materials, in file order.
class TAll3dsMesh {
 public:
  TAll3dsMesh() = default;
  TAll3dsMesh(const TAll3dsMesh&) = delete;
  TAll3dsMesh& operator=(const TAll3dsMesh&) = delete;

  AnsiString FileName;
  // 1 once a 3DS file was read.
  int Format = 0;
  float MasterScale = 1;
  std::uint32_t Version = 0;

  // Objects that are a triangle mesh, a light or a camera.
  int ObjectCount() const { return objects_.Count(); }
  int MaterialCount() const { return materials_.Count(); }
  // A bad index raises EListError.
  T3dsMesh& GetMesh(int i) const { return *objects_.Get(i); }
  T3dsMaterial& GetMaterial(int i) const { return *materials_.Get(i); }
  // The first material of that name, ignoring case; -1 when none.
  int GetMaterialIdByName(const AnsiString& name) const;

  // Reads the file when its name ends in ".3ds" (any case); any other name leaves the scene
  // empty.
  void LoadFromFile(const AnsiString& path);
  // Raises EFOpenError when the file cannot be opened and E3dsFormatError when it is damaged.
  void Load3dsFromFile(const AnsiString& path);
  // Replaces the scene with the stream's, from its position to its end. Raises E3dsFormatError
  // when the data ends inside a chunk or a chunk to step over is shorter than its header; what
  // was read before stays.
  void Load3dsFromStream(TFileStream& stream);

 private:
  friend class C3dsChunkWalker;
  CList<T3dsMesh> objects_;
  CList<T3dsMaterial> materials_;
};

}  // namespace quenby
