// COpenGL: set-up, camera, scene placement, markers and picking.
#include "model/opengl.h"

#include "model/glheaders.h"

namespace quenby {

namespace {

constexpr GLclampf kClearColour[4] = {0, 0.3f, 0, 0.5f};
constexpr GLclampd kClearDepth = 1;
constexpr GLdouble kFieldOfView = 45;
constexpr GLdouble kNearPlane = 0.1;
constexpr GLdouble kFarPlane = 300;
constexpr float kDefaultDistance = -10;
constexpr float kIsoRotationX = 45;
constexpr float kIsoRotationY = -45;
constexpr float kAxesLength = 200;
constexpr float kAxesHalfSize = 100;
constexpr GLint kSphereSlices = 8;
constexpr GLint kSphereStacks = 8;

constexpr GLfloat kSphereYellow[4] = {1, 1, 0, 0.5f};
constexpr GLfloat kSphereGreen[4] = {0, 1, 0, 0.5f};
constexpr GLfloat kRed[4] = {1, 0, 0, 1};
constexpr GLfloat kGreen[4] = {0, 1, 0, 1};
constexpr GLfloat kBlue[4] = {0, 0, 1, 1};
constexpr GLfloat kWhiteLine[4] = {1, 1, 1, 1};

}  // namespace

// Only sets fields and makes no GL call, so an object can be created before there is a GL context.
COpenGL::COpenGL() { ResetView(); }

void COpenGL::GenerateNames() {
  // Needs a current context. The flag lets InitGL run again without generating a second set of
  // names and losing the first.
  if (namesMade_) return;
  for (TTextureSet& set : TextureSets) glGenTextures(kTexturesPerSet, set.data());
  Quadric = gluNewQuadric();
  namesMade_ = true;
}

void COpenGL::InitGL() {
  glClearColor(kClearColour[0], kClearColour[1], kClearColour[2], kClearColour[3]);
  glClearDepth(kClearDepth);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a later surface at exactly the same depth draw over an earlier one.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  GenerateNames();
}

void COpenGL::Resize(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A panel with no width or height gets aspect 1, which avoids dividing by zero; 800 by 600 gives
  // 1.33.
  const GLdouble aspect =
      width > 0 && height > 0 ? static_cast<GLdouble>(width) / static_cast<GLdouble>(height) : 1;
  gluPerspective(kFieldOfView, aspect, kNearPlane, kFarPlane);
  // Leaves the model-view matrix selected, so that later transformations do not land in the
  // projection.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void COpenGL::ResetView() {
  RotationX = RotationY = RotationZ = 0;
  Zoom = 1;
  TranslationX = TranslationY = 0;
  // Puts the origin 10 units in front of the eye, between the near and far planes.
  TranslationZ = kDefaultDistance;
  CenterX = CenterY = CenterZ = 0;
}

void COpenGL::SetIsoView() {
  RotationX = kIsoRotationX;
  RotationY = kIsoRotationY;
  RotationZ = 0;
}

void COpenGL::BeginScene(bool showAxes) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // GL applies the last call to a vertex first: centre offset, zoom, rotations about Z, Y and X,
  // then translation. With Zoom 2 and CenterX 3, x = 1 becomes 8 before rotating.
  glTranslatef(TranslationX, TranslationY, TranslationZ);
  glRotatef(RotationX, 1, 0, 0);
  glRotatef(RotationY, 0, 1, 0);
  glRotatef(RotationZ, 0, 0, 1);
  glScalef(Zoom, Zoom, Zoom);
  // Drawn before the centre offset, so the axes mark the point the view turns about, wherever the
  // model is shifted.
  if (showAxes) DrawAxes(0, 0, 0, kAxesLength, kAxesHalfSize);
  glTranslatef(CenterX, CenterY, CenterZ);
}

// Colours other than 0 and 1 keep the current GL colour. The translation stays on the current
// matrix after the call.
void COpenGL::DrawSphere(float x, float y, float z, float radius, int colour) {
  glLineWidth(1);
  if (colour == 0) glColor4fv(kSphereYellow);
  if (colour == 1) glColor4fv(kSphereGreen);
  glTranslatef(x, y, z);
  if (Quadric) gluSphere(Quadric, radius, kSphereSlices, kSphereStacks);
}

void COpenGL::DrawAxes(float x, float y, float z, float length, float halfSize) {
  glLineWidth(1);
  glBegin(GL_LINES);
  glColor4fv(kRed);
  glVertex3f(x, y, z);
  glVertex3f(x + length, y, z);
  glColor4fv(kGreen);
  glVertex3f(x, y, z);
  glVertex3f(x, y + length, z);
  glColor4fv(kBlue);
  glVertex3f(x, y, z);
  glVertex3f(x, y, z + length);
  glEnd();

  // The cube's corners, counter-clockwise on each face: the face at z - h, the face at z + h,
  // then the edges joining them along Z.
  const float h = halfSize;
  const float cornersX[4] = {x - h, x + h, x + h, x - h};
  const float cornersY[4] = {y - h, y - h, y + h, y + h};
  glColor4fv(kWhiteLine);
  glBegin(GL_LINES);
  for (const float faceZ : {z - h, z + h}) {
    for (int i = 0; i < 4; ++i) {
      // Wraps from corner 3 to corner 0, closing each square.
      const int next = (i + 1) % 4;
      glVertex3f(cornersX[i], cornersY[i], faceZ);
      glVertex3f(cornersX[next], cornersY[next], faceZ);
    }
  }
  for (int i = 0; i < 4; ++i) {
    glVertex3f(cornersX[i], cornersY[i], z - h);
    glVertex3f(cornersX[i], cornersY[i], z + h);
  }
  glEnd();
}

void COpenGL::SetWireframe(bool on) { glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL); }

// Reads the matrices and depth back from GL, so the scene's transformation must still be current;
// the answer is in the coordinates that transformation starts from.
CVertex COpenGL::UnProject(int x, int y) const {
  GLdouble modelView[16];
  GLdouble projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);

  // GL counts rows from the bottom, the panel from the top: at height 600, y = 0 gives 600, and
  // the depth is then read from row 599. This relies on the viewport starting at 0, as Resize sets
  // it.
  const GLint windowY = viewport[3] - y;
  // A position on the panel's last row or column would read just outside the picture; read
  // its edge pixel instead. Outside the picture the clear depth stands.
  GLfloat depth = static_cast<GLfloat>(kClearDepth);
  const GLint readX = x < viewport[2] ? x : viewport[2] - 1;
  const GLint readY = windowY < viewport[3] ? windowY : viewport[3] - 1;
  if (readX >= 0 && readY >= 0)
    glReadPixels(readX, readY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);

  GLdouble wx = 0, wy = 0, wz = 0;
  // Uses the unclamped position; only the depth read is moved to the edge. Where nothing was
  // drawn, depth 1 gives a point on the far plane.
  gluUnProject(x, windowY, depth, modelView, projection, viewport, &wx, &wy, &wz);
  return CVertex(static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz));
}

}  // namespace quenby
