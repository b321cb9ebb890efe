// Refilling a list from its scene without disturbing the rows that are already right: a list
// of thousands of rows is refilled after every small change.
#pragma once

#include <vector>

#include "model/model3d.h"
#include "platform/ansistring.h"

namespace quenby {

// The names of the scene's meshes, in order: the captions of the layer's rows.
std::vector<AnsiString> MeshNames(const C3DModel& scene);

// Brings `rows` in line with `captions`: a row whose caption differs gets the new one, missing
// rows are appended (`rows.Append(caption)`), and rows past the captions are removed from the
// end (`rows.Truncate(count)`). Rows that are right are not touched, so they keep their check
// marks and selection. `TRows` answers Count(), Caption(i) and SetCaption(i, caption).
template <class TRows>
void SyncRows(TRows& rows, const std::vector<AnsiString>& captions) {
  const int count = static_cast<int>(captions.size());
  const int existing = rows.Count();
  for (int i = 0; i < count; ++i) {
    if (i >= existing) {
      rows.Append(captions[i]);
    } else if (rows.Caption(i) != captions[i]) {
      rows.SetCaption(i, captions[i]);
    }
  }
  if (existing > count) rows.Truncate(count);
}

}  // namespace quenby
