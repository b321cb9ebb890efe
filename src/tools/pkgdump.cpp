/*
 * Turns a loaded package or model into lines of text without changing either. PKGStructureLines
 * walks the package's entries and hands each payload to DumpPayload, which picks the dump function
 * for its concrete type. They all append to the same list, so the order of the calls is the order
 * of the text, and deeper nesting shows as deeper indentation. UnusedVertexLines stands apart: it
 * works on the model's meshes and not on the package.
 */
#include "tools/pkgdump.h"

#include <vector>

#include "platform/numbers.h"

namespace quenby {

namespace {

// Closes the heading line of every numbered record.
const AnsiString kSeparator = " " + AnsiString(30, '-');
// Stands between the file count and the entries, and after each entry twice.
const AnsiString kGapLine = "  ";

// The index is printed as it is, counting from 0: "FILE: " with 3 gives "FILE: 3 " followed by 30
// dashes.
AnsiString Heading(const AnsiString& label, int index) {
  return label + IntToStr(index) + kSeparator;
}

// The index and vertex counts at the top are the values stored in the body, while the section and
// strip counts are taken from the lists actually held. The strips' own vertex and index counts
// also come from their lists, so the stored totals can be compared with them.
void DumpGeometry(const CPKGFileData_HKLVL& body, TStringList& lines) {
  lines.Add("  Type: BODY HMLVL");
  lines.Add("  Flags: " + IntToStr(body.Flags));
  lines.Add("  Indices count: " + IntToStr(body.IndexCount));
  lines.Add("  Vertexs count: " + IntToStr(body.VertexCount));
  lines.Add("  Sections count: " + IntToStr(body.Sections.Count()));
  for (int j = 0; j < body.Sections.Count(); ++j) {
    const CPKGSection& section = *body.Sections[j];
    lines.Add(Heading("--SECTION: ", j));
    lines.Add("    Flags: " + IntToStr(section.Flags));
    lines.Add("    Shader offset: " + IntToStr(section.ShaderIndex));
    lines.Add("    Strips count: " + IntToStr(section.Strips.Count()));
    for (int k = 0; k < section.Strips.Count(); ++k) {
      const CPKGStrip& strip = *section.Strips[k];
      lines.Add(Heading("----STRIP: ", k));
      lines.Add("      Flags: " + IntToStr(strip.Flags));
      lines.Add("      Vertexs per face: " + IntToStr(strip.VertsPerFace));
      lines.Add("      Vertexs count: " + IntToStr(strip.Vertices.Count()));
      lines.Add("      Indicies count: " + IntToStr(strip.Indices.Count()));
    }
  }
}

// The texture is common to both kinds of shader, so it is printed before the kind is known. A
// shader of neither kind gets just that line.
void DumpShader(const CPKGShader& shader, TStringList& lines) {
  lines.Add("    Texture: " + shader.Texture.ToString());
  if (const auto* floats = dynamic_cast<const CFloatPKGShader*>(&shader)) {
    lines.Add("    Ambient: " + ColorToText(floats->Ambient));
    lines.Add("    Diffuse: " + ColorToText(floats->Diffuse));
    lines.Add("    Specular: " + ColorToText(floats->Specular));
    lines.Add("    Inverse Specular: " + ColorToText(floats->InverseSpecular));
    lines.Add("    Shiniess: " + FloatToStr(floats->Shininess));
  } else if (const auto* bytes = dynamic_cast<const CIntPKGShader*>(&shader)) {
    // The byte kind has no inverse specular colour, so its dump is one line shorter than the float
    // kind's. Its shininess is still a float.
    lines.Add("    Ambient: " + ColorBytesToText(bytes->Ambient));
    lines.Add("    Diffuse: " + ColorBytesToText(bytes->Diffuse));
    lines.Add("    Specular: " + ColorBytesToText(bytes->Specular));
    lines.Add("    Shiniess: " + FloatToStr(bytes->Shininess));
  }
}

void DumpShaders(const CPKGFileData_Shaders& shaders, TStringList& lines) {
  lines.Add("  Type: SHADERS");
  lines.Add("  Shader type: " + IntToStr(shaders.ShaderType));
  lines.Add("  Shaders per paintjob: " + IntToStr(shaders.ShadersPerPaintjob));
  lines.Add("  Real shader type: " + IntToStr(shaders.RealShaderType));
  lines.Add("  Shaders count: " + IntToStr(shaders.Shaders.Count()));
  // Shaders are numbered straight through the list, with no break between paint jobs.
  for (int m = 0; m < shaders.Shaders.Count(); ++m) {
    lines.Add(Heading("--SHADER: ", m));
    DumpShader(*shaders.Shaders[m], lines);
  }
}

void DumpOffset(const CPKGFileData_Offset& offset, TStringList& lines) {
  lines.Add("  Type: OFFSET");
  lines.Add("  Vector: " + offset.Offset.ToText());
}

// References have no type line of their own.
void DumpReferences(const CPKGFileData_Xref& references, TStringList& lines) {
  lines.Add("  References count: " + IntToStr(references.Items.Count()));
  for (int r = 0; r < references.Items.Count(); ++r) {
    const CPKGFileData_Xref_Item& item = *references.Items[r];
    lines.Add(Heading("--REFERENCE: ", r));
    lines.Add("    XAxis: " + item.XAxis.ToText());
    lines.Add("    YAxis: " + item.YAxis.ToText());
    lines.Add("    ZAxis: " + item.ZAxis.ToText());
    lines.Add("    Origin: " + item.Origin.ToText());
    // The name is a fixed-size array, so its size is passed along with its address.
    lines.Add("    Name: " + FixedFieldToString(item.Name.data(), item.Name.size()));
  }
}

// The payload's runtime type decides the dump. A type that matches none of the four adds no lines,
// so its entry shows just the name and subheader; a new payload type needs a branch here to appear
// in the text.
void DumpPayload(const CPKGFileData& data, TStringList& lines) {
  if (const auto* body = dynamic_cast<const CPKGFileData_HKLVL*>(&data))
    return DumpGeometry(*body, lines);
  if (const auto* shaders = dynamic_cast<const CPKGFileData_Shaders*>(&data))
    return DumpShaders(*shaders, lines);
  if (const auto* offset = dynamic_cast<const CPKGFileData_Offset*>(&data))
    return DumpOffset(*offset, lines);
  if (const auto* references = dynamic_cast<const CPKGFileData_Xref*>(&data))
    DumpReferences(*references, lines);
}

}  // namespace

// Starts from the full vertex count and takes one off the first time a vertex is named. With 5
// vertices and the faces (0,1,2) and (0,2,3), corners 0 to 3 bring the count from 5 down to 1; the
// second 0 and 2 change nothing. A mesh without faces reports all its vertices.
TStringList UnusedVertexLines(const C3DModel& model) {
  TStringList lines;
  for (const CMesh* mesh : model.Meshes) {
    const int count = mesh->VertexCount();
    std::vector<bool> used(static_cast<std::size_t>(count), false);
    int unused = count;
    for (const CFace* face : mesh->Faces) {
      for (const int corner : {face->v0, face->v1, face->v2}) {
        // The range tests must come before the lookup, since a corner that is negative or equal to
        // count would index outside the array.
        if (corner < 0 || corner >= count || used[static_cast<std::size_t>(corner)]) continue;
        used[static_cast<std::size_t>(corner)] = true;
        --unused;
      }
    }
    lines.Add(mesh->Name() + " - unused vertex count:" + IntToStr(unused));
  }
  return lines;
}

// A package without entries still gives two lines, the count of 0 and the gap line.
TStringList PKGStructureLines(const CPKG& package) {
  TStringList lines;
  lines.Add("Files count: " + IntToStr(package.Files.Count()));
  lines.Add(kGapLine);
  for (int i = 0; i < package.Files.Count(); ++i) {
    const CPKGFile& file = *package.Files[i];
    lines.Add(Heading("FILE: ", i));
    lines.Add("  File name: " + file.Name.ToString());
    lines.Add("  File subheader: " + FixedFieldToString(file.Tag.data(), file.Tag.size()));
    // An entry may hold no payload; its heading, name and subheader are listed all the same.
    if (file.Data) DumpPayload(*file.Data, lines);
    lines.Add(kGapLine);
    lines.Add(kGapLine);
  }
  return lines;
}

}  // namespace quenby
