// The editing logic of the main window without the window: placements turned and spread about
// a pivot, records removed in step, prop placements and their path points, the block details'
// lines and vertex edits, and typed numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/psdlattributes.h"
#include "mainwindow/blockdetails.h"
#include "mainwindow/layeredit.h"
#include "mainwindow/packagemodel.h"
#include "mainwindow/placementedit.h"
#include "mainwindow/propsedit.h"
#include "mainwindow/typedvalues.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"

namespace quenby {
namespace {

// Tolerance for results that pass through sine and cosine, where a quarter turn does not give an
// exact zero.
constexpr float kNear = 1e-4f;

// The height is 1 and not 0, so that a turn which wrongly touched y would be noticed.
CTransformation At(float x, float z) {
  CTransformation placement;
  placement.SetPosition(x, 1, z);
  return placement;
}

TEST(PlacementGroups, TheFirstIsThePivotOfTurnsAndScales) {
  CTransformation a = At(10, 0);
  CTransformation b = At(20, 0);
  CTransformation c = At(10, 5);
  // The pivot a keeps its position but still takes the new angle; the others circle around it.
  RotatePlacements({&a, &b, &c}, 90);
  EXPECT_FLOAT_EQ(a.Position.x, 10);
  // x' = px + c dx + s dz, z' = pz - s dx + c dz with c = 0, s = 1.
  EXPECT_NEAR(b.Position.x, 10, kNear);
  // From the pivot (10, 0), b has dx = 10 and dz = 0 and lands on (10, -10); c has dx = 0 and dz =
  // 5 and lands on (15, 0).
  EXPECT_NEAR(b.Position.z, -10, kNear);
  EXPECT_NEAR(c.Position.x, 15, kNear);
  EXPECT_NEAR(c.Position.z, 0, kNear);
  EXPECT_FLOAT_EQ(c.Position.y, 1);
  for (const CTransformation* p : {&a, &b, &c}) EXPECT_FLOAT_EQ(p->RotationAngle, 90);
  // The matrix translation follows the position, for entries drawn by their matrix.
  EXPECT_NEAR(b.Matrix[12], 10, kNear);
  EXPECT_NEAR(b.Matrix[14], -10, kNear);

  // Scales the distance from the pivot as well as the size: b goes from z -10 to -5, and both
  // scales become 0.5.
  ScalePlacements({&a, &b}, 0.5f);
  EXPECT_NEAR(b.Position.z, -5, kNear);
  EXPECT_FLOAT_EQ(a.XZScale, 0.5f);
  EXPECT_FLOAT_EQ(b.XZScale, 0.5f);
  // One alone turns and scales about itself.
  RotatePlacements({&b}, 10);
  ScalePlacements({&b}, 2);
  // With no other pivot the position stays, while the angle adds up to 90 + 10 = 100 and the scale
  // to 0.5 * 2 = 1.
  EXPECT_NEAR(b.Position.z, -5, kNear);
  EXPECT_FLOAT_EQ(b.RotationAngle, 100);
  EXPECT_FLOAT_EQ(b.XZScale, 1);
}

TEST(PlacementGroups, NudgeTagsAndKeys) {
  struct SCase {
    int Tag;
    TNudgeKind Kind;
    float DX, DY, DZ, Degrees, Factor;
  };
  // All rows use a step of 2. Moves and turns take the step itself with its sign, while a scale
  // takes 1 plus or minus the step: 3 for tag 14 and -1 for tag 13. A tag without a meaning gives
  // None.
  const SCase cases[] = {
      {1, TNudgeKind::Move, 2, 0, 0, 0, 1},     {2, TNudgeKind::Move, -2, 0, 0, 0, 1},
      {3, TNudgeKind::Move, 0, 2, 0, 0, 1},     {4, TNudgeKind::Move, 0, -2, 0, 0, 1},
      {5, TNudgeKind::Move, 0, 0, -2, 0, 1},    {6, TNudgeKind::Move, 0, 0, 2, 0, 1},
      {9, TNudgeKind::Rotate, 0, 0, 0, 2, 3},   {10, TNudgeKind::Rotate, 0, 0, 0, -2, -1},
      {13, TNudgeKind::Scale, 0, 0, 0, -2, -1}, {14, TNudgeKind::Scale, 0, 0, 0, 2, 3},
      {7, TNudgeKind::None, 0, 0, 0, 0, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Tag);
    const SNudge nudge = NudgeFor(c.Tag, 2);
    EXPECT_EQ(nudge.Kind, c.Kind);
    EXPECT_EQ(nudge.DX, c.DX);
    EXPECT_EQ(nudge.DY, c.DY);
    EXPECT_EQ(nudge.DZ, c.DZ);
    // Degrees and Factor are compared only for the kind that uses them, so their columns carry no
    // expectation in the other rows.
    if (c.Kind == TNudgeKind::Rotate) {
      EXPECT_EQ(nudge.Degrees, c.Degrees);
    }
    if (c.Kind == TNudgeKind::Scale) {
      EXPECT_EQ(nudge.Factor, c.Factor);
    }
  }
  // The basic step is 0.1. The first flag multiplies it by 10, the second by 20 and the third by
  // 0.1, and they combine: 0.1 * 10 * 20 * 0.1 = 2.
  EXPECT_FLOAT_EQ(NudgeStep(false, false, false), 0.1f);
  EXPECT_FLOAT_EQ(NudgeStep(true, false, false), 1);
  EXPECT_FLOAT_EQ(NudgeStep(false, true, false), 2);
  EXPECT_FLOAT_EQ(NudgeStep(true, true, false), 20);
  EXPECT_FLOAT_EQ(NudgeStep(true, true, true), 2);
  EXPECT_FLOAT_EQ(NudgeStep(false, false, true), 0.01f);
}

TEST(LayerRemoval, RecordsAndFlagsLoseTheSameIndices) {
  CList<int> list;
  for (int i = 0; i < 7; ++i) list.Emplace(i);
  // Ascending indices that refer to the list before anything is removed. Removing them from the
  // front without allowing for the shift would hit the wrong entries; here 0, 2 and 5 must remain.
  const TIndexList gone = {1, 3, 4, 6};
  DeleteIndices(list, gone);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(*list[0], 0);
  EXPECT_EQ(*list[1], 2);
  EXPECT_EQ(*list[2], 5);

  TFlagBuffer flags = {10, 11, 12, 13, 14, 15, 16};
  // The buffer keeps its length: the flags that remain close up at the front, and the four places
  // freed at the end take the fill value 9.
  DeleteFlagIndices(flags, gone, 9);
  EXPECT_EQ(flags, (TFlagBuffer{10, 12, 15, 9, 9, 9, 9}));
  // Only indices below the count survive, so 5 is dropped from a list of 3.
  EXPECT_EQ(SelectionWithin({0, 2, 5}, 3), (TIndexList{0, 2}));
}

std::unique_ptr<CPoint> Point(float x, float z) {
  auto point = std::make_unique<CPoint>();
  point->X = x;
  point->Z = z;
  return point;
}

// A directed path of two placements, the second without its direction point, and its mesh.
struct SOddPath {
  // Placement i owns points 2i (its position) and 2i + 1 (its direction). With three points,
  // placement 1 has only point 2.
  CPath path{kPathLines};
  CMesh mesh;
  SOddPath() {
    path.Add(Point(0, 0));
    path.Add(Point(1, 0));
    path.Add(Point(10, 10));
    // The instances stand at the positions of points 0 and 2, as path and mesh must agree
    // placement by placement.
    for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {10.0f, 10.0f}}) {
      CTransformation* instance = mesh.Instances.Emplace();
      instance->SetPosition(x, 0, z);
    }
  }
};

