/*
 * Exports small made-up scenes to package and bound files, then reads the results back from disk
 * and compares them with what the scene should have produced. Each test triangle is recognised by
 * its first vertex x, its mark, which survives the export and shows which mesh a body came from.
 * One fixture exports single objects with their lower levels and bound into a geometry and bound
 * folder pair; the other exports a whole scene to paths given one by one. Both work in a temporary
 * folder, so the checks can also cover files that must not appear.
 */
#include "builder/exportpkg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/safename.h"
#include "builder/scene_fixtures.h"
#include "formats/bbndfile.h"
#include "formats/pkgfile.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/stringlist.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::AddMarkedTriangle;
using test::AddMaterial;

// What a package file holds: each entry's name, and for bodies the mark (first vertex x) of
// the object it was made from.
struct SReadPackage {
  std::vector<std::string> entries;
  std::vector<float> marks;
  std::vector<std::string> textures;
  std::vector<int> shaderIndices;  // of every section of every body
  // Starts at a value the tests never expect, so a package without an offset entry can't pass for
  // one whose offset is zero.
  CVertex3D offset{-1, -1, -1};
};

// The checks here are EXPECT because gtest's ASSERT macros need a function that returns void. A
// package that fails to load therefore still yields a result, and the caller's comparisons run on
// it.
SReadPackage ReadPackage(const AnsiString& path) {
  CPKG package;
  EXPECT_TRUE(package.LoadFromFile(path)) << path;
  EXPECT_TRUE(package.ReadWhole()) << path;
  SReadPackage read;
  for (const CPKGFile* file : package.Files) {
    read.entries.push_back(file->Name.ToString());
    if (const auto* body = dynamic_cast<const CPKGFileData_HKLVL*>(file->Data.get())) {
      for (const CPKGSection* section : body->Sections)
        read.shaderIndices.push_back(section->ShaderIndex);
      // A body without sections still adds a mark, so marks stay in step with the bodies in the
      // package.
      read.marks.push_back(
          body->Sections.Empty() ? -1 : body->Sections[0]->Strips[0]->Vertices[0]->Position.x);
    } else if (const auto* shaders = dynamic_cast<const CPKGFileData_Shaders*>(file->Data.get())) {
      for (const CPKGShader* shader : shaders->Shaders)
        read.textures.push_back(shader->Texture.ToString());
    } else if (const auto* offset = dynamic_cast<const CPKGFileData_Offset*>(file->Data.get())) {
      read.offset = offset->Offset;
    }
  }
  return read;
}

// A data folder with geometry and bound side by side, as the city build writes them.
class ExportObject : public ::testing::Test {
 protected:
  ExportObject() {
    // Creates the geometry folder but not the bound folder, which lets a test tell from the
    // missing folder that no bound was started.
    ForceDirectories(Geometry());
    AddMaterial(scene, "road.tga");
  }

  // The trailing separator belongs to the value: the exporter gets this string as its folder.
  AnsiString Geometry() const { return dir / "data\\geometry\\"; }
  AnsiString Package(const AnsiString& name) const { return dir / "data/geometry/" + name; }
  AnsiString Bound(const AnsiString& name) const { return dir / "data/bound/" + name; }
  // The first mesh of that name wins, so a later duplicate can't be reached through Export and
  // needs its index passed directly.
  int Position(const AnsiString& name) const {
    for (int i = 0; i < scene.Meshes.Count(); ++i)
      if (scene.Meshes[i]->Name() == name) return i;
    return -1;
  }
  // With the fixed prefix, object PH1 ends up in ab_PH1.pkg and its bound in ab_PH1_BOUND.bnd.
  bool Export(const AnsiString& name, bool additional, bool autoBound, bool overwrite = true) {
    return ExportObjectToPKG(scene, Position(name), Geometry(), overwrite, "ab_", additional,
                             autoBound);
  }
  // The vertex lines of a bound text.
  std::vector<AnsiString> BoundVertices(const AnsiString& name) const {
    TStringList text;
    text.LoadFromFile(Bound(name));
    std::vector<AnsiString> lines;
    for (const AnsiString& line : text)
      if (StartsWith(line, "v\t")) lines.push_back(line);
    return lines;
  }

  test::TempDir dir;
  C3DModel scene;
};

using TEntries = std::vector<std::string>;

