/*
 * Works the paths form through its controls on files built byte by byte, and checks the point
 * table, the set in memory and the saved bytes. Much depends on how points fall into rows: a
 * directed path shows two points a row, single points show pairs or, with cbSeparate checked, one
 * each, and a strip shows one each. Adding, moving and deleting points work on a whole row. Path
 * fields and point fields have an Apply button each, and a save then carries the set to disk.
 * Dialog answers must be queued before the click that uses them.
 */
#include "tools/frmpaths.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include "editorwindow.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby {
namespace {

// The unknown value comes last here so that a point can be written as {x, y, z} with 0 for it. In
// the file it comes first.
struct SPt {
  float x, y, z;
  std::int32_t unknown = 0;
};

// Writes one path record: a name field of 32 bytes, two counts, 16 bytes a point and 4 closing
// bytes. A path of three points takes 32 + 8 + 48 + 4 = 92 bytes.
test::ByteBuilder& Path(test::ByteBuilder& b, const std::string& name, std::uint8_t type,
                        const std::vector<SPt>& points, std::uint8_t spacing = 0,
                        std::uint16_t unknown3 = 0) {
  b.Padded(name, 32).I32(static_cast<std::int32_t>(points.size()));
  // The second number is the point count less one. For the three points of "lamp" it is 2, which
  // the form shows in edtPathUnknown1.
  b.I32(static_cast<std::int32_t>(points.size()) - 1);
  for (const SPt& p : points) b.I32(p.unknown).F32(p.x).F32(p.y).F32(p.z);
  return b.U8(type).U8(spacing).U16(unknown3);
}

// Writes the file header. `paths` must equal the number of Path calls that follow, since nothing
// here counts them. The builder is returned by value, so callers keep it in a variable of their
// own and pass that to Path.
test::ByteBuilder Start(std::int32_t paths, std::int32_t unknown = 7) {
  test::ByteBuilder b;
  b.Text("PTH1").I32(paths).I32(unknown);
  return b;
}

// Read as pairs these are (0, 0, 0) to (1, 0, 0), which is angle 0, and (5, 1, 5) to (5, 1, 4),
// which is angle 90.
const std::vector<SPt> kTreePoints = {{0, 0, 0}, {1, 0, 0}, {5, 1, 5}, {5, 1, 4}};
const std::vector<SPt> kLampPoints = {{0, 0, 0}, {0, 0, -1}, {10, 0, 10}};
const std::vector<SPt> kFencePoints = {{0, 0, 0}, {2, 0, 0}, {4, 0, 1, 9}};

// Single points "tree01" (four), a directed path "lamp" with an incomplete last pair, and a
// line strip "fence"; the file's own value is 7.
test::Bytes Sample() {
  test::ByteBuilder b = Start(3);
  Path(b, "tree01", 0, kTreePoints);
  Path(b, "lamp", 1, kLampPoints, 4, 7);
  return Path(b, "fence", 2, kFencePoints).bytes();
}

// Sets up a directory, a sample file and a form for each test. path needs dir and ui needs form,
// so the members must stay in this order.
class PathsEditor : public ::testing::Test {
 protected:
  PathsEditor() { test::WriteBytes(path, Sample()); }

  void Open(const AnsiString& file) {
    dialogs.files.push_back(file);
    ui.Trigger("miOpen");
  }
  QTableWidget* Points() const { return ui.Find<QTableWidget>("lvPositions"); }
  void SelectPoint(int row) const { Points()->selectRow(row); }
  // Selecting a row selects its cells, so the row of the first selected cell stands for the whole
  // row, and -1 means none.
  int SelectedPoint() const {
    const auto items = Points()->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
  }
  // Reads both columns as text. The table must have an item in each cell, because item() returns
  // null for an empty one; rows without a second point hold a text such as "no item".
  std::vector<std::vector<AnsiString>> Rows() const {
    std::vector<std::vector<AnsiString>> rows;
    for (int r = 0; r < Points()->rowCount(); ++r)
      rows.push_back({FromQt(Points()->item(r, 0)->text()), FromQt(Points()->item(r, 1)->text())});
    return rows;
  }
  std::vector<AnsiString> Columns() const {
    return {FromQt(Points()->horizontalHeaderItem(0)->text()),
            FromQt(Points()->horizontalHeaderItem(1)->text())};
  }
  void Separate(bool on) const { ui.Check("cbSeparate", on); }
  // Looks the path up in the form's set at each call, so it shows the state after the latest Apply
  // and not what the fields hold.
  const CPath& PathAt(int i) const { return *form.Set().Get(i); }
  // The X values in stored order are enough to follow most moves and deletes in the sample paths.
  std::vector<float> Xs(int i) const {
    std::vector<float> xs;
    for (const CPoint* p : PathAt(i).Points) xs.push_back(p->X);
    return xs;
  }

