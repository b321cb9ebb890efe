// Finding the street block under a point, for every object of a city at once.
//
// C3DModel::FindMeshAt walks every block for every point, which is quadratic for a city. This
// answers exactly the same (the first block, in block order, whose faces hold the point), but
// asks only the blocks whose reach covers the point's cell of a grid over the blocks' bounds.
#pragma once

#include <vector>

#include "model/model3d.h"

namespace quenby {

class CBlockFinder {
 public:
  // The model must stay unchanged while the finder is used.
  explicit CBlockFinder(const C3DModel& blocks);

  // What blocks.FindMeshAt(point) answers: the lowest mesh index holding the point; -1.
  int Find(const CVertex& point) const;

 private:
  // Ground rectangle outside which a mesh cannot hold a point.
  struct SReach {
    double MinX;
    double MinZ;
    double MaxX;
    double MaxZ;
  };
  // The reach of a mesh; false when it cannot be bounded (a coordinate that is not finite, or a
  // face corner outside the vertex list, whose error the full test must show).
  static bool ReachOf(const CMesh& mesh, SReach& reach);
  void BuildGrid(const std::vector<SReach>& reaches, const std::vector<int>& meshes);
  // The cell of a coordinate along one axis; -1 outside the grid.
  int CellAlong(double value, double origin, int cells) const;

  const C3DModel& blocks_;
  // Meshes that hold a point only where the full test says so, in index order.
  std::vector<int> everywhere_;
  double originX_ = 0;
  double originZ_ = 0;
  double cellSize_ = 1;
  int columns_ = 0;
  int rows_ = 0;
  // Per cell, the meshes whose reach overlaps it, in index order.
  std::vector<std::vector<int>> cells_;
};

}  // namespace quenby
