/*
 * Checks the owning list, the counted string and the 3D vertex, mostly through effects that can be
 * seen from outside. Destruction is followed through a log that Counted objects write to, and
 * index errors through scripted dialogs that collect the messages. Strings and vertices go through
 * real files in temporary folders, so their stored bytes are compared as well as their values.
 */
#include "formats/unilist.h"

#include <gtest/gtest.h>

#include "formats/cstring.h"
#include "formats/exactio.h"
#include "formats/vertex3d.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

// Logs its id when destroyed, so the vector shows which objects went and in what order. The log is
// held by reference and must outlive the object.
struct Counted {
  explicit Counted(std::vector<int>& log, int id) : log_(log), id_(id) {}
  ~Counted() { log_.push_back(id_); }
  std::vector<int>& log_;
  int id_;
};

TEST(CList, ClearDestroysInOrderAndSkipsNullEntries) {
  std::vector<int> destroyed;
  CList<Counted> list;
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  list.Emplace(destroyed, 1);
  // A null entry takes a place in the list but has nothing to destroy, so the log below holds only
  // 1 and 2.
  list.Add(nullptr);
  list.Emplace(destroyed, 2);
  list.Clear();
  EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.Count(), 0);
}

TEST(CList, DontDestroyLeavesItemsToTheirOwner) {
  std::vector<int> destroyed;
  Counted kept(destroyed, 7);
  {
    CList<Counted> view;
    view.DontDestroy = true;
    // The object lives on the stack, so a list that deleted it would free memory never taken from
    // the heap. DontDestroy has to be set before the list goes out of scope. The log is read while
    // kept is still alive, so an entry in it could only come from the list.
    view.Add(std::unique_ptr<Counted>(&kept));
  }
  EXPECT_TRUE(destroyed.empty());
}

TEST(CListDebug, CheckIndexReportsWithTheListName) {
  test::ScriptedDialogs dialogs;
  CListDebug<CChar> blocks("Blocks");
  for (int i = 0; i < 3; ++i) blocks.Emplace();
  EXPECT_FALSE(blocks.CheckIndex(-1));
  EXPECT_TRUE(blocks.CheckIndex(2));
  // Exactly one message also proves that the valid index 2 reported nothing.
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Blocks index of bound -1 of 3"});
  // Unlike CheckIndex, which answers false, Checked throws after showing the message.
  EXPECT_THROW(blocks.Checked(3), EListError);
  EXPECT_EQ(dialogs.messages.back(), "Blocks index of bound 3 of 3");
}

// Reads a CString from `bytes` and answers how many bytes it consumed.
int ReadCString(const test::Bytes& bytes, CString& s, bool& ok) {
  test::TempDir dir;
  test::WriteBytes(dir / "s", bytes);
  TFileStream in(dir / "s", TOpenMode::Read);
  ok = s.ReadFromStream(in);
  return static_cast<int>(in.Position());
}

test::Bytes WriteCString(const CString& s) {
  test::TempDir dir;
  {
    // The inner block destroys the stream, and so closes the file, before the bytes are read back.
    TFileStream out(dir / "s", TOpenMode::Create);
    EXPECT_TRUE(s.WriteToStream(out));
  }
  return test::ReadBytes(dir / "s");
}

TEST(CString, FileFormRoundTrips) {
  // The first byte counts the stored bytes, a closing zero included: 04 'a' 'b' 'c' 00 consumes 5
  // bytes and reads as "abc". Text stored without the zero must be written back without it, or the
  // file would change.
  const struct {
    test::Bytes bytes;
    const char* text;
    int consumed;
  } cases[] = {
      {{0x00}, "", 1},
      {{0x04, 'a', 'b', 'c', 0x00}, "abc", 5},
      {{0x03, 'a', 'b', 'c'}, "abc", 4},  // no zero among the stored bytes
  };
  for (const auto& c : cases) {
    CString s;
    bool ok = false;
    EXPECT_EQ(ReadCString(c.bytes, s, ok), c.consumed);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.ToString(), c.text);
    EXPECT_EQ(WriteCString(s), c.bytes);
  }
}

TEST(CString, ShortDataFailsAndLongTextIsRefused) {
  CString s;
  bool ok = true;
  // The count promises five bytes and two follow: the read fails, yet the text that did arrive is
  // kept.
  ReadCString({0x05, 'a', 'b'}, s, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(s.ToString(), "ab");
  ReadCString({}, s, ok);
  EXPECT_FALSE(ok);

  CString empty;
  empty.Assign("");
  EXPECT_EQ(empty.Length, 1);
  EXPECT_EQ(WriteCString(empty), (test::Bytes{0x01, 0x00}));

  CString full;
  // Length includes the closing zero, so 254 characters give 255, the most a one-byte count can
  // hold. One character more is refused with an exception, and the earlier text stays.
  full.Assign(AnsiString(254, 'x'));
  EXPECT_EQ(full.Length, 255);
  EXPECT_THROW(full.Assign(AnsiString(255, 'y')), EFormatLimit);
  EXPECT_EQ(full.ToString(), AnsiString(254, 'x'));
  EXPECT_EQ(full.Clone()->ToString(), full.ToString());
}

TEST(CVertex3D, TextAndGeometry) {
  EXPECT_EQ(CVertex3D(1, -2.5f, 0).ToText(), "1 -2.5 0");
  // 0.1 has no exact float; the text shows the nearest one to 15 significant digits.
  EXPECT_EQ(CVertex3D(0.1f, 0, 0).ToText(), "0.100000001490116 0 0");
  {
    test::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(CVertex3D(1, -2.5f, 0).ToText(), "1 -2.5 0");
  }
  CVertex3D r;
  // Mirrors the first point through the second: 2 * 2 - 1 = 3.
  r.Reflect(CVertex3D(1, 0, 0), CVertex3D(2, 0, 0));
  EXPECT_EQ(r, CVertex3D(3, 0, 0));
  EXPECT_EQ(*CVertex3D(1, 2, 3).CloneOffset(1, 1, 1), CVertex3D(2, 3, 4));
}

TEST(CVertex3D, FileFormIsTwelveLittleEndianBytes) {
  test::TempDir dir;
  const int h = FileCreate(dir / "v");
  ASSERT_GE(h, 0);
  EXPECT_TRUE(CVertex3D(1, 2, -1).WriteToHandle(h));
  EXPECT_TRUE(FileClose(h));
  EXPECT_EQ(test::ReadBytes(dir / "v"), test::ByteBuilder().F32(1).F32(2).F32(-1).bytes());
  const int in = FileOpen(dir / "v", TOpenMode::Read);
  CVertex3D v;
  EXPECT_TRUE(v.ReadFromHandle(in));
  // The twelve bytes are used up, so a second read fails, and v still holds the first result when
  // it is compared below.
  EXPECT_FALSE(v.ReadFromHandle(in));
  FileClose(in);
  EXPECT_EQ(v, CVertex3D(1, 2, -1));
}

}  // namespace
}  // namespace quenby