  test::TempDir dir;
  AnsiString path = dir / "props.pathset";
  test::RecordingDialogs dialogs;
  TFrmPaths form;
  test::EditorWindow ui{form};
};

// Checks the form before any file is open. The name edit stops at 32 characters, the width of the
// name field in the file.
TEST_F(PathsEditor, StartsEmptyWithItsGroupsDisabled) {
  EXPECT_EQ(ui.Title(), "PATHS Editor 1.41 (new) by Orrin");
  EXPECT_EQ(ui.Caption("lblCount"), "Count: 0 Selected: -1");
  EXPECT_EQ(ui.Text("edtUnknown"), "144");
  EXPECT_FALSE(ui.Enabled("gbPath"));
  EXPECT_FALSE(ui.Enabled("gbType"));
  for (const char* button : {"btnAddPoint", "btnDeletePoint", "btnApplyPoint", "btnMoveUp",
                             "btnMoveDown", "btnDeletePathset"})
    EXPECT_FALSE(ui.Enabled(button)) << button;
  EXPECT_FALSE(ui.ActionEnabled("miSave"));
  EXPECT_FALSE(ui.Find<QCheckBox>("cbSeparate")->isChecked());
  EXPECT_EQ(ui.Edit("edtPathName")->maxLength(), 32);
}

// Takes a directed path through both Apply buttons, a save and a second form.
TEST_F(PathsEditor, OpensChangesSavesAndReopensAFile) {
  Open(path);
  EXPECT_EQ(ui.Lines("lbPaths"),
            (std::vector<AnsiString>{"tree01:4:single", "lamp:3:directed", "fence:3:strips"}));
  EXPECT_EQ(ui.Text("edtUnknown"), "7");
  EXPECT_NE(ui.Title().find("props.pathset"), AnsiString::npos);

  ui.Select("lbPaths", 1);
  EXPECT_EQ(ui.Caption("lblCount"), "Count: 3 Selected: 1");
  EXPECT_EQ(ui.Text("edtPathName"), "lamp");
  EXPECT_EQ(ui.Text("edtPathUnknown1"), "2");
  EXPECT_EQ(ui.Text("edtPathSpacing"), "4");
  EXPECT_EQ(ui.Text("edtPathUnknown3"), "7");
  EXPECT_EQ(ui.Find<QComboBox>("cbPathType")->currentText(), "1 (lines)");
  EXPECT_EQ(ui.GroupTitle("gbType"), "Path (directed point type)");
  EXPECT_EQ(Columns(), (std::vector<AnsiString>{"From", "To"}));
  // Three points make two rows: points 0 and 1, then point 2 with no partner.
  EXPECT_EQ(Rows(), (std::vector<std::vector<AnsiString>>{
                        {"0.0000; 0.0000; 0.0000; 0", "0.0000; 0.0000; -1.0000; 0"},
                        {"10.0000; 0.0000; 10.0000; 0", "no item"}}));
  EXPECT_TRUE(ui.Enabled("gbPath"));
  EXPECT_TRUE(ui.Enabled("btnAddPoint"));
  EXPECT_FALSE(ui.Enabled("btnApplyPathset"));

  ui.Type("edtPathName", "lamp2");
  ui.Type("edtPathSpacing", "300");  // the file keeps its low 8 bits
  ui.Click("btnApplyPathset");
  EXPECT_EQ(ui.Lines("lbPaths")[1], "lamp2:3:directed");
  EXPECT_TRUE(ui.ActionEnabled("miSave"));
  // 300 - 256 = 44. The field is filled again from the stored path, so it shows what was kept and
  // not what was typed.
  EXPECT_EQ(ui.Text("edtPathSpacing"), "44");

  SelectPoint(0);
  EXPECT_TRUE(ui.Enabled("gbType"));
  EXPECT_EQ(ui.Text("edtSimpleX"), "0.0000");
  EXPECT_EQ(ui.Text("edtSimple2Z"), "-1.0000");
  ui.Type("edtSimpleX", "2.5");
  // A pair has a single field for this value, and Apply writes it to both points, so both cells
  // end in 3 below.
  ui.Type("edtSimpleUnknown", "3");
  ui.Type("edtSimple2Y", "0.25");
  ui.Click("btnApplyPoint");
  EXPECT_EQ(Rows()[0],
            (std::vector<AnsiString>{"2.5000; 0.0000; 0.0000; 3", "0.0000; 0.2500; -1.0000; 3"}));
  // Apply refills the table but has to keep the row selected, and that refill must not count as a
  // new edit.
  EXPECT_EQ(SelectedPoint(), 0);
  EXPECT_FALSE(ui.Enabled("btnApplyPoint"));

  ui.Trigger("miSave");
  EXPECT_FALSE(ui.ActionEnabled("miSave"));
  test::ByteBuilder expected = Start(3);
  Path(expected, "tree01", 0, kTreePoints);
  // The third point of the path was not in the edited row and stays as it was.
  Path(expected, "lamp2", 1, {{2.5f, 0, 0, 3}, {0, 0.25f, -1, 3}, {10, 0, 10}}, 44, 7);
  Path(expected, "fence", 2, kFencePoints);
  EXPECT_EQ(test::ReadBytes(path), expected.bytes());
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{});

