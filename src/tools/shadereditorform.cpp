/*
 * Shows a package's shaders in a list and edits the selected one through bars, edits and colour
 * panels. The bars are the middle of the data path: lbShadersClick fills them from the shader, the
 * edits and panels are drawn from them, and a moved bar or typed text goes back through
 * WriteShaderValue. Filling runs under Updating so that it writes nothing back. EditFile brackets
 * it all: OpenPackage, the modal loop, ClosePackage. Changes stay in the package in memory until
 * btnSaveClick writes it.
 */
#include "tools/shadereditorform.h"

#include <QColor>
#include <QListWidget>
#include <QPalette>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "platform/dialogs.h"
#include "tools/ui_shadereditorform.h"
#include "ui/application.h"
#include "ui/editexit.h"
#include "ui/editvalue.h"
#include "ui/editwidth.h"
#include "ui/qtext.h"

namespace quenby {

TFrmShaderEditor* FrmShaderEditor = nullptr;

namespace {

using TBarHandler = void (TFrmShaderEditor::*)(int);
// An exit handler or a button command.
using TCommand = void (TFrmShaderEditor::*)();

// The handlers of the four colour groups, in group order.
constexpr std::array<TBarHandler, kShaderColorGroups> kColorBarHandlers = {
    &TFrmShaderEditor::tbAmbRChange, &TFrmShaderEditor::tbDifRChange,
    &TFrmShaderEditor::taSpecRChange, &TFrmShaderEditor::taEmiRChange};
// Indexed by TShaderGroup, so the order must match it. Shininess fits in here because exit
// handlers take no component; its bar handler lacks the int parameter, so ConnectGroup picks that
// one separately.
constexpr std::array<TCommand, kShaderGroups> kExitHandlers = {
    &TFrmShaderEditor::edtAmbRExit, &TFrmShaderEditor::edtDifRExit, &TFrmShaderEditor::edtSpecRExit,
    &TFrmShaderEditor::edtEmiRExit, &TFrmShaderEditor::edtShineExit};

// The order in which a group's typed values are checked: red, blue, green, alpha.
constexpr std::array<int, kColorComponents> kCheckOrder = {0, 2, 1, 3};

// A value group keeps its place while hidden, so the fixed window never changes its size.
void KeepPlaceWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

void Show(QWidget* widget, bool shown) {
  widget->setEnabled(shown);
  widget->setVisible(shown);
}

}  // namespace

TFrmShaderEditor::TFrmShaderEditor(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmShaderEditor>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  groups_[kShaderAmbient] = {ui_->gbAmb,
                             {ui_->tbAmbR, ui_->tbAmbG, ui_->tbAmbB, ui_->tbAmbA},
                             {ui_->edtAmbR, ui_->edtAmbG, ui_->edtAmbB, ui_->edtAmbA},
                             ui_->pnlAmb};
  groups_[kShaderDiffuse] = {ui_->gbDif,
                             {ui_->tbDifR, ui_->tbDifG, ui_->tbDifB, ui_->tbDifA},
                             {ui_->edtDifR, ui_->edtDifG, ui_->edtDifB, ui_->edtDifA},
                             ui_->pnlDif};
  groups_[kShaderSpecular] = {ui_->gbSpec,
                              {ui_->taSpecR, ui_->taSpecG, ui_->taSpecB, ui_->taSpecA},
                              {ui_->edtSpecR, ui_->edtSpecG, ui_->edtSpecB, ui_->edtSpecA},
                              ui_->pnlSpec};
  groups_[kShaderInverseSpecular] = {ui_->gbEmi,
                                     {ui_->taEmiR, ui_->taEmiG, ui_->taEmiB, ui_->taEmiA},
                                     {ui_->edtEmiR, ui_->edtEmiG, ui_->edtEmiB, ui_->edtEmiA},
                                     ui_->pnlEmi};
  // One component only: Bars[1] to Bars[3] and their edits stay null, so loops over a group must
  // stop at Components. ShowPanel skips the null panel.
  groups_[kShaderShininess] = {ui_->gbOther, {ui_->taShin}, {ui_->edtShine}, nullptr, 1};
  // Needs the whole of groups_ filled, since ConnectGroup reads the control pointers from it.
  for (int g = 0; g < kShaderGroups; ++g) ConnectGroup(static_cast<TShaderGroup>(g));
  KeepPlaceWhenHidden(ui_->btnRename);

  connect(ui_->lbShaders, &QListWidget::itemSelectionChanged, this,
          [this] { Guarded([this] { lbShadersClick(); }); });
  const std::pair<QPushButton*, TCommand> buttons[] = {
      {ui_->btnRename, &TFrmShaderEditor::btnRenameClick},
      {ui_->Button1, &TFrmShaderEditor::btnSetZeroClick},
      {ui_->btnChangeType, &TFrmShaderEditor::btnChangeTypeClick},
      {ui_->btnSave, &TFrmShaderEditor::btnSaveClick},
      {ui_->btnClose, &TFrmShaderEditor::reject}};
  for (const auto& [button, handler] : buttons)
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  FitEdits();
  FrmShaderEditor = this;
}

TFrmShaderEditor::~TFrmShaderEditor() {
  // Another editor made later may have taken over the global pointer; only the one it names clears
  // it.
  if (FrmShaderEditor == this) FrmShaderEditor = nullptr;
}

// Fixes each edit's width to the text of the bar's end, "255.0000". The old minimum is dropped
// first, so that a change to a smaller font does not start from the former width.
void TFrmShaderEditor::FitEdits() {
  // A bar shows at most its end value; edits as wide as that keep the fixed window small enough
  // for every screen, and a longer text typed into one scrolls in it.
  const QString longest = ToQt(ShaderBarText(kShaderBarMax));
  for (const SGroupControls& controls : groups_) {
    if (!controls.Box) return;  // not made yet
    const std::vector<QLineEdit*> edits(controls.Edits.begin(),
                                        controls.Edits.begin() + controls.Components);
    for (QLineEdit* edit : edits) edit->setMinimumWidth(0);
    FitEditsToText(edits, longest);
    for (QLineEdit* edit : edits) edit->setMaximumWidth(edit->minimumWidth());
  }
}

void TFrmShaderEditor::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitEdits();
}

