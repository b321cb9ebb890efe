/*
 * Turns a 3DS chunk stream into a TAll3dsMesh in one forward pass, without recursion or a stack of
 * parents. The walker reads a header, finds its identifier in a table and runs the member function
 * listed there, which leaves the stream either at the first sub-chunk or past the whole chunk.
 * What a tree would say about context is held in members instead: the last material or object, the
 * pending colours, the kind of the next map and several counters. The result therefore depends on
 * the order of chunks in the file. A closing step drops uncounted objects and renumbers the
 * others.
 */
#include "model/reader3ds.h"

#include <cstring>
#include <memory>

#include "formats/exactio.h"

namespace quenby {

namespace {

constexpr int kChunkHeaderSize = 6;
constexpr float kByteColorMax = 255;
constexpr float kPercent = 100;
constexpr float kBumpStrengthScale = 10000;

// Chunk identifiers, by the names the format's users know them by. The map parameter chunks
// have no such names.
enum : std::uint16_t {
  MAIN3DS = 0x4D4D,
  VERS3DS = 0x0002,
  EDIT3DS = 0x3D3D,
  MASTER_SCALE = 0x0100,
  MAT_MATERIAL = 0xAFFF,
  MAT_MATNAME = 0xA000,
  MAT_AMBIENT = 0xA010,
  MAT_DIFFUSE = 0xA020,
  MAT_SPECULAR = 0xA030,
  MAT_COLOR = 0x0010,
  MAT_COLOR24 = 0x0011,
  MAT_TRANSPARENCY = 0xA050,
  MAT_TWO_SIDE = 0xA081,
  MAT_TEXTURE = 0xA200,
  MAT_BUMPMAP = 0xA230,
  MAT_MAPFILE = 0xA300,
  kMapUScale = 0xA354,
  kMapVScale = 0xA356,
  kMapUOffset = 0xA358,
  kMapVOffset = 0xA35A,
  kMapRotation = 0xA35C,
  EDIT_OBJECT = 0x4000,
  OBJ_TRIMESH = 0x4100,
  OBJ_LIGHT = 0x4600,
  OBJ_CAMERA = 0x4700,
  TRI_VERTEXL = 0x4110,
  TRI_FACEL1 = 0x4120,
  TRI_MATERIAL = 0x4130,
  TRI_MAPPINGCOORDS = 0x4140,
  KEYF3DS = 0xB000,
  KEYF_OBJDES = 0xB002,
  KEYF_OBJPIVOT = 0xB013,
};

// The map parameter chunks, each one f32 of the last material.
struct TMapParameter {
  std::uint16_t id;
  // Pointing at the member lets MapParameter store a value without a branch for each identifier.
  float T3dsMaterial::*field;
};
constexpr TMapParameter kMapParameters[] = {
    {kMapUScale, &T3dsMaterial::MapUScale},     {kMapVScale, &T3dsMaterial::MapVScale},
    {kMapUOffset, &T3dsMaterial::MapUOffset},   {kMapVOffset, &T3dsMaterial::MapVOffset},
    {kMapRotation, &T3dsMaterial::MapRotation},
};

// Which colours the next colour chunk sets.
struct TPendingColors {
  // The flags outlast the colour chunk they were set for, so a second colour under the same parent
  // overwrites the first.
  bool ambient = false;
  bool diffuse = false;
  bool specular = false;
};

template <class T>
T DecodeLittleEndian(const unsigned char* bytes) {
  // Copying avoids an unaligned read, as a record can start at any byte of the buffer.
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return detail::FromLittleEndian(value);
}

}  // namespace

// One pass over the chunks of a stream, filling a scene.
class C3dsChunkWalker {
 public:
  C3dsChunkWalker(TAll3dsMesh& scene, TFileStream& stream)
      : scene_(scene), stream_(stream), reader_(stream) {}

