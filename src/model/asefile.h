// The object model of an ASE scene: the ASCII scene text that modelling programs export
// ("*3DSMAX_ASCIIEXPORT" and a version on its first line), with its reader and its writer.
//
// Text form: one value or block opening per line, "<*TAG> <value>" or "<*TAG> ... {", blocks
// closed by a line holding "}". Numbers always use '.', whatever the user's locale.
//
//   *3DSMAX_ASCIIEXPORT 200
//   *COMMENT "..."
//   *SCENE { *SCENE_FILENAME, *SCENE_FIRSTFRAME, ... }
//   *MATERIAL_LIST { *MATERIAL_COUNT n  *MATERIAL i { ... *MAP_DIFFUSE { ... }
//                                                     *SUBMATERIAL i { ... } } }
//   *GEOMOBJECT { *NODE_NAME  *NODE_TM { ... }
//                 *MESH { *MESH_VERTEX_LIST { *MESH_VERTEX i x y z ... }
//                         *MESH_FACE_LIST { *MESH_FACE i: A: a B: b C: c ... *MESH_MTLID m }
//                         *MESH_TVERTLIST { ... }  *MESH_TFACELIST { ... } }
//                 *PROP_MOTIONBLUR ... *MATERIAL_REF r }
//
// The reader is forgiving: each block knows a fixed set of tags, skips every other block whole
// (lights, cameras, animation, normals, other maps) and ignores every other line, so
// what any modelling program exports loads. Counts that the file states are never stored: every
// count is the length of its list. Face corners, texture faces and material numbers are stored
// as the file gives them, unchecked: whoever uses them checks them against their lists.
//
// Nesting of any depth is read, written and destroyed without recursion, so no file can
// exhaust the stack.
#pragma once

#include <string_view>
#include <utility>

#include "formats/unilist.h"
#include "platform/ansistring.h"
#include "platform/stringlist.h"

namespace quenby::ASEUnit {

// A word value, written without quotes ("Blinn").
class CString {
 public:
  CString() = default;
  CString(AnsiString text) : Text(std::move(text)) {}
  CString(const char* text) : Text(text) {}

  AnsiString Text;

  // The whole value, unchanged.
  void Read(std::string_view value) { Text = AnsiString(value); }
  AnsiString ToText() const { return Text; }
};

// A value written between double quotes ("Box01"), nothing escaped.
class CStringQ {
 public:
  CStringQ() = default;
  CStringQ(AnsiString text) : Text(std::move(text)) {}
  CStringQ(const char* text) : Text(text) {}

  AnsiString Text;

  // The value less its first and last character, whatever they are; empty below two
  // characters.
  void Read(std::string_view value);
  AnsiString ToText() const { return "\"" + Text + "\""; }
};

// Three floats: a point, a colour, a texture coordinate (u, v, w) or a texture face.
class CVector3f {
 public:
  CVector3f() = default;
  CVector3f(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  float x = 0;
  float y = 0;
  float z = 0;

  // Three numbers separated by single blanks or tabs. Missing numbers repeat the last one
  // present ("1 2" reads 1, 2, 2); two separators in a row make an empty number, which reads 0.
  void Read(std::string_view value);
  // The three numbers in the float form, separated by tabs.
  AnsiString ToText() const;

  bool operator==(const CVector3f& other) const = default;
};

// One triangle: corners a, b, c (positions in the mesh's vertex list) and its material slot.
class CFace {
 public:
  int a = 0;
  int b = 0;
  int c = 0;
  int MaterialID = 0;

  void Read(std::string_view value) { *this = ReadText(value); }
  // A face line's value: "i: A: a B: b C: c AB: . BC: . CA: . *MESH_SMOOTHING . *MESH_MTLID m".
  // Corners and material id must be integers; raises EConvertError otherwise, or when a label
  // or the material id is missing.
  static CFace ReadText(std::string_view text);
  // The face as the writer writes it, numbered `index`, with every edge flag and the smoothing
  // group 1.
  AnsiString ToText(int index) const;

  bool operator==(const CFace& other) const = default;
};

// The scene values.
class CScene {
 public:
  CStringQ FileName;
  int FirstFrame = 0;
  int LastFrame = 100;
  int FrameSpeed = 30;
  int TicksPerFrame = 160;
  CVector3f BackgroundStatic;
  CVector3f AmbientStatic{0.0431f, 0.0431f, 0.0431f};

  void ReadFrom(const TStringList& lines, int& index);
  void WriteTo(TStringList& lines) const;
};

// The diffuse map of a material. An empty map name means the material has no map.
class CMap {
 public:
  CStringQ MapName;
  CStringQ MapClass{"Bitmap"};
  int SubNo = 1;
  float Amount = 1.0f;
  // The texture file, as the modelling program wrote it (often a full path with backslashes).
  CStringQ Bitmap;
  CString MapType{"Sceen"};
  float UOffset = 0;
  float VOffset = 0;
  float UTiling = 1.0f;
  float VTiling = 1.0f;
  float Angle = 0;
  float Blur = 1.0f;
  float BlurOffset = 0;
  float NoiseAmount = 1.0f;
  float NoiseSize = 1.0f;
  int NoiseLevel = 1;
  float NoisePhase = 1.0f;
  CString BitmapFilter{"Pyramidal"};

  void ReadFrom(const TStringList& lines, int& index);
  void WriteTo(TStringList& lines) const;
};

// A material, or a submaterial of one (a "Multi/Sub-Object" material holds one per slot).
class CMaterial {
 public:
  CMaterial() = default;
  // Frees submaterials of any depth without recursion.
  ~CMaterial();
  CMaterial(const CMaterial&) = delete;
  CMaterial& operator=(const CMaterial&) = delete;

