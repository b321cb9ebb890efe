// The file browser as a user works in it: choosing folders and files, looking at the preview,
// the text page and the image page, and converting and exporting models.
#include "tools/pkgbrowserform.h"
#include <algorithm>

#include <gtest/gtest.h>
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTreeView>
#include <chrono>
#include <thread>

#include "formats/aimapfile.h"
#include "formats/bbndfile.h"
#include "formats/instfile.h"
#include "formats/pathsetfile.h"
#include "formats/psdlfile.h"
#include "mainwindow/modaldialogs.h"
#include "model/modelimport.h"
#include "platform/paths.h"
#include "support/chunk3ds.h"
#include "support/formchildren.h"
#include "support/sampletown.h"
#include "support/scripted_dialogs.h"
#include "support/towntextures.h"
#include "tools/browserfixtures.h"
#include "tools/pkgbrowserconvert.h"
#include "tools/shadereditorform.h"
#include "ui/openglpanel.h"
#include "ui/qtext.h"

// Texts of failed checks in words.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quenby {
namespace {

using test::SColour;

constexpr SColour kYellow = {255, 255, 0};
constexpr SColour kWhite8 = {255, 255, 255};
constexpr SColour kRed8 = {255, 0, 0};
constexpr SColour kBackground = {0, 77, 0};
// The difference allowed per colour channel. It absorbs the rounding of the renderer and the loss
// in the JPEG picture, so (250, 255, 4) still counts as yellow.
constexpr int kTolerance = 6;

// Compares red, green and blue one by one and ignores alpha. A difference of exactly 6 still
// passes, 7 does not.
bool Near(const QColor& c, SColour e) {
  return std::abs(c.red() - e.r) <= kTolerance && std::abs(c.green() - e.g) <= kTolerance &&
         std::abs(c.blue() - e.b) <= kTolerance;
}

// Adds up the results of Near, where true counts as 1. The counts depend on how the driver fills
// edges, so the tests compare them with bounds or with each other, not with exact numbers. Zero is
// the exception: it means that nothing of that colour was drawn.
int CountPixels(const QImage& picture, SColour colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) count += Near(picture.pixelColor(x, y), colour);
  return count;
}

// Pixels within the tolerance of the background colour count as background. A result of 0
// therefore means an empty scene.
int PixelsOtherThanBackground(const QImage& picture) {
  return picture.width() * picture.height() - CountPixels(picture, kBackground);
}

// A package "car" of two bodies; the texture "paint" lies in the city's texture folder.
test::Bytes CarPackage() { return test::SquaresPackage({"body_H", "wheel"}, "paint"); }

// A scene of the object "walls" (a ground square of side 2 wearing "brick.tga") and its bound.
test::Bytes HouseScene() {
  // Each of the two triangles is given twice, with opposite winding: (0, 1, 2) and (0, 2, 1), (0,
  // 2, 3) and (0, 3, 2). The square is thus there from both sides, whichever way the preview is
  // turned. Its side of 2 is the extent that the conversion tests multiply by the typed scale.
  test::Object3ds walls;
  walls.name = "walls";
  walls.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  walls.mapping = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  walls.faces = {{0, 1, 2}, {0, 2, 3}, {0, 2, 1}, {0, 3, 2}};
  walls.groups = {{"brick", {0, 1, 2, 3}}};
  // This mesh carries no mapping and no material. It lies within the square, so it does not change
  // the extent of the scene.
  test::Object3ds bound;
  bound.name = "bound";
  bound.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  bound.faces = {{0, 1, 2}};
  test::Material3ds brick;
  brick.name = "brick";
  brick.texture = "brick.tga";
  return test::Scene3ds(
      {test::MaterialChunk(brick), test::MeshObjectChunk(walls), test::MeshObjectChunk(bound)});
}

// Keeps the order of the list, so comparing the result checks the order of the rows as well as
// their texts.
QStringList Rows(const QListWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
  return rows;
}

// The browser's controls, by their names.
struct SBrowserControls {
  // Finds the controls by object name, so renaming one in the form breaks the lookup here. The
  // form must be fully built before this runs.
  explicit SBrowserControls(const QWidget& form)
      : DirectoryListBox(test::Child<QTreeView>(form, "DirectoryListBox")),
        DriveComboBox(test::Child<QComboBox>(form, "DriveComboBox")),
        FileListBox(test::Child<QListView>(form, "FileListBox")),
        edtMask(test::Child<QLineEdit>(form, "edtMask")),
        lbMaterials(test::Child<QListWidget>(form, "lbMaterials")),
        lvObjects(test::Child<QListWidget>(form, "lvObjects")),
        cbDetails(test::Child<QCheckBox>(form, "cbDetails")),
        cbWireframe(test::Child<QCheckBox>(form, "cbWireframe")),
        btnShadersEditor(test::Child<QPushButton>(form, "btnShadersEditor")),
        btnShowAll(test::Child<QPushButton>(form, "btnShowAll")),
        btnHideAll(test::Child<QPushButton>(form, "btnHideAll")),
        btnExport(test::Child<QPushButton>(form, "btnExport")),
        btnConvert(test::Child<QPushButton>(form, "btnConvert")),
        pageControl(test::Child<QTabWidget>(form, "pageControl")),
        tab3D(test::Child<QWidget>(form, "tab3D")),
        tabText(test::Child<QWidget>(form, "tabText")),
        tabImage(test::Child<QWidget>(form, "tabImage")),
        pnlOpenGL(test::Child<TOpenGLAPPanel>(form, "pnlOpenGL")),
        mmConsole(test::Child<QPlainTextEdit>(form, "mmConsole")),
        lblImageFile(test::Child<QLabel>(form, "lblImageFile")),
        imgImage(test::Child<QLabel>(form, "imgImage")) {}

  // Borrowed pointers: the struct does not delete them, and they are good for no longer than the
  // form they were found in.
  QTreeView* DirectoryListBox;
  QComboBox* DriveComboBox;
  QListView* FileListBox;
  QLineEdit* edtMask;
  QListWidget* lbMaterials;
  QListWidget* lvObjects;
  QCheckBox* cbDetails;
  QCheckBox* cbWireframe;
  QPushButton* btnShadersEditor;
  QPushButton* btnShowAll;
  QPushButton* btnHideAll;
  QPushButton* btnExport;
  QPushButton* btnConvert;
  QTabWidget* pageControl;
  QWidget* tab3D;
  QWidget* tabText;
  QWidget* tabImage;
  TOpenGLAPPanel* pnlOpenGL;
  QPlainTextEdit* mmConsole;
  QLabel* lblImageFile;
  QLabel* imgImage;
};

