/*
 * Compares the text of one four-vertex mesh with two spelled-out layouts, then writes it to disk
 * through the city writer, which picks folder and file name itself, and the plain writer, which
 * takes a full path. Files are read back and compared whole, so a changed blank, tab or line end
 * fails a test.
 */
#include "builder/boundtext.h"

#include <gtest/gtest.h>

#include <string>

#include "builder/safename.h"
#include "builder/scene_fixtures.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby {
namespace {

// The triangle (0, 0, 0), (1, 0, 0), (0, 0, 1) and a second face with a negative corner.
std::unique_ptr<C3DModel> Bound() {
  auto scene = std::make_unique<C3DModel>();
  // The nearest float to 12345.67 is 12345.669921875, which plain rounding to four decimals would
  // show as 12345.6699; the expected text has 12345.6700. The 0.00006 must round up to 0.0001, not
  // vanish.
  test::AddMesh(*scene, "PB1", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-2.5f, 12345.67f, 0.00006f}},
                {{0, 1, 2, 0}, {3, 2, 1, 0}});
  return scene;
}

// The lines both layouts share, then each layout's own.
const std::string kHead =
    "version: 1.01\r\n"
    "verts: 4\r\n"
    "materials: 1\r\n"
    "edges: 0\r\n"
    "polys: 2\r\n"
    "v\t0.0000\t0.0000\t0.0000\r\n"
    "v\t1.0000\t0.0000\t0.0000\r\n"
    "v\t0.0000\t0.0000\t1.0000\r\n"
    "v\t-2.5000\t12345.6700\t0.0001\r\n"
    "\r\n"
    "mtl default {\r\n";

const std::string kTabText = kHead +
                             "\telasticity: 0.100000\r\n"
                             "\tfriction: 0.500000\r\n"
                             "\teffect: none\r\n"
                             "\tsound: 0\r\n"
                             "}\r\n"
                             "\r\n"
                             "tri\t0   1   2   0\r\n"
                             "tri\t3   2   1   0\r\n";

// Here one blank replaces the tab before each material line, the closing brace is indented too,
// and a tab instead of three blanks precedes a face's last number.
const std::string kBlankText = kHead +
                               " elasticity: 0.100000\r\n"
                               " friction: 0.500000\r\n"
                               " effect: none\r\n"
                               " sound: 0\r\n"
                               " }\r\n"
                               "\r\n"
                               "tri\t0   1   2\t0\r\n"
                               "tri\t3   2   1\t0\r\n";

TEST(BoundText, BothLayoutsAsTheGameReadsThemWhateverTheLocale) {
  const auto scene = Bound();
  const CMesh& bound = *scene->Meshes[0];
  EXPECT_EQ(BoundText(bound, TBoundTextLayout::Tab), kTabText);
  EXPECT_EQ(BoundText(bound, TBoundTextLayout::Blank), kBlankText);
  test::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(BoundText(bound, TBoundTextLayout::Tab), kTabText);
}

TEST(BoundText, CityBoundGoesToTheBoundFolderBesideGeometry) {
  const auto scene = Bound();
  test::TempDir dir;
  ASSERT_TRUE(ForceDirectories(dir / "data/geometry"));
  // Only data/geometry is made beforehand, so the writer itself has to make data/bound.
  EXPECT_TRUE(WriteBoundText(*scene->Meshes[0], dir / "data/geometry\\", "ab_PH1"));
  EXPECT_EQ(test::ReadText(dir / "data/bound/ab_PH1_BOUND.bnd"), kTabText);
  // Written again over the file it left.
  EXPECT_TRUE(WriteBoundText(*scene->Meshes[0], dir / "data/geometry\\", "ab_PH1"));
  EXPECT_EQ(test::ReadText(dir / "data/bound/ab_PH1_BOUND.bnd"), kTabText);

  // Joined to the bound folder, this name would climb out to data/x_BOUND.bnd, the path looked for
  // next.
  EXPECT_THROW(WriteBoundText(*scene->Meshes[0], dir / "data/geometry\\", "..\\x"), EUnsafeName);
  EXPECT_FALSE(FileExists(dir / "data/x_BOUND.bnd"));
}

TEST(BoundText, FailedWriteAnswersFalseAndKeepsTheOldFile) {
  const auto scene = Bound();
  test::TempDir dir;
  test::WriteText(dir / "b.bnd", "old");
  {
    TScopedWriteFailure failure(20);
    EXPECT_FALSE(WriteBoundTextPlain(*scene->Meshes[0], dir / "b.bnd"));
  }
  EXPECT_EQ(test::ReadText(dir / "b.bnd"), "old");
  // No partly written or temporary file may stay beside the old one.
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"b.bnd"});
  // A missing folder throws, unlike the write failure above, which only answers false.
  EXPECT_THROW(WriteBoundTextPlain(*scene->Meshes[0], dir / "missing/b.bnd"), EFCreateError);
  EXPECT_TRUE(WriteBoundTextPlain(*scene->Meshes[0], dir / "b.bnd"));
  EXPECT_EQ(test::ReadText(dir / "b.bnd"), kBlankText);
}

}  // namespace
}  // namespace quenby
