/*
 * Works the INST editor form through its named controls and compares what it shows, holds in
 * memory and writes to disk with bytes and texts set out here. File names, answers and input texts
 * are queued in the scripted dialogs first, because a click or menu trigger runs its handler,
 * questions included, before it returns. Typed text reaches the list through Apply, and the list
 * reaches the file through a save. The tests therefore read an enabled btnApply as edited fields
 * and an enabled miSaveINST as the unsaved state.
 */
#include "tools/frminst.h"

#include <gtest/gtest.h>

#include "editorwindow.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby {
namespace {

// An entry header with a zero-terminated name.
test::ByteBuilder& Header(test::ByteBuilder& b, std::uint16_t block, std::uint16_t mods,
                          bool simple, const std::string& name) {
  // The low seven bits hold the name's length with its closing zero, and the top bit marks a
  // simple entry: "lampost01" has 9 characters, so its byte is 0x80 | 10 = 0x8A. A name of more
  // than 126 characters would run into the top bit.
  return b.U16(block).U16(mods).U8((simple ? 0x80 : 0) | (name.size() + 1)).Text(name).U8(0);
}

// The five floats are AxisX, AxisZ, X, Y and Z. The axis holds scale and heading together: (1, 0)
// is scale 1 at angle 0.
test::ByteBuilder& SimpleEntry(test::ByteBuilder& b, const std::string& name) {
  return Header(b, 3, 0x0100, true, name).F32(1).F32(0).F32(10.5f).F32(0).F32(-5);
}

// The twelve floats are three axes, here the identity, and then the origin (originX, 0, 2). The
// form shows the first origin value in edtOX and the last axis value in edtZZ.
test::ByteBuilder& BenchEntry(test::ByteBuilder& b, std::uint16_t block, std::uint16_t mods,
                              const std::string& name, float originX) {
  Header(b, block, mods, false, name);
  return b.F32(1).F32(0).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0).F32(1).F32(originX).F32(0).F32(
      2);
}

// A simple entry "lampost01" in block 2 and a coordinate entry "bench" in block 0.
test::Bytes Sample() {
  test::ByteBuilder b;
  // A stored block is one more than the block shown: SimpleEntry writes 3, which reads as 2, and
  // the 1 given for the bench reads as 0.
  SimpleEntry(b, "lampost01");
  return BenchEntry(b, 1, 0x0100, "bench", 4).bytes();
}

// Gives each test its own directory, sample file and form. The order of the members matters: path
// is built from dir, and ui keeps a reference to form.
class InstEditor : public ::testing::Test {
 protected:
  // The members are built before this body runs, so path is ready. The form starts without the
  // file, and a test that needs it calls Open.
  InstEditor() { test::WriteBytes(path, Sample()); }

  // Opens `file` through the File menu.
  void Open(const AnsiString& file) {
    dialogs.files.push_back(file);
    ui.Trigger("miOpenINST");
  }
  void Apply() { ui.Click("btnApply"); }
  // Opens the saved file in another editor window and selects `row` there.
  test::EditorWindow OpenIn(TFrmInst& other, int row) {
    // The window returned keeps a reference to `other`, so the caller's form must outlive it. It
    // shares `dialogs` with the fixture's own form, and messages from both land in one list.
    test::EditorWindow window{other};
    dialogs.files.push_back(path);
    window.Trigger("miOpenINST");
    window.Select("lbComponents", row);
    return window;
  }

  test::TempDir dir;
  AnsiString path = dir / "city.inst";
  test::RecordingDialogs dialogs;
  TFrmInst form;
  test::EditorWindow ui{form};
};

// With nothing selected the caption gives -1, and the fields already hold the texts of a blank
// entry.
TEST_F(InstEditor, StartsEmptyWithItsGroupsDisabled) {
  EXPECT_EQ(ui.Title(), "INST Editor 1.2 (new) by Orrin");
  EXPECT_EQ(ui.Caption("lblCount"), "Count: 0 Selected: -1");
  EXPECT_FALSE(ui.Enabled("gbCommon"));
  EXPECT_FALSE(ui.Enabled("gbCoordinate"));
  EXPECT_TRUE(ui.Hidden("gbSimple"));
  EXPECT_FALSE(ui.Enabled("btnDelete"));
  EXPECT_FALSE(ui.Enabled("btnApply"));
  EXPECT_FALSE(ui.ActionEnabled("miSaveINST"));
  EXPECT_EQ(ui.Text("edtModifiers"), "0100");
  EXPECT_EQ(ui.Text("edtPackageName"), "(name)");
}