// A city's data folder with its "geometry" and "texture" folders, and the browser.
class Browser : public testing::Test {
 protected:
  // ui looks into form, which works because form is declared before it and so is already built at
  // this point.
  Browser() : ui(form) {
    for (const char* folder : {"geometry", "texture", "city", "bound", "tune"})
      CreateDir(dir / folder);
    // A set size keeps the preview large enough for the pixel bounds used in the tests.
    form.resize(1000, 600);
  }

  // Needed before Picture in tests that look at pixels, since the panel has no context to draw
  // with until the form was shown. Tests that read just lists, texts and pages can do without it.
  void Show() {
    form.show();
    // The context comes up while events are handled, at a moment that varies by platform. The loop
    // ends as soon as the panel is valid and gives up after 200 rounds without failing by itself;
    // a later pixel check would then fail.
    for (int i = 0; i < 200 && !ui.pnlOpenGL->isValid(); ++i) QApplication::processEvents();
    // One more round handles the events, such as resizing and painting, that the loop's last round
    // may have left in the queue.
    QApplication::processEvents();
  }
  QImage Picture() {
    // Turning to the 3D page is a side effect that callers must allow for: a check of which page
    // the browser chose has to come before a call of Picture.
    ui.pageControl->setCurrentWidget(ui.tab3D);
    return ui.pnlOpenGL->grabFramebuffer();
  }

  // Chooses the file's folder in the folder list and clicks the file once the list shows it.
  void Select(const AnsiString& relative) {
    // Works through the views' models, not through mouse events. Selecting the file that is
    // already current changes nothing and so does not load it again; tests that want a reload
    // select another file in between.
    const AnsiString path = dir / relative;
    form.SetDirectory(ExtractFileDir(path));
    const QString name = PathToQt(ExtractFileName(path));
    QModelIndex row;
    QElapsedTimer clock;
    clock.start();
    // QFileSystemModel reads folders in a thread of its own and hands over the entries through the
    // event queue. Without processEvents the row would never turn up. The limit of 10 seconds
    // turns a missing file into a failed check, not an endless wait.
    while (!(row = FileRow(name)).isValid() && clock.elapsed() < 10000) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal check leaves just this function, not the test that called it. The test goes on with
    // the old selection, so its later checks may fail as well.
    ASSERT_TRUE(row.isValid()) << relative;
    ui.FileListBox->setCurrentIndex(row);
  }
  // The rows of the file list, as it shows them.
  QModelIndexList FileRows() const {
    // Asks the view for its model and root instead of the disk, so the effect of the mask and of
    // the chosen folder is part of what is tested.
    const QAbstractItemModel& model = *ui.FileListBox->model();
    const QModelIndex root = ui.FileListBox->rootIndex();
    QModelIndexList rows;
    for (int r = 0; r < model.rowCount(root); ++r) rows << model.index(r, 0, root);
    return rows;
  }
  // Compares the whole name with regard to case. An invalid index means "not there yet" to the
  // loop in Select.
  QModelIndex FileRow(const QString& name) const {
    for (const QModelIndex& row : FileRows())
      if (row.data().toString() == name) return row;
    return {};
  }
  QStringList Listed() {
    // Waits for the listing of the current folder to settle.
    for (int i = 0; i < 200; ++i) {
      // A fixed wait of at least 200 ms, not a wait for some row: callers also check that names
      // are absent, and an absent row gives nothing to wait for.
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QStringList names;
    for (const QModelIndex& row : FileRows()) names << row.data().toString();
    // Makes the result independent of the order in which the view holds its rows. Ignoring case
    // puts "a.pkg" before "B.PKG", where a plain sort would put the capital first.
    names.sort(Qt::CaseInsensitive);
    return names;
  }

  // Splitting an empty text gives one empty string, not an empty list. Tests for an empty page
  // therefore look at the text itself.
  QStringList Console() const { return ui.mmConsole->toPlainText().split('\n'); }
  // True when the three buttons are disabled together; a single enabled one makes it false. To
  // learn which one is enabled, ask the buttons themselves.
  bool CommandsDisabled() const {
    return !ui.btnShadersEditor->isEnabled() && !ui.btnExport->isEnabled() &&
           !ui.btnConvert->isEnabled();
  }
  // Uses checks that do not stop, so one run reports everything that was left over from the file
  // before. The argument names the file in the message.
  void ExpectEmptyPreview(const char* what) {
    EXPECT_EQ(form.Model.Meshes.Count(), 0) << what;
    EXPECT_EQ(ui.lvObjects->count(), 0) << what;
    EXPECT_EQ(ui.lbMaterials->count(), 0) << what;
    EXPECT_TRUE(ui.mmConsole->toPlainText().isEmpty()) << what;
    // isVisibleTo asks whether the label would be seen if the form were shown. It therefore also
    // works in tests that never call Show, where isVisible would be false in any case.
    EXPECT_FALSE(ui.imgImage->isVisibleTo(&form)) << what;
    EXPECT_TRUE(ui.lblImageFile->text().isEmpty()) << what;
    EXPECT_TRUE(CommandsDisabled()) << what;
  }

  // Follows Qt's meaning of the two button arguments: button is the one that caused the event,
  // held are those down after it. A move thus has NoButton as its cause, and the release of the
  // last button has NoButton as held.
  void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int x, int y) {
    QMouseEvent event(type, QPointF(x, y), ui.pnlOpenGL->mapToGlobal(QPointF(x, y)), button, held,
                      Qt::NoModifier);
    // sendEvent returns after the panel has handled the event, so the event may live on the stack
    // and the view can be checked on the next line.
    QApplication::sendEvent(ui.pnlOpenGL, &event);
  }

  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse, so the folder and the scripted answers outlive the form, and ui finds a finished
  // form.
  test::TempDir dir;
  // Stands in for the user: files and inputs hold the answers for the save dialog and the text
  // prompt, while messages and fileRequests record what was shown. Prompts for text are recorded
  // among the messages too. The records pile up until a test clears them.
  test::ScriptedDialogs dialogs;
  TFrmPKGBrowser form;
  const SBrowserControls ui;
};