  TFrmPaths again;
  test::EditorWindow reopened{again};
  dialogs.files.push_back(path);
  reopened.Trigger("miOpen");
  EXPECT_EQ(reopened.Lines("lbPaths")[1], "lamp2:3:directed");
  EXPECT_EQ(reopened.Text("edtUnknown"), "7");
}

// The same four points make two rows as pairs and four rows when shown separately. The switch
// changes which points a row stands for, and with that what Apply and Delete touch.
TEST_F(PathsEditor, SinglePointsShowAsPointsOrAsPairs) {
  Open(path);
  ui.Select("lbPaths", 0);
  EXPECT_EQ(ui.GroupTitle("gbType"), "Path (single point type)");
  EXPECT_EQ(Columns(), (std::vector<AnsiString>{"Position", "Direction"}));
  // From (5, 1, 5) to (5, 1, 4) is one step towards -Z, which is angle 90.
  EXPECT_EQ(Rows()[1],
            (std::vector<AnsiString>{"5.0000; 1.0000; 5.0000; 0",
                                     "Angle:90.0000 (Position:5.0000; 1.0000; 4.0000; 0)"}));
  EXPECT_FALSE(ui.Hidden("gbSecond"));

  Separate(true);
  EXPECT_EQ(Columns(), (std::vector<AnsiString>{"Position", "-"}));
  ASSERT_EQ(Rows().size(), 4u);
  EXPECT_TRUE(ui.Hidden("gbSecond"));
  // Shown separately, row 2 is point 2. As pairs it would be a third pair, which does not exist.
  SelectPoint(2);
  EXPECT_EQ(ui.Text("edtSimpleX"), "5.0000");
  EXPECT_EQ(ui.Text("edtSimpleZ"), "5.0000");
  // An angle needs a second point to fill, and a separate row has none.
  EXPECT_FALSE(ui.Enabled("btnSetAngle"));
  ui.Type("edtSimpleX", "6");
  ui.Click("btnApplyPoint");
  EXPECT_EQ(Xs(0), (std::vector<float>{0, 1, 6, 5}));
  dialogs.answers = {TModalResult::Yes};
  ui.Click("btnDeletePoint");
  EXPECT_EQ(dialogs.messages.back(), "Do you really want to delete selected points?");
  // One point goes, and the three left are an odd number, so the pairs below end in an incomplete
  // row.
  EXPECT_EQ(Xs(0), (std::vector<float>{0, 1, 5}));
  EXPECT_EQ(ui.Lines("lbPaths")[0], "tree01:3:single");

  // As pairs, the second row is points 2 and 3 (here only 2): deleting it leaves 0 and 1.
  Separate(false);
  EXPECT_EQ(Rows()[1][1], "no item");
  SelectPoint(1);
  dialogs.answers = {TModalResult::Yes};
  ui.Click("btnDeletePoint");
  EXPECT_EQ(Xs(0), (std::vector<float>{0, 1}));
}