  // Finish runs on the failing path too, before the exception goes on, so a caller that keeps a
  // partly read scene still gets its objects filtered and numbered.
  void Walk() {
    try {
      // Only a chunk boundary exactly at the end stops the loop quietly. With 3 bytes left over,
      // Step finds no room for a header and raises E3dsFormatError.
      while (stream_.Position() < stream_.Size()) {
        if (!Step()) break;
      }
    } catch (...) {
      Finish();
      throw;
    }
    Finish();
  }

 private:
  // What a chunk's identifier makes the walk do. An action reads the chunk's own data, so that
  // the walk goes on with its sub-chunks (it enters the chunk), or steps over the whole chunk;
  // it answers false when that step ends the data.
  using TChunkAction = bool (C3dsChunkWalker::*)();
  struct SChunkAction {
    std::uint16_t id;
    TChunkAction act;
  };

  // Reads one chunk header and acts on it; false when a step over the chunk ends the data.
  bool Step() {
    // An identifier absent from this table is stepped over by its length. To support a new chunk,
    // add a row and an action that consumes exactly the chunk's own data, because the next header
    // is read from wherever the action stops.
    static constexpr SChunkAction kActions[] = {
        {MAIN3DS, &C3dsChunkWalker::Enter},
        {VERS3DS, &C3dsChunkWalker::ReadVersion},
        {EDIT3DS, &C3dsChunkWalker::Enter},
        {MASTER_SCALE, &C3dsChunkWalker::ReadMasterScale},
        {MAT_MATERIAL, &C3dsChunkWalker::Enter},
        {MAT_MATNAME, &C3dsChunkWalker::NewMaterial},
        {MAT_AMBIENT, &C3dsChunkWalker::AmbientFollows},
        {MAT_DIFFUSE, &C3dsChunkWalker::DiffuseFollows},
        {MAT_SPECULAR, &C3dsChunkWalker::SpecularFollows},
        {MAT_COLOR, &C3dsChunkWalker::FloatColor},
        {MAT_COLOR24, &C3dsChunkWalker::ByteColor},
        {MAT_TRANSPARENCY, &C3dsChunkWalker::Transparency},
        {MAT_TWO_SIDE, &C3dsChunkWalker::TwoSided},
        {MAT_TEXTURE, &C3dsChunkWalker::TextureMap},
        {MAT_BUMPMAP, &C3dsChunkWalker::BumpMap},
        {MAT_MAPFILE, &C3dsChunkWalker::MapFile},
        {kMapUScale, &C3dsChunkWalker::MapParameter},
        {kMapVScale, &C3dsChunkWalker::MapParameter},
        {kMapUOffset, &C3dsChunkWalker::MapParameter},
        {kMapVOffset, &C3dsChunkWalker::MapParameter},
        {kMapRotation, &C3dsChunkWalker::MapParameter},
        {EDIT_OBJECT, &C3dsChunkWalker::NewObject},
        {OBJ_TRIMESH, &C3dsChunkWalker::TriangleMesh},
        {OBJ_LIGHT, &C3dsChunkWalker::LightOrCamera},
        {OBJ_CAMERA, &C3dsChunkWalker::LightOrCamera},
        {TRI_VERTEXL, &C3dsChunkWalker::VertexList},
        {TRI_FACEL1, &C3dsChunkWalker::FaceList},
        {TRI_MATERIAL, &C3dsChunkWalker::MaterialGroup},
        {TRI_MAPPINGCOORDS, &C3dsChunkWalker::MappingList},
        {KEYF3DS, &C3dsChunkWalker::Enter},
        {KEYF_OBJDES, &C3dsChunkWalker::ObjectNode},
        {KEYF_OBJPIVOT, &C3dsChunkWalker::Pivot},
    };
    // Taken before the header is read, since Skip measures the chunk's length from here and the
    // error messages report this offset.
    chunkStart_ = stream_.Position();
    // Cleared so that a header cut short is reported as chunk 0x0000 and not under the previous
    // chunk's identifier.
    chunkId_ = 0;
    if (!reader_.CanRead(kChunkHeaderSize)) CutShort();
    reader_.Read(chunkId_);
    // Only Skip uses the length; the other actions rely on their own counts and terminators.
    reader_.Read(chunkLength_);
    for (const SChunkAction& action : kActions)
      if (action.id == chunkId_) return (this->*action.act)();
    return Skip();
  }

