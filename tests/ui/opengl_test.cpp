// The renderer drawing into a real panel: every check reads the pixels that OpenGL produced.
#include "model/opengl.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/paths.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"
#include "ui/openglpanel.h"

namespace quenby {
namespace {

constexpr int kSide = 64;
// Half the height the default camera sees in the plane z = 0: 10 * tan(22.5 degrees).
const float kHalfView = 10 * std::tan(22.5f * 3.14159265f / 180);
// Leeway per channel for rounding: the clear colour's green is 0.3 * 255 = 76.5, which may be read
// as 76 or 77.
constexpr int kTolerance = 3;

constexpr TColor4 kRed = {1, 0, 0, 1};
constexpr TColor4 kMagenta = {1, 0, 1, 1};

struct SRGB {
  int r, g, b;
};
std::ostream& operator<<(std::ostream& out, const SRGB& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The clear colour (0, 0.3, 0) as the panel shows it.
constexpr SRGB kBackground = {0, 77, 0};
constexpr SRGB kWhitePixel = {255, 255, 255};
constexpr SRGB kYellowPixel = {255, 255, 0};

// A quad from (x0, y0) to (x1, y1) in the plane z = 0, facing the camera, with texture
// coordinates 0 to 1; one mesh of two faces.
CMesh* AddQuad(C3DModel& model, float x0, float y0, float x1, float y1, int material) {
  CMesh* mesh = model.Meshes.Emplace("quad" + IntToStr(model.Meshes.Count()));
  const float corners[4][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x1, y1, 1, 1}, {x0, y1, 0, 1}};
  for (const auto& c : corners) mesh->Vertices().Emplace(c[0], c[1], 0.0f)->SetUV(c[2], c[3]);
  // Both faces share the diagonal from (x0, y0) to (x1, y1); a wireframe probe for an empty inside
  // must keep off it.
  mesh->Faces.Emplace(0, 1, 2, material);
  mesh->Faces.Emplace(0, 2, 3, material);
  return mesh;
}

void AddMaterials(C3DModel& model, int count, const TColor4& diffuse = kWhite) {
  for (int i = 0; i < count; ++i) model.Materials.Emplace()->Diffuse = diffuse;
}

// A 1 by 1 TGA of the colour.
void WriteTGA(const AnsiString& path, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // The 18 header bytes of an uncompressed true-colour image, 1 by 1 at 24 bits; the pixel itself
  // is stored blue first.
  test::ByteBuilder file;
  file.U8(0).U8(0).U8(2).U16(0).U16(0).U8(0).U16(0).U16(0).U16(1).U16(1).U8(24).U8(0);
  file.U8(b).U8(g).U8(r);
  test::WriteBytes(path, file);
}

void ExpectColour(const SRGB& actual, const SRGB& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << what << ": " << actual;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << what << ": " << actual;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << what << ": " << actual;
}

// Ties a COpenGL to a shown panel through the panel's three events and reads back what it drew. A
// test fills a model, hands it to Show and probes points with Colours, which repaints. With draw
// empty, a paint runs BeginScene alone.
class RendererTest : public testing::Test {
 protected:
  RendererTest() {
    // The handlers must be in place before show, since opening the panel initialises, sizes and
    // paints it. draw and axes are already initialised here, though declared after panel.
    panel.OnInit = [this] { view.InitGL(); };
    panel.OnResize = [this] { view.Resize(panel.Width(), panel.Height()); };
    panel.OnPaint = [this] {
      view.BeginScene(axes);
      if (draw) draw();
    };
    panel.resize(kSide, kSide);
    panel.show();
    // Waits for the panel's context, but at most 100 rounds, so a platform without OpenGL cannot
    // hang the tests.
    for (int i = 0; i < 100 && !panel.isValid(); ++i) QApplication::processEvents();
    QApplication::processEvents();
    // Lets the test body call OpenGL and view directly, outside a paint.
    panel.MakeCurrent();
  }

  // Draws the model with DrawModel's arguments on every paint.
  void Show(const C3DModel& model, bool texturing, std::vector<std::uint8_t> visible = {},
            std::vector<std::uint8_t> highlighted = {}, int set = 0) {
    // The flags and the set are copied, but the model is held by reference: it must live as long
    // as a paint may draw it.
    draw = [=, this, &model] {
      view.DrawModel(model, set, kMagenta, visible, highlighted, texturing);
    };
  }

