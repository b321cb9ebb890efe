/*
 * Tests the main window's logic without opening a window: mouse drags on a camera, refilling a
 * list, the flags of a layer, file names and captions. Each test makes its own data and calls the
 * functions directly, so the tests do not depend on their order. The camera and list tests watch
 * what changes in the object they pass in; the file name and caption tests compare returned
 * values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/cityfiles.h"
#include "mainwindow/layerflags.h"
#include "mainwindow/layertexts.h"
#include "mainwindow/listsync.h"
#include "mainwindow/mousecamera.h"

namespace quenby {
namespace {

// Each row gives a mouse state and a movement in pixels. A fresh camera is dragged from (100, 100)
// by that movement, and all eight values are checked, so a rule that moves too much fails as well.
TEST(DragCamera, TheFirstMatchingRuleMovesTheCamera) {
  struct SCase {
    const char* Name;
    SMouseShift Shift;
    int dx, dy;
    // Expected changes: rotation X, Y; translation X, Y, Z; centre X, Y, Z (zoom 0.5).
    float rx, ry, tx, ty, tz, cx, cy, cz;
  };
  // Turning up and down takes whole halves of the pixels, cut towards zero: 6 gives 3, 1 gives 0
  // and -3 gives -1. Distance and camera move scale with the zoom, so 4 pixels at 0.5 give 2. With
  // Ctrl the centre moves 50 per pixel at this zoom, against the mouse.
  const SCase cases[] = {
      {"left turns", {.Left = true}, 10, 6, 3, 10, 0, 0, 0, 0, 0, 0},
      {"left, one pixel down: no half degree", {.Left = true}, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {"left, one pixel up", {.Left = true}, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0},
      {"left, three pixels up", {.Left = true}, 0, -3, -1, 0, 0, 0, 0, 0, 0, 0},
      {"right: distance", {.Right = true}, 5, 4, 0, 0, 0, 0, 2, 0, 0, 0},
      {"both: camera move", {.Left = true, .Right = true}, 4, 2, 0, 0, 2, -1, 0, 0, 0, 0},
      {"ctrl and left: X and Z", {.Left = true, .Ctrl = true}, 2, 4, 0, 0, 0, 0, 0, -100, 0, -200},
      {"ctrl and right: Y", {.Right = true, .Ctrl = true}, 2, 4, 0, 0, 0, 0, 0, 0, -200, 0},
      {"ctrl and both: as ctrl and left",
       {.Left = true, .Right = true, .Ctrl = true},
       2,
       0,
       0,
       0,
       0,
       0,
       0,
       -100,
       0,
       0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Name);
    COpenGL view;
    // Set before the drag, as the expected numbers hold for this zoom only.
    view.Zoom = 0.5f;
    // The distance need not start at 0, so its change is compared and not its value.
    const float tz0 = view.TranslationZ;
    EXPECT_TRUE(DragCamera(view, c.Shift, 100, 100, 100 + c.dx, 100 + c.dy));
    EXPECT_FLOAT_EQ(view.RotationX, c.rx);
    EXPECT_FLOAT_EQ(view.RotationY, c.ry);
    EXPECT_FLOAT_EQ(view.TranslationX, c.tx);
    EXPECT_FLOAT_EQ(view.TranslationY, c.ty);
    EXPECT_FLOAT_EQ(view.TranslationZ - tz0, c.tz);
    EXPECT_FLOAT_EQ(view.CenterX, c.cx);
    EXPECT_FLOAT_EQ(view.CenterY, c.cy);
    EXPECT_FLOAT_EQ(view.CenterZ, c.cz);
  }
  COpenGL view;
  // Ctrl without a button matches no rule: the result is false and the centre stays.
  EXPECT_FALSE(DragCamera(view, {.Ctrl = true}, 0, 0, 5, 5));
  EXPECT_EQ(view.CenterX, 0);
}

TEST(ResetCamera, SeesTheCityFromAfar) {
  COpenGL view;
  // Two values are moved away from 0 first, so that the reset has something to undo.
  view.RotationX = 30;
  view.CenterZ = 4;
  ResetCamera(view);
  EXPECT_EQ(view.RotationX, 0);
  EXPECT_EQ(view.CenterZ, 0);
  EXPECT_EQ(view.TranslationZ, -10);
  EXPECT_EQ(view.Zoom, kResetZoom);
}

// Rows that count what the refill does to them.
struct SCountingRows {
  std::vector<AnsiString> Captions;
  int Writes = 0;
  int Appends = 0;

  // SyncRows works on the rows through methods such as these, so a plain vector can stand in for a
  // list control. Only SetCaption and Append are counted.
  int Count() const { return static_cast<int>(Captions.size()); }
  AnsiString Caption(int i) const { return Captions[i]; }
  void SetCaption(int i, const AnsiString& caption) {
    Captions[i] = caption;
    ++Writes;
  }
  void Append(const AnsiString& caption) {
    Captions.push_back(caption);
    ++Appends;
  }
  void Truncate(int count) { Captions.resize(static_cast<std::size_t>(count)); }
};

TEST(SyncRows, TouchesOnlyTheRowsThatDiffer) {
  SCountingRows rows{{"a", "b", "c", "d"}};
  // Only "b" differs, which costs one write; the surplus "d" is cut off.
  SyncRows(rows, {"a", "B", "c"});
  EXPECT_EQ(rows.Captions, (std::vector<AnsiString>{"a", "B", "c"}));
  EXPECT_EQ(rows.Writes, 1);
  // The counters run on over the calls: Writes staying at 1 means that the three equal rows were
  // left alone.
  SyncRows(rows, {"a", "B", "c", "e", "f"});
  EXPECT_EQ(rows.Captions.back(), "f");
  EXPECT_EQ(rows.Writes, 1);
  EXPECT_EQ(rows.Appends, 2);
  SyncRows(rows, {});
  EXPECT_TRUE(rows.Captions.empty());
}

TEST(LayerFlags, BuffersHoldTenThousandEntriesAndGrowWithTheirLayer) {
  TFlagBuffer selected = MakeFlags(0);
  TFlagBuffer visible = MakeFlags(1);
  EXPECT_EQ(selected.size(), 10000u);
  // One flag in each buffer is changed, so the counts below show that a reset also clears old
  // entries and not just new ones.
  visible[3] = 0;
  selected[5] = 1;
  // One more than the buffers hold, the smallest count that makes them grow.
  ResetLayerFlags(selected, visible, 10001);
  ASSERT_EQ(visible.size(), 10001u);
  EXPECT_EQ(std::count(visible.begin(), visible.end(), 1), 10001);
  EXPECT_EQ(std::count(selected.begin(), selected.end(), 0), 10001);
  ResetLayerFlags(selected, visible, 3);  // never shrinks below what a layer may hold
  EXPECT_EQ(visible.size(), 10001u);
}

TEST(CityFiles, CompanionFilesAreFoundFromTheStreetLayout) {
  // The folder keeps its closing separator, and both kinds of slash are accepted. The names below
  // are simply appended to it, with the ".." left unresolved.
  const AnsiString dir = CityDirOf("/games/city/mytown.psdl");
  EXPECT_EQ(dir, "/games/city/");
  EXPECT_EQ(CityDirOf("C:\\games\\city\\mytown.psdl"), "C:\\games\\city\\");
  const AnsiString name = CityNameOf("/games/city/mytown.psdl");
  EXPECT_EQ(name, "mytown");
  EXPECT_EQ(CityLayerFile(TCityLayer::Inst, dir, name), "/games/city/mytown.inst");
  EXPECT_EQ(CityLayerFile(TCityLayer::Props, dir, name), "/games/city/mytown\\props.pathset");
  EXPECT_EQ(CityLayerFile(TCityLayer::Decals, dir, name), "/games/city/mytown\\decals.pathset");
  EXPECT_EQ(CityLayerFile(TCityLayer::Aimap, dir, name),
            "/games/city/..\\race\\mytown\\roam.aimap_p");
  EXPECT_EQ(CityLayerFile(TCityLayer::BaiTxt, dir, name), "/games/city/mytown_bai.txt");
  EXPECT_EQ(PackageFile(dir, "box"), "/games/city/..\\geometry\\box.pkg");
  EXPECT_EQ(BangerFile(dir, "lamp"), "/games/city/..\\tune\\banger\\lamp.dgBangerData");
  EXPECT_EQ(CityBackupFile(dir, name), "/games/city/mytown.bak");
  // The order of the list is checked too, with the city's own folder last.
  EXPECT_EQ(TextureFolders(dir).Lines(),
            (std::vector<AnsiString>{"/games/city/..\\texture\\", "/games/city/..\\jpg\\",
                                     "/games/city/"}));
}

TEST(LayerTexts, KindsAndColoursOfTheProps) {
  EXPECT_EQ(PropsKindText(0), "single");
  EXPECT_EQ(PropsKindText(1), "directed");
  EXPECT_EQ(PropsKindText(2), "strips");
  // Any kind above 2 that is tested here reads as strips.
  EXPECT_EQ(PropsKindText(7), "strips");
  // Kind 2 must have a colour, as the arrow reads the optional without a check; kind 3 has none.
  EXPECT_EQ(PropsTypeColor(2)->B, 255);
  EXPECT_FALSE(PropsTypeColor(3).has_value());
  CTransformation placement;
  placement.Label = "Auto:";
  placement.SetPosition(1, 0, 2.5f);
  // The label comes directly before the numbers, without a space, and each number has four
  // decimals.
  EXPECT_EQ(PlacementCaption(placement), "Auto:1.0000 0.0000 2.5000");
}

}  // namespace
}  // namespace quenby
