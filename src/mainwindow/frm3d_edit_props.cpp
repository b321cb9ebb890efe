// Editing the props of the "Props" page: one tree node per path (its model) with one child per
// placement. A placement is moved and turned through the shared editing panels and keeps its
// path's points in step; prop models and placements are added, replaced, duplicated and
// deleted from the tree's pop-up menu.
#include <QLabel>

#include "formats/bangercg.h"
#include "mainwindow/cityfiles.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/layeredit.h"
#include "mainwindow/layertexts.h"
#include "mainwindow/packagemodel.h"
#include "mainwindow/pkgselectionform.h"
#include "mainwindow/propsedit.h"
#include "mainwindow/scaleform.h"
#include "mainwindow/typedvalues.h"
#include "ui/application.h"
#include "ui/listview.h"
#include "ui/openglpanel.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"

namespace quenby {

namespace {

// Tag 1 of the add commands makes a directed path.
constexpr int kDirected = 1;
// A path's Name is a 32-byte field that the game reads up to its zero.
constexpr int kMaxPropName = CPath::kNameBytes - 1;

// The selected node of the props tree as indices: no path (the root or nothing), a path node
// (Placement -1) or a placement node.
struct SPropsNode {
  // A placement index is set only together with its path, so Placement >= 0 implies Path >= 0.
  int Path = -1;
  int Placement = -1;
};

SPropsNode NodeOf(const TTreeView& tree) {
  SPropsNode node;
  const QTreeWidgetItem* selected = tree.Selected();
  if (!selected) return node;
  // Level 1 is a path and level 2 a placement. A node's position among its siblings serves as its
  // index in Props and PropsScene.Meshes, or in the mesh's Instances, so the tree must keep their
  // order. The third placement under the second path gives Path 1, Placement 2.
  switch (TTreeView::Level(selected)) {
    case 1:
      // indexOfChild takes a non-const pointer, though it only compares it. The cast changes
      // nothing in the tree.
      node.Path = selected->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(selected));
      break;
    case 2: {
      const QTreeWidgetItem* path = selected->parent();
      node.Path = path->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(path));
      node.Placement = path->indexOfChild(const_cast<QTreeWidgetItem*>(selected));
      break;
    }
    default:
      break;
  }
  return node;
}

QTreeWidgetItem* PathNode(const TTreeView& tree, int path) {
  QTreeWidgetItem* root = tree.topLevelItem(0);
  // Covers an empty tree and an index just past the end, which is what miPropsDeleteObjectClick
  // passes after deleting the last path.
  if (!root || path < 0 || path >= root->childCount()) return nullptr;
  return root->child(path);
}

}  // namespace

// Both add commands share one handler and differ only in the tag, which decides the type of the
// new path.
void TFrm3D::ConnectPropsEditing() {
  ui->tvProps->OnChange = [this] { tvPropsChange(); };
  ui->tvProps->OnClick = [this] { tvPropsClick(); };
  Command(ui->miPropsAddObject, [this] { miPropsAddObjectClick(0); });
  Command(ui->miPropsAddDirected, [this] { miPropsAddObjectClick(kDirected); });
  Command(ui->miPropsDeleteObject, [this] { miPropsDeleteObjectClick(); });
  Command(ui->miPropsReplaceObject, [this] { miPropsReplaceObjectClick(); });
  Command(ui->miPropsAddPosition, [this] { miPropsAddPositionClick(); });
  Command(ui->miPropsDuplicatePosition, [this] { miPropsDuplicatePositionClick(); });
  Command(ui->miPropsDeletePosition, [this] { miPropsDeletePositionClick(); });
  Command(ui->miPropsAdjustScale, [this] { miPropsAdjustScaleClick(); });
  Command(ui->miPropsCenterCamera, [this] { miPropsCenterCameraClick(); });
  Command(ui->miPropsSelect, [this] { btnPropsSelectClick(); });
  ButtonCommand(ui->btnPropsSelect, &TFrm3D::btnPropsSelectClick);
}