TEST_F(Browser, APackagePreviewsWithItsObjectsTexturesAndOffsets) {
  // The package's name is in capitals and its offset file's in small letters, so the two must be
  // matched without regard to case. The offset file holds 48 bytes: 36 zeros for three vectors of
  // three floats, then the 12 bytes of the offset.
  test::WriteBytes(dir / "geometry/CAR.PKG", CarPackage());
  // Offsets of the "body" meshes: min, max, unknown, then the offset (0, 5, 0).
  test::WriteBytes(dir / "geometry/car_body.mtx",
                   test::ByteBuilder().Repeat(0, 36).F32(0).F32(5).F32(0));
  test::WriteBytes(dir / "texture/paint.tga", test::SolidTGA(kYellow));
  Show();
  EXPECT_EQ(form.windowTitle(), "File Browser 1.5");
  EXPECT_TRUE(CommandsDisabled());
  Select("geometry/CAR.PKG");

  EXPECT_EQ(Rows(*ui.lvObjects), QStringList({"body_H", "wheel"}));
  for (int i = 0; i < ui.lvObjects->count(); ++i)
    EXPECT_EQ(ui.lvObjects->item(i)->checkState(), Qt::Checked);
  EXPECT_EQ(Rows(*ui.lbMaterials), QStringList({"paint"}));
  // Which commands are offered depends on the kind of file. A package can be exported and have its
  // shaders edited; converting is for scenes, and the test of a ".3ds" file expects the exact
  // opposite of these three lines.
  EXPECT_TRUE(ui.btnShadersEditor->isEnabled());
  EXPECT_TRUE(ui.btnExport->isEnabled());
  EXPECT_FALSE(ui.btnConvert->isEnabled());
  EXPECT_EQ(ui.pageControl->currentWidget(), ui.tab3D);
  EXPECT_EQ(form.ModelFolder, dir / "geometry/");
  // The ".mtx" file lifted the body; the wheel has none of its own.
  EXPECT_FLOAT_EQ(form.Model.Meshes[0]->Vertices()[0]->y, 5);
  EXPECT_FLOAT_EQ(form.Model.Meshes[1]->Vertices()[0]->y, 0);
  EXPECT_FLOAT_EQ(form.View.Zoom, 3.0f / 5);
  // The mouse test below counts its turns from these two starting angles.
  EXPECT_FLOAT_EQ(form.View.RotationX, 45);
  EXPECT_FLOAT_EQ(form.View.RotationY, -45);
  // The texture came from the "..\texture\" folder.
  EXPECT_GT(CountPixels(Picture(), kYellow), 50);
}

TEST_F(Browser, ObjectRowsHideAndHighlightTheirMeshes) {
  test::WriteBytes(dir / "geometry/car.pkg", CarPackage());  // no texture file: drawn white
  Show();
  Select("geometry/car.pkg");
  // The white pixels with both meshes shown serve as the measure for the rest of this test.
  const int shown = CountPixels(Picture(), kWhite8);
  EXPECT_GT(shown, 100);

  // Hides one of two meshes, so some white must go and some must stay. Either bound alone would
  // also accept a picture with nothing hidden or with everything hidden.
  ui.lvObjects->item(0)->setCheckState(Qt::Unchecked);
  const int oneHidden = CountPixels(Picture(), kWhite8);
  EXPECT_GT(oneHidden, 20);
  EXPECT_LT(oneHidden, shown);

  ui.btnHideAll->click();
  EXPECT_EQ(ui.lvObjects->item(1)->checkState(), Qt::Unchecked);
  // With no mesh left the picture is pure background, which also shows that the preview draws no
  // grid or axes of its own.
  EXPECT_EQ(PixelsOtherThanBackground(Picture()), 0);

  // The meshes have to be shown again before the highlight is tested, since a hidden mesh would
  // not turn up in red.
  ui.btnShowAll->click();
  EXPECT_EQ(ui.lvObjects->item(0)->checkState(), Qt::Checked);
  ui.lvObjects->item(0)->setSelected(true);
  ui.lvObjects->item(1)->setSelected(true);
  const QImage selected = Picture();
  // Selecting changes the colour and not the shape: no white is left, and the red area matches the
  // former white one within a tenth. With 1000 white pixels, 900 to 1100 red ones pass.
  EXPECT_EQ(CountPixels(selected, kWhite8), 0);
  EXPECT_NEAR(CountPixels(selected, kRed8), shown, shown / 10);

  // Wireframe leaves just the edges of the selected, still red meshes, hence far fewer pixels than
  // the filled faces had.
  ui.cbWireframe->click();
  EXPECT_LT(CountPixels(Picture(), kRed8), shown / 2);
}

TEST_F(Browser, DetailsDumpThePackageWithoutTurningThePage) {
  test::WriteBytes(dir / "geometry/car.pkg", CarPackage());
  Select("geometry/car.pkg");
  // Turns to a page that neither a package nor a text would choose, so staying there shows that
  // ticking the box left the page alone.
  ui.pageControl->setCurrentWidget(ui.tabImage);
  ui.cbDetails->click();

  const QStringList lines = Console();
  // Guards the indexing below; a shorter dump stops the test here and does not read past the end
  // of the list.
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0], "body_H - unused vertex count:0");
  EXPECT_EQ(lines[1], "wheel - unused vertex count:0");
  // Three entries for two meshes: the two bodies and the "shaders" entry looked for below.
  EXPECT_EQ(lines[2], "Files count: 3");
  EXPECT_EQ(lines[3], "  ");
  EXPECT_TRUE(lines.contains("  File name: shaders"));
  EXPECT_EQ(ui.pageControl->currentWidget(), ui.tabImage);
  EXPECT_EQ(ui.lvObjects->count(), 2);

  // Unticking empties the text and, unlike ticking, does turn to the 3D page. The object list must
  // still have two rows, not four from being filled twice.
  ui.cbDetails->click();
  EXPECT_TRUE(ui.mmConsole->toPlainText().isEmpty());
  EXPECT_EQ(ui.pageControl->currentWidget(), ui.tab3D);
  EXPECT_EQ(ui.lvObjects->count(), 2);
}