void TFrmShaderEditor::ConnectGroup(TShaderGroup group) {
  SGroupControls& controls = groups_[group];
  KeepPlaceWhenHidden(controls.Box);
  for (int c = 0; c < controls.Components; ++c) {
    // The range is set before the connection, so a value changed by the new range reaches no
    // handler.
    controls.Bars[c]->setRange(0, kShaderBarMax);
    controls.Bars[c]->setPageStep(kShaderBarPage);
    connect(controls.Bars[c], &QSlider::valueChanged, this, [this, group, c] {
      Guarded([this, group, c] {
        if (group == kShaderShininess)
          taShinChange();
        else
          (this->*kColorBarHandlers[group])(c);
      });
    });
    // The edits of a group share one handler, so leaving any of them checks the whole group.
    ConnectEditExit(*controls.Edits[c],
                    [this, group] { Guarded([this, group] { (this->*kExitHandlers[group])(); }); });
  }
}

void TFrmShaderEditor::EditFile(const AnsiString& path) {
  try {
    if (OpenPackage(path))
      exec();
    else
      ShowMessage("File cannot be read");
  } catch (const std::exception&) {
    ShowMessage("File cannot be read");
  }
  // Reached after a closed window and after a failed read alike, so the package does not outlive
  // the edit.
  ClosePackage();
}

// Loads into a local package and takes it over only when it has been read whole; on failure the
// members stay as empty as ClosePackage left them.
bool TFrmShaderEditor::OpenPackage(const AnsiString& path) {
  ClosePackage();
  auto package = std::make_unique<CPKG>();
  if (!package->LoadFromFile(path) || !package->ReadWhole()) return false;
  package_ = std::move(package);
  path_ = path;
  // Points into package_, which owns the payload, and must be dropped with it.
  shaders_ = FindShaders(*package_);
  {
    const QSignalBlocker blocker(ui_->lbShaders);
    // A null shader still gets a row, with empty text, because SelectedShader uses the row number
    // as the index into Shaders.
    if (shaders_)
      for (const CPKGShader* shader : shaders_->Shaders)
        ui_->lbShaders->addItem(ToQt(shader ? shader->Texture.ToString() : AnsiString()));
  }
  ui_->Button1->setEnabled(shaders_ != nullptr);
  ui_->btnChangeType->setEnabled(shaders_ != nullptr);
  return true;
}

void TFrmShaderEditor::ClosePackage() {
  {
    const QSignalBlocker blocker(ui_->lbShaders);
    ui_->lbShaders->clear();
  }
  shaders_ = nullptr;
  package_.reset();
  path_.clear();
}

