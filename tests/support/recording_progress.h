// A progress sink for tests: keeps every text it is given, in order.
#pragma once

#include <vector>

#include "platform/progress.h"

namespace quenby::test {

struct RecordingProgress : IProgress {
  void SetText(const AnsiString& text) override { texts.push_back(text); }
  std::vector<AnsiString> texts;
};

}  // namespace quenby::test