TEST_F(Browser, DumpsAndTextFilesFillTheTextPage) {
  // The expected texts contain numbers such as "0.5" and "1.5", which would be written with a
  // comma under some regional settings.
  test::ScopedDecimalSeparator point('.');
  // TER: the header with one list offset, two things, one polygon record and one float record.
  test::ByteBuilder ter;
  // In file order: version 1, one polygon record, one float record, the byte 7, the box size 2 3
  // 4, the three unknowns 5 6 7, one list, two things. These counts decide how many records have
  // to follow.
  ter.F32(1).U32(1).U32(1).U8(7).F32(2).F32(3).F32(4).I32(5).I32(6).I32(7).U32(1).U32(2);
  // Nine floats make three vectors: the centre 1 2 3, the minimum 0 0 0 and the maximum 2 4 6 of
  // the box.
  for (int v : {1, 2, 3, 0, 0, 0, 2, 4, 6}) ter.F32(static_cast<float>(v));
  // The records in the numbers announced above: one list offset (9), two things (10 and 11), one
  // polygon record of four integers and one float record of four floats.
  ter.U16(9).U16(10).U16(11).I32(1).I32(2).I32(3).I32(4).F32(0.5f).F32(1).F32(1.5f).F32(2);
  test::WriteBytes(dir / "city/land.ter", ter);
  // Eight bytes are the version and the polygon count, 4 bytes each. The file ends before the
  // float count, which is therefore expected as 0 though the whole file says 1.
  test::WriteBytes(dir / "city/cut.ter", test::Bytes(ter.bytes().begin(), ter.bytes().begin() + 8));

  // The material and the polygon keep their default values, which is where the name "default" in
  // the expected text comes from.
  CBBNDFile bound;
  bound.Version = 1;
  bound.Vertices.Emplace(1.0f, 2.0f, 3.0f);
  bound.Materials.Emplace();
  bound.Polygons.Emplace();
  ASSERT_TRUE(bound.SaveToFile(dir / "bound/car.bbnd"));

  test::ByteBuilder mtx;
  for (float v : {-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f})
    mtx.F32(v);
  test::WriteBytes(dir / "geometry/car_body.mtx", mtx);

  // This file's entry in the table below lists no lines, so the loop checks just the path and the
  // empty line. The rest is compared after the loop with the file read back from disk.
  CAIMAP police;
  police.Lines = {"[Police]", "0"};
  police.SaveToFile(dir / "city/roam.AIMAP_P");
  test::WriteText(dir / "tune/car.dgBangerData", "Mass 1.5\r\nSize 2 3 4\r\n");

  struct SCase {
    const char* file;
    std::vector<QString> lines;  // the first lines after the path and the empty line
  };
  const SCase cases[] = {
      {"city/land.ter",
       {"Version: 1",
        "Polygons: 1",
        "Floats: 1",
        "Unknown char: 7",
        "Box width: 2",
        "Box height: 3",
        "Box depth: 4",
        "Unknown0: 5",
        "Unknown1: 6",
        "Unknown2: 7",
        "Lists: 1",
        "Thing List Total: 2",
        "Box center: 1 2 3",
        "Box min: 0 0 0",
        "Box max: 2 4 6",
        "  Things offset[0]: 9",
        "  Thing[0]: 10",
        "  Thing[1]: 11",
        "  StuffIndices[0]: 1 2 3 4",
        "  Stuff[0]: 0.5 1 1.5 2"}},
      // A file that ends early shows what it held and the defaults of the rest.
      {"city/cut.ter", {"Version: 1", "Polygons: 1", "Floats: 0", "Unknown char: 0"}},
      {"bound/car.bbnd",
       {"Version: 1", "Vertex count: 1", "Materials count: 1", "Polygons count: 1",
        "Vertex 0  XYZ(1 2 3)", "Material: 0", "  Name: default"}},
      {"geometry/car_body.mtx",
       {"Min Bound: -1 -2 -3", "Max Bound: 1 2 3", "Unknown: 0 0 0", "Offset: 0.5 0 0"}},
      {"city/roam.AIMAP_P", {}},
      {"tune/car.dgBangerData", {"Mass 1.5", "Size 2 3 4"}},
  };
  for (const SCase& c : cases) {
    // Starts from the 3D page for each file; otherwise the text page left by the file before would
    // satisfy the next check.
    ui.pageControl->setCurrentWidget(ui.tab3D);
    Select(c.file);
    EXPECT_EQ(ui.pageControl->currentWidget(), ui.tabText) << c.file;
    const QStringList lines = Console();
    // The 2 stands for the path and the empty line before the content. The check is fatal because
    // the lines are indexed below.
    ASSERT_GE(lines.size(), 2 + static_cast<qsizetype>(c.lines.size())) << c.file;
    EXPECT_EQ(lines[0], PathToQt(dir / c.file));
    EXPECT_EQ(lines[1], "");
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(lines[static_cast<qsizetype>(i) + 2], c.lines[i]) << c.file << " line " << i;
    EXPECT_TRUE(CommandsDisabled()) << c.file;
  }
  // The police map's text is shown as the file holds it.
  Select("city/roam.AIMAP_P");
  // The expected lines are read from the saved file, so the test need not repeat what SaveToFile
  // writes. Comparing the whole lists also catches extra lines at the end, which the loop above
  // would let pass.
  TStringList written;
  written.LoadFromFile(dir / "city/roam.AIMAP_P");
  QStringList expected = {PathToQt(dir / "city/roam.AIMAP_P"), ""};
  for (const AnsiString& line : written) expected << ToQt(line);
  EXPECT_EQ(Console(), expected);
}

TEST_F(Browser, PicturesOfEveryDecoderShowOnTheImagePage) {
  test::WriteBytes(dir / "texture/red.tga", test::SolidTGA({255, 0, 0}));
  test::WriteBytes(dir / "texture/green.TEX", test::SolidTEX({0, 255, 0}));
  test::WriteBytes(dir / "texture/blue.jpg", test::SolidJPEG({0, 0, 255}));
  const std::pair<const char*, SColour> cases[] = {
      {"texture/red.tga", {255, 0, 0}},
      {"texture/green.TEX", {0, 255, 0}},
      {"texture/blue.jpg", {0, 0, 255}},
  };
  for (const auto& [file, colour] : cases) {
    // As with the text files, this makes the turn to the image page visible for each picture and
    // not just for the first.
    ui.pageControl->setCurrentWidget(ui.tab3D);
    Select(file);
    EXPECT_EQ(ui.pageControl->currentWidget(), ui.tabImage) << file;
    EXPECT_TRUE(ui.imgImage->isVisibleTo(&form)) << file;
    EXPECT_EQ(ui.lblImageFile->text(), PathToQt(dir / file));
    const QImage picture = ui.imgImage->pixmap().toImage();
    // Pixel (1, 1) is read next, so the picture has to be at least two pixels wide.
    EXPECT_GE(picture.width(), 2) << file;
    EXPECT_TRUE(Near(picture.pixelColor(1, 1), colour)) << file;
  }

  // A picture no decoder reads shows nothing, and the page stays.
  test::WriteBytes(dir / "texture/odd.tga", test::ByteBuilder().U8(0).U8(0).U8(7).Repeat(0, 15));
  // The file is 18 bytes long, as long as a TGA header, and its image type 7 is not one the format
  // defines. The blue picture was on show before, so the checks below prove that it was taken
  // away.
  Select("texture/odd.tga");
  EXPECT_FALSE(ui.imgImage->isVisibleTo(&form));
  EXPECT_TRUE(ui.lblImageFile->text().isEmpty());
  EXPECT_EQ(ui.pageControl->currentWidget(), ui.tabImage);
}

