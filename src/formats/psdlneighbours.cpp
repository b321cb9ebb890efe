// Linking the blocks of a street layout through the vertices that their perimeters share.
#include <vector>

#include "formats/psdlfile.h"
#include "platform/exceptions.h"
#include "platform/progress.h"

namespace quenby {

void CPSDL::CalcPerimeterNeighbours(IProgress* progress) {
  const int count = Blocks.Count();
  if (count > kMaxLayoutBlocks)
    throw EFormatLimit("The street layout has " + IntToStr(count) +
                       " blocks; a perimeter neighbour can name at most " +
                       IntToStr(kMaxLayoutBlocks) + ".");

  // The earlier blocks whose perimeters hold each vertex, in ascending order. Inserting points
  // never adds a vertex to a perimeter (a new point repeats the vertex it is inserted for), so
  // a block needs to be entered only once, after its own walk; every block that the index
  // leaves out would have answered "not on my perimeter" and changed nothing.
  std::vector<std::vector<int>> blocksAt(kMaxLayoutVertices);
  for (int i = 0; i < count; ++i) {
    ReportProgress(progress,
                   "Calculating perimeters in block " + IntToStr(i) + " of " + IntToStr(count));
    CPSDLBlock& block = *Blocks[i];
    for (int j = 0; j < block.Perimeters.Count(); ++j) {
      const std::uint16_t vertex = block.Perimeters[j]->Vertex;
      for (int k : blocksAt[vertex]) {
        if (!Blocks[k]->SetNeighbourAtVertex(vertex, i)) continue;
        // A point inserted before this one moves it on by one.
        if (block.SetNeighbour(j, vertex, k)) ++j;
      }
    }
    for (const CPSDLPerimeterPoint* point : block.Perimeters) {
      std::vector<int>& holders = blocksAt[point->Vertex];
      if (holders.empty() || holders.back() != i) holders.push_back(i);
    }
  }
}

}  // namespace quenby