// A move swaps two whole pairs. With an incomplete one on either side it does nothing, and the set
// does not count as changed.
TEST_F(PathsEditor, PairsMoveOnlyWhenBothAreWhole) {
  Open(path);
  ui.Select("lbPaths", 1);  // three points: the second pair lacks its direction
  SelectPoint(0);
  ui.Click("btnMoveDown");
  SelectPoint(1);
  ui.Click("btnMoveUp");
  EXPECT_EQ(Xs(1), (std::vector<float>{0, 0, 10}));
  EXPECT_FALSE(ui.ActionEnabled("miSave"));

  ui.Select("lbPaths", 0);
  SelectPoint(1);
  ui.Click("btnMoveUp");
  // Points 2 and 3 change places with points 0 and 1 as a block: {0, 1, 5, 5} becomes {5, 5, 0,
  // 1}.
  EXPECT_EQ(Xs(0), (std::vector<float>{5, 5, 0, 1}));
  // The selection follows the moved pair, so the Move Down below acts on the same pair and
  // restores the order.
  EXPECT_EQ(SelectedPoint(), 0);
  EXPECT_TRUE(ui.ActionEnabled("miSave"));
  ui.Click("btnMoveDown");
  EXPECT_EQ(Xs(0), (std::vector<float>{0, 1, 5, 5}));

  // A line strip moves single points.
  ui.Select("lbPaths", 2);
  SelectPoint(2);
  ui.Click("btnMoveUp");
  EXPECT_EQ(Xs(2), (std::vector<float>{0, 4, 2}));
  // The 9 has moved with its point. In a strip the first column holds a filler and the position
  // stands in the second.
  EXPECT_EQ(Rows()[1], (std::vector<AnsiString>{"______", "4.0000; 0.0000; 1.0000; 9"}));
}

// Row 1 covers points 2 and 3, but only 2 exists. The delete must stop at the end of the list and
// leave points 0 and 1.
TEST_F(PathsEditor, DeletingTheIncompletePairRemovesItsOnePoint) {
  Open(path);
  ui.Select("lbPaths", 1);
  SelectPoint(1);
  dialogs.answers = {TModalResult::No};
  ui.Click("btnDeletePoint");
  EXPECT_EQ(PathAt(1).Count(), 3);
  dialogs.answers = {TModalResult::Yes};
  ui.Click("btnDeletePoint");
  EXPECT_EQ(Xs(1), (std::vector<float>{0, 0}));
  EXPECT_EQ(ui.Lines("lbPaths")[1], "lamp:2:directed");
}

