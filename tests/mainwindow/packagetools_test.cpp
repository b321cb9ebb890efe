// Stripping bodies and references from packages, entry by entry and folder-wide, and the TGA
// check of a folder.
#include "mainwindow/packagetools.h"

#include <gtest/gtest.h>

#include "formats/tgacheck.h"
#include "support/files.h"
#include "support/pkgbytes.h"
#include "support/recording_progress.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

// One triangle: one section of one strip, three vertices of format 0x112.
Bytes TriangleBody(float size) {
  // Whatever the size argument, a body takes 142 bytes: 36 of counts and format, 96 of vertices,
  // 10 of indices. Two bodies of equal size argument are therefore equal byte for byte.
  ByteBuilder b;
  b.I32(1).I32(3).I32(3).I32(1).I32(0x112);
  b.I32(1).I32(0).I32(3).I32(3);
  // Eight floats make a vertex. With size 2 the x values are 0, 2 and 4 and z stays 2.
  for (int i = 0; i < 3; ++i) b.F32(size * i).F32(0).F32(size).F32(0).F32(1).F32(0).F32(0).F32(1);
  return b.I32(3).U16(0).U16(1).U16(2);
}

Bytes ShadersPayload() {
  ByteBuilder b;
  b.I32(0x81).I32(1);
  // The length byte 5 counts the four letters of "road" and the zero after them.
  return b.U8(5).Text("road").U8(0).U8(255).U8(128).U8(0).U8(255).Repeat(7, 8).F32(0.25f);
}

Bytes XrefsPayload() {
  ByteBuilder b;
  b.I32(1);
  for (int i = 0; i < 12; ++i) b.F32(static_cast<float>(i));
  return b.Padded("tree", 32);
}

// The payload of each entry a test package may hold, by name.
Bytes Payload(const std::string& name) {
  if (name == "shaders") return ShadersPayload();
  if (name == "xrefs") return XrefsPayload();
  // The size comes from the length of the name, so H, M and L carry the same body and differ by
  // entry name alone, while VL gets size 2.
  return TriangleBody(static_cast<float>(name.size()));
}

Bytes EntryBytes(const std::string& name) {
  ByteBuilder b;
  return test::PKGEntry(b, name, Payload(name));
}

// Builds both the input files and the expected results, so comparing with it checks a written
// package to the byte. Entries follow the four-byte mark with nothing between them; the cut test
// computes its offsets from this.
Bytes PackageBytes(const std::vector<std::string>& entries) {
  ByteBuilder b;
  b.Text("PKG3");
  for (const std::string& name : entries) b.Append(EntryBytes(name));
  return b;
}

// Kept must be a part of Entries in the same order, because the expected count is the difference
// of their lengths. Of the four flags in Choice the first goes with M, the next two with L and VL,
// the last with xrefs.
struct SBodiesCase {
  const char* What;
  std::vector<std::string> Entries;
  SBodiesToRemove Choice;
  std::vector<std::string> Kept;
};

// Position matters for bodies but not for references: L before H survives with all flags set, yet
// xrefs before H is removed. A row with {"L", "H", "M", "shaders"} loses just M, so the expected
// count is 4 - 3 = 1.
const SBodiesCase kBodiesCases[] = {
    {"lower bodies after H",
     {"H", "M", "L", "VL", "shaders", "xrefs"},
     {true, true, true, false},
     {"H", "shaders", "xrefs"}},
    {"a lower body before H stays",
     {"L", "H", "M", "shaders"},
     {true, true, true, true},
     {"L", "H", "shaders"}},
    {"names compared lower-cased", {"h", "m", "Vl", "l"}, {false, true, true, false}, {"h", "m"}},
    {"only references, before H", {"xrefs", "H", "M"}, {false, false, false, true}, {"H", "M"}},
    {"only references, after H",
     {"H", "shaders", "xrefs"},
     {false, false, false, true},
     {"H", "shaders"}},
    {"nothing chosen", {"H", "M", "xrefs"}, {false, false, false, false}, {"H", "M", "xrefs"}},
};

