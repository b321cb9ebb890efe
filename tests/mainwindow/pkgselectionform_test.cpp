/*
 * Drives the package picker through its own controls, on generated packages in a temporary folder.
 * Execute does not return until the form closes, so a test first queues its action with WhenShown
 * and then calls Execute, which runs the action inside the form's event loop. An action that
 * leaves the form open gets it cancelled, and Execute then answers false. States that matter while
 * the form is open are copied to locals inside the action and checked afterwards, while the
 * answers, the list and the preview are read from the form after it has closed.
 */
#include "mainwindow/pkgselectionform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

#include "formats/pkgfile.h"
#include "formats/pkggeometry.h"
#include "formats/pkgshaders.h"
#include "mainwindow/modaldialogs.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/formchildren.h"
#include "ui/openglpanel.h"

namespace quenby {
namespace {

using test::Child;

// A package of one shader showing `texture` and one body per name, each a ground triangle
// (both windings, so it faces the camera from any side) from (-reach, y, -reach) reaching to
// 3 * reach along X and Z, body i at height y = i * reach / 10.
void WritePackage(const AnsiString& path, const std::vector<AnsiString>& bodies, float reach,
                  const char* texture = "brick") {
  CPKG pkg;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    // The body owns its sections and strips, so the raw strip pointer is good as long as the body
    // lives; the body is filled before it moves into the package.
    auto body = std::make_unique<CPKGFileData_HKLVL>();
    CPKGStrip* strip =
        body->Sections.Emplace(kDefaultVertexFormat)->Strips.Emplace(kDefaultVertexFormat);
    // With reach 2, bodies 0 to 3 lie at heights 0, 0.2, 0.4 and 0.6, well below 3 * reach, so the
    // height never decides the largest coordinate in these tests.
    const float y = static_cast<float>(i) * reach / 10;
    // The origin lies inside this triangle, so the middle of the preview is covered. A reach of 0
    // puts all three corners on the origin.
    for (const auto& [x, z] : {std::pair{-reach, -reach}, {3 * reach, -reach}, {-reach, 3 * reach}})
      strip->Vertices.Emplace(kDefaultVertexFormat)->Position = CVertex3D(x, y, z);
    for (std::uint16_t index : {0, 1, 2, 0, 2, 1}) strip->Indices.Emplace()->Value = index;
    pkg.Files.Emplace(bodies[i], std::move(body));
  }
  auto shaders = std::make_unique<CPKGFileData_Shaders>();
  auto* shader = shaders->Shaders.Emplace<CIntPKGShader>();
  shader->Texture.Assign(texture);
  shader->Diffuse = {255, 255, 255, 255};
  pkg.Files.Emplace("shaders", std::move(shaders));
  // A failed ASSERT leaves just this helper; the calling test is marked failed but runs on.
  ASSERT_TRUE(pkg.SaveToFile(path));
}

// A 2 x 2 uncompressed 24-bit TGA of one colour.
void WriteTga(const AnsiString& path, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  test::ByteBuilder b;
  // Three bytes and nine zeros fill the header up to the width at byte 12.
  b.U8(0).U8(0).U8(2).Repeat(0, 9).U16(2).U16(2).U8(24).U8(0);
  // TGA stores a pixel as blue, green, red.
  for (int i = 0; i < 4; ++i) b.U8(blue).U8(green).U8(red);
  test::WriteBytes(path, b);
}

// A city folder beside its "geometry" and "texture" folders; the picker is given the
// geometry folder as the main window names it, through the city folder.
class ModelPicker : public testing::Test {
 protected:
  ModelPicker() {
    // The city folder stays empty but has to exist, since the path given to the picker goes
    // through it and back out.
    for (const char* folder : {"city", "geometry", "texture"}) CreateDir(dir / folder);
    form.resize(640, 400);
  }

  QTreeWidget* Files() { return Child<QTreeWidget>(form, "lvFiles"); }
  QPushButton* Ok() { return Child<QPushButton>(form, "btnOk"); }
  QStringList Captions() {
    QStringList captions;
    for (int i = 0; i < Files()->topLevelItemCount(); ++i)
      captions << Files()->topLevelItem(i)->text(0);
    return captions;
  }
  // Changes the selection as code, without a mouse click. With multiple choice, rows selected
  // earlier stay selected.
  void Select(int row, bool selected = true) { Files()->topLevelItem(row)->setSelected(selected); }