TEST_F(Browser, OtherKindsEmptyThePreview) {
  test::WriteBytes(dir / "geometry/car.pkg", CarPackage());
  // Files saved from empty objects are valid ones of their kind. The preview is thus emptied
  // because of the kind of file, not because reading failed.
  ASSERT_TRUE(CPSDL().SaveToFile(dir / "city/city.psdl"));
  ASSERT_TRUE(CInst().SaveToFile(dir / "city/city.inst"));
  ASSERT_TRUE(CPathset().SaveToFile(dir / "city/props.pathset"));
  test::WriteBytes(dir / "city/house.3ds", HouseScene());
  C3DModel scene;
  // The ".ase" file is made from the ".3ds" scene by way of the program's own import and export,
  // so it holds real meshes and still must show nothing.
  LoadModelFrom3DS(dir / "city/house.3ds", scene);
  SaveModelAsASE(scene, dir / "city/house.ase");
  test::WriteText(dir / "city/readme", "no extension");
  Show();
  for (const char* file : {"city/city.psdl", "city/city.inst", "city/props.pathset",
                           "city/house.ase", "city/readme"}) {
    Select("geometry/car.pkg");
    // Makes sure there is something to empty: without the package before it, an empty preview
    // would prove nothing.
    ASSERT_EQ(ui.lvObjects->count(), 2);
    Select(file);
    // Comes before Picture, which would turn the page.
    ExpectEmptyPreview(file);
    EXPECT_EQ(PixelsOtherThanBackground(Picture()), 0) << file;
  }
  // Kinds without a preview are passed over silently, without a message box.
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Browser, AMaterialShowsItsTextureInTheBrowsersSearchOrder) {
  // The material is called "Wall" and the files "wall", so on a file system that tells them apart
  // the search has to ignore case.
  test::WriteBytes(dir / "geometry/car.pkg", test::SquaresPackage({"H"}, "Wall"));
  CreateDir(dir / "geometry/texture");
  test::WriteBytes(dir / "texture/wall.tga", test::SolidTGA({255, 0, 0}));
  test::WriteBytes(dir / "geometry/texture/wall.tex", test::SolidTEX({0, 255, 0}));
  Select("geometry/car.pkg");
  ASSERT_EQ(Rows(*ui.lbMaterials), QStringList({"Wall"}));

  // Both files exist now, a red one in "texture" beside the package's folder and a green one in
  // "texture" inside it. Red must win.
  ui.lbMaterials->setCurrentRow(0);
  EXPECT_EQ(ui.pageControl->currentWidget(), ui.tabImage);
  EXPECT_EQ(ui.lblImageFile->text(), PathToQt(dir / "texture/wall.tga"));
  EXPECT_TRUE(Near(ui.imgImage->pixmap().toImage().pixelColor(0, 0), {255, 0, 0}));

  ASSERT_TRUE(DeleteFile(dir / "texture/wall.tga"));
  ui.lbMaterials->clearSelection();
  // Going through row -1 is needed: setting the row that is already current emits no signal, and
  // the texture would not be looked up again.
  ui.lbMaterials->setCurrentRow(-1);
  ui.lbMaterials->setCurrentRow(0);
  EXPECT_EQ(ui.lblImageFile->text(), PathToQt(dir / "geometry/texture/wall.tex"));

  // Without any file of the name the picture stays as it was.
  ASSERT_TRUE(DeleteFile(dir / "geometry/texture/wall.tex"));
  ui.lbMaterials->setCurrentRow(-1);
  ui.lbMaterials->setCurrentRow(0);
  EXPECT_EQ(ui.lblImageFile->text(), PathToQt(dir / "geometry/texture/wall.tex"));
}

TEST_F(Browser, MouseTurnsPansAndZoomsThePreviewAndNeverLosesTheZoom) {
  test::WriteBytes(dir / "geometry/car.pkg", CarPackage());
  Show();
  Select("geometry/car.pkg");
  // The zoom that fitting the model gave. The steps below are checked as multiples of it, so they
  // hold for a model of another size.
  const float fitted = form.View.Zoom;

  // Moves without a button down do nothing.
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, 50, 150);
  // The event claims that the right button is held, but no press reached the panel first. The drag
  // state has to come from the press and not from the move.
  EXPECT_FLOAT_EQ(form.View.Zoom, fitted);

  Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 50, 100);
  EXPECT_TRUE(form.MouseDragging);
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, 50, 150);
  // The zoom follows the ratio of the rows: from 100 to 150 is a factor of 150 / 100 = 1.5.
  EXPECT_FLOAT_EQ(form.View.Zoom, fitted * 1.5f);
  // Through row 0 and back: the zoom never becomes 0 or infinite, and still follows.
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, 50, 0);
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, 50, 30);
  EXPECT_FLOAT_EQ(form.View.Zoom, fitted * 1.5f);
  // Going from 150 to 0 would give the factor 0, and from 0 to 30 a division by zero, so both
  // steps leave 1.5 in place. Row 30 is still remembered as the new start, and 60 / 30 = 2 makes
  // 1.5 * 2 = 3.
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, 50, 60);
  EXPECT_FLOAT_EQ(form.View.Zoom, fitted * 3);
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, 50, 60);
  EXPECT_FALSE(form.MouseDragging);

  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 10, 10);
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 30, 15);
  // One degree per pixel: 20 columns to the right turn about Y by 20, and 5 rows down turn about X
  // by 5.
  EXPECT_FLOAT_EQ(form.View.RotationY, -45 + 20);
  EXPECT_FLOAT_EQ(form.View.RotationX, 45 + 5);
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::RightButton, 32, 14);
  // With both buttons held the move pans, by pixels times zoom. From (30, 15) to (32, 14) is 2 to
  // the right and 1 up; rows count downwards, so up gives a positive Y.
  EXPECT_FLOAT_EQ(form.View.TranslationX, fitted * 3 * 2);
  EXPECT_FLOAT_EQ(form.View.TranslationY, fitted * 3 * 1);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 32, 14);
}

