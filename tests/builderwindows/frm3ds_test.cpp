// The city import window as a user works it: open a scene, look at the lists, set options,
// make the city, answer the boxes.
#include "builder/windows/frm3ds.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "builder/windows/zipform.h"
#include "builder/ziparchive.h"
#include "formats/aimapfile.h"
#include "formats/instfile.h"
#include "formats/pathsetfile.h"
#include "formats/pkgfile.h"
#include "formats/psdlfile.h"
#include "platform/paths.h"
#include "support/chunk3ds.h"
#include "support/files.h"
#include "support/formchildren.h"
#include "support/sampletown.h"
#include "support/scripted_dialogs.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

using namespace test;
namespace fs = std::filesystem;

std::vector<AnsiString> Lines(const QListWidget& list) {
  std::vector<AnsiString> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(FromQt(list.item(i)->text()));
  return lines;
}

// Compares whole lines. Where only a part of a text is fixed, the tests use StartsWith or
// Contains.
bool Has(const std::vector<AnsiString>& lines, const AnsiString& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A triangle object for small scenes, wearing material "m".
Chunk3ds Triangle(const std::string& name) {
  // The last list gives face 0 to material m, so a scene with this object needs a material of that
  // name; OpenObjects puts one in front of the triangles.
  return MeshObjectChunk({name, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {{0, 1, 2}}, {{"m", {0}}}});
}

// Gives each test its own game folder with the sample town in it, a dialog script and the import
// window. The file dialogs take their answers from dialogs.files in the order they were queued:
// the scene for Open, the street layout for Make and, for the archive button, the archive after
// that.
class ImportWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    game = dir.Path();
    town = WriteSampleTown(game);
    ForceDirectories(game + "/city");
  }

  void Open(const AnsiString& scene) {
    // Queued before the click, since the dialog opens and returns within it.
    dialogs.files.push_back(scene);
    Child<QPushButton>(form, "btnOpen")->click();
  }
  // A scene of triangles with the given names, opened.
  void OpenObjects(const std::vector<std::string>& names) {
    std::vector<Chunk3ds> chunks = {MaterialChunk(Material3ds{"m", {}, {}, {}, "Road.TGA"})};
    for (const std::string& name : names) chunks.push_back(Triangle(name));
    // Each call overwrites the same file, so a test can open several small scenes in turn.
    WriteBytes(dir / "small.3ds", Scene3ds(chunks));
    Open(dir / "small.3ds");
  }
  // Clicks "Make a city" with the street layout `psdl` of the game's city folder; the prefix
  // field is set first unless `prefix` is empty.
  void Make(const AnsiString& prefix, const AnsiString& psdl = "town.psdl") {
    // The text stays in the field for later makes. With an empty prefix the field keeps what it
    // holds, and if that is the default the window asks, so the test must also queue an input.
    if (!prefix.empty()) Child<QLineEdit>(form, "edtPrefix")->setText(ToQt(prefix));
    dialogs.files.push_back(game + "/city/" + psdl);
    Child<QPushButton>(form, "btnMake")->click();
  }
  std::vector<AnsiString> Memo() const {
    std::vector<AnsiString> lines;
    for (const QString& line : Child<QPlainTextEdit>(form, "moConsole")->toPlainText().split('\n'))
      lines.push_back(FromQt(line));
    return lines;
  }
  // The memo's lines from the last make on.
  std::vector<AnsiString> BuildLines() const {
    std::vector<AnsiString> lines = Memo();
    // If the build never got as far as this line, find returns the end and everything is erased,
    // so the result is empty.
    const auto start = std::find(lines.begin(), lines.end(), "Delete all textures...");
    lines.erase(lines.begin(), start);
    return lines;
  }
  // Both buttons depend on the same scene, so true needs both; false means that at least one is
  // disabled.
  bool MakeEnabled() const {
    return Child<QPushButton>(form, "btnMake")->isEnabled() &&
           Child<QPushButton>(form, "btnMakeCityAR")->isEnabled();
  }

  // The script is declared before the window, so it is there while the window is built and until
  // after it is destroyed.
  TempDir dir;
  AnsiString game;
  STownFiles town;
  ScriptedDialogs dialogs;
  TFrm3DS form;
};

