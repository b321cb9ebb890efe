// The street blocks: the block list's selection and check boxes, selecting by texture, the
// block details window with its vertex edits and neighbour jump, the global details window,
// and the Scale Adjust and vertex editing dialogs.
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

#include "editingfixture.h"
#include "mainwindow/psdldetailsform.h"
#include "mainwindow/psdlglobalform.h"
#include "mainwindow/scaleform.h"
#include "mainwindow/vertexeditform.h"
#include "platform/numbers.h"

namespace quenby {
namespace {

using test::Child;
using test::EditingTown;

QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

class StreetBlocks : public EditingTown {
 protected:
  // The separator and the windows outlast a test body, and a failed ASSERT can end a body early,
  // so they are put back here.
  void TearDown() override {
    SetDecimalSeparator('.');
    for (QWidget* window : std::initializer_list<QWidget*>{FrmPSDLDetails, FrmPSDLGlobal, FrmScale})
      window->hide();
    EditingTown::TearDown();
  }
  QListWidget* Attributes() { return Child<QListWidget>(*FrmPSDLDetails, "lbAttrs"); }
  QListWidget* Perimeters() { return Child<QListWidget>(*FrmPSDLDetails, "lbPerimeters"); }
  // Clears first, then adds each row with Select, so that all the given rows end up selected. The
  // numbers are rows of the list, not vertices: in block 1, rows 1 and 2 stand for vertices 4 and
  // 5.
  void SelectLines(std::initializer_list<int> lines) {
    Perimeters()->clearSelection();
    for (int line : lines) {
      Perimeters()->setCurrentRow(line, QItemSelectionModel::Select);
    }
  }
  // What follows depends on the lines selected: one vertex takes its position from dialogs.inputs,
  // several open FrmVertexEdit. Set up the input or the WhenShown handler before calling, because
  // the answer is needed while the action is still running.
  void EditVertices() { Child<QAction>(*FrmPSDLDetails, "miEdit")->trigger(); }
  // Saves over the town's file and reads it into a separate object, so checks on the result show
  // what reached the disk and not what the window holds in memory. The caller owns the result.
  std::unique_ptr<CPSDL> SavedPSDL() {
    Choose("miSavePSDL");
    auto saved = std::make_unique<CPSDL>();
    saved->LoadFromFile(town.PSDLFile());
    return saved;
  }
};

TEST_F(StreetBlocks, SelectingABlockShowsItsDetails) {
  Choose("miPSDLBlockDetails");
  EXPECT_TRUE(FrmPSDLDetails->isVisible());
  EXPECT_EQ(FrmPSDLDetails->windowTitle(), "Block Details");
  SelectRows("lvPSDLObjects", {1});
  EXPECT_EQ(FrmPSDLDetails->windowTitle(), "Block Details (1)");
  EXPECT_EQ(Lines(Attributes()), QStringList({"0050 texture", "0028 intersection surface"}));
  EXPECT_EQ(Lines(Perimeters()), QStringList({"2:none", "4:none", "5:none", "3:none"}));
  EXPECT_TRUE(Frm3D->PSDLSelected[1]);
  Attributes()->setCurrentRow(0);
  EXPECT_FALSE(Child<QPlainTextEdit>(*FrmPSDLDetails, "mmDesc")->toPlainText().isEmpty());

  // A perimeter selection highlights its vertices.
  SelectLines({1, 2});
  EXPECT_EQ(Frm3D->HighlightedVertices, (std::vector<int>{4, 5}));

  // Unchecking the block hides it at once and refreshes the window.
  ToggleCheck("lvPSDLObjects", 1);
  EXPECT_FALSE(Frm3D->PSDLVisible[1]);
  EXPECT_TRUE(Frm3D->HighlightedVertices.empty());
  List("lvPSDLObjects")->DeselectAll();
  EXPECT_EQ(FrmPSDLDetails->windowTitle(), "Block Details");
  EXPECT_EQ(Perimeters()->count(), 0);
  Choose("miPSDLBlockDetails");
  EXPECT_FALSE(FrmPSDLDetails->isVisible());
}

TEST_F(StreetBlocks, BlocksAreSelectedByAPartOfTheirTextureName) {
  // The answers are used in order, one for each click. "oad" is found inside "road", a texture of
  // blocks 0 and 2; "Road" is not found, so case counts, and a search without a match leaves the
  // earlier selection.
  dialogs.inputs = {"oad", "Road"};
  Click("btnPSDLSelect");
  EXPECT_EQ(List("lvPSDLObjects")->SelectedRows(), (std::vector<int>{0, 2}));
  Click("btnPSDLSelect");
  EXPECT_EQ(TakeMessages().back(), "Texture not found");
  EXPECT_EQ(List("lvPSDLObjects")->SelectedRows(), (std::vector<int>{0, 2}));
}

TEST_F(StreetBlocks, OneVertexTakesThePositionTyped) {
  SelectRows("lvPSDLObjects", {1});
  SelectLines({1});
  dialogs.inputs = {"41.5 2 -3"};
  EditVertices();
  EXPECT_EQ(Frm3D->HighlightedVertices, std::vector<int>{4});
  EXPECT_EQ(Frm3D->PSDL.Vertices[4]->ToText(), "41.5 2 -3");
  // The mesh has its own copy of the position under the same vertex index, so an edit has to write
  // both, or the view and the saved file would differ.
  EXPECT_EQ(Frm3D->PSDLScene.Meshes[1]->Vertices()[4]->x, 41.5f);

  // Where decimal commas are written, an answer typed with dots is read all the same.
  SetDecimalSeparator(',');
  // Both marks stand in one answer: 40.25 and 0,5 are each read, and ToText gives dots whatever
  // the separator.
  dialogs.inputs = {"40.25 0 0,5"};
  EditVertices();
  EXPECT_EQ(Frm3D->PSDL.Vertices[4]->ToText(), "40.25 0 0.5");
  // An answer that does not convert changes nothing, nor one that no float holds.
  for (const char* answer : {"1 2", "0 1e40 0"}) {
    dialogs.inputs = {answer};
    EditVertices();
    EXPECT_EQ(Frm3D->PSDL.Vertices[4]->ToText(), "40.25 0 0.5") << answer;
    EXPECT_EQ(Frm3D->PSDLScene.Meshes[1]->Vertices()[4]->y, 0) << answer;
  }
  EXPECT_EQ(TakeMessages().back(), "'1e40' is not a valid floating point value");
  SetDecimalSeparator('.');
  EXPECT_EQ(SavedPSDL()->Vertices[4]->ToText(), "40.25 0 0.5");
}

TEST_F(StreetBlocks, SeveralVerticesAreCentredAndOffset) {
  Frm3D->PSDL.Vertices[3]->y = 6;
  Frm3D->PSDLScene.Meshes[1]->Vertices()[3]->y = 6;
  SelectRows("lvPSDLObjects", {1});
  SelectLines({0, 2, 3});  // vertices 2, 5 and 3 at heights 0, 0 and 6
  // A bad offset keeps the dialog open; closing it changes nothing.
  test::WhenShown(*FrmVertexEdit, [this] {
    Child<QLineEdit>(*FrmVertexEdit, "edtZ")->setText("x");
    Child<QPushButton>(*FrmVertexEdit, "btnOK")->click();
    EXPECT_TRUE(FrmVertexEdit->isVisible());
    FrmVertexEdit->reject();
  });
  EditVertices();
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"Wrong number format."});
  EXPECT_EQ(Frm3D->PSDL.Vertices[2]->y, 0);

