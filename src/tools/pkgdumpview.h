// The package dumps written into a window's text page (the file browser's "Show PKG details").
#pragma once

#include <memory>

#include "formats/pkgfile.h"
#include "model/model3d.h"
#include "platform/stringlist.h"

class QPlainTextEdit;

namespace quenby {

// Appends the lines to the text page in one edit, so a long dump is laid out once.
void AppendLines(QPlainTextEdit& console, const TStringList& lines);
// The unused-vertex line of every mesh of the model.
void ShowUnusedVertices(QPlainTextEdit& console, const C3DModel& model);
// The structure of the package; the package is freed afterwards.
void PKGDumpText(QPlainTextEdit& console, std::unique_ptr<CPKG> package);

}  // namespace quenby
