#include "tools/pkgbrowserform.h"

#include <QDir>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTextCursor>
#include <array>

#include "model/modelimport.h"
#include "model/textureimage.h"
#include "platform/paths.h"
#include "tools/filesonlymodel.h"
#include "tools/pkgbrowserfiles.h"
#include "tools/pkgdumpview.h"
#include "ui/application.h"
#include "ui/qtext.h"
#include "ui_pkgbrowserform.h"

namespace quenby {

TFrmPKGBrowser* FrmPKGBrowser = nullptr;

namespace {

constexpr const char* kAllFilesMask = "*.*";
constexpr int kRGBBytes = 3;

// The Qt name filters of a mask of ';'-separated patterns. "*.*" stands for every file, also
// those without a dot, and so does an empty mask.
QStringList MaskFilters(const QString& mask) {
  QStringList filters;
  for (const QString& part : mask.split(';', Qt::SkipEmptyParts)) {
    const QString pattern = part.trimmed();
    if (pattern.isEmpty()) continue;
    filters << (pattern == kAllFilesMask ? QString("*") : pattern);
  }
  return filters;
}

// A folder as Qt's file-system model names it: absolute, '/' separated, its letter case as on
// disk.
QString ModelPath(const AnsiString& folder) {
  return QDir::cleanPath(QDir(PathToQt(ResolvePath(NormalizePath(folder)))).absolutePath());
}

}  // namespace

TFrmPKGBrowser::TFrmPKGBrowser(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmPKGBrowser>()) {
  ui->setupUi(this);
  setWindowFlag(Qt::WindowMaximizeButtonHint);

  sdASE.Filter = "ASE File (*.ase)|*.ase";
  sdASE.DefaultExt = "*.ase";
  sdPKG.Filter = "PKG File (*.pkg)|*.pkg";
  sdPKG.DefaultExt = "*.pkg";

  QFont console = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  ui->mmConsole->setFont(console);

  MakeFolderViews();
  ConnectPanel();
  ConnectControls();
  FillDriveList();
  // The folder list starts in the process's current folder.
  SetDirectory(PathFromQt(QDir::currentPath()));
}

void TFrmPKGBrowser::MakeFolderViews() {
  DirectoryModel = new QFileSystemModel(this);
  FileModel = new QFileSystemModel(this);
  files_ = new TFilesOnlyModel(*FileModel, this);
  // The models list in the background and may take a row away and bring it back; the views
  // then move their current row to a neighbour. That is no choice of the user's. (Connected
  // before the views are, so that the flag is up before the views react.)
  const std::array<QAbstractItemModel*, 2> listModels = {DirectoryModel, files_};
  for (QAbstractItemModel* model : listModels) {
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++modelChanging_; });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
      --modelChanging_;
      ShowDirectoryInTree();
    });
  }
  DirectoryModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  DirectoryModel->setRootPath("");
  ui->DirectoryListBox->setModel(DirectoryModel);
  for (int column = 1; column < DirectoryModel->columnCount(); ++column)
    ui->DirectoryListBox->hideColumn(column);

  FileModel->setFilter(QDir::Files);
  FileModel->setNameFilterDisables(false);
  FileModel->setNameFilters(MaskFilters(ui->edtMask->text()));
  ui->FileListBox->setModel(files_);
}

void TFrmPKGBrowser::ConnectPanel() {
  TOpenGLAPPanel* panel = ui->pnlOpenGL;
  panel->OnInit = [this] { pnlOpenGLInit(); };
  panel->OnResize = [this] { pnlOpenGLResize(); };
  panel->OnPaint = [this] { pnlOpenGLPaint(); };
  panel->OnMouseDown = [this](QMouseEvent* event) { pnlOpenGLMouseDown(event); };
  panel->OnMouseMove = [this](QMouseEvent* event) { pnlOpenGLMouseMove(event); };
  panel->OnMouseUp = [this](QMouseEvent* event) { pnlOpenGLMouseUp(event); };
}