TEST(PropPlacements, AnOddDirectedPathNeverLendsAPointToAnotherPlacement) {
  {
    SOddPath odd;
    // Moving the lone last position moves it once.
    MovePropPlacement(odd.path, odd.mesh, 1, 1, 0, 0, true);
    // A move does not add the absent direction point, so there are still three. Path and mesh both
    // go from 10 to 11, and point 1, which belongs to placement 0, stays at 1.
    ASSERT_EQ(odd.path.Count(), 3);
    EXPECT_FLOAT_EQ(odd.path.Points[2]->X, 11);
    EXPECT_FLOAT_EQ(odd.mesh.Instances[1]->Position.x, 11);
    EXPECT_FLOAT_EQ(odd.path.Points[1]->X, 1);
  }
  {
    SOddPath odd;
    // Adding a placement first completes the lone one where its heading (90) points.
    AddPropPlacement(odd.path, odd.mesh);
    // The lone placement gets its fourth point and the new one brings two, six in all. Without
    // that completion the new position would be taken for the direction of placement 1.
    ASSERT_EQ(odd.path.Count(), 6);
    EXPECT_FLOAT_EQ(GetAngleBetween(*odd.path.Points[2], *odd.path.Points[3]), 90);
    EXPECT_FLOAT_EQ(odd.path.Points[4]->X, 0);
    EXPECT_FLOAT_EQ(odd.path.Points[5]->X, 1);
    EXPECT_EQ(odd.mesh.Instances.Count(), 3);
  }
  {
    SOddPath odd;
    TurnPropPlacement(odd.path, odd.mesh, 1, 180, false);
    // Turning needs a direction point, so the absent one is added: one unit from x = 10 at 180
    // degrees is x = 9.
    ASSERT_EQ(odd.path.Count(), 4);
    EXPECT_NEAR(odd.path.Points[3]->X, 9, kNear);
    EXPECT_FLOAT_EQ(odd.path.Points[2]->X, 10);  // the position stays where it was
    // The copy of placement 0 goes to the end as points 4 and 5, so its direction point has x = 1
    // again.
    DuplicatePropPlacement(odd.path, odd.mesh, 0);
    EXPECT_EQ(odd.path.Count(), 6);
    EXPECT_FLOAT_EQ(odd.path.Points[5]->X, 1);
  }
  {
    SOddPath odd;
    DeletePropPlacement(odd.path, odd.mesh, 1);
    // Only the single point of placement 1 goes; removing a full pair would have taken a point of
    // placement 0.
    EXPECT_EQ(odd.path.Count(), 2);
    EXPECT_EQ(odd.mesh.Instances.Count(), 1);
  }
}

