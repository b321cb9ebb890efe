/*
 * Reads, writes and dumps a binary collision bound. Loading takes the version and the three counts
 * first, then hands each list to ReadRecords in file order; saving walks the lists in the same
 * order, so the two directions must change together. Each record moves its own fields one by one
 * and returns false at the first transfer that fails, which ends the whole operation.
 */
#include "formats/bbndfile.h"

#include <cstring>

#include "formats/readrecords.h"
#include "platform/numbers.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

// Record sizes in the file, passed to ReadRecords with each count. A material is 32 + 4 + 4 + 32 +
// 32 = 104 bytes and a polygon 5 x 2 = 10; a change to the fields moved by Read and Write must be
// matched here.
constexpr int kVertexBytes = 12;
constexpr int kMaterialBytes = 104;
constexpr int kPolygonBytes = 10;

// Text over 32 bytes is cut; shorter text leaves the rest zero, so "none" takes 4 bytes and 28
// zeros follow.
CBBNDMaterial::TNameField NameField(std::string_view text) {
  CBBNDMaterial::TNameField field{};
  std::memcpy(field.data(), text.data(), std::min(text.size(), field.size()));
  return field;
}

AnsiString FieldText(const CBBNDMaterial::TNameField& field) {
  return FixedFieldToString(field.data(), field.size());
}

}  // namespace

CBBNDMaterial::CBBNDMaterial()
    : Name(NameField("default")), Effect(NameField("none")), Sound(NameField("none")) {}

bool CBBNDMaterial::Read(TFileStream& stream) {
  CBinaryReader in(stream);
  return in.Read(Name.data(), kFieldSize) && in.Read(Elasticity) && in.Read(Friction) &&
         in.Read(Effect.data(), kFieldSize) && in.Read(Sound.data(), kFieldSize);
}

bool CBBNDMaterial::Write(TFileStream& stream) const {
  CBinaryWriter out(stream);
  return out.Write(Name.data(), kFieldSize) && out.Write(Elasticity) && out.Write(Friction) &&
         out.Write(Effect.data(), kFieldSize) && out.Write(Sound.data(), kFieldSize);
}

bool CBBNDPolygon::Read(TFileStream& stream) {
  CBinaryReader in(stream);
  for (auto& index : VertexIndex)
    if (!in.Read(index)) return false;
  return in.Read(MaterialIndex);
}

bool CBBNDPolygon::Write(TFileStream& stream) const {
  CBinaryWriter out(stream);
  for (const auto index : VertexIndex)
    if (!out.Write(index)) return false;
  return out.Write(MaterialIndex);
}

bool CBBNDFile::LoadFromFile(const AnsiString& fileName) {
  TFileStream stream(fileName, TOpenMode::Read);
  return ReadFromStream(stream);
}

bool CBBNDFile::SaveToFile(const AnsiString& fileName) const {
  TSaveFile save(fileName);
  save.OpenOrThrow();
  // Commit runs only after every record was written, so a failed write never reaches the step that
  // replaces the old file.
  return WriteToStream(save.Stream()) && save.Commit();
}

bool CBBNDFile::ReadFromStream(TFileStream& stream) {
  CBinaryReader in(stream);
  std::uint32_t vertexCount = 0;
  std::uint32_t materialCount = 0;
  std::uint32_t polygonCount = 0;
  if (!in.Read(Version) || !in.Read(vertexCount) || !in.Read(materialCount) ||
      !in.Read(polygonCount))
    return false;
  // Vertices use the shared CVertex3D, whose reader is called ReadFromStream; materials and
  // polygons have their own Read.
  const auto readFrom = [&stream](auto& record) { return record.ReadFromStream(stream); };
  const auto readOwn = [&stream](auto& record) { return record.Read(stream); };
  return ReadRecords(in, Vertices, vertexCount, kVertexBytes, readFrom) &&
         ReadRecords(in, Materials, materialCount, kMaterialBytes, readOwn) &&
         ReadRecords(in, Polygons, polygonCount, kPolygonBytes, readOwn);
}

bool CBBNDFile::WriteToStream(TFileStream& stream) const {
  CBinaryWriter out(stream);
  // Naming the type fixes each count at four unsigned bytes, whatever integer type Count()
  // returns.
  if (!out.Write(Version) || !out.Write<std::uint32_t>(Vertices.Count()) ||
      !out.Write<std::uint32_t>(Materials.Count()) || !out.Write<std::uint32_t>(Polygons.Count()))
    return false;
  for (const CBBNDVertex* vertex : Vertices)
    if (!vertex->WriteToStream(stream)) return false;
  for (const CBBNDMaterial* material : Materials)
    if (!material->Write(stream)) return false;
  for (const CBBNDPolygon* polygon : Polygons)
    if (!polygon->Write(stream)) return false;
  return true;
}

TStringList CBBNDFile::ToText() const {
  TStringList text;
  text.Add("Version: " + IntToStr(Version));
  text.Add("Vertex count: " + IntToStr(Vertices.Count()));
  text.Add("Materials count: " + IntToStr(Materials.Count()));
  text.Add("Polygons count: " + IntToStr(Polygons.Count()));
  for (int i = 0; i < Vertices.Count(); ++i)
    text.Add("Vertex " + IntToStr(i) + "  XYZ(" + Vertices[i]->ToText() + ")");
  for (int i = 0; i < Materials.Count(); ++i) {
    const CBBNDMaterial& material = *Materials[i];
    text.Add("Material: " + IntToStr(i));
    text.Add("  Name: " + FieldText(material.Name));
    text.Add("  Elasticity: " + FloatToStr(material.Elasticity));
    text.Add("  Friction: " + FloatToStr(material.Friction));
    text.Add("  Effect: " + FieldText(material.Effect));
    text.Add("  Sound: " + FieldText(material.Sound));
  }
  for (int i = 0; i < Polygons.Count(); ++i) {
    const CBBNDPolygon& polygon = *Polygons[i];
    AnsiString indices;
    // The blank goes before every index but the first, so 0, 1, 2, 3 gives "0 1 2 3".
    for (std::size_t k = 0; k < polygon.VertexIndex.size(); ++k)
      indices += (k > 0 ? " " : "") + IntToStr(polygon.VertexIndex[k]);
    text.Add("Polygon: " + IntToStr(i) + "  Indicies(" + indices + ") Material(" +
             IntToStr(polygon.MaterialIndex) + ")");
  }
  return text;
}

}  // namespace quenby
