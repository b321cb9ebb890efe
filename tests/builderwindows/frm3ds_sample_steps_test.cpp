// The rebuild of the sample town as the README tells it, in the import window: the options the
// window then holds are those the shipped sample city is built with.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <functional>
#include <iomanip>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "builder/scenesort.h"
#include "builder/windows/frm3ds.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/samplecity.h"
#include "support/sampletown.h"
#include "support/scripted_dialogs.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

using namespace test;

// A caption as the user reads it: "&" marks the next letter as the shortcut, "&&" is an "&".
QString WithoutMnemonics(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// The one control of type T whose caption reads `caption`.
template <class T>
T* Captioned(const QWidget& form, const QString& caption) {
  std::vector<T*> found;
  for (T* control : form.findChildren<T*>())
    if (WithoutMnemonics(control->text()) == caption) found.push_back(control);
  if (found.size() != 1) {
    ADD_FAILURE() << found.size() << " controls captioned " << caption.toStdString();
    throw std::runtime_error(caption.toStdString());
  }
  return found.front();
}

template <class T>
std::string Printed(const T& value) {
  std::ostringstream out;
  out << std::setprecision(std::numeric_limits<float>::max_digits10) << std::boolalpha << value;
  return out.str();
}

std::string PrintedMaterials(const std::vector<SMaterialLine>& materials) {
  std::string out;
  for (const SMaterialLine& line : materials)
    out += line.Texture + (line.Prefixed ? " (prefixed); " : "; ");
  return out;
}

struct SField {
  const char* Name;
  std::function<std::string(const SCityBuildOptions&)> Value;
};

// Every field of the build options, which the window sets all of.
const SField kFields[] = {
    {"PsdlPath", [](const SCityBuildOptions& o) { return o.PsdlPath; }},
    {"Prefix", [](const SCityBuildOptions& o) { return o.Prefix; }},
    {"Materials", [](const SCityBuildOptions& o) { return PrintedMaterials(o.Materials); }},
    {"CreatePSDL", [](const SCityBuildOptions& o) { return Printed(o.CreatePSDL); }},
    {"CreateBai", [](const SCityBuildOptions& o) { return Printed(o.CreateBai); }},
    {"CreateLMAP", [](const SCityBuildOptions& o) { return Printed(o.CreateLMAP); }},
    {"CreateMap", [](const SCityBuildOptions& o) { return Printed(o.CreateMap); }},
    {"ClearGeometry", [](const SCityBuildOptions& o) { return Printed(o.ClearGeometry); }},
    {"Overwrite", [](const SCityBuildOptions& o) { return Printed(o.Overwrite); }},
    {"CreateBodies", [](const SCityBuildOptions& o) { return Printed(o.CreateBodies); }},
    {"AutoBound", [](const SCityBuildOptions& o) { return Printed(o.AutoBound); }},
    {"CreateInst", [](const SCityBuildOptions& o) { return Printed(o.CreateInst); }},
    {"GenerateTrees", [](const SCityBuildOptions& o) { return Printed(o.GenerateTrees); }},
    {"TreeYOffset", [](const SCityBuildOptions& o) { return Printed(o.TreeYOffset); }},
    {"TreeThreshold", [](const SCityBuildOptions& o) { return Printed(o.TreeThreshold); }},
    {"AliasLetter", [](const SCityBuildOptions& o) { return Printed(o.AliasLetter); }},
    {"CreatePathset", [](const SCityBuildOptions& o) { return Printed(o.CreatePathset); }},
    {"CreateDecals", [](const SCityBuildOptions& o) { return Printed(o.CreateDecals); }},
    {"RoamFile", [](const SCityBuildOptions& o) { return Printed(o.RoamFile); }},
};

// A field added to the build options no longer binds here: it belongs in the table above.
[[maybe_unused]] void EveryFieldIsInTheTable(const SCityBuildOptions& options) {
  [[maybe_unused]] const auto& [psdlPath, prefix, materials, createPSDL, createBai, createLMAP,
                                createMap, clearGeometry, overwrite, createBodies, autoBound,
                                createInst, generateTrees, treeYOffset, treeThreshold, aliasLetter,
                                createPathset, createDecals, roamFile] = options;
  static_assert(std::size(kFields) == 19);
}

// The boxes the README's rebuild step ticks, by their captions.
const char* const kReadmeBoxes[] = {"Map (from PSDL)", "LMAP file"};

TEST(ReadmeRebuild, TheReadmesStepsGiveTheSampleCitysOptions) {
  TempDir dir;
  const STownFiles town = WriteSampleTown(dir.Path(), kSampleTownSize);
  const AnsiString psdl = dir / "city/town.psdl";
  ForceDirectories(dir / "city");
  ScriptedDialogs dialogs;
  TFrm3DS form;
  form.show();

  // "Open 3DS/ASE..." on the scene, "Advanced", the two boxes, which start unticked.
  dialogs.files.push_back(town.scene);
  Captioned<QPushButton>(form, "Open 3DS/ASE...")->click();
  ASSERT_GT(form.Scene().Meshes.Count(), 0);
  Captioned<QPushButton>(form, "Advanced")->click();
  for (const char* caption : kReadmeBoxes) {
    auto* box = Captioned<QCheckBox>(form, caption);
    EXPECT_TRUE(box->isVisible()) << caption;
    EXPECT_FALSE(box->isChecked()) << caption;
    box->click();
  }
  // "Make a city" asks for the prefix; the save dialog that follows is cancelled here, before
  // the build, with the window's controls as the build would read them.
  dialogs.inputs = {"town"};
  Captioned<QPushButton>(form, "Make a city")->click();
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Type object && texture prefix:"});
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);  // the scene, then the street layout

  C3DModel scene;
  LoadCityScene(town.scene, scene, nullptr);
  const SCityBuildOptions sample = SampleCityOptions(scene, psdl);
  ASSERT_FALSE(sample.Materials.empty());
  const SCityBuildOptions gathered = form.GatherOptions(psdl);
  for (const SField& field : kFields)
    EXPECT_EQ(field.Value(gathered), field.Value(sample)) << field.Name;
}

}  // namespace
}  // namespace quenby