void TFrmPKGBrowser::ConnectControls() {
  connect(ui->DirectoryListBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& folder) { Guarded([&] { DirectoryListBoxChange(folder); }); });
  // The current folder gets its row once it is listed, and stays in view until the user moves
  // about in the folder list.
  connect(DirectoryModel, &QFileSystemModel::directoryLoaded, this,
          &TFrmPKGBrowser::ShowDirectoryInTree);
  connect(DirectoryModel, &QFileSystemModel::layoutChanged, this,
          &TFrmPKGBrowser::ShowDirectoryInTree);
  connect(DirectoryModel, &QFileSystemModel::rowsInserted, this,
          &TFrmPKGBrowser::ShowDirectoryInTree);
  connect(ui->DirectoryListBox, &QTreeView::pressed, this, [this] { revealing_ = false; });
  connect(ui->DirectoryListBox->verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this] { revealing_ = false; });
  connect(ui->DriveComboBox, &QComboBox::activated, this,
          [this](int index) { Guarded([&] { DriveComboBoxChange(index); }); });
  OnItemClick(*ui->FileListBox, &TFrmPKGBrowser::FileListBoxClick);
  OnItemClick(*ui->lbMaterials, &TFrmPKGBrowser::lbMaterialsClick);
  connect(ui->edtMask, &QLineEdit::textChanged, this,
          [this] { Guarded([this] { edtMaskChange(); }); });
  connect(ui->lvObjects, &QListWidget::itemChanged, this,
          [this] { Guarded([this] { lvObjectsChange(); }); });
  connect(ui->lvObjects, &QListWidget::itemSelectionChanged, this,
          [this] { Guarded([this] { lvObjectsChange(); }); });

  const std::pair<QAbstractButton*, void (TFrmPKGBrowser::*)()> clicks[] = {
      {ui->cbDetails, &TFrmPKGBrowser::FileListBoxClick},
      {ui->cbWireframe, &TFrmPKGBrowser::cbWireframeClick},
      {ui->btnShadersEditor, &TFrmPKGBrowser::btnShadersEditorClick},
      {ui->btnShowAll, &TFrmPKGBrowser::btnShowAllClick},
      {ui->btnHideAll, &TFrmPKGBrowser::btnHideAllClick},
      {ui->btnExport, &TFrmPKGBrowser::btnExportClick},
      {ui->btnConvert, &TFrmPKGBrowser::btnConvertClick},
  };
  for (const auto& [button, handler] : clicks)
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

TFrmPKGBrowser::~TFrmPKGBrowser() {
  // The panel outlives the model and the renderer: it must not reach them any more.
  TOpenGLAPPanel* panel = ui->pnlOpenGL;
  panel->OnInit = nullptr;
  panel->OnResize = nullptr;
  panel->OnPaint = nullptr;
  panel->OnMouseDown = nullptr;
  panel->OnMouseMove = nullptr;
  panel->OnMouseUp = nullptr;
}

void TFrmPKGBrowser::OnItemClick(QAbstractItemView& view, void (TFrmPKGBrowser::*handler)()) {
  connect(&view, &QAbstractItemView::clicked, this,
          [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  // A press moves the current row before the click arrives: only a move without a mouse
  // button (the keyboard, or a program) is a choice of its own.
  connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this, [this, handler] {
    if (QGuiApplication::mouseButtons() != Qt::NoButton || modelChanging_ > 0) return;
    Guarded([this, handler] { (this->*handler)(); });
  });
}

// Folders and drives.

void TFrmPKGBrowser::FillDriveList() {
  QComboBox* drives = ui->DriveComboBox;
  drives->clear();
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = volume.rootPath();
    const QString name = volume.displayName();
    const QString shown = QDir::toNativeSeparators(root);
    drives->addItem(name == root || name.isEmpty() ? shown : shown + " [" + name + "]", root);
  }
}

AnsiString TFrmPKGBrowser::Directory() const { return PathFromQt(directory_); }

void TFrmPKGBrowser::SetDirectory(const AnsiString& folder) {
  if (!DirectoryExists(folder)) return;
  directory_ = ModelPath(folder);
  QListView* files = ui->FileListBox;
  files->setRootIndex(files_->SetRoot(FileModel->setRootPath(directory_)));
  // The file chosen in the folder before is no longer in the list.
  files->selectionModel()->clear();
  ShowDriveOf(Directory());
  revealing_ = true;
  ShowDirectoryInTree();
}

void TFrmPKGBrowser::ShowDirectoryInTree() {
  if (modelChanging_ > 0) return;
  // A folder that the model has heard of but not listed yet has no row until it is listed.
  const QModelIndex index = DirectoryModel->index(directory_);
  if (!index.isValid()) return;
  QTreeView* tree = ui->DirectoryListBox;
  if (tree->currentIndex() != index) {
    const QScopedValueRollback<bool> following(following_, true);
    tree->setCurrentIndex(index);
    tree->expand(index);
  }
  // The folders above it are listed and sorted in the background, which moves its row.
  if (revealing_) tree->scrollTo(index);
}

void TFrmPKGBrowser::DirectoryListBoxChange(const QModelIndex& folder) {
  if (following_ || modelChanging_ > 0 || !folder.isValid()) return;
  SetDirectory(PathFromQt(DirectoryModel->filePath(folder)));
}

void TFrmPKGBrowser::ShowDriveOf(const AnsiString& folder) {
  const QString root = QStorageInfo(PathToQt(folder)).rootPath();
  QComboBox* drives = ui->DriveComboBox;
  int index = drives->findData(root);
  if (index < 0 && !root.isEmpty()) {
    // A volume that appeared since the list was filled.
    FillDriveList();
    index = drives->findData(root);
  }
  const QSignalBlocker quiet(drives);
  drives->setCurrentIndex(index);
}

void TFrmPKGBrowser::DriveComboBoxChange(int index) {
  const QString root = ui->DriveComboBox->itemData(index).toString();
  if (!root.isEmpty()) SetDirectory(PathFromQt(root));
}