  test::TempDir dir;
  // Mixes both separators and a parent part on purpose of the tests below. It is built from dir,
  // so it must stay declared after it.
  const AnsiString geometry = dir / "city/..\\geometry\\";
  TFrmPKGSelect form;
};

TEST_F(ModelPicker, AFolderWithoutPackagesOffersNothingToChoose) {
  test::WriteText(dir / "geometry/readme.txt", "not a package");
  // Starts as the opposite of the expected value, so the check also fails if the action never ran.
  bool okEnabled = true;
  test::WhenShown(form, [&] {
    okEnabled = Ok()->isEnabled();
    Ok()->click();  // a disabled button does nothing
    if (form.isVisible()) Child<QPushButton>(form, "btnCancel")->click();
  });
  EXPECT_FALSE(form.Execute(geometry, false));
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(Files()->topLevelItemCount(), 0);
  EXPECT_EQ(form.windowTitle(), "Choose PKG file");
}

TEST_F(ModelPicker, ListsPackagesInNameOrderWithSizesAndTheFolderWithoutParentParts) {
  // Sorting by character code would put the capital Z first; the expected order ignores case.
  WritePackage(dir / "geometry/Zebra.pkg", {"H"}, 1);
  WritePackage(dir / "geometry/apple.PKG", {"H", "M"}, 1);
  WritePackage(dir / "geometry/mango.pkg", {"H"}, 1);
  test::WriteText(dir / "geometry/mango.mtx", "");
  // The empty action leaves the form open, so it is cancelled as soon as it has been shown.
  test::WhenShown(form, [] {});
  EXPECT_FALSE(form.Execute(geometry, false));

  EXPECT_EQ(Captions(), QStringList({"apple.PKG", "mango.pkg", "Zebra.pkg"}));
  EXPECT_EQ(Files()->topLevelItem(0)->text(1).toLongLong(), FileSizeOf(dir / "geometry/apple.PKG"));
  EXPECT_EQ(Files()->headerItem()->text(0), "Name");
  EXPECT_EQ(Files()->headerItem()->text(1), "Size");
  const QString shown = Child<QLabel>(form, "lblDirectory")->text();
  EXPECT_TRUE(shown.startsWith("Directory: ")) << shown.toStdString();
  EXPECT_FALSE(shown.contains("..")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QString("geometry") + QDir::separator())) << shown.toStdString();
  // Only the label is cleaned of the parent part; Directory keeps the path exactly as it was
  // given, and the answers are built on that.
  EXPECT_EQ(form.Directory, geometry);
}

