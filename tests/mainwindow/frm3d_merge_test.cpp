// Merging a second city into the open one, as the user does it: the preview, the offsets, the
// saved file, and the merges that are refused and stay open.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cmath>

#include "mainwindowfixture.h"
#include "platform/paths.h"
#include "support/files.h"
#include "testtown.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

using test::Bytes;

class MergingCities : public test::MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    test::WriteTownPSDL(second);
    OpenCity(town.PSDLFile());
    TakeMessages();
  }

  QGroupBox* Group() const { return Control<QGroupBox>("bgCityMerge"); }
  bool FileMenuEnabled() const { return Control<QMenu>("miFile")->isEnabled(); }
  void Click(const char* button) { Control<QPushButton>(button)->click(); }
  void Merge(const AnsiString& file) {
    dialogs.files.push_back(file);
    Choose("miMergePSDL");
  }
  void Apply(const char* x, const char* y, const char* z) {
    Control<QLineEdit>("edtXOffset")->setText(x);
    Control<QLineEdit>("edtYOffset")->setText(y);
    Control<QLineEdit>("edtZOffset")->setText(z);
    Click("btnApply");
  }
  void Save(const AnsiString& target) {
    dialogs.files.push_back(target);
    Click("btnSave");
  }
  // The merged layout on disk; fails the test when it does not read whole.
  void ReadMerged(CPSDL& layout) {
    ASSERT_TRUE(layout.LoadFromFile(merged));
    ASSERT_TRUE(layout.ReadWhole());
  }

  test::TTestTown town;
  const AnsiString second = town / "city/other.psdl";
  const AnsiString merged = town / "city/merged.psdl";
};

TEST_F(MergingCities, TheSecondCityIsSavedWhereItsPreviewLies) {
  Merge(second);
  EXPECT_TRUE(Group()->isVisible());
  EXPECT_FALSE(FileMenuEnabled());
  EXPECT_EQ(Frm3D->MergeFileName, second);
  EXPECT_EQ(Frm3D->MergeScene.Meshes.Count(), test::kTownBlocks);

  Apply("100", "1", "2");
  Apply("200", "0", "-5");
  Apply("200", "0", "-5");  // the same values again change nothing
  EXPECT_EQ(Frm3D->MergeScene.Meshes[0]->Transformation.Position.x, 200);
  EXPECT_EQ(Frm3D->MergeScene.Meshes[0]->Transformation.Position.z, -5);
  // What is typed but not applied is not where the preview shows the city.
  Control<QLineEdit>("edtXOffset")->setText("999");
  // Edits of the open city that were not saved do not reach the merged file.
  Frm3D->PSDL.Blocks.Clear();
  Save(merged);
  EXPECT_TRUE(TakeMessages().empty());

  CPSDL layout;
  ReadMerged(layout);
  ASSERT_EQ(layout.Blocks.Count(), 2 * test::kTownBlocks);
  ASSERT_EQ(layout.Vertices.Count(), 16);
  for (int v = 0; v < 8; ++v) {
    EXPECT_EQ(layout.Vertices[v + 8]->x, layout.Vertices[v]->x + 200) << v;
    EXPECT_EQ(layout.Vertices[v + 8]->z, layout.Vertices[v]->z - 5) << v;
  }
  EXPECT_FALSE(Group()->isVisible());
  EXPECT_TRUE(FileMenuEnabled());
  EXPECT_EQ(Frm3D->MergeScene.Meshes.Count(), 0);
  EXPECT_EQ(Frm3D->MergeScene.Materials.Count(), 0);
  // The open city is not reloaded.
  EXPECT_EQ(Frm3D->PSDL.Blocks.Count(), 0);
}