// Without the additional flag a level that has no sibling is left out; with it, the gap is filled
// from the level above. For PM1 and PV1 with the flag, H is 10, M is 20, L has no mesh and repeats
// 20, and VL is its own 40.
TEST_F(ExportObject, LowerLevelsComeFromSiblingsOrTheNearestHigherOne) {
  // Marks: PH1 10, PM1 20, PL1 30, PV1 40.
  const struct {
    std::vector<const char*> siblings;
    bool additional;
    TEntries entries;
    std::vector<float> marks;
  } cases[] = {
      {{"PM1"}, false, {"H", "M", "shaders", "offset"}, {10, 20}},
      {{}, false, {"H", "shaders", "offset"}, {10}},
      {{"PV1"}, false, {"H", "VL", "shaders", "offset"}, {10, 40}},
      {{}, true, {"H", "M", "L", "VL", "shaders", "offset"}, {10, 10, 10, 10}},
      {{"PL1"}, true, {"H", "M", "L", "VL", "shaders", "offset"}, {10, 10, 30, 30}},
      {{"PM1", "PL1"}, true, {"H", "M", "L", "VL", "shaders", "offset"}, {10, 20, 30, 30}},
      {{"PM1", "PV1"}, true, {"H", "M", "L", "VL", "shaders", "offset"}, {10, 20, 20, 40}},
  };
  const std::pair<const char*, float> marks[] = {{"PM1", 20}, {"PL1", 30}, {"PV1", 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.entries) + (c.additional ? " additional" : ""));
    // Drops the meshes of the previous case but keeps the material. The package of that case is
    // still on disk and is overwritten.
    scene.Meshes.Clear();
    AddMarkedTriangle(scene, "PH1", 10);
    for (const char* sibling : c.siblings)
      for (const auto& [name, mark] : marks)
        if (std::string(sibling) == name) AddMarkedTriangle(scene, name, mark);
    ASSERT_TRUE(Export("PH1", c.additional, false));
    const SReadPackage read = ReadPackage(Package("ab_PH1.pkg"));
    EXPECT_EQ(read.entries, c.entries);
    EXPECT_EQ(read.marks, c.marks);
    EXPECT_EQ(read.textures, TEntries{"road"});
    EXPECT_EQ(read.offset, CVertex3D(0, 0, 0));
    EXPECT_FALSE(FileExists(Bound("ab_PH1_BOUND.bnd")));
  }
}

// The bound keeps its place in the world while its vertices are restated around the object's
// centre. Vertex x 0 at centre 5 lies at world 5; around centre 2 that is 3.
TEST_F(ExportObject, BoundSiblingIsMovedOntoTheObjectsCentre) {
  AddMarkedTriangle(scene, "PH1", 10, 2);
  AddMarkedTriangle(scene, "PM1", 20);
  CMesh* bound = AddMarkedTriangle(scene, "PB1", 0, 5);
  ASSERT_TRUE(Export("PH1", false, false));

  EXPECT_EQ(ReadPackage(Package("ab_PH1.pkg")).entries, (TEntries{"H", "M", "shaders", "offset"}));
  EXPECT_EQ(BoundVertices("ab_PH1_BOUND.bnd"),
            (std::vector<AnsiString>{"v\t3.0000\t0.0000\t0.0000", "v\t4.0000\t0.0000\t0.0000",
                                     "v\t3.0000\t0.0000\t1.0000"}));
  // The scene's bound stays moved, in its place in the world.
  EXPECT_EQ(bound->Vertex(0).x, 3);
  EXPECT_EQ(bound->Center.x, 2);

  // A second object of the same name, elsewhere: its bound lies on its own centre.
  AddMarkedTriangle(scene, "PH1", 10, 4);
  // Position would find the first PH1, so the index is given: PH1, PM1 and PB1 take 0 to 2. The
  // bound starts from where the first export left it, x 3 at centre 2, still world 5, which is 1
  // around centre 4.
  ASSERT_TRUE(ExportObjectToPKG(scene, 3, Geometry(), true, "ab_", false, false));
  EXPECT_EQ(BoundVertices("ab_PH1_BOUND.bnd")[0], "v\t1.0000\t0.0000\t0.0000");
}

TEST_F(ExportObject, AutoBoundIsTheObjectItselfUnmoved) {
  AddMarkedTriangle(scene, "PH1", 10, 2);
  ASSERT_TRUE(Export("PH1", true, true));
  // Adding the object's centre to the vertex would give 12 here instead of 10.
  EXPECT_EQ(BoundVertices("ab_PH1_BOUND.bnd")[0], "v\t10.0000\t0.0000\t0.0000");
  EXPECT_EQ(scene.Meshes[0]->Vertex(0).x, 10);
  EXPECT_EQ(scene.Meshes[0]->Center.x, 2);
}