  [[noreturn]] void CutShort() const {
    throw E3dsFormatError("The 3DS file " + stream_.FileName() + " ends inside chunk 0x" +
                          IntToHex(chunkId_, 4) + " at offset " + IntToStr(chunkStart_) + ".");
  }

  template <class T>
  T Need() {
    // Every single value goes through here, so an action never continues with a value that was not
    // read.
    T value{};
    if (!reader_.Read(value)) CutShort();
    return value;
  }

  // Reads `count` records of `size` bytes in one piece, after checking that they are there.
  std::vector<unsigned char> NeedRecords(int count, int size) {
    // Checked before the buffer is allocated. Counts come from 16-bit fields, so the largest
    // request, 65535 vertices of 12 bytes, is 786420 bytes and fits an int.
    if (!reader_.CanHold(count, size)) CutShort();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * size);
    if (!bytes.empty() && !reader_.Read(bytes.data(), static_cast<int>(bytes.size()))) CutShort();
    return bytes;
  }

  AnsiString NeedText() {
    AnsiString text;
    // The terminating zero is consumed but not stored, which leaves the stream at the data after
    // the text. Text without a terminator runs to the end of the data and raises the error from
    // Need.
    for (char c = Need<char>(); c != 0; c = Need<char>()) text += c;
    return text;
  }

  // Passes the header of the nested chunk that wraps a percentage, without looking at its
  // identifier. Left in place, that header would be read as the value.
  void SkipSubChunkHeader() {
    if (!reader_.CanRead(kChunkHeaderSize)) CutShort();
    stream_.Seek(kChunkHeaderSize, TSeekOrigin::Current);
  }

  // Steps over the chunk's data. A length under the header's own size would never move on; a
  // length past the end of the data ends the walk, as nothing more can be read.
  bool Skip() {
    const std::uint32_t length = chunkLength_;
    if (length < kChunkHeaderSize)
      throw E3dsFormatError("The 3DS file " + stream_.FileName() + " is damaged: chunk 0x" +
                            IntToHex(chunkId_, 4) + " at offset " + IntToStr(chunkStart_) +
                            " has the length " + IntToStr(length) + ".");
    // The sum is made in 64 bits, so a length near 4294967295 cannot wrap round to an earlier
    // offset. A chunk at 40 with length 16 continues at 56; length 6 is an empty chunk and
    // continues right after its header.
    const std::int64_t next = chunkStart_ + static_cast<std::int64_t>(length);
    if (next >= stream_.Size()) return false;
    stream_.Seek(next, TSeekOrigin::Begin);
    return true;
  }

  // The last material or object, or a scratch one when the chunk came before any: such chunks
  // are read in full, so the walk stays in step, but change nothing in the scene.
  T3dsMaterial& Material() {
    return scene_.materials_.Empty() ? scratchMaterial_ : *scene_.materials_.Last();
  }
  T3dsMesh& Object() { return scene_.objects_.Empty() ? scratchObject_ : *scene_.objects_.Last(); }

  bool Enter() { return true; }

  bool ReadVersion() {
    scene_.Version = Need<std::uint32_t>();
    return true;
  }

  bool ReadMasterScale() {
    scene_.MasterScale = Need<float>();
    return true;
  }

  // The name chunk creates the material, not the chunk that encloses it, so material data that
  // precedes the name goes to the material before. Resetting the colour and map state keeps the
  // last material's context from leaking into this one.
  bool NewMaterial() {
    T3dsMaterial* material = scene_.materials_.Emplace();
    material->Name = NeedText();
    pending_ = {};
    nextMapIsBump_ = false;
    return true;
  }

