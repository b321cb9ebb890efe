// The browser's logic that needs no window: the kinds of files, the texture search, the mouse
// camera and the names of a converted package's bound.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/paths.h"
#include "support/files.h"
#include "tools/pkgbrowsercamera.h"
#include "tools/pkgbrowserconvert.h"
#include "tools/pkgbrowserfiles.h"

namespace quenby {
namespace {

using enum TBrowserFileKind;

// Only the last extension of the file name counts, compared without case. A backslash ends a
// folder name, so "folder.pkg\\file" has no extension and gives None.
TEST(BrowserFileKind, TheExtensionInAnyCaseChoosesTheKind) {
  const std::pair<const char*, TBrowserFileKind> cases[] = {
      {"scene.3ds", Scene3DS},
      {"C:\\city\\geometry\\CAR.PKG", Package},
      {"a.Ter", TER},
      {"b.BBND", BBND},
      {"c.mtx", Mtx},
      {"roam.aimap_p", Text},
      {"city.AIMAP", Text},
      {"x.dgBangerData", Text},
      {"vp.vehCarSim", Text},
      {"city.cinfo", Text},
      {"race.csv", Text},
      {"t.tga", Image},
      {"t.JPG", Image},
      {"t.tex", Image},
      {"city.psdl", None},
      {"city.inst", None},
      {"props.pathset", None},
      {"scene.ase", None},
      {"road.bai", None},
      {"readme", None},
      {"folder.pkg\\file", None},
      {"t.jpeg", None},
  };
  for (const auto& [path, kind] : cases) EXPECT_EQ(BrowserFileKind(path), kind) << path;
}

// The name is appended to each prefix as it stands, so the base must end with its separator. In
// the base folder and the three texture folders the bare name comes last, for names that already
// carry an extension.
TEST(MaterialTexture, CandidatesComeInTheBrowsersOrder) {
  const std::vector<AnsiString> expected = {
      "B/wall.tex",
      "B/wall.tga",
      "B/wall.jpg",
      "B/wall",
      "B/..\\texture\\wall.tex",
      "B/..\\texture\\wall.tga",
      "B/..\\texture\\wall",
      "B/..\\jpg\\wall.jpg",
      "B/texture\\wall.tex",
      "B/texture\\wall.tga",
      "B/texture\\wall",
      "B/jpg\\wall.jpg",
      "B/_texture\\wall.tex",
      "B/_texture\\wall.tga",
      "B/_texture\\wall",
  };
  EXPECT_EQ(MaterialTextureCandidates("B/", "wall"), expected);
}

TEST(MaterialTexture, TheFirstExistingCandidateWins) {
  test::TempDir dir;
  for (const char* folder : {"texture", "city", "city/texture", "city/_texture"})
    CreateDir(dir / folder);
  const AnsiString base = dir / "city/";
  EXPECT_EQ(FindMaterialTexture(base, "wall"), "");

  // The three files appear in reverse order of preference, so each new one has to displace the one
  // found before it.
  test::WriteText(dir / "city/_texture/wall.tga", "x");
  EXPECT_EQ(FindMaterialTexture(base, "wall"), base + "_texture\\wall.tga");
  // A TEX in "texture\" goes before the source folder, and a TGA in "..\texture\" before both.
  test::WriteText(dir / "city/texture/wall.tex", "x");
  EXPECT_EQ(FindMaterialTexture(base, "wall"), base + "texture\\wall.tex");
  // The file on disk is WALL.TGA, yet the result keeps the spelling asked for: the search ignores
  // case and returns the candidate string, not the name on disk.
  test::WriteText(dir / "texture/WALL.TGA", "x");
  EXPECT_EQ(FindMaterialTexture(base, "wall"), base + "..\\texture\\wall.tga");
  // A name that already has its extension is found as it stands.
  EXPECT_EQ(FindMaterialTexture(base, "wall.tga"), base + "..\\texture\\wall.tga");
  // A material without texture never names a folder.
  EXPECT_EQ(FindMaterialTexture(base, ""), "");
}

// The model's own folder comes last here, whereas the material search starts with its base folder.
TEST(PreviewTextures, FoldersBesideAndBelowTheModelFolder) {
  const TStringList expected = {"G/..\\texture\\", "G/..\\jpg\\",  "G/texture\\",
                                "G/jpg\\",         "G/_texture\\", "G/"};
  EXPECT_EQ(PreviewTextureFolders("G/").Lines(), expected.Lines());
}

// The zoom is 3 divided by the largest coordinate: 3 / 1.5 = 2. Zero, infinity and NaN would give
// no usable quotient, so they fall back to 3.
TEST(PreviewCamera, FitZoomShowsTheLargestCoordinateAtThree) {
  EXPECT_FLOAT_EQ(FitZoom(1.5f), 2);
  EXPECT_FLOAT_EQ(FitZoom(0), 3);
  EXPECT_FLOAT_EQ(FitZoom(std::numeric_limits<float>::infinity()), 3);
  EXPECT_FLOAT_EQ(FitZoom(std::numeric_limits<float>::quiet_NaN()), 3);
}

// After the buttons come the new x and y, then the previous ones. The left button adds the
// differences to the angles: 15 - 10 = 5 about Y and 7 - 10 = -3 about X. The result tells whether
// the view changed.
TEST(PreviewCamera, ButtonsTurnPanOrZoom) {
  COpenGL view;
  view.Zoom = 2;
  EXPECT_TRUE(DragCamera(view, kDragLeft, 15, 7, 10, 10));
  EXPECT_FLOAT_EQ(view.RotationY, 5);
  EXPECT_FLOAT_EQ(view.RotationX, -3);

  EXPECT_TRUE(DragCamera(view, kDragLeft | kDragRight, 13, 6, 10, 10));
  EXPECT_FLOAT_EQ(view.TranslationX, 6);  // 2 x (13 - 10)
  EXPECT_FLOAT_EQ(view.TranslationY, 8);  // 2 x (10 - 6)
  EXPECT_FLOAT_EQ(view.TranslationZ, -10);
  EXPECT_FLOAT_EQ(view.Zoom, 2);
  EXPECT_FLOAT_EQ(view.RotationY, 5);

  // The right button multiplies the zoom by the new row over the old one: 2 x 150 / 100 = 3.
  EXPECT_TRUE(DragCamera(view, kDragRight, 50, 150, 50, 100));
  EXPECT_FLOAT_EQ(view.Zoom, 3);
  EXPECT_FLOAT_EQ(view.TranslationX, 6);

  EXPECT_FALSE(DragCamera(view, 0, 1, 1, 5, 5));
  EXPECT_FLOAT_EQ(view.Zoom, 3);
}

// Since zooming multiplies by y / lastY, an old row of 0 would divide by zero, a new row of 0
// would leave a zoom of 0, and a negative row would turn its sign. Such steps return false and
// keep the zoom.
TEST(PreviewCamera, ZoomStaysFiniteAndAboveZeroAndDragsBack) {
  struct SCase {
    const char* what;
    int y, lastY;
  };
  const SCase skipped[] = {
      {"from row 0", 40, 0},
      {"to row 0", 0, 40},
      {"above the panel", -20, 40},
      {"from above the panel", 40, -20},
  };
  for (const SCase& c : skipped) {
    COpenGL view;
    view.Zoom = 1.5f;
    EXPECT_FALSE(DragCamera(view, kDragRight, 0, c.y, 0, c.lastY)) << c.what;
    EXPECT_FLOAT_EQ(view.Zoom, 1.5f) << c.what;
  }

  // A drag through row 0 and back down still zooms, and in both directions.
  COpenGL view;
  // `last` follows the mouse even through skipped steps. From a zoom of 1, the steps into and out
  // of row 0 change nothing, which leaves 1 x 0.5 x 4 x 0.25 = 0.5.
  int last = 100;
  for (int y : {50, 0, 10, 40, 10}) {
    DragCamera(view, kDragRight, 0, y, 0, last);
    last = y;
  }
  EXPECT_FLOAT_EQ(view.Zoom, 0.5f);  // 50/100, then 40/10 and 10/40
  EXPECT_TRUE(DragCamera(view, kDragRight, 0, 20, 0, 10));
  EXPECT_FLOAT_EQ(view.Zoom, 1);

  // A product beyond the float range is left out rather than made infinite or zero.
  view.Zoom = std::numeric_limits<float>::max();
  EXPECT_FALSE(DragCamera(view, kDragRight, 0, 200, 0, 1));
  EXPECT_FLOAT_EQ(view.Zoom, std::numeric_limits<float>::max());
  // The smallest positive float times 1/200 would round to zero, and no later multiplication could
  // bring the zoom back.
  view.Zoom = std::numeric_limits<float>::denorm_min();
  EXPECT_FALSE(DragCamera(view, kDragRight, 0, 1, 0, 200));
  EXPECT_GT(view.Zoom, 0);
}

// The file name is put in lower case, loses one .pkg ending and gets _BOUND.bnd; the folder keeps
// its spelling, even with .pkg inside it.
TEST(ConvertedBound, BesideThePackageInLowerCaseAndNeverThePackageItself) {
  const std::pair<const char*, const char*> cases[] = {
      {"D:\\Models\\Tree.pkg", "D:\\Models\\tree_BOUND.bnd"},
      {"/data/My.pkg.Models/Tree.PKG", "/data/My.pkg.Models/tree_BOUND.bnd"},
      {"/data/geometry/tree", "/data/geometry/tree_BOUND.bnd"},
      {"/data/geometry/tree.dat", "/data/geometry/tree.dat_BOUND.bnd"},
      {"/data/geometry/tree.pkg.pkg", "/data/geometry/tree.pkg_BOUND.bnd"},
      {"/data/geometry/x_BOUND.bnd", "/data/geometry/x_bound.bnd_BOUND.bnd"},
  };
  for (const auto& [package, bound] : cases) {
    EXPECT_EQ(ConvertedBoundPath(package), bound) << package;
    // Compared without case, because on a file system that ignores case such a path would name the
    // package, and the bound would overwrite it.
    EXPECT_FALSE(SameText(ConvertedBoundPath(package), package)) << package;
  }
}

TEST(ConvertedBound, TheMessageNamesBothFiles) {
  EXPECT_EQ(ConversionMessage("/m/Tree.pkg", "/m/tree_BOUND.bnd"),
            "Files were created succesfully.\n\nYou should copy:\n" + ToDisplayPath("/m/Tree.pkg") +
                "\nto GEOMETRY directory and\n" + ToDisplayPath("/m/tree_BOUND.bnd") +
                "\nto BOUND directory\n");
}

}  // namespace
}  // namespace quenby
