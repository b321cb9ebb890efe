// Opening a city in the main window: its layers, lists, flags, caption and picture.
#include <GL/gl.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>

#include "mainwindow/aboutform.h"
#include "mainwindow/pkgselectionform.h"
#include "mainwindow/selectionform.h"
#include "mainwindow/txtviewerform.h"
#include "mainwindowfixture.h"
#include "platform/paths.h"
#include "testtown.h"
#include "tools/shadereditorform.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

using test::MainWindow;

// Captions come back in row order, so one comparison with an expected vector checks the number of
// rows, their order and their text. An empty list gives an empty vector.
std::vector<AnsiString> Captions(const TListView& list) {
  std::vector<AnsiString> captions;
  for (int i = 0; i < list.Count(); ++i) captions.push_back(list.Caption(i));
  return captions;
}

AnsiString Text(const QLabel* label) { return FromQt(label->text()); }

// The width of the picture in slot `slot` of the main window's texture set; 0 when empty.
int TextureWidth(int set, int slot) {
  // OpenGL calls act on whichever context is current, so the panel's context must be made current
  // before its texture names mean anything.
  Frm3D->findChild<TOpenGLAPPanel*>("pnlOpenGL")->MakeCurrent();
  glBindTexture(GL_TEXTURE_2D, Frm3D->View.TextureSets[set][slot]);
  // Starts at 0 so that a query that writes nothing also reads as an empty slot.
  GLint width = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  return width;
}

// The state before any city is open. The test that opens a town checks the other side of many of
// these values, such as the caption, the enabled lists and the menu items.
TEST_F(MainWindow, StartsWithoutACityAndWithTheFileCommandsOff) {
  EXPECT_EQ(FromQt(Frm3D->windowTitle()), "Quenby 0.32 (new) by Orrin");
  EXPECT_GE(Frm3D->minimumWidth(), 800);
  EXPECT_GE(Frm3D->minimumHeight(), 630);
  for (const char* item : {"miOpenPSDL", "miOpenBAITxt", "miExit", "miReset3D"})
    EXPECT_TRUE(Item(item)->isEnabled()) << item;
  for (const char* item :
       {"miMergePSDL", "miSavePSDL", "miExportASE", "miNewInstFile", "miOpenInstFile",
        "miReloadINST", "miSaveINSTFile", "miSaveAsINSTFile", "miNewPropsFile", "miOpenProps",
        "miReloadProps", "miSaveProps", "miSavePropsAs", "miNewDecalsFile", "miOpenDecalsFile",
        "miNewAimap", "miOpenAimap", "miSaveAimap", "miSaveAimapAs"})
    EXPECT_FALSE(Item(item)->isEnabled()) << item;
  for (const char* item : {"miShowAxis", "miShowYellowSpheres", "miShowBai", "miTexturePSDL",
                           "miTexturePolice", "miTexOriginal", "miInstAutoCamera"})
    EXPECT_TRUE(Item(item)->isChecked()) << item;
  EXPECT_FALSE(Item("miWireframe")->isChecked());
  EXPECT_TRUE(List("lvPSDLObjects")->isEnabled());
  for (const char* list : {"lvInsts", "lvDecals", "lvPolices"})
    EXPECT_FALSE(List(list)->isEnabled()) << list;
  EXPECT_FALSE(Control<TTreeView>("tvProps")->isEnabled());
  for (const char* panel : {"pnlInfo", "gbPositions", "gbRotationAndScale", "gpInformations",
                            "pnlInstSettings", "gbPoliceOther", "bgCityMerge"})
    EXPECT_FALSE(Control<QWidget>(panel)->isVisible()) << panel;
  // There are flags for 10000 objects before a city is open, so the valid indices end at 9999. The
  // test with 10001 objects goes one past that.
  EXPECT_EQ(Frm3D->InstVisible.size(), 10000u);
  EXPECT_EQ(Frm3D->BaiScene.Materials.Count(), 1);
  // The windows that exist were made at start, each reached through its instance.
  EXPECT_NE(FrmAbout, nullptr);
  EXPECT_NE(FrmTxtViewer, nullptr);
  EXPECT_FALSE(FrmTxtViewer->isVisible());
  EXPECT_NE(FrmThingsToLoad, nullptr);
  EXPECT_NE(Frm3DSelection, nullptr);
  EXPECT_NE(FrmPKGSelect, nullptr);
  EXPECT_NE(FrmShaderEditor, nullptr);
  // The expected text is built from the panel's own size, so the check holds whatever size the
  // window gets on the machine that runs it.
  EXPECT_EQ(Text(Control<QLabel>("lblResolution")),
            "Resolution: " + IntToStr(Panel()->Width()) + "x" + IntToStr(Panel()->Height()));
}