  bool AmbientFollows() { return SetPending({true, false, false}); }
  bool DiffuseFollows() { return SetPending({false, true, false}); }
  bool SpecularFollows() { return SetPending({false, false, true}); }

  // Replaces all three flags, so one colour role is pending at a time.
  bool SetPending(TPendingColors pending) {
    if (scene_.materials_.Empty()) return true;
    Material().ColorSeen = true;
    pending_ = pending;
    return true;
  }

  bool FloatColor() {
    // A braced list is evaluated from left to right; as plain function arguments the three reads
    // could happen in any order and swap the channels.
    SetColor({Need<float>(), Need<float>(), Need<float>()});  // read in order
    return true;
  }

  bool ByteColor() {
    // Bytes map to 0 to 1, for example 51 to 0.2.
    SetColor({Need<std::uint8_t>() / kByteColorMax, Need<std::uint8_t>() / kByteColorMax,
              Need<std::uint8_t>() / kByteColorMax});
    return true;
  }

  // Callers have already consumed the colour's bytes, so returning early here does not put the
  // walk out of step.
  void SetColor(const TRGB& colour) {
    if (scene_.materials_.Empty()) return;
    T3dsMaterial& material = Material();
    if (pending_.ambient) material.Ambient = colour;
    if (pending_.diffuse) material.Diffuse = colour;
    if (pending_.specular) material.Specular = colour;
  }

  bool Transparency() {
    SkipSubChunkHeader();
    // The file stores transparency and the scene opacity: 25 percent becomes 0.75.
    Material().Opacity = 1 - Need<std::int16_t>() / kPercent;
    return true;
  }

  bool TwoSided() {
    Material().TwoSided = true;
    return true;
  }

  bool TextureMap() {
    nextMapIsBump_ = false;
    T3dsMaterial& material = Material();
    material.HasTexture = true;
    // Starts the map with zero scale and offset; the parameter chunks that follow fill in what the
    // file gives.
    material.MapVScale = material.MapUScale = 0;
    material.MapUOffset = material.MapVOffset = 0;
    return true;
  }

  bool BumpMap() {
    // Sends the next map file name to BumpFile; MapFile clears the flag after using it once.
    nextMapIsBump_ = true;
    SkipSubChunkHeader();
    // A stored strength of 2500 becomes 0.25.
    Material().BumpStrength = Need<std::int16_t>() / kBumpStrengthScale;
    return true;
  }

  bool MapFile() {
    const AnsiString name = NeedText();
    T3dsMaterial& material = Material();
    if (!nextMapIsBump_) {
      material.TextureFile = name;
      return true;
    }
    material.BumpFile = name;
    material.HasBumpMap = true;
    nextMapIsBump_ = false;
    return true;
  }

  // An identifier needs a row in both tables: kActions brings the walk here and kMapParameters
  // chooses the field. Without the second, the value is read and dropped.
  bool MapParameter() {
    const float value = Need<float>();
    for (const TMapParameter& parameter : kMapParameters)
      if (parameter.id == chunkId_) Material().*parameter.field = value;
    return true;
  }

  bool NewObject() {
    T3dsMesh* object = scene_.objects_.Emplace();
    object->Number = scene_.objects_.Count();
    object->Name = NeedText();
    // One empty name stands in until a material group arrives; the first group overwrites it.
    object->MaterialNames = {AnsiString()};
    // Holds the same index as the new object, which Finish relies on when it deletes by index.
    counted_.push_back(false);
    groupCount_ = 0;
    return true;
  }

  bool TriangleMesh() {
    // A further mesh chunk in the same object starts its list of group names afresh.
    groupCount_ = 0;
    CountObject();
    return true;
  }

