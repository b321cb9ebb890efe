// Saving the layers of the open city: the files written, the messages, failed saves that keep
// the old file, and layers that were read only partly.
#include <QLabel>
#include <algorithm>
#include <filesystem>

#include "mainwindowfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "testtown.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

using test::Bytes;
using test::ReadBytes;

class SavingLayers : public test::MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    original.inst = ReadBytes(town.InstFile());
    original.props = ReadBytes(town.PropsFile());
    original.aimap = ReadBytes(town.AimapFile());
    original.psdl = ReadBytes(town.PSDLFile());
  }
  void Open() {
    OpenCity(town.PSDLFile());
    TakeMessages();
  }

  test::TTestTown town;
  struct {
    Bytes inst, props, aimap, psdl;
  } original;
};

TEST_F(SavingLayers, EachLayerIsWrittenAsItWasRead) {
  Open();
  struct SCase {
    const char* SaveAs;
    const char* Name;
    Bytes* Original;
    AnsiString TFrm3D::*FileName;
    const char* Message;
  };
  const SCase cases[] = {
      {"miSaveAsINSTFile", "copy.inst", &original.inst, &TFrm3D::InstFileName,
       "INST file was saved"},
      {"miSavePropsAs", "copy.pathset", &original.props, &TFrm3D::PropsFileName,
       "PROPS file was saved"},
      {"miSaveAimapAs", "copy.aimap", &original.aimap, &TFrm3D::AimapFileName,
       "AIMAP file was saved"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.SaveAs);
    dialogs.files.push_back(town / c.Name);
    Choose(c.SaveAs);
    EXPECT_EQ(ReadBytes(town / c.Name), *c.Original);
    EXPECT_EQ(Frm3D->*c.FileName, town / c.Name);
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{c.Message});
  }
  // The save dialogs start in the city's folders and add the layer's extension.
  ASSERT_EQ(dialogs.fileRequests.size(), 4u);  // the street layout, then the three saves
  EXPECT_EQ(dialogs.fileRequests[1].InitialDir, town.CityDir());
  EXPECT_EQ(dialogs.fileRequests[1].DefaultExt, "inst");
  EXPECT_EQ(dialogs.fileRequests[2].InitialDir, town.CityDir() + "mytown");
  EXPECT_EQ(dialogs.fileRequests[3].Filter, "AIMAP File (*.aimap)|*.aimap");
  EXPECT_EQ(dialogs.fileRequests[3].InitialDir, town.CityDir() + "..\\race\\mytown");
}

TEST_F(SavingLayers, NewLayersAreSavedOverTheFileLastLoaded) {
  Open();
  Choose("miNewInstFile");
  Choose("miSaveINSTFile");
  EXPECT_TRUE(ReadBytes(town.InstFile()).empty());
  Choose("miNewPropsFile");
  Choose("miSaveProps");
  EXPECT_EQ(ReadBytes(town.PropsFile()), (Bytes{'P', 'T', 'H', '1', 0, 0, 0, 0, 0x90, 0, 0, 0}));
  EXPECT_EQ(TakeMessages(),
            (std::vector<AnsiString>{"INST file was saved", "PROPS file was saved"}));
}

TEST_F(SavingLayers, SavePSDLKeepsTheFirstBackup) {
  Open();
  const AnsiString backup = town / "city/mytown.bak";
  Choose("miSavePSDL");
  EXPECT_EQ(ReadBytes(backup), original.psdl);
  EXPECT_EQ(ReadBytes(town.PSDLFile()), original.psdl);
  // A second save leaves the older backup alone.
  test::WriteBytes(backup, {1, 2, 3});
  Choose("miSavePSDL");
  EXPECT_EQ(ReadBytes(backup), (Bytes{1, 2, 3}));
  EXPECT_EQ(ReadBytes(town.PSDLFile()), original.psdl);
  EXPECT_TRUE(TakeMessages().empty());
}