TEST_F(PathsEditor, SetAngleFillsTheSecondPositionWithoutStoringIt) {
  Open(path);
  ui.Select("lbPaths", 1);
  SelectPoint(0);
  ui.Click("btnApplyPoint");  // the fields as shown: nothing changes but the unsaved state
  // One input for each of the four clicks below. From (0, 0, 0), 90 gives (0, 0, -1), which the
  // fields already show, and 0 gives (1, 0, 0).
  dialogs.inputs = {"90", "0", "abc", "1e40"};
  ui.Click("btnSetAngle");
  EXPECT_EQ(ui.Text("edtSimple2X"), "0.0000");
  EXPECT_EQ(ui.Text("edtSimple2Z"), "-1.0000");
  ui.Click("btnSetAngle");
  EXPECT_EQ(ui.Text("edtSimple2X"), "1.0000");
  EXPECT_EQ(ui.Text("edtSimple2Z"), "0.0000");
  EXPECT_TRUE(ui.Enabled("btnApplyPoint"));
  // The fields hold the new position, but the stored point keeps X = 0 until Apply.
  EXPECT_EQ(PathAt(1).Points[1]->X, 0);
  ui.Click("btnSetAngle");
  EXPECT_EQ(dialogs.messages.back(), "abc isn't valid float");
  // An angle that no float holds is no number either, and fills nothing.
  ui.Click("btnSetAngle");
  EXPECT_EQ(dialogs.messages.back(), "1e40 isn't valid float");
  EXPECT_EQ(ui.Text("edtSimple2X"), "1.0000");
  // The first box offers "0" although this pair stands at 90, so the text is the last one entered
  // and not the pair's own angle. A refused text is offered again as well.
  EXPECT_EQ(dialogs.presets, (std::vector<AnsiString>{"0", "90", "0", "abc"}));

  // The second position is worked out from the first, so the first must be readable, and a bad Y
  // there is reported even though the angle itself is valid.
  ui.Type("edtSimpleY", "up");
  dialogs.inputs = {"45"};
  ui.Click("btnSetAngle");
  EXPECT_EQ(dialogs.messages.back(), "Y must be an float");
}

// Each case gets a fresh window and names the button that reads its field. The second position's
// fields use the same letters in their messages as the first's. 1e39 is refused because it is
// beyond the largest float, about 3.4e38.
TEST_F(PathsEditor, RefusedFieldsChangeNothing) {
  const struct {
    const char* field;
    AnsiString text;
    const char* apply;
    AnsiString message;
  } cases[] = {
      {"edtPathUnknown1", "x", "btnApplyPathset", "Unknown1 must be an integer"},
      {"edtPathSpacing", "1.5", "btnApplyPathset", "Spacing must be an integer"},
      {"edtPathUnknown3", "", "btnApplyPathset", "Unknown3 must be an integer"},
      {"edtSimpleX", "a", "btnApplyPoint", "X must be an float"},
      {"edtSimpleZ", "1e39", "btnApplyPoint", "Z must be an float"},
      {"edtSimpleUnknown", "1.5", "btnApplyPoint", "Unknown3 must be an integer"},
      {"edtSimple2Y", "b", "btnApplyPoint", "Y must be an float"},
  };
  test::Bytes before = Sample();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    TFrmPaths window;
    test::EditorWindow editor{window};
    dialogs.files.push_back(path);
    editor.Trigger("miOpen");
    editor.Select("lbPaths", 1);
    // Row 0 is a complete pair, so the fields of both positions are in use.
    window.findChild<QTableWidget*>("lvPositions")->selectRow(0);
    editor.Type(c.field, c.text);
    dialogs.messages.clear();
    editor.Click(c.apply);
    EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{c.message});
    EXPECT_FALSE(editor.ActionEnabled("miSave"));
    // Saves the set straight to another file, without the form. Comparing all bytes finds a change
    // in any path, and the sample stays as it was for the next case.
    window.Document().List.SaveToFile(dir / "check.pathset");
    EXPECT_EQ(test::ReadBytes(dir / "check.pathset"), before);
  }
}

// Coordinates with more digits than the point fields show (four decimals): a directed pair and
// a line strip.
constexpr float kA = 0.123456f, kB = 12.345678f, kC = -7.654321f, kD = 3.1415927f, kE = -0.000123f,
                kF = 100.98765f;
const std::vector<SPt> kFinePair = {{kA, kB, kC, 5}, {kD, kE, kF, 5}};
const std::vector<SPt> kFineStrip = {{kF, kE, kD, 2}, {kC, kB, kA, 2}};

// Builds both the file a case starts from and the one it must end with, so they differ only in the
// points passed in.
test::Bytes FineFile(const std::vector<SPt>& pair, const std::vector<SPt>& strip) {
  test::ByteBuilder b = Start(2);
  Path(b, "fine", 1, pair);
  return Path(b, "strip", 2, strip).bytes();
}

