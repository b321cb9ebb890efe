// The scenes of a city's companion layers, built from their file models. Each builder empties
// the scene first and makes record i of the file into mesh i of the scene, so that the file
// model, the scene, the layer's list and its flags stay in step by index.
#pragma once

#include "formats/aimapfile.h"
#include "formats/baitxt.h"
#include "formats/instfile.h"
#include "formats/pathsetfile.h"
#include "model/model3d.h"
#include "platform/stringlist.h"

namespace quenby {

// Marker spheres of the layers: police cars yellow, road-network intersections green.
constexpr int kPoliceSphereColor = 0;
constexpr int kIntersectionSphereColor = 1;
constexpr float kIntersectionSphereRadius = 5;
// Road-network roads are drawn as three walls: the outer edges raised by this much.
constexpr float kBaiRoadHeight = 5;

// The labels of prop placements, shown in the props tree: placed by the file, or generated
// along a strip.
extern const char* const kBasePlacement;
extern const char* const kAutoPlacement;

// Strips generate their props along each segment; a damaged file may ask for absurdly many.
// No segment gets more generated props than this, and a layer no more than the budget.
constexpr int kMaxSegmentProps = 10000;
constexpr int kMaxGeneratedProps = 1000000;

// Objects: one mesh per entry, its package's model (CLayerModels, names compared exactly)
// placed by the entry: position, heading and scale of a Simple entry, the matrix of a
// Coordinate entry. Report lines are appended to `report`.
void BuildInstScene(const CInst& inst, C3DModel& scene, const AnsiString& cityDir,
                    TStringList& report);

// Props: one mesh per path, its model placed at the prop's centre of gravity, and one instance
// per placement (AddPropsInstances).
void BuildPropsScene(const CPathset& props, C3DModel& scene, const AnsiString& cityDir,
                     TStringList& report);
// The placements of a path as instances of its mesh, by the path's Type:
//   0 single    one "Base:" per point, not turned;
//   1 directed  one "Base:" per pair of points (an odd last point pairs with itself), at the
//               first, turned towards the second;
//   2 strips    from every point towards the next (the last towards itself): a "Base:" at the
//               point, then, while Spacing is not 0, an "Auto:" every Spacing x 0.25 units up
//               to, not beyond, the next point, all turned along the segment;
//   other       none.
// `budget` counts down the generated ("Auto:") placements the layer may still get.
void AddPropsInstances(const CPath& path, CMesh& mesh, int& budget);

// Decals: one mesh per path, textured with the path's name in lower case (one material per
// texture): point pairs (0, 1), (2, 3), ... become vertex pairs with u 0 and 1 and v the pair's
// number, and each pair after the first is joined to the one before by two faces.
void BuildDecalsScene(const CPathset& decals, C3DModel& scene);

// Police cars: one mesh per car, its model (names compared ignoring case) at the car's
// position, turned by minus its Angle, with a yellow marker sphere of the radius PatrolRoute,
// shown when `spheres` is set.
void BuildPoliceScene(const CAIMAP& aimap, C3DModel& scene, const AnsiString& cityDir, bool spheres,
                      TStringList& report);

// The one material of the road-network scene: translucent cyan.
void AddBaiMaterial(C3DModel& scene);
// Road network: replaces the scene's meshes (its material stays). An intersection becomes an
// empty mesh at its centre with a green marker sphere; a road becomes three walls along its
// sections (outer right edge, both edges raised, outer left edge), material 0.
void BuildBaiScene(const CBAITxt& bai, C3DModel& scene);

}  // namespace quenby