  test::WhenShown(*FrmVertexEdit, [this] {
    EXPECT_EQ(Child<QLineEdit>(*FrmVertexEdit, "edtZ")->text(), "0");  // reset each time
    // cbY brings the chosen vertices to their mean height before the offset is added: (0 + 0 + 6)
    // / 3 = 2, plus 2 gives 4. cbXA makes the X value absolute, so vertex 3 goes from 40 to 45 and
    // not to 85.
    Child<QCheckBox>(*FrmVertexEdit, "cbY")->setChecked(true);
    Child<QLineEdit>(*FrmVertexEdit, "edtY")->setText("2");
    Child<QCheckBox>(*FrmVertexEdit, "cbXA")->setChecked(true);
    Child<QLineEdit>(*FrmVertexEdit, "edtX")->setText("45");
    Child<QPushButton>(*FrmVertexEdit, "btnOK")->click();
  });
  EditVertices();
  const std::unique_ptr<CPSDL> saved = SavedPSDL();
  for (int v : {2, 3, 5}) {
    EXPECT_EQ(saved->Vertices[v]->y, 4) << v;
    EXPECT_EQ(saved->Vertices[v]->x, 45) << v;
  }
  EXPECT_EQ(saved->Vertices[5]->z, 40);
  EXPECT_EQ(saved->Vertices[4]->ToText(), "80 0 0");
}

