// COpenGL: filling texture sets and the texture size limit.
#include <exception>

#include "model/glheaders.h"
#include "model/opengl.h"
#include "platform/dialogs.h"

namespace quenby {

namespace {

constexpr GLint kRGBAComponents = 4;

// Drops every error left by earlier calls, so that the next check sees only its own.
void ClearGLErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

// Leaves the texture without an image: faces that use it are drawn untextured, never with the
// picture of a model that was shown before.
void ClearTexture(GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, kRGBAComponents, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

// True when the picture is now the texture's level 0.
bool UploadTexture(GLuint texture, const std::uint8_t* image, int width, int height) {
  ClearGLErrors();
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, kRGBAComponents, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace

void COpenGL::LoadTextures(const TStringList& names, const TStringList& folders, int set) {
  if (set < 0 || set >= kTextureSets) return;
  GenerateNames();
  if (names.Count() > kTexturesPerSet)
    ShowMessage("Too many textures: " + IntToStr(names.Count()) +
                " max: " + IntToStr(kTexturesPerSet));
  const int count = names.Count() < kTexturesPerSet ? names.Count() : kTexturesPerSet;
  for (int slot = 0; slot < count; ++slot) {
    const GLuint texture =
        TextureSets[static_cast<std::size_t>(set)][static_cast<std::size_t>(slot)];
    bool loaded = false;
    try {
      int width = 0, height = 0;
      TImageBuffer image =
          LoadTextureImage(FindTextureFile(names[slot], folders), width, height, kImageByExtension);
      image = LimitTextureSize(std::move(image), width, height);
      loaded = image && UploadTexture(texture, image.get(), width, height);
    } catch (const std::exception&) {
      loaded = false;
    }
    if (!loaded) ClearTexture(texture);
  }
}

TImageBuffer COpenGL::LimitTextureSize(TImageBuffer image, int& width, int& height) const {
  if (!image || width <= 0 || height <= 0 || TextureSizeLimit <= 0 ||
      TextureSizeLimit >= static_cast<int>(kTextureSizeLimits.size()))
    return image;
  const int limit = kTextureSizeLimits[static_cast<std::size_t>(TextureSizeLimit)];
  const int newWidth = width < limit ? width : limit;
  const int newHeight = height < limit ? height : limit;
  if (newWidth == width && newHeight == height) return image;
  TImageBuffer reduced = SampleImage(image.get(), width, height, newWidth, newHeight);
  width = newWidth;
  height = newHeight;
  return reduced;
}

}  // namespace quenby
