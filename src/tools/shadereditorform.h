// TFrmShaderEditor: the modal window "Shaders Editor 1.2", which edits the shaders of one PKG3
// package (colours, shininess, texture names, the kind of all shaders) and leaves its geometry
// alone. The file browser opens it through EditFile; the package is written back only when the
// user leaves with "Save & Close".
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "formats/pkgfile.h"
#include "tools/shaderedit.h"

class QFrame;
class QLineEdit;
class QSlider;
class QGroupBox;

namespace Ui {
class TFrmShaderEditor;
}

namespace quenby {

class TFrmShaderEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmShaderEditor(QWidget* parent = nullptr);
  ~TFrmShaderEditor() override;

  // The whole edit of the package at `path`: reads it (a package that does not read whole shows
  // "File cannot be read" and no window opens, as saving it would lose what could not be read),
  // lists its shaders, shows the window modally and frees the package when the window closes.
  void EditFile(const AnsiString& path);

  // The package being edited and its first shaders payload (none without a "shaders" entry);
  // both are empty outside EditFile.
  CPKG* Package() const { return package_.get(); }
  CPKGFileData_Shaders* ShadersData() const { return shaders_; }

  // Event handlers, connected to the controls of the same names.
  void FormShow();
  // Shows the selected shader's values (it changes none), or hides the value groups without a
  // selection.
  void lbShadersClick();
  // A bar of a group moved: its value goes into the selected shader.
  void tbAmbRChange(int component) { BarMoved(kShaderAmbient, component); }
  void tbDifRChange(int component) { BarMoved(kShaderDiffuse, component); }
  void taSpecRChange(int component) { BarMoved(kShaderSpecular, component); }
  void taEmiRChange(int component) { BarMoved(kShaderInverseSpecular, component); }
  void taShinChange() { BarMoved(kShaderShininess, 0); }
  // Leaving a group's edits, or Enter in one of them: the values typed there move their bars.
  void edtAmbRExit() { EditsLeft(kShaderAmbient); }
  void edtDifRExit() { EditsLeft(kShaderDiffuse); }
  void edtSpecRExit() { EditsLeft(kShaderSpecular); }
  void edtEmiRExit() { EditsLeft(kShaderInverseSpecular); }
  void edtShineExit() { EditsLeft(kShaderShininess); }
  void btnRenameClick();
  void btnSetZeroClick();
  void btnChangeTypeClick();
  // Writes the package over its file; only a save that succeeded closes the window.
  void btnSaveClick();
  // True when the window may close without saving: the user confirmed.
  bool FormCloseQuery();

  // Closing by "Close", the close box or Escape asks first.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  // The edits follow the window's font.
  void changeEvent(QEvent* event) override;

 private:
  // The controls of one value group; the shininess group has one bar and one edit.
  struct SGroupControls {
    QGroupBox* Box = nullptr;
    std::array<QSlider*, kColorComponents> Bars{};
    std::array<QLineEdit*, kColorComponents> Edits{};
    QFrame* Panel = nullptr;
    int Components = kColorComponents;
  };

  // Makes every value edit as wide as the longest value its bar shows.
  void FitEdits();
  bool OpenPackage(const AnsiString& path);
  void ClosePackage();
  CPKGShader* SelectedShader() const;
  void ConnectGroup(TShaderGroup group);
  void BarMoved(TShaderGroup group, int component);
  void EditsLeft(TShaderGroup group);
  // A group's edits and colour panel show its bars.
  void ShowEdit(TShaderGroup group, int component);
  void ShowPanel(TShaderGroup group);
  void ShowGroup(TShaderGroup group);
  void ShowGroups(bool shown, bool inverseSpecular);

  std::unique_ptr<Ui::TFrmShaderEditor> ui_;
  std::array<SGroupControls, kShaderGroups> groups_{};
  std::unique_ptr<CPKG> package_;
  CPKGFileData_Shaders* shaders_ = nullptr;
  AnsiString path_;
  // Set while the controls are filled from a shader: the change and exit handlers do nothing.
  bool Updating = false;
  // What "Set shininess to ..." asked last, kept for the run.
  AnsiString namePart_ = "$";
  AnsiString shininessValue_ = "63";
};

// The one shader editor of the program, made at start.
extern TFrmShaderEditor* FrmShaderEditor;

}  // namespace quenby