// Null without a selection, without a shaders payload, or when the selected entry itself is null;
// callers must check.
CPKGShader* TFrmShaderEditor::SelectedShader() const {
  const QList<QListWidgetItem*> selected = ui_->lbShaders->selectedItems();
  if (selected.isEmpty() || !shaders_) return nullptr;
  const int row = ui_->lbShaders->row(selected.front());
  return row >= 0 && row < shaders_->Shaders.Count() ? shaders_->Shaders[row] : nullptr;
}

void TFrmShaderEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded([this] { FormShow(); });
}

void TFrmShaderEditor::FormShow() {
  {
    // Cleared silently and followed by a direct call: with nothing selected no signal would come,
    // and the groups would keep their former visibility.
    const QSignalBlocker blocker(ui_->lbShaders);
    ui_->lbShaders->clearSelection();
  }
  lbShadersClick();
}

void TFrmShaderEditor::ShowGroups(bool shown, bool inverseSpecular) {
  for (const TShaderGroup group :
       {kShaderAmbient, kShaderDiffuse, kShaderSpecular, kShaderShininess})
    Show(groups_[group].Box, shown);
  Show(ui_->btnRename, shown);
  Show(groups_[kShaderInverseSpecular].Box, inverseSpecular);
}

// Also serves as the refresh after the bulk commands, which may have changed the selected shader.
void TFrmShaderEditor::lbShadersClick() {
  const CPKGShader* shader = SelectedShader();
  ShowGroups(shader != nullptr, false);
  if (!shader) return;
  const SShaderBars bars = ShaderBars(*shader);
  {
    // Each setValue below can emit valueChanged; without the flag BarMoved would write the
    // rounded, clamped bar values into the shader. The rollback resets the flag even if an
    // exception leaves the block.
    const QScopedValueRollback<bool> updating(Updating, true);
    for (int g = 0; g < kShaderColorGroups; ++g)
      for (int c = 0; c < kColorComponents; ++c) groups_[g].Bars[c]->setValue(bars.Colors[g][c]);
    groups_[kShaderShininess].Bars[0]->setValue(bars.Shininess);
  }
  // BarMoved did nothing while the bars were filled, and an unchanged bar emits nothing, so edits
  // and panels are drawn here explicitly.
  for (int g = 0; g < kShaderGroups; ++g) ShowGroup(static_cast<TShaderGroup>(g));
  // The shader's class decides: inverse specular appears for a float shader, and only once its
  // controls hold this shader's values.
  ShowGroups(true, dynamic_cast<const CFloatPKGShader*>(shader) != nullptr);
}

void TFrmShaderEditor::ShowEdit(TShaderGroup group, int component) {
  const SGroupControls& controls = groups_[group];
  const int position = controls.Bars[component]->value();
  // Keeps the position with the text, which is how EditsLeft later tells a shown value from a
  // typed one. Position 127 shows as 12.7 with four decimals.
  ShowEditValue(*controls.Edits[component], ShaderBarText(position), position);
}

void TFrmShaderEditor::ShowPanel(TShaderGroup group) {
  const SGroupControls& controls = groups_[group];
  if (!controls.Panel) return;
  QPalette palette = controls.Panel->palette();
  // Integer division brings the bars back to 0-255: 1279 gives 127. Alpha is not part of the
  // panel's colour.
  palette.setColor(QPalette::Window, QColor(controls.Bars[0]->value() / kShaderBarTenths,
                                            controls.Bars[1]->value() / kShaderBarTenths,
                                            controls.Bars[2]->value() / kShaderBarTenths));
  controls.Panel->setPalette(palette);
}

void TFrmShaderEditor::ShowGroup(TShaderGroup group) {
  for (int c = 0; c < groups_[group].Components; ++c) ShowEdit(group, c);
  ShowPanel(group);
}

// Writes the one component that moved; position 1275 becomes 127 in a byte colour and 0.5 in a
// float one. Without a selected shader only the display follows.
void TFrmShaderEditor::BarMoved(TShaderGroup group, int component) {
  if (Updating) return;
  if (CPKGShader* shader = SelectedShader())
    WriteShaderValue(*shader, group, component, groups_[group].Bars[component]->value());
  ShowEdit(group, component);
  ShowPanel(group);
}

