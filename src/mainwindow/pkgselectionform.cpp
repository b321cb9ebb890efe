/*
 * Runs a modal package chooser whose preview follows the selection. Execute fills the list with
 * signals blocked and waits in exec; meanwhile a selection change enters lvFilesSelectItem, which
 * picks one row and hands its name to ShowPackage. That reloads Model, has View load the textures
 * and invalidates the panel, whose paint callback draws Model through View. Execute must have set
 * Directory first, since ShowPackage, LoadTextures and the folder button build their paths from
 * it.
 */
#include "mainwindow/pkgselectionform.h"

#include <QItemSelection>
#include <cmath>

#include "mainwindow/normalizepath.h"
#include "model/modelimport.h"
#include "platform/paths.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/qtext.h"
#include "ui_pkgselectionform.h"

namespace quenby {

TFrmPKGSelect* FrmPKGSelect = nullptr;

namespace {

enum : int { kNameColumn = 0, kSizeColumn = 1 };

// The package's largest coordinate is drawn at this distance from the centre.
constexpr float kPreviewExtent = 3;
constexpr TColor4 kPreviewHighlight = {1, 0, 0, 1};

AnsiString Caption(const QTreeWidgetItem& row) { return FromQt(row.text(kNameColumn)); }

}  // namespace

TFrmPKGSelect::TFrmPKGSelect(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmPKGSelect>()), Explore(ExploreFolder) {
  ui->setupUi(this);
  ui->lvFiles->header()->setStretchLastSection(false);
  ui->lvFiles->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  ui->lvFiles->header()->setSectionResizeMode(kSizeColumn, QHeaderView::ResizeToContents);
  ui->splFiles->setStretchFactor(0, 0);
  ui->splFiles->setStretchFactor(1, 1);
  ui->splFiles->setSizes({320, 460});

  TOpenGLAPPanel* panel = ui->pnlOpenGL;
  panel->OnInit = [this] { pnlOpenGLInit(); };
  panel->OnResize = [this] { pnlOpenGLResize(); };
  panel->OnPaint = [this] { pnlOpenGLPaint(); };

  connect(
      ui->lvFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
      [this](const QItemSelection& selected) { Guarded([&] { lvFilesSelectItem(selected); }); });
  connect(ui->btnShowDirectory, &QPushButton::clicked, this,
          [this] { Guarded([this] { btnShowDirectoryClick(); }); });
  connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The child widgets are deleted by the QWidget base destructor, which runs after this class's own
// members are gone, so the panel's callbacks have to be emptied here.
TFrmPKGSelect::~TFrmPKGSelect() {
  // The panel outlives the model and the renderer: it must not reach them any more.
  ui->pnlOpenGL->OnInit = nullptr;
  ui->pnlOpenGL->OnResize = nullptr;
  ui->pnlOpenGL->OnPaint = nullptr;
}

bool TFrmPKGSelect::Execute(const AnsiString& directory, bool multiple) {
  Directory = directory;
  QTreeWidget* list = ui->lvFiles;
  {
    // Filling the list is not a choice of the user: the preview stays as it was.
    const QSignalBlocker quiet(list->selectionModel());
    list->setUpdatesEnabled(false);
    list->clear();
    list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
    const QString shown = DisplayPathToQt(folderdisplay::NormalizePath(directory));
    ui->lblDirectory->setText("Directory: " + shown);
    ui->lblDirectory->setToolTip(shown);
    // The listing comes in name order, ignoring case.
    for (const AnsiString& name : ListFolder(directory, "*.pkg", TListKind::Files)) {
      auto* row = new QTreeWidgetItem(list);
      row->setText(kNameColumn, ToQt(name));
      row->setText(kSizeColumn, ToQt(IntToStr(FileSizeOf(JoinPath(directory, name)))));
      row->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    list->setUpdatesEnabled(true);
  }
  // The refilled list has no selection, and with the signals blocked lvFilesSelectItem did not run
  // to say so; the button is disabled by hand.
  ui->btnOk->setEnabled(false);
  // Both results are emptied before exec, so a cancelled dialog leaves no names from an earlier
  // use.
  FileName.clear();
  FileNames.Clear();
  list->setFocus();

  if (exec() != QDialog::Accepted) return false;

  bool chosen = false;
  for (int index = 0; index < list->topLevelItemCount(); ++index) {
    const QTreeWidgetItem& row = *list->topLevelItem(index);
    if (!row.isSelected()) continue;
    chosen = true;
    if (!multiple) {
      FileName = directory + Caption(row);
      break;
    }
    FileNames.Emplace(directory + Caption(row));
  }
  // Accepting with no row selected still answers false, so a caller that gets true has at least
  // one name.
  return chosen;
}

void TFrmPKGSelect::lvFilesSelectItem(const QItemSelection& selected) {
  QTreeWidget* list = ui->lvFiles;
  ui->btnOk->setEnabled(!list->selectedItems().isEmpty());

  const QModelIndexList rows = selected.indexes();
  // Only newly selected cells arrive here. A change that merely deselects rows brings none, and
  // the preview stays as it was.
  if (rows.isEmpty()) return;
  const QModelIndex current = list->currentIndex();
  // Starts from the last of the new cells. If rows 2 to 5 are added at once and the current row is
  // 3, the loop changes this to row 3; if the current row is 7, the last cell stands.
  QModelIndex shown = rows.last();
  for (const QModelIndex& row : rows)
    if (current.isValid() && row.row() == current.row()) shown = row;
  ShowPackage(FromQt(list->model()->index(shown.row(), kNameColumn).data().toString()));
}

void TFrmPKGSelect::ShowPackage(const AnsiString& caption) {
  // One Model serves every package, so the materials and meshes of the previous one are dropped
  // before the next is loaded.
  Model.Materials.Clear();
  Model.Meshes.Clear();
  LoadModelFromPKG(Directory + caption, Model, "", 0, true, true);
  // Textures are created in whichever OpenGL context is current, and this code runs from a
  // selection signal rather than a panel callback, so the context is chosen here, before
  // LoadTextures.
  ui->pnlOpenGL->MakeCurrent();
  LoadTextures();
  FitView();
  View.SetIsoView();
  ui->pnlOpenGL->Invalidate();
}

void TFrmPKGSelect::LoadTextures() {
  const TStringList folders = {Directory + "..\\texture\\", Directory + "..\\jpg\\", Directory};
  View.LoadTextures(Model.GetTextureNames(), folders, 0);
}

void TFrmPKGSelect::FitView() {
  View.ResetView();
  // An extent of 6 gives zoom 3 / 6 = 0.5 and an extent of 0.5 gives 6, so large and small
  // packages appear at the same size.
  const float extent = Model.GetMaxExtent();
  // A package of points at the origin, or with coordinates no number describes, keeps zoom 3.
  View.Zoom = extent > 0 && std::isfinite(extent) ? kPreviewExtent / extent : kPreviewExtent;
}

void TFrmPKGSelect::btnShowDirectoryClick() { Explore(folderdisplay::NormalizePath(Directory)); }

void TFrmPKGSelect::pnlOpenGLInit() { View.InitGL(); }

void TFrmPKGSelect::pnlOpenGLResize() {
  View.Resize(ui->pnlOpenGL->Width(), ui->pnlOpenGL->Height());
}

void TFrmPKGSelect::pnlOpenGLPaint() {
  View.BeginScene(false);
  View.DrawModel(Model, 0, kPreviewHighlight, {}, {}, true);
}

}  // namespace quenby
