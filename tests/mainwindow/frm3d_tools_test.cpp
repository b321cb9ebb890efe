// The main window's file tools as the user runs them: optimising vertices, removing blocks by
// texture, the ASE export, the overview map, the route maps, stripping package bodies and the
// TGA check. Each runs once on a good file and once on a damaged one, which is never written.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "builder/genbai.h"
#include "builder/genbaifixture.h"
#include "builder/psdlgenerator.h"
#include "builder/windows/baisettingsform.h"
#include "mainwindow/bodiesform.h"
#include "mainwindowfixture.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/sampletown.h"
#include "support/scene3dsreading.h"
#include "testtown.h"

namespace quenby {
namespace {

using test::Bytes;

// The file without its last `bytes` bytes.
void CutFile(const AnsiString& path, std::size_t bytes = 20) {
  const Bytes content = test::ReadBytes(path);
  test::WriteBytes(path,
                   Bytes(content.begin(), content.end() - static_cast<std::ptrdiff_t>(bytes)));
}

int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class LayoutTools : public test::MainWindow {
 protected:
  // The single message shown since the last call; fails the test when there were others.
  AnsiString Message() {
    const std::vector<AnsiString> messages = TakeMessages();
    EXPECT_EQ(messages.size(), 1u);
    return messages.empty() ? AnsiString() : messages.back();
  }
  void Run(const char* item, std::initializer_list<AnsiString> files) {
    for (const AnsiString& file : files) dialogs.files.push_back(file);
    Choose(item);
  }

  test::TTestTown town;
};

TEST_F(LayoutTools, OptimizeVertexsSavesOnlyWhenTheUserSaysYes) {
  // The town's layout with a ninth vertex 0.05 beside the first, used by nothing.
  CPSDL layout;
  ASSERT_TRUE(layout.LoadFromFile(town.PSDLFile()));
  layout.Vertices.Emplace(0.05f, 0.0f, 0.0f);
  const AnsiString file = town / "city/dups.psdl";
  ASSERT_TRUE(layout.SaveToFile(file));
  const Bytes before = test::ReadBytes(file);

  for (TModalResult answer : {TModalResult::No, TModalResult::Cancel}) {
    dialogs.answers.push_back(answer);
    Run("miOptimizeVertexs", {file});
    EXPECT_EQ(Message(), "Count of reduced vertexs:1\nDo you want to save changes?");
    EXPECT_EQ(test::ReadBytes(file), before);
  }
  dialogs.answers.push_back(TModalResult::Yes);
  Run("miOptimizeVertexs", {file});
  TakeMessages();
  EXPECT_EQ(test::ReadBytes(file), test::ReadBytes(town.PSDLFile()));
  EXPECT_FALSE(Frm3D->Busy);

  CutFile(file);
  const Bytes cut = test::ReadBytes(file);
  dialogs.answers.push_back(TModalResult::Yes);
  Run("miOptimizeVertexs", {file});
  EXPECT_TRUE(Contains(Message(), ToDisplayPath(file)));
  EXPECT_EQ(test::ReadBytes(file), cut);
  EXPECT_EQ(dialogs.answers.size(), 1u);  // nothing was asked
}

TEST_F(LayoutTools, RemoveBlocksRewritesTheFileWithoutTheBlocksOfTheTexture) {
  const AnsiString file = town.PSDLFile();
  const Bytes original = test::ReadBytes(file);
  // Cancelling the question ends the command.
  Run("miRemoveBlocks", {file});
  EXPECT_TRUE(TakeMessages().size() == 1u);  // the prompt
  EXPECT_EQ(test::ReadBytes(file), original);

  dialogs.inputs.push_back("GRASS");
  Run("miRemoveBlocks", {file});
  EXPECT_EQ(TakeMessages().back(), "Done.\nCount of removed blocks: 1");
  CPSDL layout;
  ASSERT_TRUE(layout.LoadFromFile(file));
  EXPECT_EQ(layout.Blocks.Count(), 2);
  EXPECT_EQ(layout.BlockTypes.Count(), 2);
  EXPECT_EQ(layout.PropRules.Count(), 2);

  // A text that matches nothing still rewrites the file and says so.
  dialogs.inputs.push_back("tree");
  Run("miRemoveBlocks", {file});
  EXPECT_EQ(TakeMessages().back(), "Done.\nCount of removed blocks: 0");

  CutFile(file);
  const Bytes cut = test::ReadBytes(file);
  dialogs.inputs.push_back("road");
  Run("miRemoveBlocks", {file});
  const AnsiString refusal = TakeMessages().back();
  EXPECT_TRUE(Contains(refusal, ToDisplayPath(file))) << refusal;
  EXPECT_FALSE(Contains(refusal, "Done"));
  EXPECT_EQ(test::ReadBytes(file), cut);
}

TEST_F(LayoutTools, ExportToASEWritesTheStreetLayoutAsShown) {
  OpenCity(town.PSDLFile());
  TakeMessages();
  Run("miExportASE", {town / "town"});
  EXPECT_EQ(Message(), "Operation completed.");
  const std::string ase = test::ReadText(town / "town.ase");
  EXPECT_EQ(Occurrences(ase, "*GEOMOBJECT {"), test::kTownBlocks);
  EXPECT_FALSE(Frm3D->Busy);
  EXPECT_EQ(dialogs.fileRequests.back().Filter, "ASE File (*.ase)|*.ase");
}

TEST_F(LayoutTools, GenerateMapReportsSuccessOnlyWhenTheMapWasWritten) {
  const AnsiString map = town / "geometry/hudmap_mytown.pkg";
  Run("miGenerateMap", {town.PSDLFile()});
  EXPECT_EQ(Message(), "Map was created successfully.");
  EXPECT_GT(FileSizeOf(map), 0);

  DeleteFile(map);
  CutFile(town.PSDLFile());
  Run("miGenerateMap", {town.PSDLFile()});
  const AnsiString refusal = Message();
  EXPECT_TRUE(Contains(refusal, ToDisplayPath(town.PSDLFile()))) << refusal;
  EXPECT_FALSE(FileExists(map));
}

TEST_F(LayoutTools, RouteMapFromATextIsCompiledBesideItsLog) {
  test::WriteText(town / "roads.txt", test::kTownText);
  Run("miGenBaiTXT", {town / "roads.txt", town / "maps"});
  EXPECT_EQ(Message(), "BAI file was succesful generated.\nCheck _log.txt for details");
  EXPECT_GT(FileSizeOf(town / "maps.bai"), 0);
  EXPECT_TRUE(FileExists(town / "maps_log.txt"));
  // Cancelling the second dialog ends the command without a message.
  Run("miGenBaiTXT", {town / "roads.txt"});
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(LayoutTools, RouteMapFromALayoutUsesTheSettingsOfTheLastUse) {
  const AnsiString bai = town / "city/town.bai";
  bool deadEndsShown = false;
  test::WhenShown(*FrmBaiSettings, [&] {
    deadEndsShown = test::Child<QCheckBox>(*FrmBaiSettings, "cbDeadEnd")->isChecked();
    test::Child<QCheckBox>(*FrmBaiSettings, "cbDeadEnd")->setChecked(false);
    test::Child<QRadioButton>(*FrmBaiSettings, "rbBlockType")->setChecked(true);
    test::Child<QPushButton>(*FrmBaiSettings, "btnOK")->click();
  });
  Run("miGenBaiPSDL", {town.PSDLFile(), bai});
  EXPECT_TRUE(deadEndsShown);
  // The town has no intersections: the text is written and compiled, and the message tells the
  // compile's own result.
  ASSERT_TRUE(FileExists(town / "city/town_bai.txt"));
  const bool compiled =
      GenerateBai(town / "city/town_bai.txt", town / "check.bai", town / "check_log.txt");
  EXPECT_EQ(Message(), RouteMapMessage(compiled));
  EXPECT_TRUE(FileExists(town / "city/town_log.txt"));

  // Closed however, the window goes on with what it shows; the choices stayed.
  bool deadEndsKept = true, blockTypeKept = false;
  test::WhenShown(*FrmBaiSettings, [&] {
    deadEndsKept = test::Child<QCheckBox>(*FrmBaiSettings, "cbDeadEnd")->isChecked();
    blockTypeKept = test::Child<QRadioButton>(*FrmBaiSettings, "rbBlockType")->isChecked();
    FrmBaiSettings->reject();
  });
  dialogs.answers = {TModalResult::Yes};  // the route map made above is replaced
  Run("miGenBaiPSDL", {town.PSDLFile(), bai});
  EXPECT_FALSE(deadEndsKept);
  EXPECT_TRUE(blockTypeKept);
  TakeMessages();

  // A layout that cannot be read whole gives an error and no text.
  DeleteFile(town / "city/town_bai.txt");
  CutFile(town.PSDLFile());
  test::WhenShown(*FrmBaiSettings, [] { FrmBaiSettings->accept(); });
  dialogs.answers = {TModalResult::Yes};
  Run("miGenBaiPSDL", {town.PSDLFile(), bai});
  const std::vector<AnsiString> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], test::ReplaceQuestion(bai));
  const AnsiString refusal = messages[1];
  EXPECT_TRUE(Contains(refusal, ToDisplayPath(town.PSDLFile()))) << refusal;
  EXPECT_FALSE(FileExists(town / "city/town_bai.txt"));
}

const char* const kBodiesFolder = "Choose directory which contains PKG files";
const char* const kTexturesFolder = "Select directory contains TGA files";

TEST_F(LayoutTools, RouteMapFromTheSampleTownsLayoutIsCompiled) {
  C3DModel scene;
  test::LoadSceneForBuild(test::WriteSampleTown(town / "source").scene, scene);
  CPSDL layout;
  CreatePSDLFromScene(layout, scene);
  ASSERT_TRUE(layout.SaveToFile(town / "city/sample.psdl"));
  test::WhenShown(*FrmBaiSettings, [] { FrmBaiSettings->accept(); });
  Run("miGenBaiPSDL", {town / "city/sample.psdl", town / "race/sample"});
  EXPECT_EQ(Message(), kRouteMapDone);
  EXPECT_GT(FileSizeOf(town / "race/sample.bai"), 0);
  EXPECT_TRUE(FileExists(town / "race/sample_bai.txt"));
  EXPECT_TRUE(FileExists(town / "race/sample_log.txt"));
}

class PackageTools : public LayoutTools {
 protected:
  // The folder dialog's caption and one message after it: the message.
  AnsiString FolderToolMessage(const char* caption) {
    const std::vector<AnsiString> messages = TakeMessages();
    EXPECT_EQ(messages.size(), 2u);
    if (messages.size() != 2) return {};
    EXPECT_EQ(messages[0], caption);
    return messages[1];
  }
  // A package of the named entries: the town box's shaders, and its body under each other name.
  void WritePackage(const AnsiString& path, const std::vector<AnsiString>& names) {
    CPKG package;
    for (const AnsiString& name : names) {
      CPKG box;
      ASSERT_TRUE(box.LoadFromFile(town / "geometry/box.pkg"));
      package.Files.Add(box.Files.Extract(name == "shaders" ? 0 : 1));
      package.Files.Last()->Name.Assign(name);
    }
    ASSERT_TRUE(package.SaveToFile(path));
  }
  std::vector<AnsiString> Entries(const AnsiString& path) {
    CPKG package;
    EXPECT_TRUE(package.LoadFromFile(path));
    std::vector<AnsiString> names;
    for (const CPKGFile* entry : package.Files) names.push_back(entry->Name.ToString());
    return names;
  }
  // Answers the Bodies dialog: the four boxes, then OK.
  void AnswerBodies(bool m, bool l, bool vl, bool references) {
    test::WhenShown(*FrmBodies, [=] {
      test::Child<QCheckBox>(*FrmBodies, "cbM")->setChecked(m);
      test::Child<QCheckBox>(*FrmBodies, "cbL")->setChecked(l);
      test::Child<QCheckBox>(*FrmBodies, "cbVL")->setChecked(vl);
      test::Child<QCheckBox>(*FrmBodies, "cbReferences")->setChecked(references);
      test::Child<QPushButton>(*FrmBodies, "btnOk")->click();
    });
  }
};

TEST_F(PackageTools, RemoveBodiesStripsEveryPackageButADamagedOne) {
  ForceDirectories(town / "pkgs");
  WritePackage(town / "pkgs/a.pkg", {"H", "M", "L", "VL", "shaders"});
  WritePackage(town / "pkgs/b.pkg", {"L", "H", "M"});
  WritePackage(town / "pkgs/c.pkg", {"H", "M"});
  CutFile(town / "pkgs/c.pkg", 3);
  const Bytes damaged = test::ReadBytes(town / "pkgs/c.pkg");

  // Cancelling the Bodies dialog changes nothing.
  test::WhenShown(*FrmBodies, [] { FrmBodies->reject(); });
  Run("miRemoveAdditionalBodies", {town / "pkgs"});
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{kBodiesFolder});
  EXPECT_EQ(Entries(town / "pkgs/a.pkg").size(), 5u);