// Follows one change all the way: fields, list, file, and a second form that reads the file back.
TEST_F(InstEditor, OpensChangesSavesAndReopensAFile) {
  Open(path);
  EXPECT_EQ(ui.Lines("lbComponents"),
            (std::vector<AnsiString>{"lampost01:2:0100:Simple", "bench:0:0100:Coordinate"}));
  EXPECT_NE(ui.Title().find("city.inst"), AnsiString::npos);
  EXPECT_FALSE(ui.ActionEnabled("miSaveINST"));

  // Filling the fields from the entry must not count as an edit, so Apply is still disabled after
  // the selection.
  ui.Select("lbComponents", 1);
  EXPECT_EQ(ui.Caption("lblCount"), "Count: 2 Selected: 1");
  EXPECT_FALSE(ui.Hidden("gbCoordinate"));
  EXPECT_TRUE(ui.Hidden("gbSimple"));
  EXPECT_EQ(ui.Text("edtBlockIndex"), "0");
  EXPECT_EQ(ui.Text("edtOX"), "4");
  EXPECT_EQ(ui.Text("edtZZ"), "1");
  EXPECT_FALSE(ui.Enabled("btnApply"));

  // 16383 is the highest block the form takes, and it is stored as 16384.
  ui.Type("edtBlockIndex", "16383");
  ui.Type("edtModifiers", "ffff");
  ui.Type("edtPackageName", "bench2");
  ui.Type("edtOX", "-7.25");
  EXPECT_TRUE(ui.Enabled("btnApply"));
  Apply();
  // The line is rebuilt from the stored entry, which is why the typed "ffff" comes back as "FFFF".
  // The file is still the old one at this point.
  EXPECT_EQ(ui.Lines("lbComponents")[1], "bench2:16383:FFFF:Coordinate");
  EXPECT_TRUE(ui.ActionEnabled("miSaveINST"));
  EXPECT_FALSE(ui.Enabled("btnApply"));
  EXPECT_EQ(ui.Selected("lbComponents"), 1);

  ui.Trigger("miSaveINST");
  EXPECT_FALSE(ui.ActionEnabled("miSaveINST"));
  // The whole file is compared, so the first entry, which was not edited, must also come out byte
  // for byte as it went in.
  test::ByteBuilder expected;
  SimpleEntry(expected, "lampost01");
  BenchEntry(expected, 16384, 0xFFFF, "bench2", -7.25f);
  EXPECT_EQ(test::ReadBytes(path), expected.bytes());
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{});

  TFrmInst again;
  const test::EditorWindow reopened = OpenIn(again, 1);
  EXPECT_EQ(reopened.Text("edtBlockIndex"), "16383");
  EXPECT_EQ(reopened.Text("edtModifiers"), "FFFF");
  EXPECT_EQ(reopened.Text("edtOX"), "-7.25");
}

// Scale and angle are not stored as such. They are worked out from the axis when an entry is
// shown, and turned back into an axis by Apply.
TEST_F(InstEditor, SimpleEntriesKeepScaleHeadingAndPosition) {
  Open(path);
  ui.Select("lbComponents", 0);
  EXPECT_FALSE(ui.Hidden("gbSimple"));
  EXPECT_EQ(ui.Text("edtScale"), "1");
  EXPECT_EQ(ui.Text("edtAngle"), "0");
  EXPECT_EQ(ui.Text("edtSimpleX"), "10.5");
  EXPECT_EQ(ui.Text("edtSimpleZ"), "-5");
  EXPECT_EQ(ui.Text("edtBlockIndex"), "2");
  ui.Type("edtBlockIndex", "0");
  // Scale 2 at 90 degrees becomes the axis (2 * cos 90, -2 * sin 90) = (0, -2): the angle turns
  // from +X towards -Z.
  ui.Type("edtScale", "2");
  ui.Type("edtAngle", "90");
  ui.Type("edtSimpleY", "3");
  Apply();
  ui.Trigger("miSaveINST");

  CInst saved;
  // The load returns the number of entries read. The check has to stop the test on a mismatch,
  // since the next line takes entry 0 and casts it to the simple type without testing it.
  ASSERT_EQ(saved.LoadFromFile(path), 2);
  const auto& entry = static_cast<const CInstSimpleComponent&>(*saved.Get(0));
  EXPECT_EQ(entry.Header.BlockIndex, 1);  // block 0 is stored as 1
  // The cosine of 90 degrees is not exactly 0 in floating point, so this needs a tolerance.
  EXPECT_NEAR(entry.AxisX, 0, 1e-6);
  EXPECT_FLOAT_EQ(entry.AxisZ, -2);
  EXPECT_EQ(entry.Y, 3);

  TFrmInst again;
  // The way back from the axis: its length, the root of 0 + 4, gives scale 2, and its direction
  // gives 90.
  const test::EditorWindow reopened = OpenIn(again, 0);
  EXPECT_EQ(reopened.Text("edtScale"), "2");
  EXPECT_EQ(reopened.Text("edtAngle"), "90");
}