TEST_F(ModelPicker, SingleChoiceAnswersTheSelectedPackage) {
  for (const char* name : {"a.pkg", "b.pkg", "c.pkg"})
    WritePackage(dir / ("geometry/" + AnsiString(name)), {"H"}, 1);
  bool okBefore = true;
  test::WhenShown(form, [&] {
    okBefore = Ok()->isEnabled();
    Select(1);
    Ok()->click();
  });
  ASSERT_TRUE(form.Execute(geometry, false));
  EXPECT_FALSE(okBefore);
  EXPECT_EQ(form.FileName, geometry + "b.pkg");
  // Single choice answers in FileName and leaves FileNames empty; multiple choice does the
  // reverse.
  EXPECT_EQ(form.FileNames.Count(), 0);
  EXPECT_EQ(Files()->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(ModelPicker, MultipleChoiceAnswersTheSelectedPackagesInRowOrder) {
  for (const char* name : {"a.pkg", "b.pkg", "c.pkg", "d.pkg"})
    WritePackage(dir / ("geometry/" + AnsiString(name)), {"H"}, 1);
  test::WhenShown(form, [&] {
    // Selected out of order so that the answer can be told apart: rows 3, 0, 2 must come back as
    // a, c, d.
    Select(3);
    Select(0);
    Select(2);
    Ok()->click();
  });
  ASSERT_TRUE(form.Execute(geometry, true));
  ASSERT_EQ(form.FileNames.Count(), 3);
  EXPECT_EQ(*form.FileNames[0], geometry + "a.pkg");
  EXPECT_EQ(*form.FileNames[1], geometry + "c.pkg");
  EXPECT_EQ(*form.FileNames[2], geometry + "d.pkg");
  EXPECT_EQ(form.FileName, "");

  // The next use starts empty again, and Cancel answers false.
  test::WhenShown(form, [&] {
    Select(1);
    Child<QPushButton>(form, "btnCancel")->click();
  });
  EXPECT_FALSE(form.Execute(geometry, true));
  // Neither the three earlier answers nor the row selected before Cancel may remain.
  EXPECT_EQ(form.FileNames.Count(), 0);
}

TEST_F(ModelPicker, PreviewShowsEveryBodyFittedToThreeUnitsAndKeepsItWhenDeselected) {
  WritePackage(dir / "geometry/tower.pkg", {"H", "M", "L", "VL"}, 2);
  bool okAfterDeselect = true;
  int meshesAfterDeselect = 0;
  test::WhenShown(form, [&] {
    Select(0);
    // Deselecting takes away the choice, so OK is disabled, but the model already loaded stays on
    // view.
    Select(0, false);
    okAfterDeselect = Ok()->isEnabled();
    meshesAfterDeselect = form.Model.Meshes.Count();
  });
  EXPECT_FALSE(form.Execute(geometry, false));
  // One mesh per body, lower ones included. With reach 2 the largest coordinate is 6, so the zoom
  // that fits it to three units is 3 / 6 = 0.5.
  EXPECT_EQ(form.Model.Meshes.Count(), 4);
  EXPECT_EQ(meshesAfterDeselect, 4);
  EXPECT_FALSE(okAfterDeselect);
  // The largest coordinate is 3 * 2.
  EXPECT_FLOAT_EQ(form.View.Zoom, 0.5f);
  EXPECT_EQ(form.View.RotationX, 45);
  EXPECT_EQ(form.View.RotationY, -45);

  // The next use lists again without touching the preview.
  test::WhenShown(form, [] {});
  form.Execute(geometry, false);
  EXPECT_EQ(form.Model.Meshes.Count(), 4);
}

TEST_F(ModelPicker, APackageAtTheOriginGetsZoomThree) {
  // Reach 0 gives a largest coordinate of 0, by which 3 cannot be divided; the zoom must then be 3
  // itself.
  WritePackage(dir / "geometry/dot.pkg", {"H"}, 0);
  test::WhenShown(form, [&] { Select(0); });
  form.Execute(geometry, false);
  ASSERT_EQ(form.Model.Meshes.Count(), 1);
  EXPECT_EQ(form.Model.GetMaxExtent(), 0);
  EXPECT_FLOAT_EQ(form.View.Zoom, 3);
}

TEST_F(ModelPicker, DamagedPackagesPreviewWhatCanBeRead) {
  // Saved beside the geometry folder, not in it, so the picker lists just the cut copies.
  WritePackage(dir / "whole.pkg", {"H", "M"}, 1);
  const test::Bytes whole = test::ReadBytes(dir / "whole.pkg");
  // One file for each length from 0 to one byte short of the whole. Adding 1000 gives the names
  // numbers of equal width.
  for (std::size_t size = 0; size < whole.size(); ++size)
    test::WriteBytes(dir / ("geometry/cut" + IntToStr(static_cast<int>(1000 + size)) + ".pkg"),
                     test::Bytes(whole.begin(), whole.begin() + size));
  int previewed = 0;
  test::WhenShown(form, [&] {
    for (int row = 0; row < Files()->topLevelItemCount(); ++row) {
      // Making a row current also selects it under single selection, so each pass loads the next
      // damaged package into the preview.
      Files()->setCurrentItem(Files()->topLevelItem(row));
      ASSERT_TRUE(Ok()->isEnabled()) << row;
      // Holds even where no body could be read: an infinite, undefined or zero zoom would spoil
      // the view.
      ASSERT_TRUE(std::isfinite(form.View.Zoom) && form.View.Zoom > 0) << row;
      ++previewed;
    }
  });
  form.Execute(geometry, false);
  // An ASSERT in the action leaves just the lambda, so this count also shows that the loop reached
  // the last file.
  EXPECT_EQ(previewed, static_cast<int>(whole.size()));
}

TEST_F(ModelPicker, PreviewTexturesComeFromTheTextureFolderFirst) {
  WritePackage(dir / "geometry/box.pkg", {"H"}, 1);
  // Both folders hold a texture of the same name, blue here and red beside the package, so the
  // colour drawn tells which one was loaded.
  WriteTga(dir / "texture/brick.tga", 0, 0, 255);
  WriteTga(dir / "geometry/brick.tga", 255, 0, 0);
  QImage picture;
  test::WhenShown(form, [&] {
    Select(0);
    // Grabbed inside the action, while the form is still open with the package selected.
    picture = Child<TOpenGLAPPanel>(form, "pnlOpenGL")->grabFramebuffer();
  });
  form.Execute(geometry, false);
  ASSERT_FALSE(picture.isNull());
  // The triangle covers the middle, and the full white diffuse colour is expected to leave the
  // texture's blue unchanged.
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0, 0, 255));
}

TEST_F(ModelPicker, ShowDirectoryExploresTheFolderWithoutParentParts) {
  std::vector<AnsiString> explored;
  // Stands in for opening a file manager: it records the folder asked for and answers false.
  form.Explore = [&](const AnsiString& folder) {
    explored.push_back(folder);
    return false;
  };
  test::WhenShown(form, [&] { Child<QPushButton>(form, "btnShowDirectory")->click(); });
  // The folder need not exist, since the check is on the path text alone: "city\.." folds away
  // before Explore gets it.
  form.Execute("D:\\Games\\My City\\city\\..\\geometry\\", false);
  EXPECT_EQ(explored, (std::vector<AnsiString>{"D:\\Games\\My City\\geometry\\"}));
}

}  // namespace
}  // namespace quenby