  AnswerBodies(true, false, true, false);
  Run("miRemoveAdditionalBodies", {town / "pkgs"});
  EXPECT_EQ(FolderToolMessage(kBodiesFolder),
            "3 additional bodies or references were removed\n\nThese packages were left as they "
            "were:\nc.pkg -> could not be read whole\n");
  EXPECT_EQ(Entries(town / "pkgs/a.pkg"), (std::vector<AnsiString>{"H", "L", "shaders"}));
  EXPECT_EQ(Entries(town / "pkgs/b.pkg"), (std::vector<AnsiString>{"L", "H"}));
  EXPECT_EQ(test::ReadBytes(town / "pkgs/c.pkg"), damaged);
  EXPECT_FALSE(Frm3D->Busy);
  // The dialog offers the last confirmed choice again.
  EXPECT_FALSE(test::Child<QCheckBox>(*FrmBodies, "cbL")->isChecked());
}

TEST_F(PackageTools, TGAValidatorNamesTheTexturesThatFail) {
  Run("miTGAValidator", {town / "texture"});
  EXPECT_EQ(FolderToolMessage(kTexturesFolder), "All(3) TGA files are OK.");
  test::WriteBytes(town / "texture/broken.tga", Bytes{0, 0, 2, 0});
  Run("miTGAValidator", {town / "texture"});
  const AnsiString report = FolderToolMessage(kTexturesFolder);
  EXPECT_TRUE(StartsWith(report, "Incorrect TGA files:\nbroken.tga -> ")) << report;
  EXPECT_EQ(Occurrences(report, "\n"), 2);
}

}  // namespace
}  // namespace quenby