TEST(PropPlacements, DirectedPlacementsKeepTheirHeading) {
  CPath path(kPathLines);
  CMesh mesh;
  AddPropPlacement(path, mesh);
  ASSERT_EQ(path.Count(), 2);
  EXPECT_FLOAT_EQ(path.Points[1]->X, 1);
  EXPECT_EQ(mesh.Instances[0]->Label, "Base:");
  // The last argument chooses the meaning: true adds to the present value, false replaces it. The
  // turn is therefore relative and the move below goes to x 5, z 7, taking the direction point
  // along so that the heading stays 30.
  TurnPropPlacement(path, mesh, 0, 30, true);
  MovePropPlacement(path, mesh, 0, 5, 2, 7, false);
  EXPECT_FLOAT_EQ(path.Points[0]->X, 5);
  EXPECT_FLOAT_EQ(path.Points[0]->Z, 7);
  EXPECT_NEAR(GetAngleBetween(*path.Points[0], *path.Points[1]), 30, 1e-3);
  // To 90 degrees: the direction point one unit towards (cos(-90), 0, sin(-90)) = (0, 0, -1).
  TurnPropPlacement(path, mesh, 0, 90, false);
  EXPECT_NEAR(path.Points[1]->X, 5, kNear);
  EXPECT_NEAR(path.Points[1]->Z, 6, kNear);
  EXPECT_FLOAT_EQ(mesh.Instances[0]->RotationAngle, 90);

  // Strips are not edited placement by placement.
  CPath strip(kPathLineStrip);
  strip.Add(Point(0, 0));
  CMesh stripMesh;
  stripMesh.Instances.Emplace();
  MovePropPlacement(strip, stripMesh, 0, 1, 1, 1, true);
  AddPropPlacement(strip, stripMesh);
  // Neither call did anything: the move would have made X 1, and the added placement would have
  // raised the count.
  EXPECT_EQ(strip.Points[0]->X, 0);
  EXPECT_EQ(strip.Count(), 1);
}