TEST_F(MainWindow, OpensATownWithAllItsLayers) {
  test::TTestTown town;
  OpenCity(town.PSDLFile());

  EXPECT_EQ(FromQt(Frm3D->windowTitle()), "Quenby 0.32 (mytown) by Orrin");
  // The names below are compared as plain strings. CityDir ends in a separator, since file names
  // are appended to it directly, and the aimap path climbs out of the city folder with "..".
  EXPECT_EQ(Frm3D->CityName, "mytown");
  EXPECT_EQ(Frm3D->CityDir, town.CityDir());
  EXPECT_EQ(Frm3D->InstFileName, Frm3D->CityDir + "mytown.inst");
  EXPECT_EQ(Frm3D->PropsFileName, Frm3D->CityDir + "mytown\\props.pathset");
  EXPECT_EQ(Frm3D->AimapFileName, Frm3D->CityDir + "..\\race\\mytown\\roam.aimap_p");
  EXPECT_FALSE(Frm3D->Busy);
  EXPECT_FALSE(Control<QWidget>("pnlInfo")->isVisible());
  // The one missing package, and nothing else, is reported.
  EXPECT_EQ(TakeMessages(),
            std::vector<AnsiString>{"Incorrect pkg files:\n  ghost - not found in " +
                                    ToDisplayPath(town.CityDir() + "..\\geometry")});

  EXPECT_EQ(Captions(*List("lvPSDLObjects")),
            (std::vector<AnsiString>{"0:BLOCK_4", "1:BLOCK_4", "2:BLOCK_4"}));
  EXPECT_EQ(Control<QComboBox>("cbBlocks")->count(), 3);
  // A row whose package is missing is still listed and counted: "ghost" has no "H" before its name
  // but is one of the four. The letter therefore tells a found package from a missing one.
  EXPECT_EQ(Captions(*List("lvInsts")),
            (std::vector<AnsiString>{"H (box)", "H (box)", "H (lamp)", " (ghost)"}));
  EXPECT_EQ(Text(Control<QLabel>("lblInstInfo")), "Count: 4");
  EXPECT_EQ(Captions(*List("lvDecals")), std::vector<AnsiString>{"stripe"});
  EXPECT_EQ(Captions(*List("lvPolices")), (std::vector<AnsiString>{"H (box)", "H (box)"}));
  EXPECT_EQ(Text(Control<QLabel>("lblPoliceInfo")), "Count: 2");
  EXPECT_EQ(Frm3D->BaiScene.Meshes.Count(), 2);

  const TTreeView& tree = *Control<TTreeView>("tvProps");
  // Asserted, not just expected, because topLevelItem(0) returns null for an empty tree and is
  // dereferenced on the next line. The child counts below guard the child() calls in the same way.
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  const QTreeWidgetItem& root = *tree.topLevelItem(0);
  EXPECT_EQ(FromQt(root.text(0)), "PROPS");
  EXPECT_TRUE(root.isExpanded());
  ASSERT_EQ(root.childCount(), 3);
  EXPECT_EQ(FromQt(root.child(0)->text(0)), "H (lamp) single");
  EXPECT_EQ(FromQt(root.child(1)->text(0)), "H (lamp) directed");
  EXPECT_EQ(FromQt(root.child(2)->text(0)), "H (box) strips");
  EXPECT_EQ(FromQt(root.child(0)->child(1)->text(0)), "Base:30.0000 0.0000 10.0000");
  // The strips entry is indexed only after its count is known; its second child is an "Auto:"
  // position, while the second child of the single entry above is a "Base:" one.
  ASSERT_EQ(root.child(2)->childCount(), 4);
  EXPECT_EQ(FromQt(root.child(2)->child(1)->text(0)), "Auto:91.0000 0.0000 5.0000");
  EXPECT_EQ(Text(Control<QLabel>("lblPropsInfo")), "Count: 3");

  // Row colours follow the entries and the paths.
  EXPECT_EQ(List("lvInsts")->OnRowColor(0), QColor(0, 128, 0));
  EXPECT_EQ(List("lvInsts")->OnRowColor(2), QColor(255, 0, 0));
  EXPECT_EQ(tree.OnNodeColor(root.child(1)), QColor(0, 128, 0));
  EXPECT_EQ(tree.OnNodeColor(root.child(2)->child(0)), QColor(0, 0, 255));
  // An invalid QColor means that the callback gives the root no colour of its own.
  EXPECT_FALSE(tree.OnNodeColor(&root).isValid());

  for (const char* list : {"lvInsts", "lvDecals", "lvPolices"})
    EXPECT_TRUE(List(list)->isEnabled()) << list;
  for (const char* item : {"miSavePSDL", "miSaveINSTFile", "miReloadINST", "miReloadProps",
                           "miOpenAimap", "miNewDecalsFile", "miMergePSDL"})
    EXPECT_TRUE(Item(item)->isEnabled()) << item;

  // Every mesh visible, none selected, every row ticked.
  EXPECT_TRUE(std::all_of(Frm3D->InstVisible.begin(), Frm3D->InstVisible.end(),
                          [](std::uint8_t f) { return f == 1; }));
  EXPECT_EQ(List("lvInsts")->SelCount(), 0);
  EXPECT_TRUE(List("lvPolices")->Checked(1));

  // The camera looks at the city from the iso view.
  EXPECT_EQ(Frm3D->View.RotationX, 45);
  EXPECT_EQ(Frm3D->View.RotationY, -45);
  // The f suffix matters if the field is a float: 0.006 has no exact binary form, so a double
  // literal would not equal the stored value.
  EXPECT_EQ(Frm3D->View.Zoom, 0.006f);

  // The textures of the layers are loaded, and the view shows the town.
  EXPECT_EQ(TextureWidth(0, 0), 8);  // "road"
  EXPECT_EQ(TextureWidth(1, 0), 8);  // "boxtex" of the objects
  // Overwrites the zoom checked above, so it has to come after that check. grabFramebuffer renders
  // the scene before it copies the picture, so the new zoom shows without waiting for a paint
  // event.
  Frm3D->View.Zoom = 0.05f;
  const QImage picture = Panel()->grabFramebuffer();
  const QColor background(0, 77, 0);
  // Counts samples that differ from the background by more than 30, summed over the three
  // channels. For example, (10, 87, 10) differs by 10 + 10 + 10 = 30 and is not counted, while
  // (11, 87, 10) differs by 31 and is.
  int drawn = 0;
  for (int y = 0; y < picture.height(); y += 4)
    for (int x = 0; x < picture.width(); x += 4) {
      const QColor c = picture.pixelColor(x, y);
      if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
              std::abs(c.blue() - background.blue()) >
          30)
        ++drawn;
    }
  // Every fourth pixel of every fourth row is sampled, one in sixteen, so more than 100 samples
  // stand for roughly 1600 drawn pixels.
  EXPECT_GT(drawn, 100);
}

