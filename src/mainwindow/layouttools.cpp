/*
 * Reads whole layouts, merges one into another, or drops the blocks that use a texture. Removal
 * first flags blocks by their old index, then thins the block list and its two parallel lists by
 * the same flags, and last translates the neighbour numbers. A merge reads both files before it
 * changes or writes anything, and a failed read or save ends it through one shared refusal
 * message.
 */
#include "mainwindow/layouttools.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "formats/psdlattributes.h"
#include "platform/paths.h"

namespace quenby {

namespace {

// Keeps the items whose flag is clear; items past the flags stay.
template <class T>
void RemoveFlagged(CList<T>& list, const std::vector<char>& removed) {
  std::vector<std::unique_ptr<T>> items;
  items.reserve(static_cast<std::size_t>(list.Count()));
  while (!list.Empty()) items.push_back(list.Extract(list.Count() - 1));
  // The items were taken from the end, so this restores their order and item i meets flag i again.
  std::reverse(items.begin(), items.end());
  for (std::size_t i = 0; i < items.size(); ++i)
    if (i >= removed.size() || !removed[i]) list.Add(std::move(items[i]));
}

// Neighbour fields store a block's number + 1. A removed block becomes none; a number past the
// old blocks moves down with them, so that it still names no block.
void RenumberNeighbours(CPSDL& layout, const std::vector<char>& removed) {
  const int oldCount = static_cast<int>(removed.size());
  // Maps old index to new index, -1 for a removed block: flags 0, 1, 0 give 0, -1, 1, with two
  // kept and one removed.
  std::vector<int> newNumber(removed.size());
  int kept = 0;
  for (int i = 0; i < oldCount; ++i)
    newNumber[static_cast<std::size_t>(i)] = removed[i] ? -1 : kept++;
  const int removedCount = oldCount - kept;
  for (CPSDLBlock* block : layout.Blocks)
    for (CPSDLPerimeterPoint* point : block->Perimeters) {
      if (point->Neighbour == kNoNeighbour) continue;
      const int old = point->Neighbour - 1;
      if (old >= oldCount) {
        // With three old blocks and one removed, a stored 5 becomes 4, still past the two that
        // remain.
        point->Neighbour = static_cast<std::uint16_t>(point->Neighbour - removedCount);
        continue;
      }
      // In the same layout a stored 3 means old block 2, now block 1, and is stored as 2.
      const int now = newNumber[static_cast<std::size_t>(old)];
      point->Neighbour = now < 0 ? kNoNeighbour : static_cast<std::uint16_t>(now + 1);
    }
}

}  // namespace

bool LoadWholeLayout(CPSDL& layout, const AnsiString& path, AnsiString& problem) {
  if (layout.LoadFromFile(path) && layout.ReadWhole()) return true;
  problem = "The street layout " + ToDisplayPath(path) + " could not be read whole.";
  return false;
}

bool BlockUsesTexture(const CPSDL& layout, const CPSDLBlock& block, const AnsiString& lowerText) {
  // An empty text ends here, so a blank search removes no block.
  if (lowerText.empty()) return false;
  for (const CAttribute* attribute : block.Attributes) {
    const auto* texture = dynamic_cast<const CAttribute_0050_51*>(attribute);
    if (!texture) continue;
    const int index = texture->GetTextureIndex();
    if (index < 0 || index >= layout.Textures.Count()) continue;
    if (Contains(LowerCase(layout.Textures[index]->ToString()), lowerText)) return true;
  }
  return false;
}

int RemoveBlocksUsingTexture(CPSDL& layout, const AnsiString& text) {
  const AnsiString wanted = LowerCase(text);
  // All flags are set before anything is removed, since the three lists are thinned by the blocks'
  // old indices.
  std::vector<char> removed(static_cast<std::size_t>(layout.Blocks.Count()));
  int count = 0;
  for (int i = 0; i < layout.Blocks.Count(); ++i)
    if (BlockUsesTexture(layout, *layout.Blocks[i], wanted)) {
      removed[static_cast<std::size_t>(i)] = 1;
      ++count;
    }
  if (count == 0) return 0;
  RemoveFlagged(layout.Blocks, removed);
  RemoveFlagged(layout.BlockTypes, removed);
  RemoveFlagged(layout.PropRules, removed);
  RenumberNeighbours(layout, removed);
  return count;
}

bool SaveMergedCity(const SMergeRequest& request, IProgress& progress, AnsiString& problem) {
  const auto refuse = [&problem](const AnsiString& reason) {
    problem = "The merged city was not saved. " + reason;
    return false;
  };
  AnsiString reason;
  progress.SetText("Reading first city...");
  CPSDL first;
  if (!LoadWholeLayout(first, request.First, reason)) return refuse(reason);
  progress.SetText("Reading second city...");
  CPSDL second;
  if (!LoadWholeLayout(second, request.Second, reason)) return refuse(reason);

  progress.SetText("Merging cities...");
  first.Append(second, request.Offset.x, request.Offset.y, request.Offset.z);
  // Linking comes after the append, so that it works on the blocks of both parts.
  if (request.Perimeters) {
    progress.SetText("Calculating perimeters...");
    first.CalcPerimeterNeighbours(&progress);
  }
  progress.SetText("Saving city...");
  if (!first.SaveToFile(request.Target))
    return refuse(ToDisplayPath(request.Target) + " could not be written and is as it was.");
  return true;
}

}  // namespace quenby
