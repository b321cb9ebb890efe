// Removing the shaders that no geometry section of a package uses.
#include <vector>

#include "formats/pkgfile.h"
#include "platform/dialogs.h"

namespace quenby {

namespace {

template <class T>
std::vector<T*> PayloadsOf(const CList<CPKGFile>& files) {
  std::vector<T*> payloads;
  for (const CPKGFile* file : files)
    if (auto* payload = dynamic_cast<T*>(file->Data.get())) payloads.push_back(payload);
  return payloads;
}

}  // namespace

void CPKG::RemoveUnusedShaders() {
  // A section's shader index counts the shaders of every shaders entry, in entry order.
  const auto shaderPayloads = PayloadsOf<CPKGFileData_Shaders>(Files);
  const auto bodies = PayloadsOf<CPKGFileData_HKLVL>(Files);
  int shaderCount = 0;
  for (const CPKGFileData_Shaders* payload : shaderPayloads)
    shaderCount += payload->Shaders.Count();
  // Without shaders no index can be corrected to one; there is nothing to remove either.
  if (shaderCount == 0) return;

  std::vector<bool> used(shaderCount, false);
  for (CPKGFileData_HKLVL* body : bodies)
    for (CPKGSection* section : body->Sections) {
      if (section->ShaderIndex < 0 || section->ShaderIndex >= shaderCount) {
        ShowMessage("Incorrect texture index " + IntToStr(section->ShaderIndex) + " of " +
                    IntToStr(shaderCount));
        section->ShaderIndex = shaderCount - 1;
      }
      used[section->ShaderIndex] = true;
    }

  std::vector<int> newIndex(shaderCount, -1);
  int oldIndex = 0;
  int kept = 0;
  for (CPKGFileData_Shaders* payload : shaderPayloads)
    for (int i = 0; i < payload->Shaders.Count(); ++oldIndex) {
      if (used[oldIndex]) {
        newIndex[oldIndex] = kept++;
        ++i;
      } else {
        payload->Shaders.Delete(i);
      }
    }

  for (CPKGFileData_HKLVL* body : bodies)
    for (CPKGSection* section : body->Sections)
      section->ShaderIndex = newIndex[section->ShaderIndex];
}

}  // namespace quenby
