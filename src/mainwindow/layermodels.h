// The models that the records of a layer place (objects, props and police cars), loaded into
// the layer's scene so that record i becomes mesh i, always: list row i, mesh i and record i
// stay in step.
//
// A package is read once per load: the first record that names it reads
// "<city>\..\geometry\<name>.pkg" (its first body, ".mtx" offsets applied), every later record
// with the same name gets a copy of the mesh made for the first, which shares its vertex list
// (placing a model never changes its vertices). A package that gives no mesh (missing,
// unreadable or without bodies) is replaced by an empty mesh and reported.
#pragma once

#include <unordered_map>

#include "model/model3d.h"
#include "platform/ansistring.h"
#include "platform/stringlist.h"

namespace quenby {

// How record names are compared when looking for an earlier record of the same model.
enum class TNameCase { Exact, Ignore };

class CLayerModels {
 public:
  // The scene must be empty: its meshes are the records' in order.
  CLayerModels(C3DModel& scene, const AnsiString& cityDir, TNameCase nameCase);

  // Appends the mesh of the next record, which places the package `name`. Answers true when the
  // mesh was made for this record (read, or empty since the package gave none), which then is
  // named "<its own name> (<name>)"; false when it is a copy of an earlier record's mesh, whose
  // name and placement it carries.
  bool Add(const AnsiString& name);
  // One line per package that gave no mesh: "<name> - cannot read" when the file exists,
  // "<name> - not found in <the geometry folder beside the city>" (as ToDisplayPath shows it)
  // when it does not.
  const TStringList& Report() const { return report_; }

 private:
  // Reads the package's first body; false when it gave none. A package whose reading fails
  // half-way with an error leaves no mesh behind, so the scene keeps one mesh per record.
  bool ReadPackage(const AnsiString& name);

  C3DModel& scene_;
  AnsiString cityDir_;
  TNameCase nameCase_;
  std::unordered_map<AnsiString, int> firstMesh_;
  TStringList report_;
};

// The message of a load whose report holds lines: "Incorrect pkg files:" and each line on a
// line of its own, indented by two blanks. Empty when there are none.
AnsiString IncorrectPackagesText(const TStringList& report);

}  // namespace quenby