// The fields show four decimals, so reading all of them back would turn 12.345678 into 12.3457.
// Apply must store the typed fields alone, and comparing the saved bytes shows the smallest loss.
TEST_F(PathsEditor, ApplyingAPointStoresOnlyTheTypedFieldAndKeepsTheOthersExact) {
  const struct {
    int path;
    int row;
    const char* field;  // typed; none: a field typed over and back to the text it showed
    AnsiString text;
    std::vector<SPt> pair;
    std::vector<SPt> strip;
  } cases[] = {
      {0, 0, "edtSimpleY", "2.5", {{kA, 2.5f, kC, 5}, {kD, kE, kF, 5}}, kFineStrip},
      {0, 0, "edtSimple2Z", "-1", {{kA, kB, kC, 5}, {kD, kE, -1, 5}}, kFineStrip},
      {0, 0, "edtSimpleUnknown", "9", {{kA, kB, kC, 9}, {kD, kE, kF, 9}}, kFineStrip},
      {1, 1, "edtSimpleX", "0.1", kFinePair, {{kF, kE, kD, 2}, {0.1f, kB, kA, 2}}},
      {0, 0, nullptr, "", kFinePair, kFineStrip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field ? c.field : "none");
    // Each case saves over this file, so it has to be written anew for the next.
    test::WriteBytes(path, FineFile(kFinePair, kFineStrip));
    TFrmPaths window;
    test::EditorWindow editor{window};
    dialogs.files.push_back(path);
    editor.Trigger("miOpen");
    editor.Select("lbPaths", c.path);
    window.findChild<QTableWidget*>("lvPositions")->selectRow(c.row);
    // Both rows used here have kB as their Y. This makes sure that the text shown really is
    // shorter than the stored value.
    ASSERT_EQ(editor.Text("edtSimpleY"), "12.3457");
    if (c.field) {
      editor.Type(c.field, c.text);
    } else {
      // The text ends as it began, yet Apply is enabled. Storing it must still leave kB exact.
      editor.Type("edtSimpleY", "12");
      editor.Type("edtSimpleY", "12.3457");
    }
    ASSERT_TRUE(editor.Enabled("btnApplyPoint"));
    editor.Click("btnApplyPoint");
    editor.Trigger("miSave");
    EXPECT_EQ(test::ReadBytes(path), FineFile(c.pair, c.strip));
    EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{});
  }

  // "Set angle" turns the exact position, and applying keeps the direction it computed.
  Open(path);
  // The last case left its file with the original points, so this pair starts at (kA, kB, kC).
  ui.Select("lbPaths", 0);
  SelectPoint(0);
  dialogs.inputs = {"30"};
  ui.Click("btnSetAngle");
  ui.Click("btnApplyPoint");
  const CPoint& from = *PathAt(0).Points[0];
  // The expected point comes from the exact start. Had the form used the rounded fields, X and Z
  // would differ from these in their last digits.
  const CPoint to = OffsetPoint(from, 30);
  EXPECT_EQ(from.X, kA);
  EXPECT_EQ(PathAt(0).Points[1]->X, to.X);
  EXPECT_EQ(PathAt(0).Points[1]->Y, kB);
  EXPECT_EQ(PathAt(0).Points[1]->Z, to.Z);
}

// A name of 32 characters fills its field to the last byte, with no zero after it, and must be
// read and written without losing one. The edit cuts the 33rd character off.
TEST_F(PathsEditor, ANameOf32CharactersIsKeptWholeAndTheEditTakesNoMore) {
  Open(path);
  ui.Select("lbPaths", 2);
  const AnsiString name(32, 'w');
  ui.Type("edtPathName", name + "x");
  EXPECT_EQ(ui.Text("edtPathName"), name);
  ui.Click("btnApplyPathset");
  EXPECT_EQ(PathAt(2).Name(), name);
  ui.Trigger("miSave");
  test::ByteBuilder expected = Start(3);
  Path(expected, "tree01", 0, kTreePoints);
  Path(expected, "lamp", 1, kLampPoints, 4, 7);
  Path(expected, name, 2, kFencePoints);
  EXPECT_EQ(test::ReadBytes(path), expected.bytes());
}