// The names of every file below `root`, to see that a failed save leaves nothing beside them.
std::vector<AnsiString> AllFiles(const AnsiString& root) {
  std::vector<AnsiString> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SavingLayers, AFailedSaveSaysSoAndKeepsTheOldFile) {
  struct SSave {
    const char* item;
    AnsiString file;
    const char* message;  // how the box begins; empty for the file error's own box
  };
  const SSave saves[] = {
      {"miSaveINSTFile", town.InstFile(), "INST file was not saved: "},
      {"miSaveProps", town.PropsFile(), "PROPS file was not saved: "},
      {"miSavePSDL", town.PSDLFile(), "The street layout was not saved: "},
      {"miSaveAimap", town.AimapFile(), ""},
  };
  Open();
  // Saved once whole: what each save writes, and the backup that Save PSDL keeps.
  for (const SSave& save : saves) Choose(save.item);
  for (const AnsiString& message : TakeMessages())
    ASSERT_FALSE(Contains(message, "not")) << message;
  const std::vector<AnsiString> files = AllFiles(town.Root());
  // What is on disk now differs from every layer held, so any write would show.
  const Bytes old = {'o', 'l', 'd'};
  for (const SSave& save : saves) {
    const auto bytes = static_cast<std::int64_t>(ReadBytes(save.file).size());
    for (const std::int64_t budget : {std::int64_t{0}, bytes / 2, bytes - 1}) {
      SCOPED_TRACE(std::string(save.item) + " failing after " + std::to_string(budget));
      test::WriteBytes(save.file, old);
      {
        const TScopedWriteFailure failure(budget);
        Choose(save.item);
      }
      EXPECT_EQ(ReadBytes(save.file), old);
      const std::vector<AnsiString> messages = TakeMessages();
      ASSERT_EQ(messages.size(), 1u);
      if (*save.message) {
        EXPECT_TRUE(StartsWith(messages[0], save.message)) << messages[0];
        EXPECT_TRUE(Contains(messages[0], "is as it was")) << messages[0];
      }
      EXPECT_FALSE(Contains(messages[0], "was saved")) << messages[0];
      EXPECT_EQ(AllFiles(town.Root()), files);
      EXPECT_FALSE(Frm3D->Busy);
    }
  }
}

TEST_F(SavingLayers, LayersReadOnlyPartlyAreNotSavedOverTheirFile) {
  // The objects file and the street layout lose their last bytes.
  Bytes inst = original.inst;
  inst.resize(inst.size() - 3);
  test::WriteBytes(town.InstFile(), inst);
  Bytes psdl = original.psdl;
  psdl.resize(psdl.size() - 10);
  test::WriteBytes(town.PSDLFile(), psdl);
  Open();
  EXPECT_EQ(List("lvInsts")->Count(), 3);

  Choose("miSaveINSTFile");
  Choose("miSavePSDL");
  EXPECT_EQ(ReadBytes(town.InstFile()), inst);
  EXPECT_EQ(ReadBytes(town.PSDLFile()), psdl);
  EXPECT_FALSE(FileExists(town / "city/mytown.bak"));
  const std::vector<AnsiString> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(Contains(messages[0], "could not be read whole")) << messages[0];
  EXPECT_TRUE(Contains(messages[1], "could not be read whole")) << messages[1];

  // Under another name the objects that were read are saved.
  dialogs.files.push_back(town / "rescued.inst");
  Choose("miSaveAsINSTFile");
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"INST file was saved"});
  CInst rescued;
  EXPECT_EQ(rescued.LoadFromFile(town / "rescued.inst"), 3);
}

TEST_F(SavingLayers, APoliceMapThatStopsHalfWayKeepsCarsMeshesAndRowsInStep) {
  test::WriteText(
      town.AimapFile(),
      "[Police]\r\n3\r\nbox\t1.0 0.0 2.0 0.0 0 15 0.5 50.0\r\nbox\t5.0 0.0 2.0 0.0 0 15 "
      "0.5 50.0\r\n");
  Open();
  EXPECT_EQ(Frm3D->Aimap.Police.Count(), 2);
  EXPECT_EQ(Frm3D->PoliceScene.Meshes.Count(), 2);
  EXPECT_EQ(List("lvPolices")->Count(), 2);
  EXPECT_GE(Frm3D->PoliceVisible.size(), 10000u);
  EXPECT_FALSE(Frm3D->Busy);
  EXPECT_FALSE(Control<QWidget>("pnlInfo")->isVisible());
  // The map keeps no file name, so saving asks where; the damaged file itself is refused, as it
  // still holds the car that was not read.
  EXPECT_EQ(Frm3D->AimapFileName, "");
  const Bytes damaged = ReadBytes(town.AimapFile());
  TakeMessages();
  dialogs.fileRequests.clear();
  dialogs.files.push_back(town.AimapFile());
  dialogs.answers.push_back(TModalResult::Yes);  // yes, replace it
  Choose("miSaveAimap");
  EXPECT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(ReadBytes(town.AimapFile()), damaged);
  const std::vector<AnsiString> refused = TakeMessages();
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0], test::ReplaceQuestion(town.AimapFile()));
  EXPECT_TRUE(Contains(refused[1], "could not be read whole")) << refused[1];

  // Under another name the cars that were read are saved.
  dialogs.files.push_back(town / "rescued.aimap");
  Choose("miSaveAimapAs");
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"AIMAP file was saved"});
  CAIMAP rescued;
  rescued.LoadFromFile(town / "rescued.aimap");
  EXPECT_EQ(rescued.Police.Count(), 2);
}

}  // namespace
}  // namespace quenby