TEST(BlockDetails, LinesOfAttributesAndPerimeters) {
  struct SCase {
    std::uint16_t Id;
    const char* Label;
  };
  // The ids do not form plain ranges: 0x18 has a label but 0x19 is unknown, and 0x48 and 0x4B are
  // tunnels while 0x49 is not.
  const SCase cases[] = {{0x00, "road with sidewalks"},
                         {0x07, "road with sidewalks"},
                         {0x0F, "sidewalk"},
                         {0x18, "road without sidewalks"},
                         {0x19, "unknown"},
                         {0x1C, "groundlevel facade"},
                         {0x24, "crosswalk"},
                         {0x2F, "intersection surface"},
                         {0x33, "traingle"},
                         {0x3C, "facade bounds"},
                         {0x47, "divided road"},
                         {0x48, "tunnel"},
                         {0x49, "unknown"},
                         {0x4B, "tunnel"},
                         {0x51, "texture"},
                         {0x5E, "facade"},
                         {0x63, "roof"},
                         {0x7F, "unknown"}};
  for (const SCase& c : cases) EXPECT_EQ(AttributeKindLabel(c.Id), c.Label) << c.Id;
  const std::unique_ptr<CAttribute> texture = MakeAttribute(0x51);
  // The id is written as four hexadecimal digits.
  EXPECT_EQ(AttributeLine(*texture), "0051 texture");
  // The neighbour is stored one higher than it is shown, so 5 reads as 4 and a stored 0 means
  // none.
  EXPECT_EQ(PerimeterLine(CPSDLPerimeterPoint(12, 5)), "12:4");
  EXPECT_EQ(PerimeterLine(CPSDLPerimeterPoint(12, 0)), "12:none");
  // A closing line break counts as the start of one more, empty line.
  EXPECT_EQ(DescriptionLines("a\nb\n"), (std::vector<AnsiString>{"a", "b", ""}));
  EXPECT_EQ(DescriptionLines("one"), std::vector<AnsiString>{"one"});
}

// A layout of four vertices and a block whose perimeter lists vertex 1 twice, and its mesh
// sharing the layout's vertex numbers.
struct SBlockLayout {
  CPSDL layout;
  CMesh mesh;
  SBlockLayout() {
    // Uneven heights, so that an average cannot be mistaken for the height of one of the vertices.
    const float ys[] = {0, 1, 5, 9};
    for (int i = 0; i < 4; ++i) {
      layout.Vertices.Emplace(static_cast<float>(i), ys[i], 0.0f);
      mesh.Vertices().Emplace(static_cast<float>(i), ys[i], 0.0f);
    }
    CPSDLBlock& block = *layout.Blocks.Emplace();
    for (std::uint16_t v : {0, 1, 2, 1, 3}) block.Perimeters.Emplace(v, kNoNeighbour);
  }
};

