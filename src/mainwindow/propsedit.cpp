/*
 * Applies each edit to a path's points and to its mesh's instances within one call, because
 * placement k is found by its position in both lists and adding or deleting in only one would
 * break the pairing. The edits return before touching anything when EditablePlacements refuses the
 * path. The index k must name an existing placement; it is not range-checked here.
 */
#include "mainwindow/propsedit.h"

#include "mainwindow/layerscenes.h"

namespace quenby {

namespace {

bool Directed(const CPath& path) { return path.Type == kPathLines; }

// Placement 3 is point 6 of a directed path but point 3 of a single one.
int PositionIndex(const CPath& path, int k) { return Directed(path) ? 2 * k : k; }

// The direction point of placement k, or null when an odd path lacks it.
CPoint* DirectionPoint(const CPath& path, int k) {
  // A directed path of 5 points has placements 0 to 2; for placement 2 this index is 5, past the
  // end, so the answer is null.
  const int index = 2 * k + 1;
  return index < path.Count() ? path.Points[index] : nullptr;
}

void MovePoint(CPoint& point, float dx, float dy, float dz) {
  point.X += dx;
  point.Y += dy;
  point.Z += dz;
}

}  // namespace

bool EditablePlacements(const CPath& path) {
  return path.Type == kPathPoints || path.Type == kPathLines;
}

void CompleteDirectedPath(CPath& path) {
  // An empty path has an even count and leaves here, so Last is asked only of a path that has
  // points.
  if (!Directed(path) || path.Count() % 2 == 0) return;
  const CPoint& last = *path.Points.Last();
  path.Add(std::make_unique<CPoint>(OffsetPoint(last, GetAngleBetween(last, last))));
}

void MovePropPlacement(CPath& path, CMesh& mesh, int k, float x, float y, float z, bool relative) {
  if (!EditablePlacements(path)) return;
  CTransformation& instance = *mesh.Instances[k];
  CPoint& position = *path.Points[PositionIndex(path, k)];
  // The deltas are taken before position is overwritten, since the direction point needs them
  // afterwards: an absolute move from X 10 to 12 gives dx 2, and a direction point at 11 goes to
  // 13.
  const float dx = relative ? x : x - position.X;
  const float dy = relative ? y : y - position.Y;
  const float dz = relative ? z : z - position.Z;
  if (relative) {
    instance.Move(x, y, z);
    MovePoint(position, x, y, z);
  } else {
    instance.SetPosition(x, y, z);
    position.X = x;
    position.Y = y;
    position.Z = z;
  }
  if (CPoint* direction = Directed(path) ? DirectionPoint(path, k) : nullptr)
    MovePoint(*direction, dx, dy, dz);
}

void TurnPropPlacement(CPath& path, CMesh& mesh, int k, float degrees, bool relative) {
  if (!EditablePlacements(path)) return;
  CTransformation& instance = *mesh.Instances[k];
  if (relative)
    instance.Rotate(degrees);
  else
    instance.SetRotation(degrees);
  if (!Directed(path)) return;
  CompleteDirectedPath(path);
  const CPoint& position = *path.Points[2 * k];
  *path.Points[2 * k + 1] = OffsetPoint(position, instance.RotationAngle);
}

void AddPropPlacement(CPath& path, CMesh& mesh) {
  if (!EditablePlacements(path)) return;
  // Were a path left at 5 points, the new position would land at index 5 and be read as the
  // direction point of placement 2.
  CompleteDirectedPath(path);
  if (Directed(path))
    path.AddDirected(std::make_unique<CPoint>(), 0);
  else
    path.Add(std::make_unique<CPoint>());
  CTransformation* instance = mesh.Instances.Emplace();
  instance->Label = kBasePlacement;
}

void DuplicatePropPlacement(CPath& path, CMesh& mesh, int k) {
  if (!EditablePlacements(path)) return;
  CompleteDirectedPath(path);
  if (Directed(path)) {
    path.AddPair(path.Points[2 * k]->Clone(), path.Points[2 * k + 1]->Clone());
  } else {
    path.Add(path.Points[k]->Clone());
  }
  mesh.Instances.Add(std::make_unique<CTransformation>(*mesh.Instances[k]));
}

void DeletePropPlacement(CPath& path, CMesh& mesh, int k) {
  if (!EditablePlacements(path)) return;
  if (Directed(path)) {
    // The higher index goes first; deleting 2k first would shift the direction point down to 2k,
    // and the second call would miss it.
    if (DirectionPoint(path, k)) path.Delete(2 * k + 1);
    path.Delete(2 * k);
  } else {
    path.Delete(k);
  }
  mesh.Instances.Delete(k);
}

}  // namespace quenby
