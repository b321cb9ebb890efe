// Linking the blocks of a street layout through the vertices that their perimeters share.
#include <algorithm>
#include <span>
#include <vector>

#include "formats/psdlfile.h"
#include "platform/exceptions.h"
#include "platform/progress.h"

namespace quenby {

namespace {

// For every vertex, the blocks whose perimeters hold it, in ascending order, each once. Linking
// neighbours never adds a vertex to a perimeter (an inserted point repeats the vertex it is
// inserted for), so the index made before the walk stays true throughout it; and every block
// that it leaves out would have answered "not on my perimeter" and changed nothing.
class CBlocksAtVertex {
 public:
  explicit CBlocksAtVertex(const CListDebug<CPSDLBlock>& blocks) : start_(kMaxLayoutVertices + 1) {
    // Count first, then fill, so that the whole index takes two allocations.
    std::vector<int> lastBlock(kMaxLayoutVertices, -1);
    const auto each = [&](auto&& visit) {
      for (int b = 0; b < blocks.Count(); ++b)
        for (const CPSDLPerimeterPoint* point : blocks[b]->Perimeters) {
          if (lastBlock[point->Vertex] == b) continue;
          lastBlock[point->Vertex] = b;
          visit(point->Vertex, b);
        }
    };
    each([&](std::uint16_t vertex, int) { ++start_[vertex + 1]; });
    for (int v = 0; v < kMaxLayoutVertices; ++v) start_[v + 1] += start_[v];
    blocks_.resize(start_[kMaxLayoutVertices]);
    std::vector<int> next(start_.begin(), start_.end() - 1);
    std::fill(lastBlock.begin(), lastBlock.end(), -1);
    each([&](std::uint16_t vertex, int b) { blocks_[next[vertex]++] = b; });
  }

  std::span<const int> At(std::uint16_t vertex) const {
    return {blocks_.data() + start_[vertex], blocks_.data() + start_[vertex + 1]};
  }

 private:
  std::vector<int> start_;  // where each vertex's blocks begin in blocks_
  std::vector<int> blocks_;
};

}  // namespace

void CPSDL::CalcPerimeterNeighbours(IProgress* progress) {
  const int count = Blocks.Count();
  if (count > kMaxLayoutBlocks)
    throw EFormatLimit("The street layout has " + IntToStr(count) +
                       " blocks; a perimeter neighbour can name at most " +
                       IntToStr(kMaxLayoutBlocks) + ".");

  const CBlocksAtVertex holders(Blocks);
  for (int i = 0; i < count; ++i) {
    if (progress)
      ReportProgress(progress,
                     "Calculating perimeters in block " + IntToStr(i) + " of " + IntToStr(count));
    CPSDLBlock& block = *Blocks[i];
    for (int j = 0; j < block.Perimeters.Count(); ++j) {
      const std::uint16_t vertex = block.Perimeters[j]->Vertex;
      for (int k : holders.At(vertex)) {
        if (k >= i) break;  // only earlier blocks
        if (!Blocks[k]->SetNeighbourAtVertex(vertex, i)) continue;
        // A point inserted before this one moves it on by one.
        if (block.SetNeighbour(j, vertex, k)) ++j;
      }
    }
  }
}

}  // namespace quenby