// Stops at the first invalid text. With a bad green value, typed red and blue are already written,
// since they come earlier in kCheckOrder, while alpha is not looked at.
void TFrmShaderEditor::EditsLeft(TShaderGroup group) {
  if (Updating) return;
  const SGroupControls& controls = groups_[group];
  for (const int c : kCheckOrder) {
    // An edit that still shows its bar holds nothing typed: the shader keeps its own value,
    // which the bar's tenths round.
    if (c >= controls.Components || ShownEditValue(*controls.Edits[c])) continue;
    QLineEdit* edit = controls.Edits[c];
    int position = 0;
    if (!ShaderBarFromText(FromQt(edit->text()), position)) {
      ShowMessage("Invalid float format");
      edit->setFocus();
      edit->selectAll();
      break;
    }
    {
      // Blocked so that BarMoved does not write the value too. The write below cannot be left to
      // the signal: typing 255 for a float colour of 1.7 leaves the bar at 2550, yet must store
      // 1.0.
      const QSignalBlocker blocker(controls.Bars[c]);
      controls.Bars[c]->setValue(position);
    }
    if (CPKGShader* shader = SelectedShader()) WriteShaderValue(*shader, group, c, position);
    // Replaces the typed text by what was stored, 12.34 becoming 12.3000, and marks it as shown,
    // so leaving after Enter does not write it again.
    ShowEdit(group, c);
  }
  ShowPanel(group);
}

void TFrmShaderEditor::btnRenameClick() {
  CPKGShader* shader = SelectedShader();
  if (!shader) return;
  const AnsiString current = shader->Texture.ToString();
  AnsiString name = current;
  if (!InputQuery("Texture name", "Type new texture name", name) || name == current) return;
  if (static_cast<int>(name.size()) > CString::kMaxCharacters) {
    ShowMessage("New texture name is too long");
    return;
  }
  shader->Texture.Assign(name);
  // SelectedShader was not null, so a selected item exists.
  ui_->lbShaders->selectedItems().front()->setText(ToQt(name));
}

void TFrmShaderEditor::btnSetZeroClick() {
  if (!shaders_) return;
  AnsiString part = namePart_;
  if (!InputQuery(
          "Texture name",
          "Type part of texture name. If shader contains that name, it will be changed:", part))
    return;
  // Each answer is kept as soon as its box is confirmed, even if the next box is cancelled or the
  // value turns out invalid.
  namePart_ = part;
  AnsiString value = shininessValue_;
  if (!InputQuery("Shininess value", "Type value to set (0 to 255):", value)) return;
  shininessValue_ = value;
  int shininess = 0;
  if (!ParseShininessValue(value, shininess)) {
    ShowMessage("Invalid value");
    return;
  }
  const int changed = SetShininessWhere(*shaders_, part, shininess);
  lbShadersClick();
  ShowMessage(IntToStr(changed) + " of " + IntToStr(shaders_->Shaders.Count()) +
              " shaders were changed.");
}

void TFrmShaderEditor::btnChangeTypeClick() {
  if (!shaders_) return;
  ChangeShaderKind(*shaders_);
  // The selected shader now has the other kind, so its values and the inverse specular group are
  // shown anew.
  lbShadersClick();
  ShowMessage("Conversion completed.");
}

// A save can fail by answering false or by throwing; only the latter gives a reason to show.
// Either way the window stays open with the changes still in memory.
void TFrmShaderEditor::btnSaveClick() {
  if (!package_) return;
  bool saved = false;
  AnsiString reason;
  try {
    saved = package_->SaveToFile(path_);
  } catch (const Exception& error) {
    reason = error.Message();
  }
  if (!saved) {
    ShowMessage("PKG file was not updated" + (reason.empty() ? AnsiString() : "\n\n" + reason));
    return;
  }
  ShowMessage("PKG file was updated");
  // Calls done directly, because reject would ask about unsaved changes.
  done(QDialog::Accepted);
}

// No and Cancel both keep the window open.
bool TFrmShaderEditor::FormCloseQuery() {
  return MessageDlg("Do you really want to close editor without saving changes?",
                    TMsgDlgType::Confirmation, TMsgDlgButtons::YesNoCancel) == TModalResult::Yes;
}

// QDialog's own handling of Escape and the close box ends up here as well.
void TFrmShaderEditor::reject() {
  if (FormCloseQuery()) QDialog::reject();
}

}  // namespace quenby