// With a comma as separator "1,25" is read as 1.25 and "1.25" is refused. The message list holds
// one text at the end, so the first Apply raised none.
TEST_F(InstEditor, NumbersFollowTheUsersFormat) {
  test::ScopedDecimalSeparator comma(',');
  Open(path);
  ui.Select("lbComponents", 0);
  EXPECT_EQ(ui.Text("edtSimpleX"), "10,5");
  ui.Type("edtSimpleX", "1,25");
  Apply();
  EXPECT_EQ(static_cast<const CInstSimpleComponent&>(*form.List().Get(0)).X, 1.25f);
  ui.Type("edtSimpleX", "1.25");
  Apply();
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"X must be a float"});
}

// Each case types one bad text into a fresh window and expects one message, an unchanged entry and
// no unsaved state. The row decides which of the two groups is visible.
TEST_F(InstEditor, RefusedFieldsChangeNothing) {
  // This is 127 characters. With the closing zero that makes 128, one more than the seven length
  // bits can hold.
  const AnsiString tooLong(CInstComponentHeader::kMaxNameCharacters + 1, 'n');
  const struct {
    int row;
    const char* field;
    AnsiString text;
    AnsiString message;
  } cases[] = {
      {0, "edtBlockIndex", "16384", "Block index must be an integer [0;16383]"},
      {0, "edtBlockIndex", "-1", "Block index must be an integer [0;16383]"},
      {0, "edtBlockIndex", "two", "Block index must be an integer [0;16383]"},
      {0, "edtModifiers", "10000", "Modifiers must be an integer (HEX) [0;FFFF]"},
      {0, "edtModifiers", "-1", "Modifiers must be an integer (HEX) [0;FFFF]"},
      {0, "edtModifiers", "", "Modifiers must be an integer (HEX) [0;FFFF]"},
      {0, "edtAngle", "north", "Angle must be a float"},
      {0, "edtScale", "", "Scale must be a float"},
      {0, "edtSimpleY", "1e39", "Y must be a float"},
      // The hidden group's fields are checked too.
      {0, "edtZZ", "abc", "Z must be a float"},
      {1, "edtZZ", "abc", "Z must be a float"},
      {1, "edtXY", "1,5", "Y must be a float"},
      {1, "edtScale", "x", "Scale must be a float"},
      {1, "edtPackageName", tooLong,
       "The package name \"" + tooLong +
           "\" is longer than 126 characters and cannot be stored in an object list."},
  };
  // One copy serves for all cases, because no case saves and the file stays as the fixture wrote
  // it.
  CInst original;
  original.LoadFromFile(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field + (" = " + c.text));
    TFrmInst window;
    const test::EditorWindow editor = OpenIn(window, c.row);
    editor.Type(c.field, c.text);
    // Cleared just before the click, so that the comparison sees the messages of Apply alone.
    dialogs.messages.clear();
    editor.Click("btnApply");
    EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{c.message});
    EXPECT_TRUE(window.List().Get(c.row)->Equals(*original.Get(c.row)));
    EXPECT_FALSE(editor.ActionEnabled("miSaveINST"));
  }
  // The other side of the limit: 126 characters and the closing zero make 127, the largest length
  // that fits, and Apply takes it without a message.
  Open(path);
  ui.Select("lbComponents", 1);
  ui.Type("edtPackageName", AnsiString(CInstComponentHeader::kMaxNameCharacters, 'n'));
  dialogs.messages.clear();
  Apply();
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{});
  EXPECT_EQ(form.List().Get(1)->Header.PackageName().size(), 126u);
}

