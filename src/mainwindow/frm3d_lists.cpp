// The lists and the tree of the main window: refilled from the scenes, their "Show All" and
// "Hide All" buttons and their row colours.
#include <QComboBox>

#include "mainwindow/frm3d.h"
#include "mainwindow/layertexts.h"
#include "mainwindow/listsync.h"
#include "ui/application.h"
#include "ui/listview.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"

namespace quenby {

namespace {

QColor ToColor(const SRgb& rgb) { return QColor(rgb.R, rgb.G, rgb.B); }

// The rows of a list, as the refill sees them. A row appended for a new mesh is ticked and
// not selected, and so are its flags.
struct SListRows {
  // References to the window's own list and flag buffers, so whatever the refill does through this
  // struct lands directly in them. Flag i belongs to row i.
  TListView& List;
  TFlagBuffer& Selected;
  TFlagBuffer& Visible;

  int Count() const { return List.Count(); }
  AnsiString Caption(int i) const { return List.Caption(i); }
  void SetCaption(int i, const AnsiString& caption) { List.SetCaption(i, caption); }
  // The two assignments at the end are needed because Truncate leaves the flag buffers at their
  // length. If a list shrinks from 5 rows to 3 and then grows again, new row 3 would otherwise
  // take over the flags of the row that was there before.
  void Append(const AnsiString& caption) {
    const int row = List.Add(caption, true);
    GrowFlags(Selected, row + 1, 0);
    GrowFlags(Visible, row + 1, 1);
    Selected[row] = 0;
    Visible[row] = 1;
  }
  void Truncate(int count) { List.Truncate(count); }
};

// The street blocks of the objects' "Connected to:" drop-down.
struct SComboRows {
  // Offers the same five operations as SListRows, so SyncRows can work on either. There are no
  // flags to keep here.
  QComboBox& Combo;

  int Count() const { return Combo.count(); }
  AnsiString Caption(int i) const { return FromQt(Combo.itemText(i)); }
  void SetCaption(int i, const AnsiString& caption) { Combo.setItemText(i, ToQt(caption)); }
  void Append(const AnsiString& caption) { Combo.addItem(ToQt(caption)); }
  // Removes from the end, so the indices of the entries that stay do not shift.
  void Truncate(int count) {
    while (Combo.count() > count) Combo.removeItem(Combo.count() - 1);
  }
};

}  // namespace

// Meant to run once: a second call would connect every button again and run its handler twice per
// click.
void TFrm3D::ConnectLists() {
  ui->lvInsts->OnRowColor = [this](int row) {
    // A loader empties Inst before the list is refilled, so a row may outlive its record.
    if (row >= Inst.Count()) return QColor();
    return ToColor(InstEntryColor(*Inst.Get(row)));
  };
  ui->tvProps->OnNodeColor = [this](const QTreeWidgetItem* node) {
    if (!node->parent()) return QColor();
    // The tree has three levels: root, path, placement. A placement takes the colour of its path,
    // so the second placement under the fourth path leads to path index 3.
    const QTreeWidgetItem* pathNode = node->parent()->parent() ? node->parent() : node;
    // The position under the root is the index into Props, because RefreshPropsTree adds the path
    // nodes in mesh order. Sorting the tree would break this. The cast is there because
    // indexOfChild takes a non-const pointer.
    const int path = pathNode->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(pathNode));
    if (path < 0 || path >= Props.Count()) return QColor();
    const std::optional<SRgb> colour = PropsTypeColor(Props.Get(path)->Type);
    return colour ? ToColor(*colour) : QColor();
  };