TEST_F(MainWindow, FindsTheCityFilesWhateverTheirLetterCase) {
  test::TTestTown town;
  // The same town with every folder and companion file named in other letter case.
  const auto rename = [&](const char* from, const char* to) {
    // This overload throws when the rename fails, so a mistyped or already renamed path ends the
    // test instead of leaving a file in its old case unnoticed.
    std::filesystem::rename(town / from, town / to);
  };
  // Contents are renamed before the folder that holds them. Where letter case matters,
  // "race/mytown/roam.aimap_p" no longer exists once "race" has become "RACE", which is also why
  // "city" comes last.
  rename("city/mytown.inst", "city/MyTown.INST");
  rename("city/mytown_bai.txt", "city/MYTOWN_Bai.Txt");
  rename("city/mytown/props.pathset", "city/mytown/Props.PathSet");
  rename("city/mytown", "city/MyTown");
  rename("race/mytown/roam.aimap_p", "race/mytown/ROAM.AIMAP_P");
  rename("race", "RACE");
  rename("geometry/box.pkg", "geometry/Box.PKG");
  rename("geometry", "Geometry");
  rename("tune", "TUNE");
  rename("city", "City");
  // Belongs between the last rename and the open: a listing kept from earlier would still hold the
  // old names.
  ForgetFolderListings();

  // Only the layout's path is given in its real case. The companions have to be found from the
  // name "mytown", although the object file, for one, is now "MyTown.INST".
  OpenCity(town / "City/mytown.psdl");
  EXPECT_EQ(List("lvInsts")->Count(), 4);
  // The "H" shows that the package itself was found as "Box.PKG"; a missing one would leave the
  // caption as " (box)".
  EXPECT_EQ(List("lvInsts")->Caption(0), "H (box)");
  EXPECT_EQ(List("lvDecals")->Count(), 1);
  EXPECT_EQ(List("lvPolices")->Count(), 2);
  EXPECT_EQ(Frm3D->BaiScene.Meshes.Count(), 2);
  ASSERT_EQ(Frm3D->PropsScene.Meshes.Count(), 3);
  EXPECT_EQ(Frm3D->PropsScene.Meshes[0]->Transformation.Position.y, 1.5f);  // its tuning file
  EXPECT_EQ(TakeMessages().size(), 1u);                                     // only the ghost
}