TEST(RemoveBodies, KeepsTheEntriesTheChoiceDoesNotName) {
  test::TempDir dir;
  for (const SBodiesCase& c : kBodiesCases) {
    SCOPED_TRACE(c.What);
    // Each case overwrites the same file and loads it again, so no case sees entries already
    // stripped by the one before.
    test::WriteBytes(dir / "a.pkg", PackageBytes(c.Entries));
    CPKG package;
    ASSERT_TRUE(package.LoadFromFile(dir / "a.pkg"));
    EXPECT_EQ(RemoveBodies(package, c.Choice), static_cast<int>(c.Entries.size() - c.Kept.size()));
    // Comparing the names as a list also catches entries that were kept but changed places.
    std::vector<std::string> kept;
    for (const CPKGFile* entry : package.Files) kept.push_back(entry->Name.ToString());
    EXPECT_EQ(kept, c.Kept);
  }
}

// GoogleTest builds a new fixture for each test, so the folder and the recorded progress texts
// start empty.
class RemovingBodiesInAFolder : public testing::Test {
 protected:
  test::TempDir dir;
  test::RecordingProgress progress;
};

TEST_F(RemovingBodiesInAFolder, RewritesEveryPackageAndLeavesADamagedOneAsItWas) {
  const Bytes damaged = [] {
    const Bytes bytes = PackageBytes({"H", "M", "L"});
    // The last entry ends in six index bytes, so cutting five damages L while H and M stay
    // readable. A removable M is there, yet the file must not be rewritten.
    return Bytes(bytes.begin(), bytes.end() - 5);
  }();
  const Bytes bare = PackageBytes({"H", "shaders"});
  test::WriteBytes(dir / "b.pkg", damaged);
  test::WriteBytes(dir / "a.pkg", PackageBytes({"H", "M", "L", "VL", "shaders", "xrefs"}));
  // Has nothing to remove, and its upper-case extension must still count as a package. The text
  // file below holds a removable M but has the wrong extension.
  test::WriteBytes(dir / "c.PKG", bare);
  test::WriteBytes(dir / "d.txt", PackageBytes({"H", "M"}));

  const SRemoveBodiesReport report =
      RemoveBodiesInFolder(dir.Path() + "/", SBodiesToRemove{}, progress);
  // All three come from a.pkg: M, L and VL. Its xrefs entry stays, so a default choice takes the
  // lower bodies and leaves references.
  EXPECT_EQ(report.Removed, 3);
  EXPECT_EQ(report.Untouched, std::vector<AnsiString>{"b.pkg -> could not be read whole"});
  // Progress follows name order, not the order of writing, and names the damaged package too.
  EXPECT_EQ(progress.texts, (std::vector<AnsiString>{"Optimizing a.pkg...", "Optimizing b.pkg...",
                                                     "Optimizing c.PKG..."}));
  EXPECT_EQ(test::ReadBytes(dir / "a.pkg"), PackageBytes({"H", "shaders", "xrefs"}));
  EXPECT_EQ(test::ReadBytes(dir / "b.pkg"), damaged);
  EXPECT_EQ(test::ReadBytes(dir / "c.PKG"), bare);
  EXPECT_EQ(test::ReadBytes(dir / "d.txt"), PackageBytes({"H", "M"}));
  EXPECT_EQ(RemoveBodiesSummary(report),
            "3 additional bodies or references were removed\n\nThese packages were left as they "
            "were:\nb.pkg -> could not be read whole\n");
}

TEST_F(RemovingBodiesInAFolder, SizeFieldsOfOtherToolsAreWrittenTrue) {
  // The stated sizes are too small or too large for the payloads, so a reader trusting them would
  // miss where the next entry starts. The result must equal a package built with PKGEntry's own
  // size fields.
  const std::pair<std::string, std::uint32_t> entries[] = {
      {"H", 0}, {"M", 7}, {"shaders", 100000}, {"xrefs", 1}};
  ByteBuilder b;
  b.Text("PKG3");
  for (const auto& [name, sizeField] : entries) test::PKGEntry(b, name, Payload(name), sizeField);
  test::WriteBytes(dir / "a.pkg", b);

  const SRemoveBodiesReport report =
      RemoveBodiesInFolder(dir.Path() + "/", SBodiesToRemove{}, progress);
  EXPECT_EQ(report.Removed, 1);
  EXPECT_TRUE(report.Untouched.empty());
  EXPECT_EQ(test::ReadBytes(dir / "a.pkg"), PackageBytes({"H", "shaders", "xrefs"}));
}

