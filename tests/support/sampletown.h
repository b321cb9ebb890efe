// A small but real town, written as a modelling program exports it: a 3DS scene whose object
// names follow the city builder's naming convention, and its source textures as TGA files.
// The same code makes the benchmarks' large city: the town is a grid of size x size
// intersections, and everything in it grows with the grid.
//
// The plan, in the model's axes (x east, y up, z south; a 3DS point (x, y, z) is (x, z, -y)
// here), all lengths in metres and whole or half numbers, so that points that pieces share are
// equal to the last bit:
//   - intersection (column, row) is a 16 x 16 square centred at IntersectionCentre: a surface
//     IS<n> (n = row * size + column + 1), four crosswalks CW<n> on its arms and four corner
//     sidewalks SW<n>, each a triangle whose curb runs diagonally across the corner, with a
//     further point 1.5 from the corner on the side that comes first going round;
//   - streets 40 long join neighbouring intersections, and dead ends 40 long lead from every
//     arm on the town's edge: each a ROADS of five rows (outer, curb, curb, outer: 3 m of
//     sidewalk, 10 m of roadway, 3 m of sidewalk); the east dead end of the first row goes on
//     as a ROAD (roadway only) with a SIDE (footpath) on its north side;
//   - the (size + 1)^2 plots of 40 x 40 between the streets, each a grid of 10 m squares: parks
//     GT1 and GT2 (their trees are TH1 and TH2), the others GROUND with four buildings each;
//   - buildings: four models PH1 ... PH4 of several heights, with lower bodies (PM, PL, PV) and
//     bounds (PB), and every further building a link PA turned by quarter turns;
//   - trees TH1 and TH2 with links TA along the streets; props on the sidewalks: benches BH1
//     and mailboxes BH2 with their bounds BB1 and BB2 and links BA, bins RH1 (bound RB1, links
//     RA); a manhole DECAL on every street; police cars COP1 and COP2.
// Object names carry a "_" suffix where several share one name, as exporters keep them apart.
#pragma once

#include <vector>

#include "platform/ansistring.h"
#include "support/files.h"

namespace quenby::test {

namespace town {
constexpr float kHalfIntersection = 8;  // half the side of an intersection
constexpr float kCurb = 5;              // half the roadway
constexpr float kCornerPoint = 6.5f;    // the further point of each corner sidewalk
constexpr float kSection = 40;          // the length of a street, and the side of a plot
constexpr float kSpacing = 56;          // from intersection centre to intersection centre
constexpr float kRowStep = 10;          // rows of the street strips and the ground grids
}  // namespace town

struct STownPoint {
  float x = 0;
  float z = 0;
};

// The centre of intersection (column, row).
STownPoint IntersectionCentre(int column, int row);
// The centre of plot (column, row), for column and row from 0 to size.
STownPoint PlotCentre(int column, int row);
// True when plot (column, row) is a park.
bool IsPark(int column, int row);

// The scene of a town of size x size intersections, as 3DS bytes.
Bytes SampleTownScene(int size);

struct STownFiles {
  AnsiString scene;          // folder + "/town.3ds"
  AnsiString textureFolder;  // folder + "/_texture", where the builder takes source textures
  std::vector<AnsiString> textures;  // the texture files, in material order
};

// Writes the scene and its textures into `folder` (made when missing).
STownFiles WriteSampleTown(const AnsiString& folder, int size = 2);

}  // namespace quenby::test