// A type with no line in the box shows as index -1, and its points one to a row. Apply must take
// -1 as "keep the type" and not store it.
TEST_F(PathsEditor, ATypeTheBoxDoesNotListIsKeptUnlessAnotherIsChosen) {
  test::ByteBuilder b = Start(1);
  Path(b, "odd", 5, {{1, 2, 3}, {4, 5, 6}});
  test::WriteBytes(path, b);
  Open(path);
  ui.Select("lbPaths", 0);
  EXPECT_EQ(ui.Find<QComboBox>("cbPathType")->currentIndex(), -1);
  EXPECT_EQ(ui.GroupTitle("gbType"), "Path (point type)");
  EXPECT_EQ(Rows().size(), 2u);
  ui.Type("edtPathSpacing", "8");
  ui.Click("btnApplyPathset");
  EXPECT_EQ(PathAt(0).Type, 5);
  EXPECT_EQ(PathAt(0).Spacing, 8);
  ui.Find<QComboBox>("cbPathType")->setCurrentIndex(2);
  ui.Click("btnApplyPathset");
  EXPECT_EQ(PathAt(0).Type, 2);
  EXPECT_EQ(ui.Lines("lbPaths")[0], "odd:2:strips");
}

// What Add Point adds depends on the path: a pair for a directed path, a pair or one point for
// single points according to cbSeparate, and one point for a strip.
TEST_F(PathsEditor, NewPathsAndPointsFollowTheirType) {
  ui.Trigger("miAddLine");
  EXPECT_EQ(ui.Lines("lbPaths"), std::vector<AnsiString>{":0:directed"});
  EXPECT_EQ(ui.Selected("lbPaths"), 0);
  EXPECT_TRUE(ui.ActionEnabled("miSave"));
  ui.Click("btnAddPoint");
  EXPECT_EQ(Rows(), (std::vector<std::vector<AnsiString>>{
                        {"0.0000; 0.0000; 0.0000; 0", "0.0000; 0.0000; 0.0000; 0"}}));
  EXPECT_EQ(SelectedPoint(), 0);
  EXPECT_FALSE(ui.Enabled("btnApplyPoint"));

  ui.Trigger("miAddPoint");
  ui.Click("btnAddPoint");
  // The new pair is (0, ...) and (1, ...) in X, so its second point lies one unit away at once.
  EXPECT_EQ(Xs(1), (std::vector<float>{0, 1}));
  Separate(true);
  ui.Click("btnAddPoint");
  EXPECT_EQ(Xs(1), (std::vector<float>{0, 1, 0}));
  ui.Trigger("miAddStrip");
  ui.Click("btnAddPoint");
  EXPECT_EQ(PathAt(2).Count(), 1);
  EXPECT_EQ(ui.Lines("lbPaths"),
            (std::vector<AnsiString>{":2:directed", ":3:single", ":1:strips"}));

  dialogs.answers = {TModalResult::Yes};
  ui.Click("btnDeletePathset");
  EXPECT_EQ(dialogs.messages.back(), "Do you really want to delete selected path?");
  // The strip added last was the selected path and is the one removed. No other path is selected
  // in its place.
  EXPECT_EQ(form.Set().Count(), 2);
  EXPECT_FALSE(ui.Enabled("gbPath"));
  EXPECT_FALSE(ui.Enabled("btnApplyPathset"));
  EXPECT_FALSE(ui.Enabled("btnAddPoint"));
}

// The points of the second "lamp" are added to the first, 2 + 2 = 4, and the joined path keeps the
// first one's place. The message counts the paths that went away, here 1, not those left.
TEST_F(PathsEditor, OptimizeJoinsDirectedPathsOfTheSameName) {
  test::ByteBuilder b = Start(3);
  Path(b, "lamp", 1, {{1, 0, 0}, {1, 0, 1}});
  Path(b, "bench", 1, {{2, 0, 0}, {2, 0, 1}});
  Path(b, "lamp", 1, {{3, 0, 0}, {3, 0, 1}});
  test::WriteBytes(path, b);
  Open(path);
  ui.Trigger("miOptimize");
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Done. Count of merged paths: 1"});
  EXPECT_EQ(ui.Lines("lbPaths"), (std::vector<AnsiString>{"lamp:4:directed", "bench:2:directed"}));
  EXPECT_TRUE(ui.ActionEnabled("miSave"));
}

