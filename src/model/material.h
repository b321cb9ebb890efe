// CMaterial: one material of a 3D model, shared by all its meshes. A face names it by its
// place in the model's material list; the same place is the face's texture slot.
#pragma once

#include "model/color.h"
#include "platform/ansistring.h"

namespace quenby {

struct CMaterial {
  AnsiString Name;
  // The texture's name as the importer found it, with or without an extension.
  AnsiString Texture;
  // The diffuse colour is also the draw colour of untextured faces.
  TColor4 Diffuse = kWhite;
  TColor4 Ambient = kWhite;
  TColor4 Specular = kWhite;
  float Shine = 0;
};

}  // namespace quenby