namespace {

// The selected placement when its path's placements are edited one by one.
bool EditedPlacement(const SPropsNode& node, const CPathset& props, const C3DModel& scene) {
  // The bounds come first, since the last line reads the path and the lines before it the mesh.
  // Callers that get true may index Props, Meshes and Instances with this node and need no check
  // of their own.
  if (node.Path < 0 || node.Placement < 0) return false;
  if (node.Path >= props.Count() || node.Path >= scene.Meshes.Count()) return false;
  if (node.Placement >= scene.Meshes[node.Path]->Instances.Count()) return false;
  return EditablePlacements(*props.Get(node.Path));
}

}  // namespace

// Run this before ShowPropsInfo. It shows the rotation box for any editable placement, and
// ShowPropsInfo then hides it again for paths that cannot keep a heading.
void TFrm3D::UpdatePropsPanels() {
  ui->pnlInstSettings->setVisible(false);
  ui->gbPoliceOther->setVisible(false);
  const bool position = EditedPlacement(NodeOf(*ui->tvProps), Props, PropsScene);
  for (QWidget* panel :
       {static_cast<QWidget*>(ui->gbPositions), static_cast<QWidget*>(ui->gbRotationAndScale),
        static_cast<QWidget*>(ui->gpInformations)})
    panel->setVisible(position);
  ui->pnlScale->setVisible(false);
  // Needs no condition, because the whole rotation box is hidden when there is nothing to turn.
  ui->btnRotateTo->setEnabled(true);
  // Move To places the selected placement, which the page shows "Position" for.
  ui->btnMoveTo->setEnabled(position);
}

void TFrm3D::ShowPropsInfo() {
  const SPropsNode node = NodeOf(*ui->tvProps);
  if (!EditedPlacement(node, Props, PropsScene)) return;
  // Only a kPathLines path stores a direction, the same test that RotatePropsObject makes.
  ui->gbRotationAndScale->setVisible(Props.Get(node.Path)->Type == kPathLines);
  const CTransformation& placement = *PropsScene.Meshes[node.Path]->Instances[node.Placement];
  ui->lblX->setText(ToQt(FixedText(placement.Position.x)));
  ui->lblY->setText(ToQt(FixedText(placement.Position.y)));
  ui->lblZ->setText(ToQt(FixedText(placement.Position.z)));
  ui->lblAngle->setText(ToQt(FixedText(placement.RotationAngle)));
  ui->lblScale->setText(ToQt(FixedText(1)));
}

// Runs when another node is selected: it sets the panels, the text and the values, then goes on to
// tvPropsClick for the flags and the camera.
void TFrm3D::tvPropsChange() {
  if (Busy) return;
  // The scale window was opened for the mesh of one path, so it must not stay open over another
  // selection.
  if (FrmScale && FrmScale->isVisible()) FrmScale->hide();
  UpdatePropsPanels();
  const SPropsNode node = NodeOf(*ui->tvProps);
  AnsiString selection;
  // Path 2 gives "Sel: 2", and its placement 5 gives "Sel: 2/5". Both numbers count from 0, and
  // the root leaves the text empty.
  if (node.Path >= 0) selection = "Sel: " + IntToStr(node.Path);
  if (node.Placement >= 0) selection += "/" + IntToStr(node.Placement);
  ui->lblPropsInfo->setText(ToQt(CountText(Props.Count()) + " " + selection));
  ShowPropsInfo();
  tvPropsClick();
}

void TFrm3D::tvPropsClick() {
  if (Busy) return;
  QTreeWidgetItem* root = ui->tvProps->topLevelItem(0);
  if (root) {
    const int paths = root->childCount();
    // The flag lists must hold at least one entry per path before fill_n writes that many. The
    // last argument is the value for new entries.
    GrowFlags(PropsVisible, paths, 1);
    GrowFlags(PropsSelected, paths, 0);
    std::fill_n(PropsVisible.begin(), paths, 1);
    std::fill_n(PropsSelected.begin(), paths, 0);
    const SPropsNode node = NodeOf(*ui->tvProps);
    // At most one path is flagged. A selected placement flags its whole path, as there are no
    // flags for single placements.
    if (node.Path >= 0) PropsSelected[node.Path] = 1;
  }
  if (ui->miPropsAutoCamera->isChecked()) miPropsCenterCameraClick();
  ui->pnlOpenGL->Invalidate();
}