TEST_F(Browser, APackageExportsToASEThatReadsBack) {
  test::WriteBytes(dir / "geometry/car.pkg", CarPackage());
  test::WriteText(dir / "geometry/notes.txt", "x");
  // Nothing selected yet.
  form.SetDirectory(dir / "geometry");
  // Without a package the button is disabled. The test enables it by force to reach the handler's
  // own check, which must answer before any save dialog opens.
  ui.btnExport->setEnabled(true);
  ui.btnExport->click();
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"You must select PKG file first."});
  EXPECT_TRUE(dialogs.fileRequests.empty());

  Select("geometry/car.pkg");
  dialogs.messages.clear();
  // The name has no extension. The file is read back below as "car.ase", so the export has to add
  // it.
  dialogs.files = {dir / "car"};
  ui.btnExport->click();
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].Filter, "ASE File (*.ase)|*.ase");
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"File was exported."});
  C3DModel back;
  LoadModelFromASE(dir / "car.ase", back);
  ASSERT_EQ(back.Meshes.Count(), 2);
  EXPECT_EQ(back.Meshes[0]->Name(), "body_H");
  EXPECT_EQ(back.Meshes[1]->Name(), "wheel");
  EXPECT_EQ(back.Meshes[1]->FaceCount(), 4);
  // Both meshes wear the same texture, and the export must keep it as one shared material.
  ASSERT_EQ(back.Materials.Count(), 1);
  EXPECT_EQ(back.Materials[0]->Texture, "paint");

  // A file that cannot be written says so, and never that it was exported.
  dialogs.messages.clear();
  // The folder "missing" was not created, so the file cannot be opened for writing.
  dialogs.files = {dir / "missing/car.ase"};
  ui.btnExport->click();
  // Exactly one message, so a report of success cannot follow the error. The wording of the error
  // is left open; it just must not be the success text.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0], "File was exported.");
  EXPECT_FALSE(FileExists(dir / "missing/car.ase"));
  // The dialog keeps the chosen path even though writing failed.
  EXPECT_EQ(form.sdASE.FileName, dir / "missing/car.ase");
}

TEST_F(Browser, ASceneConvertsToAPackageThatPreviews) {
  CreateDir(dir / "scenes");
  test::WriteBytes(dir / "scenes/house.3ds", HouseScene());
  test::WriteBytes(dir / "scenes/brick.tga", test::SolidTGA(kYellow));
  Show();
  Select("scenes/house.3ds");
  // The preview lists the bound as an object like any other. It is split off later, by the
  // conversion.
  EXPECT_EQ(Rows(*ui.lvObjects), QStringList({"walls", "bound"}));
  // The row shows the material's texture file, not its name, which is "brick".
  EXPECT_EQ(Rows(*ui.lbMaterials), QStringList({"brick.tga"}));
  EXPECT_TRUE(ui.btnConvert->isEnabled());
  EXPECT_FALSE(ui.btnExport->isEnabled());
  EXPECT_FALSE(ui.btnShadersEditor->isEnabled());
  EXPECT_GT(CountPixels(Picture(), kYellow), 50);  // the texture lies beside the scene

  // A folder with capitals and ".pkg" in its name; the name is typed without extension.
  const AnsiString folder = dir / "My.pkg Models";
  // ".pkg" within the folder's name catches code that replaces the extension anywhere in the path
  // and not just at its end.
  CreateDir(folder);
  dialogs.files = {folder + "/House"};
  dialogs.inputs = {"2"};
  ui.btnConvert->click();
  const AnsiString package = folder + "/House.pkg";
  const AnsiString boundFile = folder + "/house_BOUND.bnd";
  EXPECT_EQ(dialogs.messages,
            std::vector<AnsiString>({"Type object scale:",
                                     "Files were created succesfully.\n\nYou should copy:\n" +
                                         ToDisplayPath(package) + "\nto GEOMETRY directory and\n" +
                                         ToDisplayPath(boundFile) + "\nto BOUND directory\n"}));
  EXPECT_EQ(dialogs.fileRequests[0].Filter, "PKG File (*.pkg)|*.pkg");
  EXPECT_TRUE(FileExists(package));
  EXPECT_TRUE(FileExists(boundFile));
  // The typed scale 2 turns the side of 2 into 4.
  EXPECT_FLOAT_EQ(form.Model.GetMaxExtent(), 4);  // the preview stays scaled

  Select("My.pkg Models/House.pkg");
  // The bound went to its own ".bnd" file, so the package lists one object.
  EXPECT_EQ(Rows(*ui.lvObjects), QStringList({"walls"}));
  // Measured after reading the package from disk, so the scale was written to the file and not
  // just applied to the preview.
  EXPECT_FLOAT_EQ(form.Model.GetMaxExtent(), 4);
  EXPECT_TRUE(ui.btnExport->isEnabled());
  // No texture was put near this package, so the check asks for drawn pixels and not for yellow.
  EXPECT_GT(PixelsOtherThanBackground(Picture()), 50);
}

TEST_F(Browser, TheSampleTownPreviewsTexturedAndConvertsWhole) {
  const test::STownFiles town = test::WriteSampleTown(dir / "town");
  C3DModel scene;
  // Read apart from the form, to know how many meshes the list has to show.
  LoadModelFrom3DS(town.scene, scene);
  Show();
  Select("town/town.3ds");
  EXPECT_EQ(ui.lvObjects->count(), scene.Meshes.Count());
  ASSERT_EQ(ui.lbMaterials->count(), test::kTownMaterialCount);
  EXPECT_EQ(ui.lbMaterials->item(test::kBrickMaterial)->text(), "brick.tga");
  // The textures come from the scene's "_texture" folder: the town shows in many colours.
  const QImage picture = Picture();
  // Looks at each fourth pixel both ways, a sixteenth of the picture, which is plenty to tell many
  // colours from a few.
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 4)
    for (int x = 0; x < picture.width(); x += 4) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 20);

  ui.lbMaterials->setCurrentRow(test::kBrickMaterial);
  EXPECT_EQ(ui.lblImageFile->text(), PathToQt(dir / "town/_texture/brick.tga"));
  // The image page shows the texture in its full width, not scaled to the label.
  EXPECT_EQ(ui.imgImage->pixmap().width(),
            test::TownTextures()[test::kBrickMaterial].image.Width());

  dialogs.files = {dir / "town/town.pkg"};
  dialogs.inputs = {"1"};
  ui.btnConvert->click();
  // The first message is the prompt for the scale, the second the result.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_TRUE(StartsWith(dialogs.messages[1], "Files were created succesfully."));
  Select("town/town.pkg");
  // The town has no mesh named "bound": every mesh is a body, and no bound file is written.
  EXPECT_EQ(ui.lvObjects->count(), scene.Meshes.Count());
  EXPECT_FALSE(FileExists(dir / "town/town_BOUND.bnd"));
  EXPECT_GT(PixelsOtherThanBackground(Picture()), 1000);
}

