// COpenGL: drawing models. Faces are sent in runs: consecutive faces of one material share one
// texture binding, one colour and one begin/end, which gives the same picture as a triangle at
// a time at a fraction of the calls.
#include "model/glheaders.h"
#include "model/opengl.h"

namespace quenby {

namespace {

// White leaves a texture's own colours unchanged under GL's default modulate mode.
constexpr GLfloat kUntexturedWhite[4] = {1, 1, 1, 1};

// Empty, short or out-of-range flags all give `whenAbsent`, so each caller picks its own default:
// with three flags, index 5 takes it.
bool FlagAt(TMeshFlags flags, int index, bool whenAbsent) {
  if (flags.empty() || index < 0 || static_cast<std::size_t>(index) >= flags.size())
    return whenAbsent;
  return flags[static_cast<std::size_t>(index)] != 0;
}

// A placement's rotation; an axis other than X, Y or Z turns about nothing.
void RotateAbout(float angle, int axis) {
  if (axis == kAxisX) glRotatef(angle, 1, 0, 0);
  if (axis == kAxisY) glRotatef(angle, 0, 1, 0);
  if (axis == kAxisZ) glRotatef(angle, 0, 0, 1);
}

// GL applies the last call to the vertices first: `Scale` acts before everything else, then the XZ
// and uniform scales, the rotation, and the translation last. Reordering the calls would scale or
// turn the translation too. `Scale` applies on the matrix path as well.
void ApplyPlacement(const CTransformation& placement) {
  if (placement.UseMatrix) {
    glMultMatrixf(placement.Matrix.data());
  } else {
    glTranslatef(placement.Position.x, placement.Position.y, placement.Position.z);
    RotateAbout(placement.RotationAngle, placement.RotationAxis);
    glScalef(placement.UniformScale, placement.UniformScale, placement.UniformScale);
    glScalef(placement.XZScale, 1, placement.XZScale);
  }
  glScalef(placement.Scale, placement.Scale, placement.Scale);
}

// An instance takes its own position, angle and uniform scale, and the mesh placement's XZ
// scale.
void ApplyInstance(const CTransformation& instance, float meshXZScale) {
  // These calls multiply onto the mesh placement already on the matrix stack, so the position is
  // relative to the mesh. The instance's `UseMatrix`, `Matrix` and `Scale` are not read.
  glTranslatef(instance.Position.x, instance.Position.y, instance.Position.z);
  RotateAbout(instance.RotationAngle, instance.RotationAxis);
  glScalef(instance.UniformScale, instance.UniformScale, instance.UniformScale);
  glScalef(meshXZScale, 1, meshXZScale);
}

const CMaterial* MaterialOf(const C3DModel& model, int material) {
  if (material < 0 || material >= model.Materials.Count()) return nullptr;
  return model.Materials[material];
}

// Guards `SendCorner`, which dereferences the vertex it looks up without a check.
bool HasCorners(const CFace& face, int vertexCount) {
  for (const int corner : {face.v0, face.v1, face.v2})
    if (corner < 0 || corner >= vertexCount) return false;
  return true;
}

// The corner's texture coordinate and position, through the vertex list.
void SendCorner(const TVertexList& vertices, int index) {
  const CVertex* v = vertices.Get(index);
  // The texture coordinate must precede the position, because glVertex takes whatever coordinate
  // is current.
  glTexCoord2f(v->u, v->v);
  glVertex3f(v->x, v->y, v->z);
}

}  // namespace

std::uint32_t COpenGL::TextureName(int set, int material) const {
  // Name 0 stands for "no texture" and makes `DrawMesh` draw the run untextured.
  if (set < 0 || set >= kTextureSets || material < 0 || material >= kTexturesPerSet) return 0;
  return TextureSets[static_cast<std::size_t>(set)][static_cast<std::size_t>(material)];
}

void COpenGL::DrawModel(const C3DModel& model, int set, const TColor4& highlight,
                        TMeshFlags visible, TMeshFlags highlighted, bool texturing) {
  if (texturing) glEnable(GL_TEXTURE_2D);
  for (int i = 0; i < model.Meshes.Count(); ++i) {
    const CMesh* mesh = model.Meshes[i];
    if (!mesh || !FlagAt(visible, i, true)) continue;
    glPushMatrix();
    ApplyPlacement(mesh->Transformation);
    // A mesh with instances is drawn once per instance and not at its bare placement.
    if (mesh->Instances.Empty()) {
      DrawMesh(model, i, set, highlight, highlighted, texturing);
    } else {
      for (const CTransformation* instance : mesh->Instances) {
        if (!instance) continue;
        glPushMatrix();
        ApplyInstance(*instance, mesh->Transformation.XZScale);
        DrawMesh(model, i, set, highlight, highlighted, texturing);
        glPopMatrix();
      }
    }
    // Absent flags count as true here, so spheres show without a highlight list, while `DrawMesh`
    // takes absent flags as not highlighted. The instance matrices are already popped, so the
    // sphere sits at the mesh placement.
    if (mesh->ShowSphere && FlagAt(highlighted, i, true)) {
      glDisable(GL_TEXTURE_2D);
      DrawSphere(0, 0, 0, mesh->SphereRadius, mesh->SphereColor);
      if (texturing) glEnable(GL_TEXTURE_2D);
    }
    glPopMatrix();
  }
  if (texturing) glDisable(GL_TEXTURE_2D);
}

void COpenGL::DrawMesh(const C3DModel& model, int meshIndex, int set, const TColor4& highlight,
                       TMeshFlags highlighted, bool texturing) {
  if (meshIndex < 0 || meshIndex >= model.Meshes.Count() || !model.Meshes[meshIndex]) return;
  const CMesh& mesh = *model.Meshes[meshIndex];
  const TVertexList& vertices = mesh.Vertices();
  const int vertexCount = vertices.Count();
  const bool lit = FlagAt(highlighted, meshIndex, false);
  // Set once for the whole mesh; the runs below then leave the colour alone.
  if (lit) glColor4fv(highlight.data());
  // Untextured runs switch texturing off for their faces only.
  const bool texturesShown = texturing && glIsEnabled(GL_TEXTURE_2D);
  bool texturesOn = texturesShown;

  // Needed beside `runMaterial`, since a first face whose material is `kNoMaterial` must still
  // open a run.
  bool inRun = false;
  int runMaterial = kNoMaterial;
  for (const CFace* face : mesh.Faces) {
    if (!face || !HasCorners(*face, vertexCount)) continue;
    // Face materials 4, 4, 7, 4 make three runs, as only neighbours are merged. A skipped face
    // does not end a run.
    if (!inRun || face->material != runMaterial) {
      // GL rejects binding and enabling between glBegin and glEnd, so the old run closes before
      // any state changes.
      if (inRun) glEnd();
      runMaterial = face->material;
      const CMaterial* material = MaterialOf(model, runMaterial);
      const std::uint32_t texture = material ? TextureName(set, runMaterial) : 0;
      if (texturesShown) {
        if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
        // Switches only when a run differs from the one before: textured, untextured, untextured
        // costs one glDisable.
        if ((texture != 0) != texturesOn) {
          texturesOn = texture != 0;
          if (texturesOn)
            glEnable(GL_TEXTURE_2D);
          else
            glDisable(GL_TEXTURE_2D);
        }
      } else if (texturing && texture != 0) {
        glBindTexture(GL_TEXTURE_2D, texture);
      }
      if (!lit) glColor4fv(material && !texturing ? material->Diffuse.data() : kUntexturedWhite);
      glBegin(GL_TRIANGLES);
      inRun = true;
    }
    SendCorner(vertices, face->v0);
    SendCorner(vertices, face->v1);
    SendCorner(vertices, face->v2);
  }
  // When every face was skipped, no run was opened and there is nothing to end.
  if (inRun) glEnd();
  // After a last untextured run, texturing goes back on for the next mesh, which reads that state
  // through glIsEnabled.
  if (texturesShown && !texturesOn) glEnable(GL_TEXTURE_2D);
}

}  // namespace quenby