TEST_F(ExportObject, OnlyTheShadersTheBodiesUseAreKept) {
  // Removes the fixture's material so that the new ones are numbered from 0.
  scene.Materials.Clear();
  for (const char* texture : {"grass.tga", "wall", "road.v2.tga"}) AddMaterial(scene, texture);
  // The face uses material 2, road.v2.tga. With the two unused materials dropped it becomes shader
  // 0, so the section's index has to be renumbered along with the list. Just the last extension is
  // cut from the texture name.
  test::AddMesh(scene, "PH1", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 2, 2}});
  ASSERT_TRUE(Export("PH1", false, false));
  const SReadPackage read = ReadPackage(Package("ab_PH1.pkg"));
  EXPECT_EQ(read.textures, TEntries{"road.v2"});
  EXPECT_EQ(read.shaderIndices, std::vector<int>{0});
}

// Keeping an existing package counts as success, and the bound is skipped together with it.
TEST_F(ExportObject, ExistingPackageIsKeptUnlessOverwriting) {
  AddMarkedTriangle(scene, "PH1", 10);
  AddMarkedTriangle(scene, "PB1", 0);
  test::WriteText(Package("ab_PH1.pkg"), "old");
  EXPECT_TRUE(Export("PH1", false, false, false));
  EXPECT_EQ(test::ReadText(Package("ab_PH1.pkg")), "old");
  EXPECT_FALSE(FileExists(Bound("ab_PH1_BOUND.bnd")));

  EXPECT_TRUE(Export("PH1", false, false, true));
  EXPECT_EQ(ReadPackage(Package("ab_PH1.pkg")).entries, (TEntries{"H", "shaders", "offset"}));
  EXPECT_TRUE(FileExists(Bound("ab_PH1_BOUND.bnd")));
}

TEST_F(ExportObject, NamesThatWouldLeaveTheFolderAreRefusedBeforeWriting) {
  AddMarkedTriangle(scene, "PH1", 10);
  AddMarkedTriangle(scene, "PB1", 0);
  AddMarkedTriangle(scene, "P\\..\\..\\x", 0);
  // The unsafe part comes from the prefix here, and from the mesh's own name in the next call,
  // where the prefix is empty.
  EXPECT_THROW(ExportObjectToPKG(scene, 0, Geometry(), true, "../", false, true), EUnsafeName);
  EXPECT_THROW(ExportObjectToPKG(scene, 2, Geometry(), true, "", false, true), EUnsafeName);
  EXPECT_TRUE(ListFolder(Geometry(), "*.*").empty());
  EXPECT_FALSE(DirectoryExists(dir / "data/bound"));
  // Looks at the root of the temporary folder as well, since a name that climbs out of the
  // geometry folder would put its file higher up.
  EXPECT_EQ(ListFolder(dir.Path(), "*.*", TListKind::Both), std::vector<AnsiString>{"data"});
}

TEST_F(ExportObject, FailedWriteIsReportedAndKeepsTheOldPackage) {
  AddMarkedTriangle(scene, "PH1", 10);
  test::WriteText(Package("ab_PH1.pkg"), "old");
  {
    // The failure lasts until the end of this block, so the checks after it run with normal file
    // access.
    TScopedWriteFailure failure(30);
    EXPECT_FALSE(Export("PH1", false, false));
  }
  EXPECT_EQ(test::ReadText(Package("ab_PH1.pkg")), "old");

  // A bound that cannot be written fails the export, and leaves no file behind.
  AddMarkedTriangle(scene, "PB1", 0);
  {
    TScopedWriteFailure failure(30);
    EXPECT_FALSE(Export("PH1", false, false));
  }
  EXPECT_FALSE(FileExists(Bound("ab_PH1_BOUND.bnd")));
}

// The browser's whole-scene package.
class ExportModel : public ::testing::Test {
 protected:
  ExportModel() {
    AddMaterial(scene, "body.tga");
    AddMaterial(scene, "unused.tga");
    AddMarkedTriangle(scene, "body", 1);
    AddMarkedTriangle(scene, "Bound", 7);
    AddMarkedTriangle(scene, "wheel", 2);
  }

  test::TempDir dir;
  C3DModel scene;
};

// The bound is found whatever its letter case and goes to the bound files alone: mark 7 is missing
// from the package's marks. The second material is used by no mesh and drops out.
TEST_F(ExportModel, EveryObjectIsABodyButTheBound) {
  ASSERT_TRUE(ExportModelToPKG(scene, dir / "car.pkg", dir / "car_BOUND.bnd", dir / "car.bbnd"));
  const SReadPackage read = ReadPackage(dir / "car.pkg");
  EXPECT_EQ(read.entries, (TEntries{"body", "wheel", "shaders", "offset"}));
  EXPECT_EQ(read.marks, (std::vector<float>{1, 2}));
  EXPECT_EQ(read.textures, TEntries{"body"});

  const std::string text = test::ReadText(dir / "car_BOUND.bnd");
  EXPECT_NE(text.find("v\t7.0000\t0.0000\t0.0000\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n }\r\n"), std::string::npos);
  EXPECT_NE(text.find("tri\t0   1   2\t0\r\n"), std::string::npos);

  CBBNDFile binary;
  ASSERT_TRUE(binary.LoadFromFile(dir / "car.bbnd"));
  EXPECT_EQ(binary.Version, 1);
  ASSERT_EQ(binary.Vertices.Count(), 3);
  // The triangle's second vertex lies one unit along x from its mark, 7 + 1.
  EXPECT_EQ(*binary.Vertices[1], CVertex3D(8, 0, 0));
  EXPECT_EQ(binary.Materials.Count(), 1);
  ASSERT_EQ(binary.Polygons.Count(), 1);
  // A triangle fills three of the four indices and leaves the last at 0.
  EXPECT_EQ(binary.Polygons[0]->VertexIndex, (std::array<std::int16_t, 4>{0, 1, 2, 0}));
}