TEST_F(Browser, AConversionRefusesABadScaleAndSaysWhenItFails) {
  test::ScopedDecimalSeparator point('.');
  test::WriteBytes(dir / "geometry/house.3ds", HouseScene());
  Select("geometry/house.3ds");
  const AnsiString package = dir / "geometry/house.pkg";

  dialogs.files = {};  // the save dialog cancelled
  ui.btnConvert->click();
  // Not even the prompt for the scale appears: the file is asked for first, and cancelling that
  // ends the conversion.
  EXPECT_TRUE(dialogs.messages.empty());

  dialogs.files = {package};
  // A comma is no decimal separator under the setting made above, so the number is refused as a
  // whole and not read as 1.
  dialogs.inputs = {"1,5"};
  ui.btnConvert->click();
  EXPECT_EQ(dialogs.messages,
            std::vector<AnsiString>({"Type object scale:", "Wrong number format."}));
  EXPECT_FALSE(FileExists(package));

  dialogs.messages.clear();
  dialogs.files = {package};
  dialogs.inputs = {};  // the scale cancelled
  ui.btnConvert->click();
  // Cancelling the scale is no error: the prompt is the last message, and no complaint about the
  // number follows.
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>({"Type object scale:"}));
  EXPECT_FALSE(FileExists(package));

  dialogs.messages.clear();
  dialogs.files = {package};
  dialogs.inputs = {"1"};
  {
    // The block limits the simulated write failure to this one click, so the checks after it and
    // the clean-up run under normal conditions.
    TScopedWriteFailure full(0);
    ui.btnConvert->click();
  }
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_TRUE(StartsWith(dialogs.messages[1], "Files could not be written")) << dialogs.messages[1];
  EXPECT_FALSE(FileExists(package));
  // Also shows that the refused, cancelled and failed attempts before left the preview's model at
  // its own size.
  EXPECT_FLOAT_EQ(form.Model.GetMaxExtent(), 2);  // the preset scale 1 scales nothing
}

TEST_F(Browser, DamagedFilesLeaveItUsable) {
  struct SCase {
    const char* extension;
    test::Bytes bytes;
  };
  // Whole files of four kinds, from which the loop below makes the cut ones.
  const SCase cases[] = {
      {".pkg", CarPackage()},
      {".3ds", HouseScene()},
      {".tga", test::SolidTGA(kYellow)},
      {".jpg", test::SolidJPEG(kYellow)},
  };
  CreateDir(dir / "cut");
  std::vector<AnsiString> files;
  for (const SCase& c : cases)
    for (std::size_t n = 0; n < c.bytes.size(); n += (c.bytes.size() > 400 ? 7 : 1)) {
      // Writes the first n bytes of a file, from the empty file up to just short of the whole.
      // Files above 400 bytes are cut at steps of 7 to limit their number: 1000 bytes would give
      // the lengths 0, 7, ... 994, that is 143 files. The length is the file's name, so a failure
      // tells where the cut was.
      files.push_back("cut/" + IntToStr(static_cast<long long>(n)) + c.extension);
      test::WriteBytes(
          dir / files.back(),
          test::Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    }
  test::WriteBytes(dir / "geometry/car.pkg", CarPackage());
  Show();
  // Nothing is expected of the contents, as a cut file may show a part or nothing. The point is
  // that loading and then drawing it come back, and that the whole package after them previews as
  // usual.
  for (const AnsiString& file : files) {
    SCOPED_TRACE(file);
    Select(file);
    Picture();
  }
  Select("geometry/car.pkg");
  EXPECT_EQ(Rows(*ui.lvObjects), QStringList({"body_H", "wheel"}));
  EXPECT_GT(PixelsOtherThanBackground(Picture()), 50);
}

TEST_F(Browser, TheOtherViewKeepsItsTexturesWhileTheBrowserShowsItsOwn) {
  // A main view of its own panel and renderer, showing a red texture in its set 0.
  test::WriteBytes(dir / "texture/red.tga", test::SolidTGA({255, 0, 0}));
  C3DModel scene;
  scene.Materials.Emplace()->Texture = "red";
  CMesh* quad = scene.Meshes.Emplace("quad");
  for (const auto& [x, y] : {std::pair{-5, -5}, {5, -5}, {5, 5}, {-5, 5}})
    quad->Vertices().Emplace(static_cast<float>(x), static_cast<float>(y), 0.0f);
  quad->Faces.Emplace(0, 1, 2, 0);
  quad->Faces.Emplace(0, 2, 3, 0);
  TOpenGLAPPanel mainPanel;
  COpenGL mainView;
  // The renderer is set up from the panel's callback because its calls need the panel's context,
  // which does not exist before the panel is shown.
  mainPanel.OnInit = [&] { mainView.InitGL(); };
  mainPanel.OnResize = [&] { mainView.Resize(mainPanel.Width(), mainPanel.Height()); };
  mainPanel.OnPaint = [&] {
    mainView.BeginScene(false);
    mainView.DrawModel(scene, 0, {1, 0, 1, 1}, {}, {}, true);
  };
  mainPanel.resize(64, 64);
  mainPanel.show();
  for (int i = 0; i < 200 && !mainPanel.isValid(); ++i) QApplication::processEvents();
  // Textures are loaded into the context that is current. Without this line that could be another
  // one, or none at all.
  mainPanel.MakeCurrent();
  mainView.LoadTextures(scene.GetTextureNames(), {dir / "texture/"}, 0);
  EXPECT_GT(CountPixels(mainPanel.grabFramebuffer(), kRed8), 1000);

  test::WriteBytes(dir / "geometry/car.pkg", CarPackage());
  test::WriteBytes(dir / "texture/paint.tga", test::SolidTGA(kYellow));
  Show();
  Select("geometry/car.pkg");
  // The browser now has loaded and drawn its own textures, which is what could disturb the other
  // view.
  EXPECT_GT(CountPixels(Picture(), kYellow), 50);

  mainPanel.MakeCurrent();
  // Drawn again without loading anything, so red can only come from the textures loaded before the
  // browser's.
  EXPECT_GT(CountPixels(mainPanel.grabFramebuffer(), kRed8), 1000);
  EXPECT_GT(CountPixels(Picture(), kYellow), 50);
}

TEST_F(Browser, TheShaderEditorOpensOnTheSelectedPackage) {
  TFrmShaderEditor editor;
  // The browser opens whatever editor this global points to. It is put back at the end, as it
  // would otherwise point to a local object that is gone.
  TFrmShaderEditor* const previous = FrmShaderEditor;
  FrmShaderEditor = &editor;
  test::WriteBytes(dir / "geometry/car.pkg", CarPackage());
  const test::Bytes whole = CarPackage();
  // Without its last 3 bytes the file is still listed and selectable, but cannot be read as a
  // whole.
  test::WriteBytes(dir / "geometry/cut.pkg", test::Bytes(whole.begin(), whole.end() - 3));

  form.SetDirectory(dir / "geometry");
  ui.btnShadersEditor->setEnabled(true);
  ui.btnShadersEditor->click();
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"You must select PKG file first."});

  Select("geometry/cut.pkg");
  dialogs.messages.clear();
  ui.btnShadersEditor->click();
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"File cannot be read"});

  Select("geometry/car.pkg");
  // Starts at -1 so that an editor that never opened is told apart from one with an empty list.
  int shaders = -1;
  // Has to be set up before the click that opens the editor, since this is what looks at it and
  // closes it again.
  test::WhenShown(editor, [&] {
    shaders = editor.findChild<QListWidget*>("lbShaders")->count();
    editor.done(QDialog::Rejected);  // leaves without its question: nothing was changed
  });
  ui.btnShadersEditor->click();
  EXPECT_EQ(shaders, 1);
  // Opening and leaving the editor must not touch the file, not even by writing it back in a
  // slightly different form.
  EXPECT_EQ(test::ReadBytes(dir / "geometry/car.pkg"), whole);
  FrmShaderEditor = previous;
}