  CStringQ Name;
  CStringQ Class{"Standard"};
  CVector3f Ambient{1, 1, 1};
  CVector3f Diffuse{1, 1, 1};
  CVector3f Specular{1, 1, 1};
  float Shine = 0.25f;
  float ShineStrength = 0.05f;
  float Transparency = 0;
  float WireSize = 1.0f;
  CString Shading{"Blinn"};
  float XPFalloff = 0;
  float SelfIllum = 0;
  CString Falloff{"In"};
  CString XPType{"Filter"};
  CMap DiffuseMap;
  CList<CMaterial> SubMaterials;

  // Serves "*MATERIAL" and "*SUBMATERIAL" blocks alike, submaterials at any depth.
  void ReadFrom(const TStringList& lines, int& index);
  // The material block numbered `index`: "*MATERIAL" at one tab, or "*SUBMATERIAL" at two
  // tabs (at any depth).
  void WriteTo(TStringList& lines, int index, bool isSubmaterial) const;
};

// The file's materials; a geometry object refers to one by its position.
class CMaterialList : public CList<CMaterial> {
 public:
  // Appends the materials of the block.
  void ReadFrom(const TStringList& lines, int& index);
  void WriteTo(TStringList& lines) const;
};

// An object's transform as the file states it. It is kept and written back, never applied to
// the vertices.
class CNodeTM {
 public:
  CStringQ NodeName;
  CVector3f InheritPos;
  CVector3f InheritRot;
  CVector3f InheritScl;
  CVector3f Row0{1, 0, 0};
  CVector3f Row1{0, 1, 0};
  CVector3f Row2{0, 0, 1};
  CVector3f Row3;
  CVector3f Pos;
  CVector3f RotAxis;
  float RotAngle = 0;
  CVector3f Scale{1, 1, 1};
  CVector3f ScaleAxis;
  float ScaleAxisAngle = 0;

  void ReadFrom(const TStringList& lines, int& index);
  void WriteTo(TStringList& lines) const;
};

// The geometry of an object, every list in file order.
class CMesh {
 public:
  int TimeValue = 0;
  CList<CVector3f> Vertices;
  // u, v, w.
  CList<CVector3f> TVertices;
  CList<CFace> Faces;
  // Per face, the three positions of its texture triangle in the texture-vertex list, as read.
  CList<CVector3f> TFaces;

  void ReadFrom(const TStringList& lines, int& index);
  void ReadVertexList(const TStringList& lines, int& index);
  void ReadTVertList(const TStringList& lines, int& index);
  void ReadFaceList(const TStringList& lines, int& index);
  void ReadTFaceList(const TStringList& lines, int& index);
  void WriteTo(TStringList& lines) const;
};

// One mesh object of the scene.
class CGeomObject {
 public:
  CStringQ NodeName;
  CNodeTM NodeTM;
  CMesh Mesh;
  int MotionBlur = 0;
  int CastShadow = 1;
  int RecvShadow = 1;
  // A position in the file's material list.
  int MaterialRef = 0;

  void ReadFrom(const TStringList& lines, int& index);
  void WriteTo(TStringList& lines) const;
};

// A whole ASE scene. A new one holds the defaults that every creator uses.
class CASEFile {
 public:
  int Version = 200;
  CStringQ Comment;
  CScene Scene;
  CMaterialList Materials;
  CList<CGeomObject> GeomObjects;

  // Adds what the file holds to this object (lines may end in CR LF, LF or CR). Raises
  // EFOpenError when the file cannot be read, EConvertError for a face line that does not
  // convert (what was read before it stays; the object being read is dropped).
  void LoadFromFile(const AnsiString& path);
  void ReadFrom(const TStringList& lines);
  // Writes the text with CR LF line ends, replacing the file only when all of it was written;
  // raises EFCreateError otherwise.
  void SaveToFile(const AnsiString& path) const;
  void WriteTo(TStringList& lines) const;
};

// A line split into its tag (up to the first blank or tab of the trimmed line) and its value
// (the rest, after the run of blanks and tabs that follows). Both view the line passed in.
struct SLineParts {
  std::string_view Tag;
  std::string_view Value;
};
SLineParts SplitLine(std::string_view line);
// Position of the first blank or tab in `text`, from 0; -1 when there is none.
int FindBlank(std::string_view text);

// Skips the block that opens on line `index`, leaving `index` on its closing line (or on the
// last line when the block is left open).
void SkipBlock(const TStringList& lines, int& index);

// Leading blanks, an optional sign and decimal digits up to the first other character; 0
// without digits. Values beyond 32 bits are held at the nearest limit.
int ReadInt(std::string_view value);
// Leading blanks, an optional sign, digits with an optional '.' fraction and an optional
// exponent, up to the first character that does not fit: '.' in every locale, so "0,5" reads 0.
// No number reads 0; beyond the range of a double, plus or minus infinity.
double ParseFloat(std::string_view text);
float ReadFloat(std::string_view value);
// "<index> <vector>": the index is dropped and the vector appended, so items take their places
// in file order.
void ReadIndexedVector(std::string_view value, CList<CVector3f>& list);

// Decimal digits, '-' for negative values.
AnsiString IntToASEText(int value);
// Seven significant digits and exactly four decimals (0.25 gives 0.2500), with '.' in every
// locale; ten million and more in the exponent form.
AnsiString FloatToASEText(float value);

}  // namespace quenby::ASEUnit