  // The contents are skipped, but the object still has to count, because key-frame nodes are
  // matched to objects by position.
  bool LightOrCamera() {
    CountObject();
    return Skip();
  }

  // An object counts once, by its first mesh, light or camera chunk.
  void CountObject() {
    // A mesh, light or camera chunk before the first object has nothing to count.
    if (counted_.empty() || counted_.back()) return;
    counted_.back() = true;
    ++objectCount_;
  }

  bool VertexList() {
    const int count = Need<std::uint16_t>();
    const auto bytes = NeedRecords(count, 3 * sizeof(float));
    T3dsMesh& object = Object();
    object.Vertices.resize(count);
    for (int i = 0; i < count; ++i) {
      const unsigned char* p = &bytes[i * 3 * sizeof(float)];
      object.Vertices[i] = CVertex3D(DecodeLittleEndian<float>(p), DecodeLittleEndian<float>(p + 4),
                                     DecodeLittleEndian<float>(p + 8));
    }
    // Gives each vertex a coordinate of (0, 0) in case no mapping list follows. If one came
    // earlier, its entries up to the vertex count are kept.
    object.Mapping.resize(count);
    return true;
  }

  bool FaceList() {
    constexpr int kFaceRecord = 4 * sizeof(std::uint16_t);  // a, b, c and the edge flags
    const int count = Need<std::uint16_t>();
    const auto bytes = NeedRecords(count, kFaceRecord);
    T3dsMesh& object = Object();
    // The edge flags are read with each record and dropped. Corner 1 of triangle 2 sits at byte 2
    // * 8 + 2 = 18 and becomes index entry 7.
    object.FaceIndices.resize(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i)
      for (int corner = 0; corner < 3; ++corner)
        object.FaceIndices[i * 3 + corner] =
            DecodeLittleEndian<std::uint16_t>(&bytes[i * kFaceRecord + corner * 2]);
    return true;
  }

  bool MaterialGroup() {
    T3dsMesh& object = Object();
    ++groupCount_;
    object.MaterialNames.resize(groupCount_);
    object.MaterialNames[groupCount_ - 1] = NeedText();
    const int count = Need<std::uint16_t>();
    const auto bytes = NeedRecords(count, sizeof(std::uint16_t));
    // An empty group keeps its name but leaves the ids alone. If an object has no other groups,
    // MaterialIds stays empty and GetMatID answers 0.
    if (count == 0) return true;
    const auto id = static_cast<std::int16_t>(
        scene_.GetMaterialIdByName(object.MaterialNames[groupCount_ - 1]));
    // Needs the face list to have been read, as the size comes from it. Ids from earlier groups
    // survive the resize and new entries start at material 0; a triangle named by two groups keeps
    // the later one.
    object.MaterialIds.resize(object.TriangleCount(), 0);
    for (int i = 0; i < count; ++i) {
      const std::uint16_t triangle = DecodeLittleEndian<std::uint16_t>(&bytes[i * 2]);
      // A triangle number past the face list names no triangle.
      if (triangle < object.MaterialIds.size()) object.MaterialIds[triangle] = id;
    }
    return true;
  }

  bool MappingList() {
    const int count = Need<std::uint16_t>();
    const auto bytes = NeedRecords(count, 2 * sizeof(float));
    T3dsMesh& object = Object();
    // The file's count replaces the size that VertexList chose, so the list can be shorter or
    // longer than the vertices.
    object.Mapping.resize(count);
    for (int i = 0; i < count; ++i)
      object.Mapping[i] = {DecodeLittleEndian<float>(&bytes[i * 8]),
                           DecodeLittleEndian<float>(&bytes[i * 8 + 4])};
    return true;
  }

  bool ObjectNode() {
    ++nodeCount_;
    return true;
  }