TEST_F(ImportWindow, SampleTownBecomesACityWhoseFilesAllReadBack) {
  ForceDirectories(game + "/texture");
  // A leftover from an earlier city. The build clears the texture folder first, and the last check
  // of this test expects the file to be gone.
  WriteText(game + "/texture/old.tga", "old");
  Open(town.scene);
  ASSERT_TRUE(MakeEnabled());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(Has(Memo(), "Unknown objects count: 0"));
  EXPECT_TRUE(Has(Lines(*Child<QListWidget>(form, "lbObjects")), "DECAL(manhole)"));
  EXPECT_TRUE(Has(Lines(*Child<QListWidget>(form, "lbCops")), "COP1"));
  EXPECT_EQ(Child<QListWidget>(form, "clbMaterials")->count(), form.Scene().Materials.Count());
  // The lightmap and the map are not made by default, and the files checked further down need
  // both.
  Child<QCheckBox>(form, "bCreateLMAP")->setChecked(true);
  Child<QCheckBox>(form, "bCreateMap")->setChecked(true);

  // The prefix is asked while the field holds its default; the police cars keep their model.
  dialogs.inputs = {"town"};
  Make("");
  EXPECT_EQ(FromQt(Child<QLineEdit>(form, "edtPrefix")->text()), "town");
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.front(), "Type object && texture prefix:");
  EXPECT_EQ(dialogs.messages.back(), "Operation completed.");
  const std::vector<AnsiString> memo = BuildLines();
  EXPECT_TRUE(Has(memo, "Done"));
  EXPECT_TRUE(Has(memo, "BAI file created sucessful, see _log.txt for details"));
  // A finished build empties the scene and disables the buttons, so a second make has to open a
  // scene again.
  EXPECT_FALSE(MakeEnabled());
  EXPECT_EQ(form.Scene().Meshes.Count(), 0);

  const AnsiString city = game + "/city/town";
  CPSDL layout;
  ASSERT_TRUE(layout.LoadFromFile(city + ".psdl"));
  EXPECT_TRUE(layout.ReadWhole());
  const int blocks = layout.Blocks.Count();
  EXPECT_GT(blocks, 20);

  CInst inst;
  EXPECT_GT(inst.LoadFromFile(city + ".inst"), 192);
  EXPECT_TRUE(inst.ReadWhole());
  int onBlocks = 0;
  // The comparison adds 0 or 1, so this counts the instances that were assigned to a block above
  // 0.
  for (int i = 0; i < inst.Count(); ++i) onBlocks += inst.Get(i)->Header.BlockIndex > 0;
  EXPECT_GT(onBlocks, 0);

  CPathset props, decals;
  ASSERT_TRUE(props.LoadFromFile(city + "/props.pathset"));
  ASSERT_TRUE(decals.LoadFromFile(city + "/decals.pathset"));
  EXPECT_TRUE(props.ReadWhole() && decals.ReadWhole());
  EXPECT_EQ(props.Count(), 3);
  EXPECT_GT(decals.Count(), 0);

  // Each model must give two files under the prefix: PH1 becomes geometry/town_PH1.pkg and
  // bound/town_PH1_BOUND.bnd.
  for (const char* model : {"PH1", "PH2", "PH3", "PH4", "TH1", "TH2", "BH1", "BH2", "RH1"}) {
    CPKG package;
    EXPECT_TRUE(package.LoadFromFile(game + "/geometry/town_" + model + ".pkg")) << model;
    EXPECT_TRUE(package.ReadWhole()) << model;
    EXPECT_TRUE(
        StartsWith(ReadText(game + "/bound/town_" + model + "_BOUND.bnd"), "version: 1.01\r\n"))
        << model;
  }
  for (const char* prop : {"BH1", "BH2", "RH1"})
    EXPECT_TRUE(FileExists(game + "/tune/banger/town_" + AnsiString(prop) + ".dgBangerData"));
  CPKG map;
  EXPECT_TRUE(map.LoadFromFile(game + "/geometry/hudmap_town.pkg") && map.ReadWhole());

  EXPECT_TRUE(StartsWith(ReadText(city + ".bai"), "CAI1"));
  EXPECT_TRUE(FileExists(city + "_bai.txt"));
  EXPECT_TRUE(FileExists(city + "_log.txt"));

  const Bytes lightmap = ReadBytes(city + ".lmap");
  // The header is four letters, a 32-bit number one higher than the block count, and one byte: 9
  // bytes. Four bytes per block follow, so 21 blocks would store 22 and give 9 + 84 = 93 bytes.
  const Bytes lightmapHeader =
      ByteBuilder().Text("LMP0").U32(static_cast<std::uint32_t>(blocks + 1)).U8(0xCD);
  // This has to stop the test on a mismatch: std::equal below reads as many bytes from the file as
  // the header has, whatever the file's size.
  ASSERT_EQ(lightmap.size(), lightmapHeader.size() + 4u * static_cast<std::size_t>(blocks));
  EXPECT_TRUE(std::equal(lightmapHeader.begin(), lightmapHeader.end(), lightmap.begin()));

  CAIMAP police;
  police.LoadFromFile(game + "/race/town/roam.aimap");
  EXPECT_EQ(police.Police.Count(), 4);
  // The two police files must match byte for byte.
  EXPECT_EQ(ReadBytes(game + "/race/town/roam.aimap"), ReadBytes(game + "/race/town/roam.aimap_p"));

  // The copy keeps the file name and drops the folder: road.tga becomes texture/town_road.tga.
  for (const AnsiString& texture : town.textures)
    EXPECT_TRUE(FileExists(game + "/texture/town_" + ExtractFileName(texture))) << texture;
  EXPECT_FALSE(FileExists(game + "/texture/old.tga"));
}

