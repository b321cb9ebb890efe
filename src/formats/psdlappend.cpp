// Appending one street layout to another.
#include "formats/psdlfile.h"
#include "platform/exceptions.h"

namespace quenby {

namespace {

// What the 16-bit indices of a layout address: vertex and height references reach 65,536
// items; a texture attribute stores texture t as t + 1 and a neighbour block b as b + 1, so
// 65,535 of those.
constexpr int kMaxLayoutHeights = 0x10000;
constexpr int kMaxLayoutTextures = 0xFFFF;

void RequireRoom(const char* what, int held, int added, int limit) {
  if (held + added <= limit) return;
  throw EFormatLimit("Appending the street layout would give " + IntToStr(held + added) + " " +
                     what + "; a street layout can address at most " + IntToStr(limit) + ".");
}

}  // namespace

void CPSDL::Append(const CPSDL& other, float dx, float dy, float dz) {
  RequireRoom("vertices", Vertices.Count(), other.Vertices.Count(), kMaxLayoutVertices);
  RequireRoom("heights", Heights.Count(), other.Heights.Count(), kMaxLayoutHeights);
  RequireRoom("textures", Textures.Count(), other.Textures.Count(), kMaxLayoutTextures);
  RequireRoom("blocks", Blocks.Count(), other.Blocks.Count(), kMaxLayoutBlocks);

  const SPSDLOffsets offsets{.Vertex = static_cast<std::uint16_t>(Vertices.Count()),
                             .Texture = static_cast<std::uint16_t>(Textures.Count()),
                             .Height = static_cast<std::uint16_t>(Heights.Count()),
                             .Block = static_cast<std::uint16_t>(Blocks.Count())};
  // The counts are taken first, so that appending a layout to itself copies it once.
  const int vertices = other.Vertices.Count(), heights = other.Heights.Count(),
            textures = other.Textures.Count(), blocks = other.Blocks.Count(),
            types = other.BlockTypes.Count(), rules = other.PropRules.Count(),
            paths = other.BlockPaths.Count();

  for (int i = 0; i < vertices; ++i) Vertices.Add(other.Vertices[i]->CloneOffset(dx, dy, dz));
  for (int i = 0; i < heights; ++i) Heights.Emplace(*other.Heights[i]);
  for (int i = 0; i < textures; ++i) Textures.Add(other.Textures[i]->Clone());
  for (int i = 0; i < blocks; ++i) Blocks.Add(other.Blocks[i]->Clone(offsets));
  for (int i = 0; i < types; ++i) BlockTypes.Emplace(*other.BlockTypes[i]);
  for (int i = 0; i < rules; ++i) PropRules.Emplace();
  for (int i = 0; i < paths; ++i) BlockPaths.Add(other.BlockPaths[i]->Clone(offsets));
}

}  // namespace quenby