  bool Pivot() {
    const CVertex3D pivot{Need<float>(), Need<float>(), Need<float>()};  // read in order
    // Nodes are matched by position, not by name: the third node's pivot goes to objects_[2].
    // Pivots of nodes beyond the counted objects are read and ignored.
    if (nodeCount_ >= 1 && nodeCount_ <= objectCount_ && nodeCount_ <= scene_.objects_.Count())
      scene_.objects_[nodeCount_ - 1]->Pivot = pivot;
    return true;
  }

  // Drops the objects that were neither mesh, light nor camera, so that objects 0 to count - 1
  // are exactly the counted ones, and numbers them from 1.
  void Finish() {
    // Runs backwards so that a deletion does not shift the entries still to be checked. Flags
    // true, false, true delete object 1 and leave two objects numbered 1 and 2.
    for (int i = static_cast<int>(counted_.size()) - 1; i >= 0; --i)
      if (!counted_[i]) scene_.objects_.Delete(i);
    counted_.clear();
    for (int i = 0; i < scene_.objects_.Count(); ++i) scene_.objects_[i]->Number = i + 1;
  }

  TAll3dsMesh& scene_;
  // The walker seeks here and reads through reader_, so both have to work on the same stream
  // position.
  TFileStream& stream_;
  CBinaryReader reader_;
  std::int64_t chunkStart_ = 0;
  std::uint16_t chunkId_ = 0;
  std::uint32_t chunkLength_ = 0;
  TPendingColors pending_;
  bool nextMapIsBump_ = false;
  int groupCount_ = 0;
  int nodeCount_ = 0;
  int objectCount_ = 0;
  // Per object: whether it had a mesh, light or camera chunk.
  std::vector<bool> counted_;
  // Shared by all stray chunks of the walk and discarded with the walker.
  T3dsMaterial scratchMaterial_;
  T3dsMesh scratchObject_;
};

// The reference points into Vertices and ends with any change that reallocates the vector.
const CVertex3D& T3dsMesh::GetVertex(int i) const {
  if (i < 0 || i >= VertexCount())
    throw EListError("3DS vertex index out of bounds (" + IntToStr(i) + ")");
  return Vertices[i];
}

TMap T3dsMesh::GetMapping(int i) const {
  if (i < 0 || i >= static_cast<int>(Mapping.size())) return {};
  return Mapping[i];
}

// The index counts corners, not triangles: triangle t has entries 3t to 3t + 2.
std::uint16_t T3dsMesh::GetFace(int i) const {
  if (i < 0 || i >= FaceIndexCount())
    throw EListError("3DS face index out of bounds (" + IntToStr(i) + ")");
  return FaceIndices[i];
}

std::uint16_t T3dsMesh::GetMatID(int i) const {
  if (i < 0 || i >= static_cast<int>(MaterialIds.size())) return 0;
  return static_cast<std::uint16_t>(MaterialIds[i]);
}

int TAll3dsMesh::GetMaterialIdByName(const AnsiString& name) const {
  const AnsiString wanted = UpperCase(name);
  for (int i = 0; i < materials_.Count(); ++i)
    if (UpperCase(materials_[i]->Name) == wanted) return i;
  return -1;
}

void TAll3dsMesh::LoadFromFile(const AnsiString& path) {
  FileName = path;
  if (EndsWith(LowerCase(path), ".3ds")) Load3dsFromFile(path);
}

void TAll3dsMesh::Load3dsFromFile(const AnsiString& path) {
  Format = 1;
  TFileStream stream(path, TOpenMode::Read);
  Load3dsFromStream(stream);
  // Set here because Load3dsFromStream clears the name first. When loading raises an error, the
  // name stays empty.
  FileName = path;
}

void TAll3dsMesh::Load3dsFromStream(TFileStream& stream) {
  FileName.clear();
  objects_.Clear();
  materials_.Clear();
  // The scale chunk is optional, so the default has to be restored before each walk.
  MasterScale = 1;
  C3dsChunkWalker(*this, stream).Walk();
}

}  // namespace quenby
