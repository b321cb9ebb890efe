/*
 * Writes the dumps into a plain text widget: both dump functions pass their lines to AppendLines,
 * which joins them into one block.
 */
#include "tools/pkgdumpview.h"

#include <QPlainTextEdit>
#include <QStringList>

#include "tools/pkgdump.h"
#include "ui/qtext.h"

namespace quenby {

void AppendLines(QPlainTextEdit& console, const TStringList& lines) {
  // Appending an empty text would still add a blank paragraph.
  if (lines.Count() == 0) return;
  QStringList text;
  text.reserve(lines.Count());
  for (const AnsiString& line : lines) text.append(ToQt(line));
  console.appendPlainText(text.join('\n'));
}

void ShowUnusedVertices(QPlainTextEdit& console, const C3DModel& model) {
  AppendLines(console, UnusedVertexLines(model));
}

// A null package appends nothing.
void PKGDumpText(QPlainTextEdit& console, std::unique_ptr<CPKG> package) {
  if (package) AppendLines(console, PKGStructureLines(*package));
}

}  // namespace quenby