  struct SShowHide {
    QPushButton* Show;
    QPushButton* Hide;
    TListView* List;
    TFlagBuffer& Visible;
  };
  const SShowHide buttons[] = {
      {ui->btnPSDLShowAll, ui->btnPSDLHideAll, ui->lvPSDLObjects, PSDLVisible},
      {ui->btnINSTShowAll, ui->btnINSTHideAll, ui->lvInsts, InstVisible},
      {ui->btnShowAllDecals, ui->btnHideAllDecals, ui->lvDecals, DecalsVisible},
      {ui->btnPoliceShowAll, ui->btnPoliceHideAll, ui->lvPolices, PoliceVisible},
  };
  for (const SShowHide& pair : buttons) {
    // Copied out because the array is gone by the time a button is clicked; the lambda must not
    // refer to it.
    TListView* list = pair.List;
    TFlagBuffer* visible = &pair.Visible;
    for (const auto& [button, value] : {std::pair{pair.Show, 1}, std::pair{pair.Hide, 0}}) {
      const auto flag = static_cast<std::uint8_t>(value);
      connect(button, &QPushButton::clicked, this, [this, list, visible, flag] {
        // A click that arrives while the window is busy is dropped, not postponed.
        if (!Busy) Guarded([&] { CheckAllItems(list, *visible, flag); });
      });
    }
  }
}

void TFrm3D::RefreshListView(TListView* list, const C3DModel& scene, TFlagBuffer& selected,
                             TFlagBuffer& visible, int layer) {
  list->BeginUpdate();
  // A layer that was loaded anew gets new rows: ticked and unselected, as its flags are.
  if (loadedLayers_ & layer) list->Truncate(0);
  SListRows rows{*list, selected, visible};
  SyncRows(rows, MeshNames(scene));
  list->EndUpdate();
  // Cleared only after the rows are in line, so an error before this point makes the next refresh
  // start afresh. Once it is cleared, later refreshes keep the user's ticks.
  loadedLayers_ &= ~layer;
}

// Goes through all four lists even when one layer changed. The others are not marked in
// loadedLayers_, so their rows are only synchronised, not rebuilt.
void TFrm3D::RefreshObjectLists() {
  const TBusyScope busy(*this);
  ShowProgress("Refreshing objects lists...");
  RefreshListView(ui->lvPSDLObjects, PSDLScene, PSDLSelected, PSDLVisible, kRowsPSDL);
  RefreshListView(ui->lvInsts, InstScene, InstSelected, InstVisible, kRowsInst);
  RefreshListView(ui->lvDecals, DecalsScene, DecalsSelected, DecalsVisible, kRowsDecals);
  RefreshListView(ui->lvPolices, PoliceScene, PoliceSelected, PoliceVisible, kRowsPolice);
  SComboRows blocks{*ui->cbBlocks};
  SyncRows(blocks, MeshNames(PSDLScene));
}

void TFrm3D::RefreshPropsTree() {
  const TBusyScope busy(*this);
  ShowProgress("Refreshing props tree...");
  TTreeView& tree = *ui->tvProps;
  tree.BeginUpdate();
  tree.clear();
  auto* root = new QTreeWidgetItem(&tree, QStringList(kPropsRootCaption));
  for (int i = 0; i < PropsScene.Meshes.Count(); ++i) {
    // Mesh i is paired with record i of Props, so the scene must not hold more meshes than Props
    // has paths.
    const CMesh& mesh = *PropsScene.Meshes[i];
    auto* pathNode =
        new QTreeWidgetItem(root, QStringList(ToQt(PropsPathCaption(mesh, *Props.Get(i)))));
    for (const CTransformation* placement : mesh.Instances)
      new QTreeWidgetItem(pathNode, QStringList(ToQt(PlacementCaption(*placement))));
  }
  root->setExpanded(true);
  tree.EndUpdate();
}

void TFrm3D::CheckAllItems(TListView* list, TFlagBuffer& visible, std::uint8_t value) {
  {
    const TBusyScope busy(*this);
    list->BeginUpdate();
    list->SetAllChecked(value != 0);
    list->EndUpdate();
    // Must follow the ticks: the list shows one and the flag buffer holds the other.
    FillFlags(visible, value);
  }
  ui->pnlOpenGL->Invalidate();
}

}  // namespace quenby
