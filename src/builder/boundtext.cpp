/*
 * Formats a bound mesh as text and writes it to disk. BoundText builds the complete string in
 * memory, and both writers hand it to SaveText. They differ in the layout they pick and in the
 * path: one derives it from the geometry folder and a name, the other takes it as given.
 */
#include "builder/boundtext.h"

#include <algorithm>

#include "builder/safename.h"
#include "formats/exactio.h"
#include "platform/paths.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kBoundFolder = "..\\bound\\";
constexpr const char* kBoundSuffix = "_BOUND.bnd";
// The text goes out in pieces that an int count can hold, however large the bound.
constexpr std::size_t kWriteChunk = 1 << 20;

// Holds just the pieces in which the two layouts differ; BoundText shares all other wording
// between them.
struct SBoundLayout {
  const char* indent;
  const char* closing;
  const char* faceEnding;
};

constexpr SBoundLayout kTabLayout{"\t", "}", "   0"};
constexpr SBoundLayout kBlankLayout{" ", " }", "\t0"};

constexpr const char* kMaterialLines[] = {"elasticity: 0.100000", "friction: 0.500000",
                                          "effect: none", "sound: 0"};

// Writes `text` to `path` through a save file: an existing file is replaced only when all of
// it was written.
bool SaveText(const AnsiString& path, const AnsiString& text) {
  TSaveFile save(path);
  save.OpenOrThrow();
  // A text of 2,500,000 bytes goes out as 1,048,576, 1,048,576 and 402,848 bytes.
  for (std::size_t done = 0; done < text.size(); done += kWriteChunk) {
    const std::size_t count = std::min(kWriteChunk, text.size() - done);
    if (!StreamWriteExact(save.Stream(), text.data() + done, static_cast<int>(count))) return false;
  }
  // Reached only after the last piece went out; a short write returns earlier, without the commit.
  return save.Commit();
}

}  // namespace

AnsiString BoundText(const CMesh& bound, TBoundTextLayout layout) {
  const SBoundLayout& style = layout == TBoundTextLayout::Tab ? kTabLayout : kBlankLayout;
  AnsiString text;
  const auto line = [&text](const AnsiString& content) { text += content + kLineEnd; };
  line("version: 1.01");
  // The counts come from the same lists that are written out below, so header and body agree.
  line("verts: " + IntToStr(bound.VertexCount()));
  line("materials: 1");
  line("edges: 0");
  line("polys: " + IntToStr(bound.FaceCount()));
  for (const CVertex* vertex : bound.Vertices()) line("v\t" + VectorToText(*vertex));
  line("");
  line("mtl default {");
  for (const char* material : kMaterialLines) line(AnsiString(style.indent) + material);
  line(style.closing);
  line("");
  for (const CFace* face : bound.Faces) line("tri\t" + FaceIndicesToText(*face) + style.faceEnding);
  return text;
}

AnsiString BoundFileName(const AnsiString& fileName) { return fileName + kBoundSuffix; }

bool WriteBoundText(const CMesh& bound, const AnsiString& geometryFolder,
                    const AnsiString& fileName) {
  // Checked first, before the name becomes part of a path and before a folder is made.
  CheckSafeName(fileName, "bound name");
  // The bound folder lies beside the geometry folder, and a name "RH1" gives "RH1_BOUND.bnd" in
  // it.
  const AnsiString folder = IncludeTrailingPathDelimiter(geometryFolder) + kBoundFolder;
  if (!DirectoryExists(folder)) ForceDirectories(folder);
  return SaveText(folder + BoundFileName(fileName), BoundText(bound, TBoundTextLayout::Tab));
}

bool WriteBoundTextPlain(const CMesh& bound, const AnsiString& path) {
  return SaveText(path, BoundText(bound, TBoundTextLayout::Blank));
}

}  // namespace quenby
