// The browser's commands on the previewed model: the ASE export, the conversion into a
// package and the shader editor.

#include "platform/numbers.h"
#include "platform/paths.h"
#include "tools/pkgbrowserconvert.h"
#include "tools/pkgbrowserform.h"
#include "tools/shadereditorform.h"
#include "ui_pkgbrowserform.h"

namespace quenby {

namespace {

constexpr const char* kNoPackageSelected = "You must select PKG file first.";

}  // namespace

void TFrmPKGBrowser::btnShadersEditorClick() {
  const AnsiString path = SelectedFile();
  if (path.empty()) {
    ShowMessage(kNoPackageSelected);
    return;
  }
  FrmShaderEditor->EditFile(path);
}

void TFrmPKGBrowser::btnExportClick() {
  if (SelectedFile().empty()) {
    ShowMessage(kNoPackageSelected);
    return;
  }
  AnsiString path;
  if (!SaveFileDialog(sdASE, path)) return;
  sdASE.FileName = path;
  // A file that cannot be written raises, so the message below means the file is there.
  SaveModelAsASE(Model, path);
  ShowMessage("File was exported.");
}

void TFrmPKGBrowser::btnConvertClick() {
  AnsiString packagePath;
  if (!SaveFileDialog(sdPKG, packagePath)) return;
  sdPKG.FileName = packagePath;
  AnsiString answer = FloatToStr(1.0);
  if (!InputQuery("Input", "Type object scale:", answer)) return;
  float scale = 0;
  if (!TryStrToSingle(answer, scale)) {
    ShowMessage("Wrong number format.");
    return;
  }
  const AnsiString boundPath = ConvertedBoundPath(packagePath);
  if (!ConvertSceneToPKG(Model, scale, packagePath, boundPath)) {
    ShowMessage("Files could not be written:\n" + ToDisplayPath(packagePath) + "\n" +
                ToDisplayPath(boundPath));
    return;
  }
  ShowMessage(ConversionMessage(packagePath, boundPath));
}

}  // namespace quenby
