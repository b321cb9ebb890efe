#include <memory>
#include <vector>

#include "model/asefile.h"

namespace quenby::ASEUnit {

CMaterial::~CMaterial() {
  // Every submaterial below this one is taken out of its parent before it is destroyed, so each
  // destructor meets an empty list and a deep tree costs no stack.
  std::vector<std::unique_ptr<CMaterial>> pending;
  auto takeSubmaterials = [&pending](CMaterial& material) {
    while (!material.SubMaterials.Empty())
      pending.push_back(material.SubMaterials.Extract(material.SubMaterials.Count() - 1));
  };
  takeSubmaterials(*this);
  while (!pending.empty()) {
    std::unique_ptr<CMaterial> material = std::move(pending.back());
    pending.pop_back();
    if (material) takeSubmaterials(*material);
  }
}

}  // namespace quenby::ASEUnit
