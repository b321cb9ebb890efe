/*
 * Takes a scene from the open dialog to a state the make buttons may work on. btnOpenClick loads
 * the file into scene_, and ShowSortedScene then fills the lists, presets the build options and
 * decides whether making is allowed. The make buttons are disabled at every showing and at the
 * start of every open, and only an accepted scene enables them. The rest of the code switches the
 * window between two fixed sizes, both measured once in the constructor.
 */
#include "builder/windows/frm3ds.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "builder/scenesort.h"
#include "builder/windows/memoconsole.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "ui/application.h"
#include "ui/qtext.h"
#include "ui_frm3ds.h"

namespace quenby {

TFrm3DS* Frm3DS = nullptr;

namespace {

constexpr QSize kFullSize(494, 664);
constexpr QSize kCompactSize(342, 551);
// Room kept free below the window when the full size would reach past the screen.
constexpr int kScreenBottomRoom = 50;
constexpr double kDefaultYOffset = 0.15;
constexpr double kDefaultField = 50;
constexpr const char* kOpenFilter =
    "All files (*.*)|*.*|ASE FIles (*.ase)|*.ase|3DS Files (*.3ds)|*.3ds";
// Counted from 1: the third of the three pairs in kOpenFilter, the 3DS one.
constexpr int k3dsFilterIndex = 3;
constexpr const char* kUnknownObjects =
    "3DS file contains unrecognized objects.\nWork with that file is impossible.";

// Appends without clearing, so a caller that wants only the new lines has to empty the list first.
void Fill(QListWidget& list, const std::vector<AnsiString>& lines) {
  for (const AnsiString& line : lines) list.addItem(ToQt(line));
}

}  // namespace

TFrm3DS::TFrm3DS(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFrm3DS>()) {
  ui->setupUi(this);
  ui->edtYOffset->setText(ToQt(FloatToStr(kDefaultYOffset)));
  ui->edtField->setText(ToQt(FloatToStr(kDefaultField)));

  connect(ui->btnOpen, &QPushButton::clicked, this,
          [this] { Guarded([this] { btnOpenClick(); }); });
  for (QPushButton* button : {ui->btnMake, ui->btnMakeCityAR})
    connect(button, &QPushButton::clicked, this,
            [this, button] { Guarded([this, button] { btnMakeClick(button); }); });
  connect(ui->btnAdvanced, &QPushButton::clicked, this,
          [this] { Guarded([this] { btnAdvancedClick(); }); });
  connect(ui->bCreatePSDL, &QCheckBox::toggled, this, [this] { bCreatePSDLClick(); });
  connect(ui->cbClearGeometry, &QCheckBox::toggled, this, [this] { cbClearGeometryClick(); });

  // The full size is what the form needs with everything shown, the commands as wide as in the
  // compact size; it opens compact.
  ui->pnlAdvanced->setFixedWidth(ui->pnlAdvanced->minimumSizeHint().width());
  // The order of the measurements matters, because a layout leaves hidden widgets out of its size
  // hint. The full size is taken while the advanced parts still count, the compact size after they
  // are hidden. The full width is then raised where needed: with a compact width of 342, a spacing
  // of 6 and a panel of 160, 494 becomes 508.
  fullSize_ = minimumSizeHint().expandedTo(kFullSize);
  ShowAdvanced(false);
  compactSize_ = minimumSizeHint().expandedTo(kCompactSize);
  fullSize_.setWidth(std::max(
      fullSize_.width(),
      compactSize_.width() + ui->layMain->horizontalSpacing() + ui->pnlAdvanced->minimumWidth()));
  setFixedSize(compactSize_);
}

TFrm3DS::~TFrm3DS() = default;

void TFrm3DS::showEvent(QShowEvent* event) {
  SetMakeEnabled(false);
  QDialog::showEvent(event);
}

// Accepting, rejecting and closing a visible dialog all pass through here, so one override is
// enough to release the scene.
void TFrm3DS::done(int result) {
  ClearScene();
  QDialog::done(result);
}

void TFrm3DS::SetMakeEnabled(bool enabled) {
  ui->btnMake->setEnabled(enabled);
  ui->btnMakeCityAR->setEnabled(enabled);
}

void TFrm3DS::ClearScene() {
  scene_.Materials.Clear();
  scene_.Meshes.Clear();
}

void TFrm3DS::ClearLists() {
  for (QListWidget* list :
       {ui->lbPSDL, ui->lbObjects, ui->lbLinks, ui->lbUnknown, ui->lbCops, ui->clbMaterials})
    list->clear();
}

// Changes only whether the box can be clicked; its check mark stays as it is.
void TFrm3DS::bCreatePSDLClick() { ui->bCreateBai->setEnabled(ui->bCreatePSDL->isChecked()); }

void TFrm3DS::cbClearGeometryClick() {
  ui->cbOverwrite->setEnabled(!ui->cbClearGeometry->isChecked());
}

void TFrm3DS::btnOpenClick() {
  SetMakeEnabled(false);
  SFileDialog request;
  request.Filter = kOpenFilter;
  request.FilterIndex = k3dsFilterIndex;
  request.DefaultExt = ".3ds";
  request.MustExist = true;
  request.FileName = lastScene_;
  AnsiString file;
  if (!OpenFileDialog(request, file)) return;
  lastScene_ = file;
  ClearScene();
  ui->moConsole->clear();

  TMemoConsole memo(ui->moConsole);
  try {
    LoadCityScene(file, scene_, &memo);
  } catch (...) {
    // A scene that cannot be read leaves nothing to build from, and no lists of another.
    ClearLists();
    // Passed on to the Guarded wrapper after the cleanup, which also keeps ShowSortedScene from
    // running on an empty scene.
    throw;
  }
  if (ShowSortedScene()) {
    SetMakeEnabled(true);
    ui->btnMake->setDefault(true);
    ui->btnMake->setFocus();
  }
}

// Fills everything before it judges the scene, so the lists stay visible for a refused one. The
// answer is true only when no name is unknown and no "BH" prop lacks its bound: "BH12" without
// "BB12" is enough to refuse.
bool TFrm3DS::ShowSortedScene() {
  ClearLists();
  TMemoConsole memo(ui->moConsole);
  memo.SetText("Preparing objects list...");
  const SSceneLists lists = SortSceneObjects(scene_);
  Fill(*ui->lbPSDL, lists.PSDL);
  Fill(*ui->lbObjects, lists.Objects);
  Fill(*ui->lbLinks, lists.Links);
  Fill(*ui->lbUnknown, lists.Unknown);
  Fill(*ui->lbCops, lists.Cops);
  for (const AnsiString& line : SceneCountLines(lists, scene_.Materials.Count()))
    memo.SetText(line);

  const bool decals = std::any_of(lists.Objects.begin(), lists.Objects.end(),
                                  [](const AnsiString& line) { return Contains(line, "DECAL"); });
  ui->bCreateDecals->setChecked(decals);
  ui->bCreatePSDL->setChecked(!lists.PSDL.empty());
  ui->bCreateBai->setChecked(!lists.PSDL.empty());
  ui->bCreateInst->setChecked(!lists.Objects.empty());
  ui->bCreatePathset->setChecked(!lists.Objects.empty());
  ui->cbRoamFile->setChecked(!lists.Cops.empty());
  // Called directly because toggled fires only on a change: if bCreatePSDL already had the wanted
  // state, bCreateBai would not be brought into line with it.
  bCreatePSDLClick();

  // Line i is material i: the build prefixes the textures of the checked lines.
  const TStringList textures = scene_.GetTextureNames();
  for (int i = 0; i < textures.Count(); ++i) {
    auto* item = new QListWidgetItem(ToQt(textures[i]), ui->clbMaterials);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The check state is what GatherOptions later reads for this material, so every texture takes
    // part until the user unticks it.
    item->setCheckState(Qt::Checked);
  }

  const std::vector<AnsiString> missing = MissingBounds(lists.Objects);
  // One message for each prop, and the unknown objects are reported after them, so a single open
  // names both kinds of problem.
  for (const AnsiString& prop : missing) ShowMessage("No bound for " + prop);
  if (!lists.Unknown.empty()) {
    ShowMessage(kUnknownObjects);
    return false;
  }
  return missing.empty();
}

void TFrm3DS::ShowAdvanced(bool shown) {
  ui->pnlAdvanced->setVisible(shown);
  ui->gbAdvanced->setVisible(shown);
}

void TFrm3DS::btnAdvancedClick() {
  // The current width tells which size is active. This works because the size is fixed and the
  // constructor makes the full width at least the compact width plus the spacing and the panel.
  if (width() < fullSize_.width()) {
    ShowAdvanced(true);
    setFixedSize(fullSize_);
    ui->btnAdvanced->setText("Simple");
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Placed after setFixedSize so that the frame passed on already has the full size.
    if (screen) move(FullSizePlace(frameGeometry(), screen->geometry()));
    return;
  }
  ShowAdvanced(false);
  setFixedSize(compactSize_);
  ui->btnAdvanced->setText("Advanced");
}

// QRect's right and bottom are the last pixels inside. On a 1280 x 720 screen at (0, 0), a 494 x
// 694 frame at (900, 200) ends at 1393, so it moves left to 786; its bottom moves up to 669, which
// puts the top at -24, and the final limit makes that 0.
QPoint FullSizePlace(QRect frame, const QRect& screen) {
  if (frame.right() > screen.right()) frame.moveRight(screen.right());
  if (frame.bottom() + kScreenBottomRoom > screen.bottom())
    frame.moveBottom(screen.bottom() - kScreenBottomRoom);
  // The title bar and the left edge stay on the screen, where the user can take the window.
  return QPoint(std::max(frame.left(), screen.left()), std::max(frame.top(), screen.top()));
}

}  // namespace quenby
