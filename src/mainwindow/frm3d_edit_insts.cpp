// Adding and removing objects: the pop-up menu of the object list, the model chooser that the
// add and replace commands of every layer use, and the selection of the copies a duplicate made.
#include <QItemSelection>
#include <QLabel>

#include "mainwindow/cityfiles.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/layeredit.h"
#include "mainwindow/layertexts.h"
#include "mainwindow/packagemodel.h"
#include "mainwindow/pkgselectionform.h"
#include "mainwindow/scaleform.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "ui/listview.h"
#include "ui/openglpanel.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"
#include "ui_pkgselectionform.h"

namespace quenby {

namespace {

// Tag 1 of the add commands: the new records copy the current one.
constexpr int kUsePosition = 1;
constexpr int kFullTurn = 360;

const char* const kDeleteQuestion = "Do you really want to delete this object?";
const char* const kIncorrectPackage = "Incorrect PKG file: ";

}  // namespace

void TFrm3D::ConnectInstCommands() {
  Command(ui->miAddNew, [this] { miAddNewClick(0); });
  Command(ui->miAddNewPosition, [this] { miAddNewClick(kUsePosition); });
  Command(ui->miDelete, [this] { miDeleteClick(); });
  Command(ui->miReplace, [this] { miReplaceClick(); });
  Command(ui->miDuplicate, [this] { miDuplicateClick(); });
  Command(ui->miAutoBlocks, [this] { miAutoBlocksClick(); });
  Command(ui->miRandomRotate, [this] { miRandomRotateClick(); });
  Command(ui->miInstAdjustScale, [this] { miInstAdjustScaleClick(); });
  Command(ui->miSelectAll, [this] { miSelectAllClick(); });
  Command(ui->miSelect, [this] { btnSelectClick(); });
  ButtonCommand(ui->btnSelect, &TFrm3D::btnSelectClick);
}

// The chooser draws in an OpenGL panel of its own, so that context is current while it runs. The
// main panel's context is restored whether or not a file was chosen; without that, later texture
// and drawing calls would go to the wrong context. On true, callers read the result from
// FrmPKGSelect, as FileName or FileNames.
bool TFrm3D::ChoosePKGFile(bool multiSelect) {
  if (!FrmPKGSelect) return false;
  FrmPKGSelect->ui->pnlOpenGL->MakeCurrent();
  const bool chosen = FrmPKGSelect->Execute(GeometryDir(CityDir), multiSelect);
  ui->pnlOpenGL->MakeCurrent();
  return chosen;
}

// Expects the copies to be the last rows of the list, starting at first. With 10 rows before and 3
// copies made, first is 10, count is 13 and rows 10 to 12 are selected. When nothing was added
// only the click handler runs.
void TFrm3D::SelectNewItems(int first, TListView* view) {
  const int count = view->Count();
  if (first < count) {
    const QItemSelection copies(view->model()->index(first, 0), view->model()->index(count - 1, 0));
    // One range with ClearAndSelect drops the old selection and takes all the copies in a single
    // step, as whole rows.
    view->selectionModel()->select(copies,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->SetSelected(count - 1, true);
    view->FocusRow(count - 1);
    view->ScrollIntoView(count - 1);
  }
  if (view->OnClick) view->OnClick();
}

// The scene must already have lost its meshes, while rows still holds their numbers from before
// the deletion. Deleting row 1 of A, B, C means the scene holds A and C on entry, and the flags of
// C have to move from 2 to 1 before the rows are made from them.
void TFrm3D::DeleteRows(TListView* list, const C3DModel& scene, TFlagBuffer& selected,
                        TFlagBuffer& visible, const std::vector<int>& rows) {
  DeleteFlagIndices(selected, rows, 0);
  DeleteFlagIndices(visible, rows, 1);
  // The rows are made anew from the meshes that are left and their flags: one pass, where
  // removing scattered rows one by one would move the rows after each of them.
  list->BeginUpdate();
  list->Truncate(0);
  for (int i = 0; i < scene.Meshes.Count(); ++i)
    list->Add(scene.Meshes[i]->Name(), visible[i] != 0);
  for (int i = 0; i < scene.Meshes.Count(); ++i)
    if (selected[i]) list->SetSelected(i, true);
  list->EndUpdate();
}

// Copies one row's check mark and selection into the flag buffers, which the object list and the
// block list share as a scheme. A buffer that is too short grows first: row 5 needs 6 flags, and
// the rows in between start as visible and not selected.
void TFrm3D::StoreRowFlags(const TListView& list, int row, TFlagBuffer& selected,
                           TFlagBuffer& visible) {
  GrowFlags(visible, row + 1, 1);
  GrowFlags(selected, row + 1, 0);
  visible[row] = list.Checked(row) ? 1 : 0;
  selected[row] = list.Selected(row) ? 1 : 0;
}

// The selection and the current row are tested separately. With two objects selected, delete,
// duplicate, auto blocks and random rotate are enabled, while replace, adjust scale and center
// camera need exactly one. Adding at a position needs only a current row, since that is the entry
// it copies.
void TFrm3D::pmInstsPopup() {
  const int selected = ui->lvInsts->SelCount();
  const bool current = ui->lvInsts->ItemIndex() >= 0;
  ui->miAddNew->setEnabled(true);
  ui->miAddNewPosition->setEnabled(current);
  for (QAction* item : {ui->miDelete, ui->miDuplicate, ui->miAutoBlocks, ui->miRandomRotate})
    item->setEnabled(selected > 0);
  for (QAction* item : {ui->miReplace, ui->miInstAdjustScale, ui->miCenterCamera})
    item->setEnabled(selected == 1);
  ui->miSelectAll->setEnabled(true);
  ui->miSelect->setEnabled(true);
}

// Works in two passes: every chosen name is checked for length before any model is added, so one
// name that is too long refuses the whole choice. For each file the model is appended first and
// addRecord runs after it, so addRecord can find the new mesh at the end of the scene.
void TFrm3D::AddChosenModels(C3DModel& scene, const SModelChoice& choice, int textureMask,
                             const std::function<void(const AnsiString&)>& addRecord) {
  if (!ChoosePKGFile(true)) return;
  std::vector<AnsiString> files;
  for (const AnsiString* file : FrmPKGSelect->FileNames) files.push_back(*file);
  for (const AnsiString& file : files) {
    const AnsiString refusal = PackageNameTooLong(PackageNameOfFile(file), choice.MaxName);
    if (!refusal.empty()) {
      ShowMessage(refusal);
      return;
    }
  }
  RefreshListsAfter([&] {
    for (const AnsiString& file : files) {
      const AnsiString name = PackageNameOfFile(file);
      // A file that does not load ends the loop but not the command. If the second of three fails,
      // the first stays added, the third is not tried, and the textures are still loaded.
      if (AppendPackageModel(scene, file, name, choice.CopyOf(name)) == TModelSource::None) {
        ShowMessage(kIncorrectPackage + ToDisplayPath(file));
        break;
      }
      addRecord(name);
    }
    LoadTextures(textureMask);
  });
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miAddNewClick(int tag) {
  const int current = ui->lvInsts->ItemIndex();
  // The current row needs an entry here, because that entry is cloned once for each chosen file.
  if (tag == kUsePosition && (current < 0 || current >= Inst.Count())) return;
  // Asked again for each file, so a record added earlier in the same run is found as well.
  const auto earlier = [this](const AnsiString& name) { return Inst.IndexOfName(name); };
  AddChosenModels(
      InstScene, {CInstComponentHeader::kMaxNameCharacters, earlier, false}, kTexturesPSDLAndInst,
      [&](const AnsiString& name) {
        std::unique_ptr<CInstComponent> entry = tag == kUsePosition
                                                    ? Inst.Get(current)->Clone()
                                                    : std::make_unique<CInstSimpleComponent>();
        entry->Header.SetPackageName(name);
        // AppendPackageModel has just put this mesh at the end. Its placement is taken from the
        // entry, the reverse of an edit, and must be set before the entry is moved into Inst.
        CTransformation& placement = InstScene.Meshes.Last()->Transformation;
        if (entry->IsSimple())
          placement.FromSimpleComponent(static_cast<const CInstSimpleComponent&>(*entry));
        else
          placement.FromCoordinateComponent(static_cast<const CInstCoordinateComponent&>(*entry));
        Inst.Add(std::move(entry));
      });
}

// The one-file counterpart of AddChosenModels, which leaves adding or changing the record to the
// caller. None covers a cancelled chooser, a refused name and a failed load; the last two have
// already been reported. The name is set as soon as a file is chosen.
TModelSource TFrm3D::AppendChosenModel(C3DModel& scene, const SModelChoice& choice,
                                       AnsiString& name) {
  if (!ChoosePKGFile(false)) return TModelSource::None;
  const AnsiString file = FrmPKGSelect->FileName;
  name = PackageNameOfFile(file);
  const AnsiString refusal = PackageNameTooLong(name, choice.MaxName);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return TModelSource::None;
  }
  // CopyOf may be left empty, and then no existing model is offered as a source.
  const int copyOf = choice.CopyOf ? choice.CopyOf(name) : -1;
  const TModelSource source = AppendPackageModel(
      scene, choice.FromGeometry ? PackageFile(CityDir, name) : file, name, copyOf);
  if (source == TModelSource::None) ShowMessage(kIncorrectPackage + name);
  return source;
}

// The new model is loaded before entry k is touched, so cancelling or a failed load leaves the
// object as it was.
void TFrm3D::miReplaceClick() {
  const int k = ui->lvInsts->ItemIndex();
  if (k < 0 || k >= Inst.Count()) return;
  const auto earlier = [&](const AnsiString& package) {
    // Only rows before k count as a source. With k = 4, a package first used in row 2 gives 2, and
    // one first used in row 4 or 7 gives -1.
    const int first = Inst.IndexOfName(package);
    return first < k ? first : -1;
  };
  AnsiString name;
  const TModelSource source =
      AppendChosenModel(InstScene, {CInstComponentHeader::kMaxNameCharacters, earlier, true}, name);
  if (source == TModelSource::None) return;
  // The scale window may have been given the mesh that is about to be replaced, so it has to let
  // go first.
  ReleaseLayerWindows();
  Inst.Get(k)->Header.SetPackageName(name);
  PutReplacementModel(InstScene, k, {});
  RefreshListsAfter([&] {
    if (source == TModelSource::File) LoadTextures(kTexturesPSDLAndInst);
  });
  ui->pnlOpenGL->Invalidate();
}

// Mesh and entry are appended in the same order, which keeps row n the same object in both lists.
// The selected rows are collected once before the loop, so the copies are not visited themselves.
// Duplicating rows 1 and 3 of 5 objects gives rows 5 and 6.
void TFrm3D::miDuplicateClick() {
  if (ui->lvInsts->ItemIndex() < 0) return;
  const int first = InstScene.Meshes.Count();
  for (int row : SelectedInsts()) {
    InstScene.Meshes.Add(InstScene.Meshes[row]->Clone(0));
    Inst.Add(Inst.Get(row)->Clone());
  }
  // The list has to gain the new rows before they can be selected.
  RefreshObjectLists();
  SelectNewItems(first, ui->lvInsts);
}

bool TFrm3D::ConfirmDelete() {
  return MessageDlg(kDeleteQuestion, TMsgDlgType::Confirmation, TMsgDlgButtons::YesNoCancel) ==
         TModalResult::Yes;
}

void TFrm3D::miDeleteClick() {
  if (ui->lvInsts->ItemIndex() < 0) return;
  if (!ConfirmDelete()) return;
  // The rows are collected once, before anything is removed, because entries, meshes and list
  // flags must all lose the same numbers.
  const std::vector<int> rows = SelectedInsts();
  ReleaseLayerWindows();
  DeleteIndices(Inst.Items, rows);
  DeleteIndices(InstScene.Meshes, rows);
  DeleteRows(ui->lvInsts, InstScene, InstSelected, InstVisible, rows);
  RefreshObjectLists();
  ui->lblInstInfo->setText(ToQt(CountAndCurrentText(Inst.Count(), ui->lvInsts->ItemIndex())));
  lvInstsClick();
}

void TFrm3D::miRandomRotateClick() {
  const std::vector<int> rows = SelectedInsts();
  // Each object gets a draw of its own, in whole degrees: a draw of 725 turns it by 725 % 360 = 5.
  for (int row : rows)
    InstScene.Meshes[row]->Transformation.Rotate(static_cast<float>(RandomDraw() % kFullTurn));
  StoreInstTransforms(rows);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::btnSelectClick() {
  AnsiString text;
  if (!InputQuery("Input", "Type name of objects to select", text) || text.empty()) return;
  bool found = false;
  // The same kind of search as SelectByTexture, but over the package names of the entries.
  for (int i = 0; i < Inst.Count() && i < ui->lvInsts->Count(); ++i) {
    if (!Contains(Inst.Get(i)->Header.PackageName(), text)) continue;
    ui->lvInsts->SetSelected(i, true);
    ui->lvInsts->ScrollIntoView(i);
    found = true;
  }
  if (!found) ShowMessage("Object not found");
}

void TFrm3D::miSelectAllClick() {
  {
    // Busy keeps lvInstsChange from running for each row. The flags are therefore filled by hand
    // afterwards, and lvInstsClick has to wait until the scope has closed, since it returns at
    // once while Busy is set.
    const TBusyScope busy(*this);
    ui->lvInsts->BeginUpdate();
    ui->lvInsts->selectAll();
    ui->lvInsts->EndUpdate();
  }
  FillFlags(InstSelected, 1);
  lvInstsClick();
}

void TFrm3D::miInstAdjustScaleClick() {
  const int current = ui->lvInsts->ItemIndex();
  if (current < 0 || current >= InstScene.Meshes.Count() || !FrmScale) return;
  FrmScale->ShowFor(InstScene.Meshes[current], ui->pnlOpenGL);
}

// Call this before a mesh of InstScene is deleted or replaced: miInstAdjustScaleClick hands the
// window a pointer to one.
void TFrm3D::ReleaseLayerWindows() {
  if (FrmScale) FrmScale->Release();
}

}  // namespace quenby