  // The pixel that shows the world point (x, y, 0) with the default camera.
  static QPoint PixelOf(float x, float y) {
    // For example, x = 2 gives 32 + 2 / 4.142 * 32 = 47.45, so column 47. y is subtracted because
    // the rows of the picture count downwards.
    const float half = kSide / 2.0f;
    return QPoint(static_cast<int>(half + x / kHalfView * half),
                  static_cast<int>(half - y / kHalfView * half));
  }

  // Paints and reads the colours at world points.
  std::vector<SRGB> Colours(std::initializer_list<std::pair<float, float>> points) {
    // Grabbing repaints the panel, so the picture shows what Show or the view was last told.
    picture = panel.grabFramebuffer();
    std::vector<SRGB> colours;
    for (const auto& [x, y] : points) {
      const QColor c = picture.pixelColor(PixelOf(x, y));
      colours.push_back({c.red(), c.green(), c.blue()});
    }
    panel.MakeCurrent();
    return colours;
  }
  SRGB ColourAt(float x, float y) { return Colours({{x, y}})[0]; }

  void LoadTextures(const TStringList& names, int set = 0) {
    panel.MakeCurrent();
    view.LoadTextures(names, {dir.Path() + "/"}, set);
  }

  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  TOpenGLAPPanel panel;
  COpenGL view;
  std::function<void()> draw;
  bool axes = false;
  QImage picture;
};

TEST_F(RendererTest, FacesTakeWhiteDiffuseOrHighlightColour) {
  struct SCase {
    const char* what;
    int material;
    TColor4 diffuse;
    bool highlighted;
    SRGB expected;
  };
  // In the blended case half of the blue gives 0.5 * 255 = 127.5, or 128, and half of the
  // background's green stays, 0.5 * 0.3 * 255 = 38. The model has one material, so the indexes 3
  // and -7 name none and must fall back to white.
  const SCase cases[] = {
      {"no material", kNoMaterial, kRed, false, kWhitePixel},
      {"diffuse", 0, kRed, false, {255, 0, 0}},
      {"diffuse alpha blends", 0, {0, 0, 1, 0.5f}, false, {0, 38, 128}},
      {"highlight over the material", 0, kRed, true, {255, 0, 255}},
      {"highlight without material", kNoMaterial, kRed, true, {255, 0, 255}},
      {"material the model lacks", 3, kRed, false, kWhitePixel},
      {"negative material", -7, kRed, false, kWhitePixel},
  };
  for (const SCase& c : cases) {
    C3DModel model;
    AddMaterials(model, 1, c.diffuse);
    AddQuad(model, -1, -1, 1, 1, c.material);
    Show(model, false, {}, {static_cast<std::uint8_t>(c.highlighted)});
    ExpectColour(ColourAt(0.5f, -0.5f), c.expected, c.what);
    ExpectColour(ColourAt(2, 2), kBackground, c.what);
  }
}

TEST_F(RendererTest, TexturesShowOnlyOnFacesWithATextureSlot) {
  WriteTGA(dir / "yellow.tga", 255, 255, 0);
  // 601 materials: the last one has no slot in a set of 600.
  C3DModel model;
  AddMaterials(model, kTexturesPerSet + 1, kRed);
  model.Materials[0]->Texture = "Yellow";
  AddQuad(model, -3, -1, -1, 1, 0);
  // Added right after the textured quad: a texture left bound would turn this one yellow.
  AddQuad(model, -1, -1, 1, 1, kNoMaterial);
  AddQuad(model, 1, -1, 3, 1, kTexturesPerSet);
  AddQuad(model, 3, -1, 4, 1, 7);  // a loaded name for no existing file
  TStringList names = model.GetTextureNames();
  names[7] = "missing";
  LoadTextures(names);
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Too many textures: 601 max: 600"});

  Show(model, true);
  // Every material is red, yet no probe expects red: with texturing on, the texture is drawn over
  // white, and the faces without one are white.
  const std::vector<SRGB> textured = Colours({{-2, 0}, {0, 0}, {2, 0}, {3.5f, 0}});
  ExpectColour(textured[0], kYellowPixel, "textured");
  ExpectColour(textured[1], kWhitePixel, "no material after a textured face");
  ExpectColour(textured[2], kWhitePixel, "material without slot");
  ExpectColour(textured[3], kWhitePixel, "texture not found");

  // The highlight multiplies the texture channel by channel: (1, 1, 0) by (1, 0, 1) is (1, 0, 0).
  Show(model, true, {}, {1, 1, 1, 1});
  ExpectColour(ColourAt(-2, 0), {255, 0, 0}, "yellow texture tinted by the magenta highlight");
}

TEST_F(RendererTest, AReloadClearsSlotsWhoseTextureIsGoneAndSetsStayApart) {
  WriteTGA(dir / "road.tga", 255, 255, 0);
  C3DModel model;
  AddMaterials(model, 1);
  model.Materials[0]->Texture = "road";
  AddQuad(model, -1, -1, 1, 1, 0);
  LoadTextures(model.GetTextureNames(), 2);
  Show(model, true, {}, {}, 2);
  ExpectColour(ColourAt(0, 0), kYellowPixel, "loaded");
  Show(model, true, {}, {}, 0);
  ExpectColour(ColourAt(0, 0), kWhitePixel, "another set");

  ASSERT_TRUE(DeleteFile(dir / "road.tga"));
  // The same names are loaded again: the slot must be emptied, not keep the yellow picture of the
  // first load.
  LoadTextures(model.GetTextureNames(), 2);
  Show(model, true, {}, {}, 2);
  ExpectColour(ColourAt(0, 0), kWhitePixel, "reloaded without its file");
}

TEST(Renderer, TexturesLoadedBeforeThePanelIsShownAreDrawnAfterwards) {
  test::TempDir dir;
  WriteTGA(dir / "early.tga", 255, 255, 0);
  C3DModel model;
  AddMaterials(model, 1);
  model.Materials[0]->Texture = "early";
  AddQuad(model, -1, -1, 1, 1, 0);

  TOpenGLAPPanel panel;
  COpenGL view;
  int inits = 0;
  panel.OnInit = [&] {
    ++inits;
    view.InitGL();
  };
  panel.OnResize = [&] { view.Resize(panel.Width(), panel.Height()); };
  panel.OnPaint = [&] {
    view.BeginScene(false);
    view.DrawModel(model, 0, kMagenta, {}, {}, true);
  };
  // Making the panel current while it is hidden already creates a context and runs InitGL; showing
  // it brings a second context, hence inits is 2.
  panel.MakeCurrent();
  view.LoadTextures(model.GetTextureNames(), {dir.Path() + "/"}, 0);
  const std::uint32_t name = view.TextureSets[0][0];

  panel.resize(kSide, kSide);
  panel.show();
  for (int i = 0; i < 100 && !panel.isValid(); ++i) QApplication::processEvents();
  const QColor centre = panel.grabFramebuffer().pixelColor(kSide / 2, kSide / 2);
  EXPECT_EQ(inits, 2);
  EXPECT_EQ(view.TextureSets[0][0], name);  // the names are made once for both contexts
  ExpectColour({centre.red(), centre.green(), centre.blue()}, kYellowPixel, "early texture");
}

TEST_F(RendererTest, VisibleFlagsHideMeshesAndTheirMarkers) {
  C3DModel model;
  AddQuad(model, -3, -1, -1, 1, kNoMaterial);
  CMesh* marked = AddQuad(model, 1, -1, 3, 1, kNoMaterial);
  marked->ShowSphere = true;
  marked->SphereColor = 1;  // green, half transparent
  marked->SphereRadius = 0.5f;
  // Raises the quad to y 1.5 to 3.5, so its probe is (2, 2.5), and puts the marker at (0, 2.5),
  // clear of both quads.
  marked->Transformation.Position = CVertex(0, 2.5f, 0);  // the sphere sits at the mesh origin
  // Half-transparent green over the background: (0.5 + 0.5 * 0.3) * 255 = 165.75, or 166.
  const SRGB sphere = {0, 166, 0};

  struct SCase {
    const char* what;
    std::vector<std::uint8_t> visible, highlighted;
    SRGB left, right, marker;
  };
  // Empty vectors mean that all meshes are visible and none is highlighted. In the last case the
  // marker vanishes though its mesh is still drawn, because only the other mesh is highlighted.
  const SCase cases[] = {
      {"no flags", {}, {}, kWhitePixel, kWhitePixel, sphere},
      {"all hidden", {0, 0}, {}, kBackground, kBackground, kBackground},
      {"second hidden", {1, 0}, {}, kWhitePixel, kBackground, kBackground},
      {"marker of a mesh not highlighted", {}, {1, 0}, {255, 0, 255}, kWhitePixel, kBackground},
  };
  for (const SCase& c : cases) {
    Show(model, false, c.visible, c.highlighted);
    const std::vector<SRGB> colours = Colours({{-2, 0}, {2, 2.5f}, {0, 2.5f}});
    ExpectColour(colours[0], c.left, c.what);
    ExpectColour(colours[1], c.right, c.what);
    ExpectColour(colours[2], c.marker, c.what);
  }
}

TEST_F(RendererTest, InstancesDrawTheMeshInsideItsPlacement) {
  C3DModel model;
  CMesh* mesh = AddQuad(model, -0.25f, -0.25f, 0.25f, 0.25f, kNoMaterial);
  mesh->Transformation.Position = CVertex(0, 2, 0);
  // The placement's XZ scale widens everything inside it, the instance positions included,
  // and each instance is widened by it once more.
  mesh->Transformation.XZScale = 2;
  // For the first instance the centre is -1.5 * 2 = -3 and the half width 0.25 * 2 * 2 = 1, so it
  // reaches from -4 to -2. Its height stays 0.25 to either side of y = 2, as XZScale leaves y
  // alone.
  for (const float x : {-1.5f, 0.0f}) mesh->Instances.Emplace()->Position = CVertex(x, 0, 0);
  CTransformation* turned = mesh->Instances.Emplace();
  turned->Position = CVertex(1.5f, -2, 0);
  turned->RotationAxis = kAxisZ;
  turned->RotationAngle = 90;
  // Local x grows by this 2 and by the placement's 2 to a half width of 1, which the turn lays
  // along y. Local y grows to 0.5, lies along x after the turn and is then doubled by the
  // placement. The centre is (1.5 * 2, 2 - 2) = (3, 0).
  turned->UniformScale = 2;
  // Were it applied, the quad would reach past y = 1.3, where a probe expects the background.
  turned->XZScale = 5;  // not applied to an instance
  Show(model, false);
  struct SProbe {
    float x, y;
    SRGB expected;
  };
  // Drawn: x -4 to -2 and -1 to 1, both at y 1.75 to 2.25; the turned one x 2 to 4, y -1 to 1.
  const SProbe probes[] = {
      {-3, 2, kWhitePixel},   {-3.8f, 2, kWhitePixel}, {-1.5f, 2, kBackground},
      {0, 2, kWhitePixel},    {0.8f, 2, kWhitePixel},  {0, 2.4f, kBackground},
      {3, 0, kWhitePixel},    {3, 0.8f, kWhitePixel},  {3, 1.3f, kBackground},
      {1.7f, 0, kBackground}, {0, 0, kBackground},
  };
  for (const SProbe& p : probes) {
    ExpectColour(ColourAt(p.x, p.y), p.expected,
                 "at " + std::to_string(p.x) + ", " + std::to_string(p.y));
  }
}

TEST_F(RendererTest, FacesWithBadCornersAreSkippedSilently) {
  C3DModel model;
  CMesh* mesh = AddQuad(model, -1, -1, 1, 1, kNoMaterial);
  // The mesh has vertices 0 to 3, so 99, -1 and 4, the first index past the end, are out of range.
  // The last face is added whole and spoiled afterwards.
  mesh->Faces.Emplace(0, 1, 99);
  mesh->Faces.Emplace(-1, 2, 3);
  mesh->Faces.Emplace(0, 1, 2)->v1 = 4;
  Show(model, false);
  for (int paint = 0; paint < 3; ++paint) ExpectColour(ColourAt(0.5f, -0.5f), kWhitePixel, "quad");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RendererTest, WireframeOutlinesEveryFace) {
  C3DModel model;
  AddQuad(model, -2, -2, 2, 2, kNoMaterial);
  Show(model, false);
  view.SetWireframe(true);
  ExpectColour(ColourAt(1, -0.5f), kBackground, "inside a face");
  bool edgeDrawn = false;
  // The left edge at x = -2 is a thin line. A pixel spans 2 * 4.142 / 64 = 0.13, so steps of 0.05
  // miss none between -2.2 and -1.8.
  for (float x = -2.2f; x < -1.8f; x += 0.05f) {
    const SRGB c = ColourAt(x, 0);
    edgeDrawn = edgeDrawn || c.r > 200;
  }
  EXPECT_TRUE(edgeDrawn);
  view.SetWireframe(false);
  ExpectColour(ColourAt(1, -0.5f), kWhitePixel, "filled again");
}

TEST_F(RendererTest, AxesRunFromTheTurningPoint) {
  axes = true;
  view.CenterX = 50;  // moves the scene, not the axes
  picture = panel.grabFramebuffer();
  // The lines are one pixel wide: look for their colour in the pixels around each probe.
  const auto colourNear = [this](float x, float y, QColor wanted) {
    const QPoint centre = PixelOf(x, y);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (picture.pixelColor(centre + QPoint(dx, dy)) == wanted) return true;
    return false;
  };
  EXPECT_TRUE(colourNear(2, 0, Qt::red));
  EXPECT_TRUE(colourNear(0, 2, Qt::green));
  EXPECT_FALSE(colourNear(-2, 0, Qt::red));
  EXPECT_FALSE(colourNear(0, -2, Qt::green));
}

TEST_F(RendererTest, UnProjectAnswersThePointDrawnUnderThePixel) {
  C3DModel model;
  AddQuad(model, -3, -3, 3, 3, kNoMaterial);
  CMesh* far = AddQuad(model, -3, -3, 3, 3, kNoMaterial);
  far->Transformation.Position = CVertex(0, 0, -20);
  // Only the near quad is drawn. UnProject goes by the depth that the last paint left, so each
  // change of the flags needs a new paint first.
  Show(model, false, {1, 0});
  panel.update();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();

  // Another context is current in between, as when another view has drawn.
  TOpenGLAPPanel other;
  other.MakeCurrent();
  panel.MakeCurrent();
  const double ratio = panel.PixelRatio();
  // The position is a pixel corner: window x = 48, window y = 64 - 16 = 48, both a quarter of
  // the view from the centre.
  const CVertex point = view.UnProject(static_cast<int>(48 * ratio), static_cast<int>(16 * ratio));
  EXPECT_NEAR(point.x, kHalfView / 2, 0.02);
  EXPECT_NEAR(point.y, kHalfView / 2, 0.02);
  EXPECT_NEAR(point.z, 0, 0.02);
  EXPECT_EQ(point.u + point.v + point.nx + point.ny + point.nz, 0);

  Show(model, false, {0, 1});
  panel.update();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  panel.MakeCurrent();
  EXPECT_NEAR(view.UnProject(32, 32).z, -20, 0.05);

  Show(model, false, {0, 0});
  panel.update();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  panel.MakeCurrent();
  // Nothing drawn: the far plane, 300 in front of the camera at z = 10.
  EXPECT_NEAR(view.UnProject(32, 32).z, -290, 0.5);
  // The corner gives the same z as the centre: the far plane is flat, at one depth and not at one
  // distance from the camera.
  EXPECT_NEAR(view.UnProject(0, 0).z, -290, 0.5);
}

TEST_F(RendererTest, APanelWithoutHeightGetsAFiniteProjection) {
  // Width over height would be infinite for 64 by 0 and undefined for 0 by 0, and either would
  // spoil the matrix.
  for (const auto& [width, height] : {std::pair{64, 0}, std::pair{0, 0}}) {
    view.Resize(width, height);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (const GLfloat value : projection)
      EXPECT_TRUE(std::isfinite(value)) << width << "x" << height;
  }
}

}  // namespace
}  // namespace quenby