TEST_F(ImportWindow, TheSecondButtonPacksTheGameFolderIntoAnArchive) {
  TFrmZIP archiveWindow;
  // The import window reaches the archive window through this global pointer. The window is local
  // to the test, so the pointer is set to null again after each click, before it could outlive
  // what it points to.
  FrmZIP = &archiveWindow;
  Open(town.scene);
  Child<QLineEdit>(form, "edtPrefix")->setText("ab");
  // One click opens two save dialogs, the street layout's first and the archive's second.
  dialogs.files = {game + "/city/town.psdl", dir / "town.ar"};
  Child<QPushButton>(form, "btnMakeCityAR")->click();
  FrmZIP = nullptr;

  EXPECT_EQ(dialogs.messages.back(), "Operation completed.");
  EXPECT_EQ(dialogs.fileRequests.back().InitialDir, game);
  std::vector<std::string> names;
  for (const SZipEntry& entry : ReadZip(dir / "town.ar")) names.push_back(entry.Name);
  // Entries are named relative to the game folder, with forward slashes. The prefix ab marks
  // models, bounds and textures, while town, from the street layout's file name, marks the city's
  // own files.
  for (const char* name : {"city/town.psdl", "city/town/props.pathset", "geometry/ab_PH1.pkg",
                           "bound/ab_PH1_BOUND.bnd", "race/town/roam.aimap", "texture/ab_road.tga",
                           "tune/banger/ab_BH1.dgBangerData"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

  // An archive stopped by its user is named in the closing box.
  FrmZIP = &archiveWindow;
  auto* console = Child<QPlainTextEdit>(archiveWindow, "mmConsole");
  // The stop has to come while the archive is being written, inside the click on btnMakeCityAR
  // further down. The console's first Processing line triggers it, and the check of Stopping keeps
  // later lines from pressing the button again.
  QObject::connect(console, &QPlainTextEdit::textChanged, &archiveWindow, [&] {
    if (!archiveWindow.Stopping && console->toPlainText().contains("Processing: "))
      Child<QPushButton>(archiveWindow, "btnStop")->click();
  });
  // Closes the archive window once the stop has been reported. That too must happen before the
  // outer click returns, so a timer polls the recorded messages every 5 ms. The timer is a child
  // of the window and ends with it.
  auto* closer = new QTimer(&archiveWindow);
  QObject::connect(closer, &QTimer::timeout, &archiveWindow, [&] {
    if (Has(dialogs.messages, "Operation terminated by user.")) archiveWindow.close();
  });
  closer->start(5);
  // The first make emptied the scene, so it is loaded again.
  Open(town.scene);
  dialogs.files = {game + "/city/town.psdl", dir / "stopped.ar"};
  dialogs.answers = {TModalResult::Yes};  // the city is made again over its street layout
  Child<QPushButton>(form, "btnMakeCityAR")->click();
  FrmZIP = nullptr;
  EXPECT_TRUE(StartsWith(dialogs.messages.back(), "The city is not complete."))
      << dialogs.messages.back();
  EXPECT_TRUE(Contains(dialogs.messages.back(), "was stopped")) << dialogs.messages.back();
}

TEST_F(ImportWindow, FailedWritesAndCopiesAreNamedAndTheBuildDoesNotSayDone) {
  // A folder where the lightmap and one texture must go: neither can be written, and the build
  // deletes plain files only.
  ForceDirectories(game + "/city/town.lmap");
  ForceDirectories(game + "/texture/ab_road.tga");
  Open(town.scene);
  Child<QCheckBox>(form, "bCreateLMAP")->setChecked(true);
  // The prefix must be ab, because the folder standing in the way is named ab_road.tga.
  Make("ab");

  const std::vector<AnsiString> memo = BuildLines();
  const AnsiString lightmap =
      "Could not write " + ToDisplayPath(NormalizePath(game + "/city/town.lmap"));
  EXPECT_TRUE(Has(memo, lightmap));
  const AnsiString copy = "Could not copy " + ToDisplayPath(game + "/_texture/road.tga") + " to " +
                          ToDisplayPath(game + "/texture/ab_road.tga");
  EXPECT_TRUE(Has(memo, copy)) << copy;
  // The textures come from the city's "..\\_texture\\" folder: the lines name the folders
  // themselves, in the system's separators.
  for (const AnsiString& line : memo)
    EXPECT_EQ(line.find(fs::path::preferred_separator == '/' ? '\\' : '/'), AnsiString::npos)
        << line;
  EXPECT_FALSE(Has(memo, "Done"));
  // The two are the lightmap and the one blocked texture. A failure is counted and the build goes
  // on, which is why the instance file checked below still exists.
  EXPECT_TRUE(Has(memo, "Not completed: 2 file(s) could not be written, copied or deleted."));
  ASSERT_FALSE(dialogs.messages.empty());
  const AnsiString box = dialogs.messages.back();
  EXPECT_TRUE(StartsWith(box, "The city is not complete.")) << box;
  EXPECT_TRUE(Contains(box, lightmap)) << box;
  EXPECT_TRUE(Contains(box, "ab_road.tga")) << box;
  // The rest of the city was made.
  EXPECT_TRUE(FileExists(game + "/city/town.inst"));

  // A city that is not complete is not packed.
  Open(town.scene);
  // The folders that block the two files are still there, so this build fails in the same way. The
  // second answer is the archive's name, and no file may appear under it.
  dialogs.files = {game + "/city/town.psdl", dir / "town.ar"};
  dialogs.answers = {TModalResult::Yes};  // the city is made again over its street layout
  Child<QPushButton>(form, "btnMakeCityAR")->click();
  EXPECT_TRUE(Has(BuildLines(), "No archive made: the city is not complete."));
  EXPECT_FALSE(FileExists(dir / "town.ar"));
  EXPECT_TRUE(StartsWith(dialogs.messages.back(), "The city is not complete."));
}

TEST_F(ImportWindow, RefusalsComeBeforeAnyFileChanges) {
  ForceDirectories(game + "/texture");
  WriteText(game + "/texture/old.tga", "old");
  Open(town.scene);
  struct SCase {
    const char* prefix;
    const char* field;
    const char* message = nullptr;  // when the test names it
  };
  // A threshold that no float holds is no number either.
  for (const SCase& refused : {SCase{"ab", "many", "'many' is not a valid floating point value"},
                               SCase{"ab", "1e40", "'1e40' is not a valid floating point value"},
                               SCase{"ab", "0"}, SCase{"a/b", "50"}}) {
    dialogs.messages.clear();
    Child<QLineEdit>(form, "edtField")->setText(refused.field);
    Make(refused.prefix);
    // Each refusal shows exactly one box, even where its text is not compared.
    EXPECT_EQ(dialogs.messages.size(), 1u) << refused.prefix << " " << refused.field;
    if (refused.message && !dialogs.messages.empty()) {
      EXPECT_EQ(dialogs.messages.back(), refused.message);
    }
    EXPECT_TRUE(MakeEnabled());
    // A refusal keeps the scene, so the loop can try the next case without opening it again. The
    // old texture is still there as well, which shows that the clearing of folders had not begun.
    EXPECT_GT(form.Scene().Meshes.Count(), 0);
    EXPECT_TRUE(FileExists(game + "/texture/old.tga"));
    EXPECT_FALSE(FileExists(game + "/city/town.psdl"));
  }

  // Cancelling the prefix or the save dialog does nothing either.
  Child<QLineEdit>(form, "edtPrefix")->setText("prefix");
  Child<QPushButton>(form, "btnMake")->click();
  // With a prefix of its own the window does not ask, and goes on to the save dialog, which has no
  // answer queued.
  Child<QLineEdit>(form, "edtPrefix")->setText("ab");
  Child<QPushButton>(form, "btnMake")->click();
  EXPECT_TRUE(MakeEnabled());
  EXPECT_TRUE(FileExists(game + "/texture/old.tga"));
}

TEST_F(ImportWindow, ScenesWithObjectsItCannotPlaceCannotBeMade) {
  struct SCase {
    std::vector<std::string> names;
    std::vector<AnsiString> messages;
  };
  const AnsiString unknown =
      "3DS file contains unrecognized objects.\nWork with that file is impossible.";
  // Names are cut at the underscore before they are sorted: PH1_a becomes PH1 and is accepted, but
  // COP_1 becomes COP, which has no number and is unknown. BH3 needs BB3 beside it. When both
  // faults occur, the missing bound is reported first.
  const std::vector<SCase> cases = {
      {{"PH1_a", "BH3", "BB3", "COP1_a", "COP1_b"}, {}},
      {{"PH1", "ph2"}, {unknown}},
      {{"PH1", "COP_1"}, {unknown}},
      {{"BH3", "PH3"}, {"No bound for BH3"}},
      {{"BH3", "GT"}, {"No bound for BH3", unknown}},
  };
  for (const SCase& scene : cases) {
    dialogs.messages.clear();
    OpenObjects(scene.names);
    EXPECT_EQ(dialogs.messages, scene.messages) << scene.names.front();
    // One message of either kind is enough to keep both buttons disabled.
    EXPECT_EQ(MakeEnabled(), scene.messages.empty()) << scene.names.front();
  }
  // The first scene's lists, as its names were cut.
  OpenObjects(cases.front().names);
  EXPECT_EQ(Lines(*Child<QListWidget>(form, "lbObjects")),
            (std::vector<AnsiString>{"PH1", "BH3", "BB3"}));
  EXPECT_EQ(Lines(*Child<QListWidget>(form, "lbCops")), (std::vector<AnsiString>{"COP1", "COP1"}));
  // The texture was written as Road.TGA; the list shows it without its extension and in lower
  // case.
  EXPECT_EQ(Lines(*Child<QListWidget>(form, "clbMaterials")), (std::vector<AnsiString>{"road"}));
  // Nothing for the street layout, the decals or the police: their options are off.
  EXPECT_FALSE(Child<QCheckBox>(form, "bCreatePSDL")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(form, "bCreateBai")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>(form, "bCreateDecals")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(form, "bCreateInst")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(form, "cbRoamFile")->isChecked());

  // Cancelling the open dialog leaves the buttons disabled, the scene as it was.
  Child<QPushButton>(form, "btnOpen")->click();
  EXPECT_FALSE(MakeEnabled());
  EXPECT_EQ(dialogs.fileRequests.back().FileName, dir / "small.3ds");
  EXPECT_EQ(form.Scene().Meshes.Count(), 5);

  // Closing the window empties the scene.
  form.show();
  form.reject();
  EXPECT_EQ(form.Scene().Meshes.Count(), 0);
}

TEST(ImportWindowFields, TreeFieldsShowTheUsersNumberFormat) {
  // Set before the window is built, because the fields get their text at construction. The comma
  // applies until the end of the test.
  ScopedDecimalSeparator comma(',');
  TFrm3DS form;
  EXPECT_EQ(Child<QLineEdit>(form, "edtYOffset")->text(), "0,15");
  EXPECT_EQ(Child<QLineEdit>(form, "edtField")->text(), "50");
  EXPECT_EQ(Child<QLineEdit>(form, "edtPrefix")->maxLength(), 32);
  auto* clear = Child<QCheckBox>(form, "cbClearGeometry");
  auto* overwrite = Child<QCheckBox>(form, "cbOverwrite");
  // Overwriting is a choice only when the geometry folder is not cleared first, so this box is
  // enabled by unticking the other.
  EXPECT_FALSE(overwrite->isEnabled());
  clear->setChecked(false);
  EXPECT_TRUE(overwrite->isEnabled());
}

TEST_F(ImportWindow, AdvancedShowsTheOptionsAndSimpleHidesThem) {
  form.show();
  // Taken after show(), when the layout has settled. The second click on the button must bring
  // back exactly this size.
  const QSize compact = form.size();
  EXPECT_GE(compact.width(), 342);
  EXPECT_FALSE(Child<QGroupBox>(form, "gbCreate")->isVisible());
  Child<QPushButton>(form, "btnAdvanced")->click();
  // The caption names what the next click does, so it reads Simple while the options are showing.
  EXPECT_EQ(Child<QPushButton>(form, "btnAdvanced")->text(), "Simple");
  EXPECT_TRUE(Child<QGroupBox>(form, "gbAdvanced")->isVisible());
  EXPECT_GE(form.width(), 494);
  EXPECT_GE(form.height(), 664);
  // The wider window must not run off the right edge of the screen, frame included. Without a
  // primary screen there is nothing to compare with.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    EXPECT_LE(form.frameGeometry().right(), screen->geometry().right());
  }
  Child<QPushButton>(form, "btnAdvanced")->click();
  EXPECT_EQ(Child<QPushButton>(form, "btnAdvanced")->text(), "Advanced");
  EXPECT_EQ(form.size(), compact);
  form.hide();
}

}  // namespace
}  // namespace quenby