TEST_F(StreetBlocks, FindNeighbourJumpsToTheBlockBeside) {
  // Neighbour counts blocks from one: the stored 2 is block 1, and the line "2:1" reads vertex 2,
  // block 1. It is set before the selection, which fills the list.
  Frm3D->PSDL.Blocks[0]->Perimeters[1]->Neighbour = 2;  // block 1 lies beside this edge
  SelectRows("lvPSDLObjects", {0});
  EXPECT_EQ(Lines(Perimeters())[1], "2:1");
  SelectLines({0});
  Child<QAction>(*FrmPSDLDetails, "miFindN")->trigger();  // no neighbour: nothing
  EXPECT_EQ(List("lvPSDLObjects")->ItemIndex(), 0);
  SelectLines({0, 1});
  emit FrmPSDLDetails->pmPerimeter->aboutToShow();
  EXPECT_FALSE(Child<QAction>(*FrmPSDLDetails, "miFindN")->isEnabled());
  SelectLines({1});
  // The menu sets its items' state as it is about to show, so the signal is sent by hand. Without
  // it miFindN would stay disabled from the two-line selection, and triggering a disabled action
  // does nothing.
  emit FrmPSDLDetails->pmPerimeter->aboutToShow();
  Child<QAction>(*FrmPSDLDetails, "miFindN")->trigger();
  EXPECT_EQ(List("lvPSDLObjects")->SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(FrmPSDLDetails->windowTitle(), "Block Details (1)");
}

TEST_F(StreetBlocks, TheGlobalWindowListsVerticesAndTextures) {
  Choose("miPSDLGlobalDetails");
  ASSERT_TRUE(FrmPSDLGlobal->isVisible());
  EXPECT_FALSE(Frm3D->Busy);
  QListWidget* vertices = Child<QListWidget>(*FrmPSDLGlobal, "lbVertexs");
  QListWidget* textures = Child<QListWidget>(*FrmPSDLGlobal, "lbTextures");
  ASSERT_EQ(vertices->count(), 8);
  EXPECT_EQ(vertices->item(3)->text(), "3  40 0 40");
  EXPECT_EQ(Lines(textures), QStringList({"0  road", "1  grass"}));
  vertices->setCurrentRow(3);
  EXPECT_EQ(Frm3D->HighlightedVertex, 3);
  textures->setCurrentRow(1);
  EXPECT_EQ(Frm3D->HighlightedVertex, 3);
  Choose("miPSDLGlobalDetails");
  EXPECT_FALSE(FrmPSDLGlobal->isVisible());
  Choose("miPSDLGlobalDetails");
  EXPECT_EQ(Frm3D->HighlightedVertex, -1);

  // Another city: no window keeps the old layout's vertices or blocks.
  vertices->setCurrentRow(5);
  SelectRows("lvPSDLObjects", {2});
  // Opening a city replaces the layout even when the file is the same. ShownBlock points into the
  // old one, so it has to be cleared; the vertex list is emptied and not filled again.
  OpenCity(town.PSDLFile());
  EXPECT_EQ(Frm3D->HighlightedVertex, -1);
  EXPECT_EQ(vertices->count(), 0);
  EXPECT_EQ(FrmPSDLDetails->ShownBlock, nullptr);
  EXPECT_EQ(Perimeters()->count(), 0);
}

TEST_F(StreetBlocks, TheScaleWindowTriesOutAScale) {
  SelectRows("lvInsts", {0});
  Choose("miInstAdjustScale");
  ASSERT_TRUE(FrmScale->isVisible());
  const auto press = [](const char* button) { Child<QPushButton>(*FrmScale, button)->click(); };
  QLineEdit* edit = Child<QLineEdit>(*FrmScale, "edtScale");
  EXPECT_EQ(edit->text(), "1.0000");
  press("btnP10");
  press("btnM10");
  EXPECT_EQ(edit->text(), "1.0000");
  // Each press halves the scale: 1, 0.5, 0.25, 0.125. These values are exact in binary, so the
  // mesh's scale can be compared without a tolerance once the next two steps have cancelled out.
  for (int i = 0; i < 3; ++i) press("btnM01");
  EXPECT_EQ(edit->text(), "0.1250");
  press("btnP1");
  press("btnM1");
  EXPECT_EQ(Frm3D->InstScene.Meshes[0]->Transformation.Scale, 0.125f);
  for (const char* text : {"0", "-2", "x"}) {
    edit->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
  }
  EXPECT_EQ(TakeMessages(), (std::vector<AnsiString>{"Scale must be > 0", "Scale must be > 0",
                                                     "Wrong number format."}));
  // The text is read at Enter, when the comma is already the separator, and is then written back
  // with four decimals.
  edit->setText("2,5");
  SetDecimalSeparator(',');
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  EXPECT_EQ(Frm3D->InstScene.Meshes[0]->Transformation.Scale, 2.5f);
  EXPECT_EQ(FromQt(edit->text()), "2,5000");
  // The scale is the display's only: the entry keeps its own.
  EXPECT_FLOAT_EQ(Scale(Simple(*SavedInst(), 0)), 1);
  // Selecting another object hides the window.
  SelectRows("lvInsts", {1});
  EXPECT_FALSE(FrmScale->isVisible());
}

}  // namespace
}  // namespace quenby