TEST_F(ExportModel, EmptyPathsWriteNothingOfTheirKind) {
  ASSERT_TRUE(ExportModelToPKG(scene, dir / "car.pkg", "", ""));
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"car.pkg"});
  // The package from the first call is still in the folder, which is why two names are expected
  // below.
  ASSERT_TRUE(ExportModelToPKG(scene, "", "", dir / "car.bbnd"));
  EXPECT_EQ(dir.Names(), (std::vector<AnsiString>{"car.bbnd", "car.pkg"}));
}

// The fixture's "Bound" and this "bound" both stay out of the package, but the binary bound comes
// from the later one, with x 9 instead of 7.
TEST_F(ExportModel, LastBoundStays) {
  AddMarkedTriangle(scene, "bound", 9);
  ASSERT_TRUE(ExportModelToPKG(scene, dir / "car.pkg", "", dir / "car.bbnd"));
  CBBNDFile binary;
  ASSERT_TRUE(binary.LoadFromFile(dir / "car.bbnd"));
  EXPECT_EQ(binary.Vertices[0]->x, 9);
  EXPECT_EQ(ReadPackage(dir / "car.pkg").entries, (TEntries{"body", "wheel", "shaders", "offset"}));
}

// The message has to name the refused object, hence a catch block instead of EXPECT_THROW. The
// scene has a bound and all three paths are set, so a check made after the first write would leave
// a file behind.
TEST_F(ExportModel, ObjectsReadBackAsFixedEntriesAreRefusedBeforeWriting) {
  for (const char* name : {"shaders", "offset", "xrefs"}) {
    C3DModel refused;
    AddMaterial(refused, "a");
    AddMarkedTriangle(refused, "Bound", 7);
    AddMarkedTriangle(refused, name, 1);
    try {
      ExportModelToPKG(refused, dir / "car.pkg", dir / "car_BOUND.bnd", dir / "car.bbnd");
      ADD_FAILURE() << name << " not refused";
    } catch (const EFormatLimit& e) {
      EXPECT_NE(e.Message().find("\"" + std::string(name) + "\""), std::string::npos);
    }
  }
  EXPECT_TRUE(dir.Names().empty());
  // Another letter case is read back as a body.
  AddMarkedTriangle(scene, "Shaders", 3);
  ASSERT_TRUE(ExportModelToPKG(scene, dir / "car.pkg", "", ""));
  EXPECT_EQ(ReadPackage(dir / "car.pkg").marks, (std::vector<float>{1, 2, 3}));
}

TEST_F(ExportModel, BoundTooLargeForTheBinaryFileIsRefusedBeforeWriting) {
  // Mesh 1 is the fixture's "Bound". The loop stops at 32769 vertices, whose last index, 32768, no
  // longer fits the 16-bit signed indices of the binary polygons.
  CMesh* bound = scene.Meshes[1];
  while (bound->VertexCount() <= 0x8000) bound->Vertices().Emplace(0.0f, 0.0f, 0.0f);
  EXPECT_THROW(ExportModelToPKG(scene, dir / "car.pkg", dir / "car_BOUND.bnd", dir / "car.bbnd"),
               EFormatLimit);
  EXPECT_TRUE(dir.Names().empty());
  // The text bound has no such limit.
  ASSERT_TRUE(ExportModelToPKG(scene, dir / "car.pkg", dir / "car_BOUND.bnd", ""));
  EXPECT_NE(test::ReadText(dir / "car_BOUND.bnd").find("verts: 32769\r\n"), std::string::npos);
}

// Running out after 10 bytes comes back as false, whereas the refusals above are thrown.
TEST_F(ExportModel, FailedWriteIsReported) {
  TScopedWriteFailure failure(10);
  EXPECT_FALSE(ExportModelToPKG(scene, dir / "car.pkg", dir / "car_BOUND.bnd", dir / "car.bbnd"));
}

}  // namespace
}  // namespace quenby
