// A memo as a progress sink: every text becomes a new line at its end, shown at once.
#pragma once

#include <QPlainTextEdit>

#include "platform/progress.h"
#include "ui/qtext.h"

namespace quenby {

class TMemoConsole : public IProgress {
 public:
  explicit TMemoConsole(QPlainTextEdit* memo) : memo_(memo) {}
  void SetText(const AnsiString& text) override { memo_->appendPlainText(ToQt(text)); }

 private:
  QPlainTextEdit* memo_;
};

}  // namespace quenby
