// A memo as the progress sink of a long command: each text becomes a line. The builder's
// commands let no window messages run, so the lines are painted when the command ends.
#pragma once

#include <QPlainTextEdit>

#include "platform/progress.h"
#include "ui/qtext.h"

namespace quenby {

class TMemoProgress : public IProgress {
 public:
  explicit TMemoProgress(QPlainTextEdit& memo) : memo_(memo) {}
  void SetText(const AnsiString& text) override { memo_.appendPlainText(ToQt(text)); }

 private:
  QPlainTextEdit& memo_;
};

}  // namespace quenby