TEST_F(MainWindow, CancellingTheCityLoaderKeepsTheStreetLayoutAndTheOtherLayers) {
  test::TTestTown town;
  OpenCity(town.PSDLFile());
  TakeMessages();
  // Unticked first, so that finding it ticked after the second open shows that opening a city
  // resets it.
  Item("miTextureInst")->setChecked(false);
  // Another city of the same data folder, opened without its companions.
  ASSERT_TRUE(CopyFile(town.PSDLFile(), town / "city/second.psdl", true));
  // The callback rejects the form that offers the other layers. The caption below still changes to
  // the second city, because the street layout does not depend on that form.
  OpenCity(town / "city/second.psdl", [](TFrmThingsToLoad& form) { form.reject(); });
  EXPECT_EQ(FromQt(Frm3D->windowTitle()), "Quenby 0.32 (second) by Orrin");
  EXPECT_EQ(List("lvPSDLObjects")->Count(), 3);
  EXPECT_EQ(List("lvInsts")->Count(), 4);  // the first city's objects stay on screen
  // The object and props names are emptied although the first city's objects stay listed, while
  // the aimap name still points at the first city. The empty object name is what makes the save
  // below ask for one.
  EXPECT_EQ(Frm3D->InstFileName, "");
  EXPECT_EQ(Frm3D->PropsFileName, "");
  EXPECT_EQ(Frm3D->AimapFileName, town.CityDir() + "..\\race\\mytown\\roam.aimap_p");
  EXPECT_TRUE(Item("miTextureInst")->isChecked());
  EXPECT_TRUE(Item("miTexOriginal")->isChecked());
  EXPECT_TRUE(Item("miSaveINSTFile")->isEnabled());

  // Save INST now asks for a name; cancelling saves and says nothing.
  dialogs.fileRequests.clear();
  Choose("miSaveINSTFile");
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].Filter, "INST File (*.inst)|*.inst");
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(MainWindow, AMissingStreetLayoutIsReported) {
  // The answer is queued before the command runs, since the file dialog is answered from this list
  // while Choose is still running.
  dialogs.files.push_back("/nowhere/city.psdl");
  Choose("miOpenPSDL");
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"File you selected doesn't exist"});
  EXPECT_EQ(FromQt(Frm3D->windowTitle()), "Quenby 0.32 (new) by Orrin");
}

TEST_F(MainWindow, TenThousandAndOneObjectsHaveTheirFlagsAndRows) {
  test::TTestTown town;
  // The town's companions are declined, so the object list is filled from many.inst alone.
  OpenCity(town.PSDLFile(), [](TFrmThingsToLoad& form) { form.reject(); });
  CInst many;
  for (int i = 0; i < 10001; ++i) many.Add(test::SimpleEntry("box", 0, {float(i), 0, 0}, 0));
  ASSERT_TRUE(many.SaveToFile(town / "many.inst"));
  dialogs.files.push_back(town / "many.inst");
  Choose("miOpenInstFile");
  ASSERT_EQ(List("lvInsts")->Count(), 10001);
  // Indexing a vector past its end is undefined, so the size is asserted before entry 10000, the
  // flag of the 10001st object, is read. At least that many is enough; the vector may be longer.
  ASSERT_GE(Frm3D->InstVisible.size(), 10001u);
  EXPECT_EQ(Frm3D->InstVisible[10000], 1);
  EXPECT_EQ(Frm3D->InstSelected[10000], 0);

  Control<QPushButton>("btnINSTHideAll")->click();
  EXPECT_FALSE(List("lvInsts")->Checked(10000));
  // Looks at the whole vector, including flags beyond the last row if there are any, so hiding
  // must clear every one of them.
  EXPECT_TRUE(std::none_of(Frm3D->InstVisible.begin(), Frm3D->InstVisible.end(),
                           [](std::uint8_t f) { return f != 0; }));
  // Reloading brings the marks in line with the flags again: all shown, none selected.
  List("lvInsts")->SetSelected(3, true);
  Choose("miReloadINST");
  EXPECT_TRUE(List("lvInsts")->Checked(10000));
  EXPECT_EQ(Frm3D->InstVisible[10000], 1);
  EXPECT_EQ(List("lvInsts")->SelCount(), 0);

  // A smaller layer leaves no rows behind.
  Choose("miNewInstFile");
  EXPECT_EQ(List("lvInsts")->Count(), 0);
  EXPECT_EQ(Text(Control<QLabel>("lblInstInfo")), "Count: 0");
}

}  // namespace
}  // namespace quenby
