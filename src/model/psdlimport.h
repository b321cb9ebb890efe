// The street-block scene of a street layout: one material per layout texture and one mesh per
// block, built from the block's attributes. Roads get kerbs 0.15 above the road, a centre line
// and texture coordinates that run along the road; facades and roofs rise to heights of the
// layout's height table. The meshes keep a zero centre and placement, so their coordinates are
// the layout's own (what picking the block under a point relies on).
//
// All block meshes of one import share one vertex list. It starts with every layout vertex in
// the layout's order (vertex i of the list is layout vertex i) with the planar mapping seen from
// above, u = z * 0.1 and v = x * 0.1; every further vertex a block needs is appended to it. The
// first block's mesh owns the list, the others hold it too.
//
// Mesh names: the block's number, then ":ROADS_", ":SIDE_", ":ROADN_", ":CROSS_" or ":DROAD_"
// after the block's first road-like attribute (":BLOCK_" when it has none), then the block's
// type (99 when its entry holds no value).
//
// A reference, height or block type outside its list shows that list's message and raises
// EListError, which ends the import; the meshes of the blocks before stay in the model. Strips
// whose reference count is not a whole number of rows convert their whole rows only.
#pragma once

#include "formats/psdlfile.h"
#include "model/model3d.h"
#include "platform/ansistring.h"

namespace quenby {

// Raised kerb tops, the divider's height and the planar mapping factor.
constexpr float kKerbHeight = 0.15f;
constexpr float kDividerHeight = 1.0f;
constexpr float kPlanarMapping = 0.1f;
// The block type shown in a mesh name when the block's entry holds no value.
constexpr int kNoBlockType = 99;

// Reads the layout at `path` (a failed read gives what was read), joins its road strips and
// appends its materials and block meshes. Callers pass a model without meshes or materials.
void LoadModelFromPSDL(const AnsiString& path, C3DModel& model);
// One material per layout texture, in order: name and texture the texture's name, a random
// diffuse colour (alpha 1), the other colours white and shine 0.
void AddPSDLMaterials(const CPSDL& layout, C3DModel& model);
// One mesh per block, in block order; material `first` is the layout's first texture.
void AddPSDLMeshes(const CPSDL& layout, C3DModel& model, int first);

}  // namespace quenby