// Moving to another line while the fields are edited asks first. No puts the selection back with
// the typed text intact, and Yes drops the text.
TEST_F(InstEditor, LeavingAnEditedLineAsksToDiscard) {
  Open(path);
  ui.Select("lbComponents", 0);
  ui.Type("edtBlockIndex", "5");
  dialogs.answers = {TModalResult::No};
  ui.Select("lbComponents", 1);
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Do you want to discard changes?"});
  EXPECT_EQ(ui.Selected("lbComponents"), 0);
  EXPECT_EQ(ui.Caption("lblCount"), "Count: 2 Selected: 0");
  EXPECT_EQ(ui.Text("edtBlockIndex"), "5");
  EXPECT_TRUE(ui.Enabled("btnApply"));

  dialogs.answers = {TModalResult::Yes};
  ui.Select("lbComponents", 1);
  EXPECT_EQ(ui.Selected("lbComponents"), 1);
  EXPECT_EQ(ui.Text("edtBlockIndex"), "0");
  EXPECT_FALSE(ui.Enabled("btnApply"));
  // The discarded 5 never reached the entry, which still has block 2.
  EXPECT_EQ(form.List().Get(0)->ToText(), "lampost01:2:0100:Simple");
}

// New entries have an empty name, block 0, modifiers 0100 and zeros for their numbers, and the
// newest becomes the selected one.
TEST_F(InstEditor, AddsAndDeletesEntries) {
  ui.Trigger("miAddSimple");
  ui.Trigger("miAddCoordinate");
  EXPECT_EQ(ui.Lines("lbComponents"),
            (std::vector<AnsiString>{":0:0100:Simple", ":0:0100:Coordinate"}));
  EXPECT_EQ(ui.Selected("lbComponents"), 1);
  EXPECT_TRUE(ui.ActionEnabled("miSaveINST"));
  EXPECT_FALSE(ui.Enabled("btnApply"));
  EXPECT_TRUE(ui.Enabled("btnDelete"));
  EXPECT_EQ(ui.Text("edtXX"), "0");
  EXPECT_EQ(ui.Text("edtOZ"), "0");

  dialogs.answers = {TModalResult::No};
  ui.Click("btnDelete");
  EXPECT_EQ(dialogs.messages,
            std::vector<AnsiString>{"Do you really want to delete selected component?"});
  EXPECT_EQ(form.List().Count(), 2);
  dialogs.answers = {TModalResult::Yes};
  ui.Click("btnDelete");
  EXPECT_EQ(ui.Lines("lbComponents"), std::vector<AnsiString>{":0:0100:Simple"});
  // The selection does not move on to the remaining entry after a delete, so the fields and the
  // Delete button are disabled again.
  EXPECT_EQ(ui.Selected("lbComponents"), -1);
  EXPECT_FALSE(ui.Enabled("gbCommon"));
  EXPECT_FALSE(ui.Enabled("btnDelete"));

  // No file name is queued, which the scripted dialog treats as a cancel.
  ui.Trigger("miSaveAsINST");  // cancelled: nothing changes
  EXPECT_TRUE(ui.ActionEnabled("miSaveINST"));
  // The name is given without an extension, and the save adds ".inst".
  dialogs.files.push_back(dir / "new");
  ui.Trigger("miSaveAsINST");
  EXPECT_FALSE(ui.ActionEnabled("miSaveINST"));
  EXPECT_NE(ui.Title().find("new.inst"), AnsiString::npos);
  test::ByteBuilder expected;
  // Header does not fit here. An empty name is stored as length 0 with no closing zero, so the
  // byte is plain 0x80, while Header would write 0x81 and a zero. Block 0 is stored as 1.
  expected.U16(1).U16(0x0100).U8(0x80).F32(1).F32(0).F32(0).F32(0).F32(0);
  EXPECT_EQ(test::ReadBytes(dir / "new.inst"), expected.bytes());
}

