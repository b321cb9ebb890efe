/*
 * Runs an OpenGL panel through its callbacks and MakeCurrent, before and after it is shown, and
 * reads back GL state or grabbed pixels. ShowAndWait brings a panel to the point where its context
 * exists, which the pixel checks depend on.
 */
#include "ui/openglpanel.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>

namespace quenby {
namespace {

void ShowAndWait(TOpenGLAPPanel& panel) {
  panel.resize(64, 48);
  panel.show();
  // Bounded to 50 rounds, so a panel that never becomes valid cannot hang the test.
  for (int i = 0; i < 50 && !panel.isValid(); ++i) QApplication::processEvents();
  QApplication::processEvents();
}

TEST(TOpenGLAPPanel, TexturesMadeBeforeTheFirstShowStayUsable) {
  TOpenGLAPPanel panel;
  int inits = 0;
  panel.OnInit = [&] { ++inits; };
  panel.MakeCurrent();
  EXPECT_EQ(inits, 1);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const unsigned char pixel[4] = {1, 2, 3, 4};
  glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  ShowAndWait(panel);
  EXPECT_EQ(inits, 2);  // the panel's own context got its set-up too
  panel.MakeCurrent();
  // The name was generated before the show, so it is known here only if the panel's own context
  // shares objects with the earlier one.
  EXPECT_EQ(glIsTexture(texture), GL_TRUE);
}

TEST(TOpenGLAPPanel, AnUnshownPanelLeavesAnotherViewsContextCurrentWhenItGoes) {
  TOpenGLAPPanel shown;
  ShowAndWait(shown);
  {
    TOpenGLAPPanel neverShown;
    neverShown.MakeCurrent();
    // Switches context before neverShown is destroyed at the closing brace, so its destructor runs
    // while another panel's context is current.
    shown.MakeCurrent();
  }
  EXPECT_EQ(QOpenGLContext::currentContext(), shown.context());
}

TEST(TOpenGLAPPanel, HalfTransparentClearColourStaysOpaque) {
  TOpenGLAPPanel panel;
  panel.OnPaint = [] {
    glClearColor(0, 0.3f, 0, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  ShowAndWait(panel);
  const QImage picture = panel.grabFramebuffer();
  ASSERT_FALSE(picture.isNull());
  const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
  EXPECT_EQ(centre.alpha(), 255);
  // 0.3 * 255 = 76.5; scaling by the 0.5 alpha would give about 38.
  EXPECT_NEAR(centre.green(), 77, 2);
  EXPECT_EQ(panel.Width(), static_cast<int>(64 * panel.PixelRatio()));
}

TEST(TOpenGLAPPanel, TheLastPictureStaysWhilePaintingIsHeldOff) {
  TOpenGLAPPanel panel;
  bool busy = false;
  panel.OnPaint = [&] {
    if (busy) return;
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  ShowAndWait(panel);
  EXPECT_EQ(panel.grabFramebuffer().pixelColor(5, 5), QColor(255, 0, 0));
  busy = true;
  panel.Invalidate();
  QApplication::processEvents();
  EXPECT_EQ(panel.grabFramebuffer().pixelColor(5, 5), QColor(255, 0, 0));
}

}  // namespace
}  // namespace quenby