TEST(BlockDetails, EditingSeveralPointsMovesEachVertexOnce) {
  SBlockLayout town;
  // The numbers chosen are places in the perimeter, not vertices: places 1, 2 and 3 name vertices
  // 1, 2 and 1. The repeat is dropped, or vertex 1 would take the x offset twice.
  const std::vector<int> vertices = ChosenVertices(*town.layout.Blocks[0], {1, 2, 3});
  EXPECT_EQ(vertices, (std::vector<int>{1, 2}));
  SVertexEdit edit;
  // The indices 0, 1 and 2 stand for x, y and z. Center first brings the chosen vertices to their
  // average on that axis, and the offset is added to it.
  edit.Center[1] = true;
  edit.Offset[1] = 2;
  edit.Offset[0] = 1;
  ApplyVertexEdit(town.layout, town.mesh, vertices, edit);
  // Average height (1 + 5) / 2 plus 2; x moved by 1 once.
  for (int v : {1, 2}) {
    EXPECT_FLOAT_EQ(town.layout.Vertices[v]->y, 5) << v;
    EXPECT_FLOAT_EQ(town.mesh.Vertices()[v]->y, 5) << v;
    EXPECT_FLOAT_EQ(town.layout.Vertices[v]->x, static_cast<float>(v + 1)) << v;
    EXPECT_FLOAT_EQ(town.layout.Vertices[v]->z, 0) << v;
  }
  // Vertex 3 is in the same block but was not chosen, so it keeps its height.
  EXPECT_FLOAT_EQ(town.layout.Vertices[3]->y, 9);

  SVertexEdit absolute;
  absolute.Absolute[2] = true;
  absolute.Offset[2] = -4;
  // An absolute axis takes the offset as its new value, so z becomes -4 in both layout and mesh.
  // Number 99 lies beyond the four vertices and is passed over.
  ApplyVertexEdit(town.layout, town.mesh, {0, 3, 99}, absolute);
  EXPECT_FLOAT_EQ(town.layout.Vertices[0]->z, -4);
  EXPECT_FLOAT_EQ(town.mesh.Vertices()[3]->z, -4);
}

TEST(BlockDetails, AVertexAnswerIsReadInTheUsersFormat) {
  float x = 0;
  float y = 0;
  float z = 0;
  ParseVertexAnswer("1.5 -2 3.25", false, x, y, z);
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, -2);
  EXPECT_EQ(z, 3.25f);
  // The separator is shared by the whole program and has to be put back below, or later tests
  // would read numbers with a comma. While it is set, this call accepts both the point and the
  // comma.
  SetDecimalSeparator(',');
  ParseVertexAnswer("1.5 2,5 3", true, x, y, z);
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, 2.5f);
  SetDecimalSeparator('.');
  // Too few numbers, a word among them, no text at all, and a value beyond the range of a float
  // are all refused with the same exception.
  for (const char* bad : {"1 2", "1 2 x", "", "1e39 0 0"})
    EXPECT_THROW(ParseVertexAnswer(bad, false, x, y, z), EConvertError) << bad;
}

TEST(TypedValues, FiniteFloatsOnly) {
  float value = 0;
  EXPECT_TRUE(TryReadFloat(" 2.5 ", value));
  EXPECT_EQ(value, 2.5f);
  // 1e39 fits a double but not a float, so the range has to be checked for the narrower type. A
  // comma is refused while the point is the separator.
  for (const char* bad : {"", "abc", "1e39", "-1e300", "inf", "nan", "1,5"})
    EXPECT_FALSE(TryReadFloat(bad, value)) << bad;
  EXPECT_EQ(FixedText(0.125), "0.1250");
  // Folder and extension are both dropped, also from a path with backslashes and a step up.
  EXPECT_EQ(PackageNameOfFile("C:\\city\\..\\geometry\\lamp.pkg"), "lamp");
  // The limit is inclusive: four characters fit into 4, and the fifth brings the message.
  EXPECT_EQ(PackageNameTooLong("abcd", 4), "");
  EXPECT_EQ(PackageNameTooLong("abcde", 4),
            "Package name too long: abcde (at most 4 characters fit)");
}

}  // namespace
}  // namespace quenby
