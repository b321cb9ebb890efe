// Where long operations report what they are doing. The main window's information panel and
// the builder's memo implement it; setting a text also lets pending window messages run, so
// the window repaints between steps.
#pragma once

#include "platform/ansistring.h"

namespace quenby {

class IProgress {
 public:
  virtual ~IProgress() = default;
  virtual void SetText(const AnsiString& text) = 0;
};

// Sets the text when there is a sink; operations run without one show no progress.
inline void ReportProgress(IProgress* progress, const AnsiString& text) {
  if (progress) progress->SetText(text);
}

}  // namespace quenby