TEST_F(RemovingBodiesInAFolder, APackageCutAtAnyByteIsNeverWrittenBack) {
  const Bytes whole = PackageBytes({"H", "M", "xrefs"});
  // A cut between two entries leaves a whole, shorter package.
  const std::size_t afterH = 4 + EntryBytes("H").size();
  // At this length H and M are both complete, so M would rightly be removed and the file
  // rewritten; the loop has to skip it.
  const std::size_t afterM = afterH + EntryBytes("M").size();
  // Starts at an empty file and stops one byte short of the whole package.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    if (size == 4 || size == afterH || size == afterM) continue;
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    test::WriteBytes(dir / "cut.pkg", cut);
    const SRemoveBodiesReport report = RemoveBodiesInFolder(dir.Path() + "/", {}, progress);
    // Stops at the first cut that was written back, and prints its length.
    ASSERT_EQ(test::ReadBytes(dir / "cut.pkg"), cut) << size;
    EXPECT_EQ(report.Removed, 0);
    EXPECT_EQ(report.Untouched.size(), 1u);
  }
}

TEST(RemoveBodiesSummary, AFolderWithoutPackagesRemovedNothing) {
  test::TempDir dir;
  test::RecordingProgress progress;
  EXPECT_EQ(RemoveBodiesSummary(RemoveBodiesInFolder(dir.Path() + "/", {}, progress)),
            "0 additional bodies or references were removed");
}

// An 18-byte header with no pixels after it: the width is at byte 12, the fixed height 8 at byte
// 14, the depth at byte 16.
Bytes TGAHeader(int width, int depth) {
  ByteBuilder b;
  return b.U8(0)
      .U8(0)
      .U8(2)
      .U16(0)
      .U16(0)
      .U8(0)
      .U16(0)
      .U16(0)
      .U16(static_cast<std::uint16_t>(width))
      .U16(8)
      .U8(static_cast<std::uint8_t>(depth))
      .U8(0);
}

TEST(ValidateTGAFolder, ListsOnlyTheFilesWithProblemsInNameOrder) {
  test::TempDir dir;
  const AnsiString folder = dir.Path() + "/";
  EXPECT_EQ(ValidateTGAFolder(folder), "No TGA files found");
  test::WriteBytes(dir / "b.tga", TGAHeader(8, 24));
  test::WriteBytes(dir / "a.TGA", TGAHeader(16, 32));
  // Width 5 and depth 8 would be reported if this file were looked at. The count of 2 below shows
  // that hidden files and other extensions are passed over.
  test::WriteBytes(dir / ".hidden.tga", TGAHeader(5, 8));
  test::WriteBytes(dir / "c.bmp", TGAHeader(5, 8));
  EXPECT_EQ(ValidateTGAFolder(folder), "All(2) TGA files are OK.");

  test::WriteBytes(dir / "d.tga", TGAHeader(8, 16));
  // Three bytes are too few for a header. The expected text is taken from CheckTGAHeader, so its
  // wording is not fixed here.
  test::WriteBytes(dir / "c.tga", Bytes{0, 0, 2});
  // The message expected for this file gives 5, not 640; 640 is 5 * 128, while the widths 8 and 16
  // pass.
  test::WriteBytes(dir / "e.tga", TGAHeader(640, 24));
  EXPECT_EQ(ValidateTGAFolder(folder),
            "Incorrect TGA files:\nc.tga -> " + CheckTGAHeader(folder + "c.tga") +
                "\nd.tga -> BitsPerPixels:16 should be 24 or 32\ne.tga -> Width:5\n");
}

}  // namespace
}  // namespace quenby