// A save under another existing name asks before it writes. The three bytes in that file show
// whether it was touched.
TEST_F(InstEditor, SaveAsAsksBeforeReplacingAnotherFile) {
  const AnsiString other = dir / "other.inst";
  test::WriteBytes(other, {1, 2, 3});
  Open(path);
  // A No returns to the dialog, which is then cancelled.
  dialogs.files = {other};
  dialogs.answers = {TModalResult::No};
  ui.Trigger("miSaveAsINST");
  EXPECT_EQ(dialogs.messages.back(), test::ReplaceQuestion(other));
  EXPECT_EQ(test::ReadBytes(other), (test::Bytes{1, 2, 3}));
  EXPECT_EQ(form.Document().FileName(), path);
  dialogs.files = {other};
  dialogs.answers = {TModalResult::Yes};
  ui.Trigger("miSaveAsINST");
  EXPECT_EQ(dialogs.messages.back(), test::ReplaceQuestion(other));
  // Opening and saving without an edit gives back the same bytes.
  EXPECT_EQ(test::ReadBytes(other), Sample());
  EXPECT_EQ(form.Document().FileName(), other);
  EXPECT_EQ(dialogs.fileRequests.back().FileName, path);
}

// After the delete, "bench" moves up to index 0, where the edited entry was. A disabled button
// ignores click(), so the typed 9 cannot land in it.
TEST_F(InstEditor, AnEditAfterTheSelectedEntryWasDeletedChangesNoOtherEntry) {
  Open(path);
  ui.Select("lbComponents", 0);
  ui.Type("edtBlockIndex", "9");
  dialogs.answers = {TModalResult::Yes};
  ui.Click("btnDelete");
  EXPECT_FALSE(ui.Enabled("btnApply"));
  Apply();
  EXPECT_EQ(form.List().Get(0)->ToText(), "bench:0:0100:Coordinate");
}

// Cancel on the save question keeps the list, and No on the exit question keeps the window open.
TEST_F(InstEditor, UnsavedChangesAreAskedAboutBeforeNewAndClose) {
  Open(path);
  ui.Trigger("miAddSimple");
  dialogs.messages.clear();

  dialogs.answers = {TModalResult::Cancel};
  ui.Trigger("miNewINST");
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Do you want to save changes?"});
  EXPECT_EQ(form.List().Count(), 3);

  // The form has to be shown first, or isVisible() would be false whether or not the exit went
  // through.
  form.show();
  dialogs.answers = {TModalResult::No};
  ui.Trigger("miExit");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(dialogs.messages.back(), "Do you really want to exit without saving file?");

  // Yes saves first, then starts the new list.
  dialogs.answers = {TModalResult::Yes};
  ui.Trigger("miNewINST");
  EXPECT_EQ(ui.Lines("lbComponents"), std::vector<AnsiString>{});
  EXPECT_EQ(ui.Title(), "INST Editor 1.2 (new) by Orrin");
  CInst saved;
  // Three entries, the two from the file and the one added, so the save came before the list was
  // emptied.
  EXPECT_EQ(saved.LoadFromFile(path), 3);

  dialogs.messages.clear();
  ui.Trigger("miExit");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{});
}

TEST_F(InstEditor, AFailedSaveSaysSoAndKeepsTheChangesUnsaved) {
  Open(path);
  ui.Trigger("miAddSimple");
  {
    // The failure lives for this block alone, so the checks after it and later saves are not
    // affected by it.
    TScopedWriteFailure failure(0);
    ui.Trigger("miSaveINST");
  }
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("Cannot write file"), AnsiString::npos);
  EXPECT_TRUE(ui.ActionEnabled("miSaveINST"));
  // A failed save must leave the earlier file whole, not emptied or half written.
  EXPECT_EQ(test::ReadBytes(path), Sample());

  // New offers to save; the save fails again, so the list stays.
  {
    TScopedWriteFailure failure(0);
    dialogs.answers = {TModalResult::Yes};
    ui.Trigger("miNewINST");
  }
  EXPECT_EQ(form.List().Count(), 3);
  EXPECT_TRUE(ui.ActionEnabled("miSaveINST"));
}