TEST_F(Browser, TheFileListHoldsOnlyFilesAfterSubFoldersWereVisited) {
  test::WriteBytes(dir / "geometry/car.pkg", CarPackage());
  test::WriteText(dir / "geometry/notes.txt", "first line\n");
  for (const char* sub : {"geometry/lod", "geometry/lod/deeper", "geometry/old"}) {
    CreateDir(dir / sub);
    test::WriteText(dir / (AnsiString(sub) + "/inside.txt"), "x\n");
  }
  Show();
  // Into the sub-folders and back, by the folder list as the user does and as a program does.
  for (const char* folder : {"geometry/lod/deeper", "geometry/lod", "geometry/old", "geometry"}) {
    // Each folder gets time to be read, so the model knows the sub-folders' contents by the time
    // the checks begin.
    form.SetDirectory(dir / folder);
    Listed();
  }
  // Choosing the row in the folder tree takes the user's way, where SetDirectory takes the
  // program's. The file list has to follow both.
  ui.DirectoryListBox->setCurrentIndex(form.DirectoryModel->index(PathToQt(dir / "geometry/lod")));
  EXPECT_EQ(Listed(), QStringList({"inside.txt"}));
  ui.DirectoryListBox->setCurrentIndex(form.DirectoryModel->index(PathToQt(dir / "geometry")));
  // The folders "lod" and "old" lie here too and must not show up among the files.
  ASSERT_EQ(Listed(), QStringList({"car.pkg", "notes.txt"}));

  Select("geometry/car.pkg");
  EXPECT_EQ(Rows(*ui.lvObjects), QStringList({"body_H", "wheel"}));
  Select("geometry/notes.txt");
  // The line break at the end of the file does not produce an empty last line.
  EXPECT_EQ(Console(), QStringList({PathToQt(dir / "geometry/notes.txt"), "", "first line"}));
  EXPECT_EQ(ui.pageControl->currentWidget(), ui.tabText);
}

TEST_F(Browser, FolderDriveAndMaskListsFollowTheFileSystem) {
  // Starts in the process's current folder, on its drive.
  EXPECT_EQ(ui.DirectoryListBox->currentIndex().isValid(), true);
  EXPECT_EQ(PathToQt(form.Directory()), QDir::currentPath());
  int volumes = 0;
  // Counts the volumes that are valid and ready; the drive list leaves out the others.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    volumes += volume.isValid() && volume.isReady();
  EXPECT_EQ(ui.DriveComboBox->count(), volumes);
  EXPECT_EQ(ui.DriveComboBox->currentData().toString(),
            QStorageInfo(QDir::currentPath()).rootPath());

  for (const char* name : {"a.pkg", "B.PKG", "c.psdl", "noext"})
    test::WriteText(dir / ("geometry/" + AnsiString(name)), "x");
  CreateDir(dir / "geometry/sub");
  form.SetDirectory(dir / "geometry");
  // The sub-folder "sub" is missing from the list as it should be, and "noext" is there because
  // the mask at the start lets every file through.
  EXPECT_EQ(Listed(), QStringList({"a.pkg", "B.PKG", "c.psdl", "noext"}));
  EXPECT_EQ(form.Directory(), dir / "geometry");
  // The mask ignores case, so "B.PKG" stays.
  ui.edtMask->setText("*.pkg");
  EXPECT_EQ(Listed(), QStringList({"a.pkg", "B.PKG"}));
  // A semicolon separates two masks, and a file stays when it matches either one.
  ui.edtMask->setText("*.psdl;*.PKG");
  EXPECT_EQ(Listed(), QStringList({"a.pkg", "B.PKG", "c.psdl"}));
  // "*.*" means all files, also "noext", which has no dot and would not match if the mask were
  // taken literally.
  ui.edtMask->setText("*.*");
  EXPECT_EQ(Listed().size(), 4);

  // A folder that does not exist changes nothing.
  form.SetDirectory(dir / "nowhere");
  EXPECT_EQ(form.Directory(), dir / "geometry");
  form.SetDirectory(dir / "geometry/sub");
  EXPECT_TRUE(Listed().isEmpty());

  // Choosing a drive goes to its root. The folder's own volume is shown when the system lists
  // it (a chroot may not); any listed volume will do for the choice.
  ASSERT_GT(ui.DriveComboBox->count(), 0);
  // Without a current row the index is -1, which is raised to the first row, 0.
  const int drive = std::max(ui.DriveComboBox->currentIndex(), 0);
  // Qt emits activated when the user picks an entry, not when a program sets the index, so the
  // test emits it itself.
  emit ui.DriveComboBox->activated(drive);
  EXPECT_EQ(PathToQt(form.Directory()), ui.DriveComboBox->itemData(drive).toString());
}

}  // namespace
}  // namespace quenby