TEST_F(MergingCities, EachMergeStartsAtTheOriginAndCanLinkNeighbours) {
  Merge(second);
  Apply("200", "0", "0");
  Click("btnCancel");
  EXPECT_FALSE(Group()->isVisible());
  EXPECT_TRUE(FileMenuEnabled());
  EXPECT_EQ(Frm3D->MergeScene.Meshes.Count(), 0);

  Merge(second);
  for (const char* edit : {"edtXOffset", "edtYOffset", "edtZOffset"})
    EXPECT_EQ(FromQt(Control<QLineEdit>(edit)->text()), "0") << edit;
  EXPECT_EQ(Frm3D->MergeScene.X, 0);
  EXPECT_EQ(Frm3D->MergeScene.Meshes[0]->Transformation.Position.x, 0);
  Apply("120", "0", "0");
  Control<QCheckBox>("cbPerimeters")->setChecked(true);
  Save(merged);
  CPSDL layout;
  ReadMerged(layout);
  ASSERT_EQ(layout.Vertices.Count(), 16);
  EXPECT_EQ(layout.Vertices[8]->x, 120);
  // The blocks of each part that share vertices are linked: the second block of each part
  // names the first one (its number + 1).
  const auto names = [&layout](int block, int neighbour) {
    for (const CPSDLPerimeterPoint* p : layout.Blocks[block]->Perimeters)
      if (p->Neighbour == neighbour + 1) return true;
    return false;
  };
  EXPECT_TRUE(names(1, 0));
  EXPECT_TRUE(names(4, 3));
  EXPECT_FALSE(names(3, 2));
}

TEST_F(MergingCities, AWrongNumberLeavesThePreviewWhereItWas) {
  Merge(second);
  Apply("10", "0", "0");
  // Also a number that no float of the layout holds: it would put vertices at infinity.
  for (const char* bad : {"1x", "1e40", "-1e39", "inf", "nan"}) {
    Apply(bad, "0", "0");
    Apply("10", "0", bad);
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>(2, "Wrong number format.")) << bad;
    EXPECT_EQ(Frm3D->MergeScene.X, 10) << bad;
    EXPECT_EQ(Frm3D->MergeScene.Z, 0) << bad;
  }
  Save(merged);
  CPSDL layout;
  ReadMerged(layout);
  for (const CVertex3D* v : layout.Vertices) EXPECT_TRUE(std::isfinite(v->x + v->y + v->z));
}

TEST_F(MergingCities, AMissingOrPartlyReadSecondCityBeginsNoMerge) {
  Merge(town / "city/none.psdl");
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"File you selected doesn't exist"});
  const Bytes whole = test::ReadBytes(second);
  test::WriteBytes(second, Bytes(whole.begin(), whole.end() - 20));
  Merge(second);
  const std::vector<AnsiString> messages = TakeMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(Contains(messages.back(), ToDisplayPath(second))) << messages.back();
  EXPECT_FALSE(Group()->isVisible());
  EXPECT_TRUE(FileMenuEnabled());
  EXPECT_EQ(Frm3D->MergeScene.Meshes.Count(), 0);
}

TEST_F(MergingCities, AnOpenCityNoLongerWholeOnDiskIsNotMergedAndTheMergeStaysOpen) {
  Merge(second);
  const Bytes whole = test::ReadBytes(town.PSDLFile());
  test::WriteBytes(town.PSDLFile(), Bytes(whole.begin(), whole.end() - 20));
  Save(merged);
  const std::vector<AnsiString> messages = TakeMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(Contains(messages.back(), ToDisplayPath(town.PSDLFile()))) << messages.back();
  EXPECT_FALSE(FileExists(merged));
  EXPECT_TRUE(Group()->isVisible());
  EXPECT_FALSE(Frm3D->Busy);
}

TEST_F(MergingCities, AMergeBeyondTheVertexNumbersIsRefusedAndStaysOpen) {
  // With the town's 8 vertices, 65,530 more are more than 16-bit references address.
  CPSDL large;
  for (int i = 0; i < 65530; ++i) large.Vertices.Emplace(static_cast<float>(i), 0.0f, 0.0f);
  ASSERT_TRUE(large.SaveToFile(second));
  Merge(second);
  ASSERT_TRUE(Group()->isVisible());
  Save(merged);
  const std::vector<AnsiString> messages = TakeMessages();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(FileExists(merged));
  EXPECT_TRUE(Group()->isVisible());
  EXPECT_FALSE(FileMenuEnabled());
  EXPECT_FALSE(Frm3D->Busy);
}

}  // namespace
}  // namespace quenby