TEST_F(InstEditor, ADamagedFileIsShownButNeverSavedOverItself) {
  test::Bytes cut = Sample();
  // Three bytes less cuts into the last float of "bench", so only the entry before it is complete.
  cut.resize(cut.size() - 3);
  test::WriteBytes(path, cut);
  Open(path);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("only its first 1 entries could be read"), AnsiString::npos);
  EXPECT_EQ(ui.Lines("lbComponents"), std::vector<AnsiString>{"lampost01:2:0100:Simple"});
  // The title names no file, so Save has to ask for a name and cannot write the shortened list
  // over the damaged file.
  EXPECT_EQ(ui.Title(), "INST Editor 1.2 (new) by Orrin");

  ui.Select("lbComponents", 0);
  ui.Type("edtBlockIndex", "1");
  Apply();
  ui.Trigger("miSaveINST");  // asks for a name; cancelled
  // Two requests: the open dialog first, then the one raised by Save.
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(dialogs.fileRequests[1].Filter, "INST File (*.inst)|*.inst");
  EXPECT_EQ(test::ReadBytes(path), cut);
  EXPECT_TRUE(ui.ActionEnabled("miSaveINST"));
}

// The failed open must keep both the list and the file name of the first one.
TEST_F(InstEditor, AFileThatCannotBeOpenedChangesNothing) {
  Open(path);
  Open(dir / "missing.inst");
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("Cannot open file"), AnsiString::npos);
  EXPECT_EQ(form.List().Count(), 2);
  EXPECT_EQ(form.Document().FileName(), path);
}

// A merge adds the file's entries at the end, 2 + 2 = 4, and neither sets nor clears the unsaved
// state. After one added entry and a second merge there are 4 + 1 + 2 = 7.
TEST_F(InstEditor, MergingAppendsAndLeavesTheUnsavedStateAlone) {
  Open(path);
  dialogs.files.push_back(path);
  ui.Trigger("miMergeINST");
  EXPECT_EQ(form.List().Count(), 4);
  EXPECT_FALSE(ui.ActionEnabled("miSaveINST"));
  ui.Trigger("miAddSimple");
  dialogs.files.push_back(path);
  ui.Trigger("miMergeINST");
  EXPECT_EQ(ui.Lines("lbComponents").size(), 7u);
  EXPECT_TRUE(ui.ActionEnabled("miSaveINST"));
  EXPECT_EQ(form.Document().FileName(), path);
}

// The search ignores case and starts below the selected line, or at the top when none is selected.
// It goes from none to 0, then past "lamp" to 2, and then finds nothing and leaves the selection
// at 2.
TEST_F(InstEditor, SearchRunsDownFromTheSelectionWithoutWrapping) {
  test::ByteBuilder b;
  SimpleEntry(b, "phone");
  SimpleEntry(b, "lamp");
  SimpleEntry(b, "PHbox");
  test::WriteBytes(path, b);
  Open(path);
  dialogs.inputs = {"Ph", "ph", "ph"};
  ui.Click("btnSearch");
  EXPECT_EQ(ui.Selected("lbComponents"), 0);
  ui.Click("btnSearch");
  EXPECT_EQ(ui.Selected("lbComponents"), 2);
  EXPECT_EQ(ui.Text("edtPackageName"), "PHbox");
  ui.Click("btnSearch");
  EXPECT_EQ(ui.Selected("lbComponents"), 2);
  // The box offers the last text searched for, in lower case: "Ph" comes back as "ph".
  EXPECT_EQ(dialogs.presets, (std::vector<AnsiString>{"", "ph", "ph"}));
  EXPECT_EQ(dialogs.messages.back(), "ph wasn't found.");
}

// The folder and the extension are dropped, the latter in capitals too. Filling the field this way
// counts as an edit, so Apply becomes enabled.
TEST_F(InstEditor, BrowseTakesThePackageNameOfTheChosenFile) {
  Open(path);
  ui.Select("lbComponents", 0);
  dialogs.files.push_back("/city/geometry/tree05.PKG");
  ui.Click("btnBrowse");
  EXPECT_EQ(dialogs.fileRequests.back().Filter, "PKG File (*.pkg)|*.pkg");
  EXPECT_EQ(ui.Text("edtPackageName"), "tree05");
  EXPECT_TRUE(ui.Enabled("btnApply"));
}

}  // namespace
}  // namespace quenby