AnsiString TFrmPKGBrowser::SelectedFile() const {
  const QModelIndexList selected = ui->FileListBox->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return "";
  return PathFromQt(files_->FilePath(selected.first()));
}

void TFrmPKGBrowser::edtMaskChange() {
  FileModel->setNameFilters(MaskFilters(ui->edtMask->text()));
}

// The selected file.

void TFrmPKGBrowser::FileListBoxClick() {
  const AnsiString path = SelectedFile();
  if (path.empty()) return;
  ClearPreview();
  switch (BrowserFileKind(path)) {
    case TBrowserFileKind::Scene3DS:
      ShowScene(path);
      break;
    case TBrowserFileKind::Package:
      ShowPackage(path);
      break;
    case TBrowserFileKind::TER:
    case TBrowserFileKind::BBND:
    case TBrowserFileKind::Mtx:
    case TBrowserFileKind::Text:
      ShowTextPage(path);
      break;
    case TBrowserFileKind::Image:
      ShowImage(path);
      break;
    case TBrowserFileKind::None:
      break;
  }
  ui->pnlOpenGL->Invalidate();
}

void TFrmPKGBrowser::ClearPreview() {
  ui->btnShadersEditor->setEnabled(false);
  ui->btnExport->setEnabled(false);
  ui->btnConvert->setEnabled(false);
  Model.Materials.Clear();
  Model.Meshes.Clear();
  RefreshObjectList();
  ui->mmConsole->clear();
  ui->imgImage->hide();
  ui->imgImage->setPixmap(QPixmap());
  ui->lblImageFile->clear();
}

void TFrmPKGBrowser::ShowScene(const AnsiString& path) {
  ModelFolder = ExtractFilePath(path);
  LoadModelFrom3DS(path, Model);
  ShowModel();
  ui->btnConvert->setEnabled(true);
}

void TFrmPKGBrowser::ShowPackage(const AnsiString& path) {
  ui->btnShadersEditor->setEnabled(true);
  ui->btnExport->setEnabled(true);
  ModelFolder = ExtractFilePath(path);
  std::unique_ptr<CPKG> package = LoadModelFromPKG(path, Model, "", 0, true, false);
  if (ui->cbDetails->isChecked()) {
    ShowUnusedVertices();
    PKGDumpText(*ui->mmConsole, std::move(package));
    ui->mmConsole->moveCursor(QTextCursor::Start);
  } else {
    ui->pageControl->setCurrentWidget(ui->tab3D);
  }
  ShowModel();
}

void TFrmPKGBrowser::ShowModel() {
  RefreshObjectList();
  ui->pnlOpenGL->MakeCurrent();
  LoadTextures();
  FitView();
  View.SetIsoView();
}

void TFrmPKGBrowser::ShowUnusedVertices() { quenby::ShowUnusedVertices(*ui->mmConsole, Model); }

void TFrmPKGBrowser::ShowTextPage(const AnsiString& path) {
  const TStringList lines = BrowserTextLines(BrowserFileKind(path), path);
  ui->mmConsole->setPlainText(DisplayPathToQt(path) + "\n");
  AppendLines(*ui->mmConsole, lines);
  ui->mmConsole->moveCursor(QTextCursor::Start);
  ui->pageControl->setCurrentWidget(ui->tabText);
}

bool TFrmPKGBrowser::ShowImage(const AnsiString& path) {
  int width = 0;
  int height = 0;
  const TImageBuffer image = LoadTextureImage(path, width, height, kImageByExtension);
  if (!image) return false;
  // The picture is shown without its alpha, as the game's textures are painted on the page.
  QImage picture(width, height, QImage::Format_RGB888);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* source =
        image.get() + static_cast<std::size_t>(row) * width * kImageBytesPerPixel;
    std::uint8_t* target = picture.scanLine(row);
    for (int column = 0; column < width; ++column)
      for (int channel = 0; channel < kRGBBytes; ++channel)
        target[column * kRGBBytes + channel] = source[column * kImageBytesPerPixel + channel];
  }
  ui->imgImage->setPixmap(QPixmap::fromImage(picture));
  ui->imgImage->resize(width, height);
  // The file as it lies on disk, whatever case the texture name had.
  ui->lblImageFile->setText(DisplayPathToQt(ResolvePath(path)));
  ui->imgImage->show();
  ui->pageControl->setCurrentWidget(ui->tabImage);
  return true;
}

void TFrmPKGBrowser::lbMaterialsClick() {
  const QListWidgetItem* line = ui->lbMaterials->currentItem();
  if (line == nullptr) return;
  const AnsiString file =
      FindMaterialTexture(IncludeTrailingPathDelimiter(Directory()), FromQt(line->text()));
  if (!file.empty()) ShowImage(file);
}

void TFrmPKGBrowser::MakePreviewCurrent() { ui->pnlOpenGL->MakeCurrent(); }

}  // namespace quenby