// MovePropPlacement gets both the path and its mesh, so that the stored points and the drawn
// placement change in one step. With relative set, x, y and z are distances instead of a target.
void TFrm3D::MovePropsObject(float x, float y, float z, bool relative) {
  const SPropsNode node = NodeOf(*ui->tvProps);
  if (!EditedPlacement(node, Props, PropsScene)) return;
  CMesh& mesh = *PropsScene.Meshes[node.Path];
  MovePropPlacement(*Props.Get(node.Path), mesh, node.Placement, x, y, z, relative);
  // Only the caption of this node is rewritten. Without a rebuild of the tree, the selection
  // survives and the next move finds the same placement.
  ui->tvProps->Selected()->setText(0, ToQt(PlacementCaption(*mesh.Instances[node.Placement])));
  ShowPropsInfo();
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::RotatePropsObject(float degrees, bool relative) {
  const SPropsNode node = NodeOf(*ui->tvProps);
  if (!EditedPlacement(node, Props, PropsScene)) return;
  CPath& path = *Props.Get(node.Path);
  // Single placements have no direction point to keep a heading in.
  if (path.Type != kPathLines) return;
  CMesh& mesh = *PropsScene.Meshes[node.Path];
  TurnPropPlacement(path, mesh, node.Placement, degrees, relative);
  ui->tvProps->Selected()->setText(0, ToQt(PlacementCaption(*mesh.Instances[node.Placement])));
  ShowPropsInfo();
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miPropsCenterCameraClick() {
  const SPropsNode node = NodeOf(*ui->tvProps);
  if (node.Path < 0 || node.Path >= PropsScene.Meshes.Count()) return;
  const CMesh& mesh = *PropsScene.Meshes[node.Path];
  // A path node has no placement of its own, so the camera goes to the path's first one. A path
  // with no placements fails the next check and leaves the camera where it is.
  const int placement = node.Placement >= 0 ? node.Placement : 0;
  if (placement >= mesh.Instances.Count()) return;
  const CVertex& position = mesh.Instances[placement]->Position;
  CenterCameraOn(position);
}

// The states follow the checks in the commands themselves: object commands need a path node, while
// duplicating and deleting a position need a placement of an editable path.
void TFrm3D::pmPropsPopup() {
  const SPropsNode node = NodeOf(*ui->tvProps);
  const bool pathNode = node.Path >= 0 && node.Placement < 0;
  const bool placementNode = node.Placement >= 0;
  const bool editable =
      node.Path >= 0 && node.Path < Props.Count() && EditablePlacements(*Props.Get(node.Path));
  ui->miPropsAddObject->setEnabled(true);
  ui->miPropsAddDirected->setEnabled(true);
  ui->miPropsDeleteObject->setEnabled(pathNode);
  ui->miPropsReplaceObject->setEnabled(pathNode);
  // Offered on a path node and on any of its placements, because the new placement is added to the
  // path either way.
  ui->miPropsAddPosition->setEnabled(node.Path >= 0 && editable);
  ui->miPropsDuplicatePosition->setEnabled(placementNode && editable);
  ui->miPropsDeletePosition->setEnabled(placementNode && editable);
  ui->miPropsAdjustScale->setEnabled(pathNode);
  ui->miPropsCenterCamera->setEnabled(node.Path >= 0);
  ui->miPropsSelect->setEnabled(true);
}

namespace {

// The model's placement position: the centre of gravity of the prop's tuning file.
void PlaceAtCentre(CMesh& mesh, const AnsiString& cityDir, const AnsiString& name) {
  const CPoint centre = ReadBangerCG(BangerFile(cityDir, name));
  // This sets the mesh's own transformation and not its Instances, so the placements of the path
  // stay where they are.
  mesh.Transformation.SetPosition(centre.X, centre.Y, centre.Z);
}

}  // namespace

void TFrm3D::LoadPropsTextures() {
  // While this scope lasts, handlers such as tvPropsChange and tvPropsClick return at once, so
  // they do not run on a half-updated page.
  const TBusyScope busy(*this);
  LoadTextures(kTexturesPropsAndDecals);
}

void TFrm3D::miPropsAddObjectClick(int tag) {
  AnsiString name;
  // The model is appended to the scene first and the path to Props after it, so both end up at the
  // same last index. Returning here when nothing was chosen keeps the two lists equal.
  if (AppendChosenModel(PropsScene, {kMaxPropName, nullptr, false}, name) == TModelSource::None)
    return;
  auto path = std::make_unique<CPath>(tag == kDirected ? kPathLines : kPathPoints);
  path->SetName(name);
  Props.Add(std::move(path));
  CMesh& mesh = *PropsScene.Meshes.Last();
  PlaceAtCentre(mesh, CityDir, name);
  // The new path starts unselected and visible, the same defaults that tvPropsClick uses.
  GrowFlags(PropsSelected, PropsScene.Meshes.Count(), 0);
  GrowFlags(PropsVisible, PropsScene.Meshes.Count(), 1);
  LoadPropsTextures();
  QTreeWidgetItem* root = ui->tvProps->topLevelItem(0);
  // With no root yet, the whole tree is built and already includes the new path. Otherwise one
  // node is appended, which spares a rebuild and leaves the other nodes as they are.
  if (!root) {
    RefreshPropsTree();
    root = ui->tvProps->topLevelItem(0);
  } else {
    new QTreeWidgetItem(root,
                        QStringList(ToQt(PropsPathCaption(mesh, *Props.Get(Props.Count() - 1)))));
  }
  // The new path was added last, so its node is the root's last child in both cases.
  QTreeWidgetItem* node = root->child(root->childCount() - 1);
  node->setExpanded(true);
  ui->tvProps->Select(node);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miPropsReplaceObjectClick() {
  const SPropsNode node = NodeOf(*ui->tvProps);
  if (node.Path < 0 || node.Placement >= 0 || node.Path >= Props.Count()) return;
  AnsiString name;
  if (AppendChosenModel(PropsScene, {kMaxPropName, nullptr, false}, name) == TModelSource::None)
    return;
  // Done only once a model has been chosen, and before the old mesh goes. miPropsAdjustScaleClick
  // hands a window a pointer to a mesh of this scene.
  ReleaseLayerWindows();
  Props.Get(node.Path)->SetName(name);
  SReplaceKeeps keeps;
  // The placements belong to the path and outlive the change of model. Only the name and the shape
  // are replaced, and the path's points are not touched.
  keeps.Instances = true;
  PutReplacementModel(PropsScene, node.Path, keeps);
  // The centre of gravity comes from the tuning file of the new name, so it has to be read again.
  PlaceAtCentre(*PropsScene.Meshes[node.Path], CityDir, name);
  LoadPropsTextures();
  RefreshPropsTree();
  // The tree has been rebuilt, so the node is looked up by its index and not by an earlier item
  // pointer.
  if (QTreeWidgetItem* pathNode = PathNode(*ui->tvProps, node.Path)) {
    pathNode->setExpanded(true);
    ui->tvProps->Select(pathNode);
  }
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miPropsDeleteObjectClick() {
  const SPropsNode node = NodeOf(*ui->tvProps);
  if (node.Path < 0 || node.Placement >= 0 || node.Path >= Props.Count()) return;
  ReleaseLayerWindows();
  // Path, mesh and both flags are removed at the same index. After deleting path 2, the former
  // path 3 is number 2 in all four lists. Leaving one out would pair later paths with the wrong
  // model.
  Props.Delete(node.Path);
  if (node.Path < PropsScene.Meshes.Count()) PropsScene.Meshes.Delete(node.Path);
  DeleteFlagIndices(PropsSelected, {node.Path}, 0);
  DeleteFlagIndices(PropsVisible, {node.Path}, 1);
  RefreshPropsTree();
  // The path that moved up to this index is selected next. If the last path was deleted there is
  // none, and tvPropsChange is called directly to bring the panels and the text up to date.
  if (QTreeWidgetItem* pathNode = PathNode(*ui->tvProps, node.Path)) {
    pathNode->setExpanded(true);
    ui->tvProps->Select(pathNode);
  } else {
    tvPropsChange();
  }
  ui->pnlOpenGL->Invalidate();
}

namespace {

// After a placement command: the path node expanded and selected, then, when the path still
// has placements, placement `placement` (-1: its last one).
void SelectPlacement(TTreeView& tree, int path, int placement) {
  QTreeWidgetItem* pathNode = PathNode(tree, path);
  if (!pathNode) return;
  pathNode->setExpanded(true);
  // The path is selected first, so it stays selected when it has no placements left or the wanted
  // one does not exist.
  tree.Select(pathNode);
  if (pathNode->childCount() == 0) return;
  // With 4 placements, -1 gives child 3.
  const int child = placement < 0 ? pathNode->childCount() - 1 : placement;
  if (child < pathNode->childCount()) tree.Select(pathNode->child(child));
}

}  // namespace

void TFrm3D::miPropsAddPositionClick() {
  const SPropsNode node = NodeOf(*ui->tvProps);
  if (node.Path < 0 || node.Path >= Props.Count() || node.Path >= PropsScene.Meshes.Count()) return;
  CPath& path = *Props.Get(node.Path);
  if (!EditablePlacements(path)) return;
  AddPropPlacement(path, *PropsScene.Meshes[node.Path]);
  RefreshPropsTree();
  // The new placement is the path's last one, hence -1. The tree must be refreshed first, or its
  // node would not exist yet.
  SelectPlacement(*ui->tvProps, node.Path, -1);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miPropsDuplicatePositionClick() {
  const SPropsNode node = NodeOf(*ui->tvProps);
  // Duplicating needs a selected placement as its pattern, while miPropsAddPositionClick also
  // works from the path node.
  if (!EditedPlacement(node, Props, PropsScene)) return;
  DuplicatePropPlacement(*Props.Get(node.Path), *PropsScene.Meshes[node.Path], node.Placement);
  RefreshPropsTree();
  SelectPlacement(*ui->tvProps, node.Path, -1);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miPropsDeletePositionClick() {
  const SPropsNode node = NodeOf(*ui->tvProps);
  if (!EditedPlacement(node, Props, PropsScene)) return;
  DeletePropPlacement(*Props.Get(node.Path), *PropsScene.Meshes[node.Path], node.Placement);
  RefreshPropsTree();
  // Selects the placement before the deleted one: deleting 3 selects 2. Deleting 0 selects the new
  // 0, the former 1, and if none is left SelectPlacement stays on the path node.
  SelectPlacement(*ui->tvProps, node.Path, node.Placement > 0 ? node.Placement - 1 : 0);
  ui->pnlOpenGL->Invalidate();
}

// Finds the first path whose name contains the text in any case: "lamp" matches "BIGLAMP01". The
// search starts at path 0 each time, so the same text leads to the same path again. Empty input
// ends it without a message.
void TFrm3D::btnPropsSelectClick() {
  AnsiString text;
  if (!InputQuery("Input", "Type name of objects to select", text)) return;
  text = LowerCase(text);
  if (text.empty()) return;
  for (int i = 0; i < Props.Count(); ++i) {
    if (!Contains(LowerCase(Props.Get(i)->Name()), text)) continue;
    if (QTreeWidgetItem* pathNode = PathNode(*ui->tvProps, i)) ui->tvProps->Select(pathNode);
    return;
  }
  ShowMessage("Object not found");
}

void TFrm3D::miPropsAdjustScaleClick() {
  const SPropsNode node = NodeOf(*ui->tvProps);
  if (node.Path < 0 || node.Placement >= 0 || node.Path >= PropsScene.Meshes.Count() || !FrmScale)
    return;
  // The window gets the mesh of the path itself, so its scale concerns the model and all
  // placements drawn from it, which is why a placement node is refused above.
  FrmScale->ShowFor(PropsScene.Meshes[node.Path], ui->pnlOpenGL);
}

}  // namespace quenby