TEST_F(PathsEditor, UnsavedChangesAreAskedAboutAndNewKeepsTheFileValue) {
  Open(path);
  ui.Select("lbPaths", 0);
  ui.Type("edtPathName", "renamed");
  dialogs.answers = {TModalResult::Cancel};
  ui.Select("lbPaths", 1);
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Do you want to discard changes?"});
  EXPECT_EQ(ui.Selected("lbPaths"), 0);
  EXPECT_EQ(ui.Text("edtPathName"), "renamed");
  // Moves the new name from the fields into the set, so that the questions below are about an
  // unsaved set and no longer about edited fields.
  ui.Click("btnApplyPathset");

  form.show();
  dialogs.answers = {TModalResult::Cancel};
  ui.Trigger("miExit");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(dialogs.messages.back(), "Do you really want to exit without saving file?");

  dialogs.answers = {TModalResult::No};
  ui.Trigger("miNew");
  EXPECT_EQ(dialogs.messages.back(), "Do you want to save changes?");
  EXPECT_EQ(form.Set().Count(), 0);
  // New empties the list but keeps the 7 read from the file and does not return to the 144 of a
  // fresh form.
  EXPECT_EQ(ui.Text("edtUnknown"), "7");
  EXPECT_EQ(ui.Title(), "PATHS Editor 1.41 (new) by Orrin");
  // No threw the rename away: the file still has its first bytes.
  EXPECT_EQ(test::ReadBytes(path), Sample());
  ui.Trigger("miExit");
  EXPECT_FALSE(form.isVisible());
}

TEST_F(PathsEditor, DamagedFilesAndFailedSavesAreReported) {
  test::Bytes cut = Sample();
  // The last record is 92 bytes long. Ten bytes less takes its 4 closing bytes and 6 of its last
  // point, and the two paths before it stay whole.
  cut.resize(cut.size() - 10);
  test::WriteBytes(path, cut);
  Open(path);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("only its first 2 paths could be read"), AnsiString::npos);
  EXPECT_EQ(ui.Lines("lbPaths").size(), 2u);
  EXPECT_EQ(ui.Title(), "PATHS Editor 1.41 (new) by Orrin");

  // Queued for the save below. Adding a strip opens no file dialog, so the name is still waiting
  // when Save asks.
  dialogs.files.push_back(dir / "saved.pathset");
  ui.Trigger("miAddStrip");
  {
    TScopedWriteFailure failure(0);
    ui.Trigger("miSave");  // asks for a name, then the write fails
  }
  EXPECT_NE(dialogs.messages.back().find("Cannot write file"), AnsiString::npos);
  EXPECT_TRUE(ui.ActionEnabled("miSave"));
  // A failed save to a new name must not leave a partial file behind.
  EXPECT_FALSE(FileExists(dir / "saved.pathset"));
  EXPECT_EQ(test::ReadBytes(path), cut);

  // Merging a file that cannot be opened says so and changes nothing.
  dialogs.files.push_back(dir / "missing.pathset");
  ui.Trigger("miMerge");
  EXPECT_NE(dialogs.messages.back().find("Cannot open file"), AnsiString::npos);
  // Two paths read from the damaged file and the strip added since.
  EXPECT_EQ(form.Set().Count(), 3);
}

TEST_F(PathsEditor, SearchFindsTheNextPathHoldingTheText) {
  Open(path);
  dialogs.inputs = {"LAMP", "lamp"};
  ui.Click("btnSearch");
  EXPECT_EQ(ui.Selected("lbPaths"), 1);
  EXPECT_EQ(ui.Text("edtPathName"), "lamp");
  ui.Click("btnSearch");
  EXPECT_EQ(dialogs.messages.back(), "lamp wasn't found.");
}

}  // namespace
}  // namespace quenby
