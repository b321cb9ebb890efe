/*
 * Checks how a map text is split into police cars and other lines, and how the two are joined
 * again on saving. Loading takes the counted car lines out of each police section and keeps the
 * rest in Lines; saving writes Lines first and one police section after them. The car tests cover
 * the text form of a single car, whose numbers use a decimal point under any locale. Damaged
 * sections raise, but the cars read before the damage stay in the map.
 */
#include "formats/aimapfile.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "support/files.h"

namespace quenby {
namespace {

// A name and a tab, then X, Y, Z, Angle, StartDist, StartMode, StartLane and PatrolRoute. The real
// numbers have six decimals, as ToText writes them, so the line can be compared unchanged after a
// save.
constexpr char kCarLine[] = "unit1\t10.000000 0.000000 -5.500000 90.000000 3 7 0.250000 40.000000";

std::vector<AnsiString> FileLines(const AnsiString& path) {
  TStringList lines;
  lines.LoadFromFile(path);
  return lines.Lines();
}

TEST(CAIMAP, KeepsOtherLinesAndWritesThePoliceSectionLastInEveryLocale) {
  for (const char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    test::ScopedDecimalSeparator locale(separator);
    test::TempDir dir;
    // The header is found in capitals, but the indented "  [police]" starts no section and has to
    // survive as an ordinary line.
    test::WriteText(dir / "roam.aimap_p", std::string("[Ambient]\r\n10\r\n[POLICE]\r\n1\r\n") +
                                              kCarLine + "\r\n  [police]\r\n[End]\r\n");
    CAIMAP map;
    map.LoadFromFile(dir / "roam.aimap_p");
    EXPECT_EQ(map.Lines.Lines(),
              (std::vector<AnsiString>{"[Ambient]", "10", "  [police]", "[End]"}));
    ASSERT_EQ(map.Police.Count(), 1);
    const CPoliceItem& car = *map.Police[0];
    EXPECT_EQ(car.Name, "unit1");
    EXPECT_EQ(car.X, 10);
    EXPECT_EQ(car.Z, -5.5f);
    EXPECT_EQ(car.Angle, 90);
    EXPECT_EQ(car.StartDist, 3);
    EXPECT_EQ(car.StartMode, 7);
    EXPECT_EQ(car.StartLane, 0.25f);
    EXPECT_EQ(car.PatrolRoute, 40);
    // Names are looked up without regard to case; an unknown name gives -1.
    EXPECT_EQ(map.IndexOfName("UNIT1"), 0);
    EXPECT_EQ(map.IndexOfName("unit2"), -1);

    // The section moves from the middle to the end, and its header is written as [Police] however
    // it was spelled before.
    map.SaveToFile(dir / "roam.aimap_p");
    EXPECT_EQ(test::ReadText(dir / "roam.aimap_p"),
              std::string("[Ambient]\r\n10\r\n  [police]\r\n[End]\r\n[Police]\r\n1\r\n") +
                  kCarLine + "\r\n");
  }
}

TEST(CAIMAP, SeveralSectionsJoinAndAMapWithoutCarsStillHasItsSection) {
  test::TempDir dir;
  // The count alone ends a section: after c2 and c3 the count of 2 is used up, so y belongs to the
  // other lines. The two sections together give 1 + 2 = 3 cars.
  test::WriteText(dir / "a.aimap", "x\n[police]\n1\nc1\n[Police]\n2\nc2\nc3\ny\n");
  CAIMAP map;
  map.LoadFromFile(dir / "a.aimap");
  ASSERT_EQ(map.Police.Count(), 3);
  EXPECT_EQ(map.Police[2]->Name, "c3");
  EXPECT_EQ(map.Lines.Lines(), (std::vector<AnsiString>{"x", "y"}));

  test::WriteText(dir / "b.aimap", "only\n");
  map.LoadFromFile(dir / "b.aimap");  // replaces what was there
  EXPECT_EQ(map.Police.Count(), 0);
  map.SaveToFile(dir / "b.aimap");
  EXPECT_EQ(FileLines(dir / "b.aimap"), (std::vector<AnsiString>{"only", "[Police]", "0"}));
}

TEST(CPoliceItem, DefaultsAndCarLines) {
  CPoliceItem car;
  car.Name = "a";
  EXPECT_EQ(car.ToText(), "a\t0.000000 0.000000 0.000000 0.000000 0 15 0.500000 50.000000");

  // A line without numbers is a valid car that keeps the defaults, among them 15, 0.5 and 50.
  const CPoliceItem nameOnly("cop");
  EXPECT_EQ(nameOnly.Name, "cop");
  EXPECT_EQ(nameOnly.ToText(), "cop\t0.000000 0.000000 0.000000 0.000000 0 15 0.500000 50.000000");

  const CPoliceItem partial("cop 1.5 2");  // blanks separate as tabs do; missing words stay
  EXPECT_EQ(partial.X, 1.5f);
  EXPECT_EQ(partial.Y, 2);
  EXPECT_EQ(partial.StartMode, 15);

  const auto copy = CPoliceItem(kCarLine).Clone();
  EXPECT_EQ(copy->ToText(), kCarLine);
}

TEST(CPoliceItem, NameKeepsItsPointsAndCommasUnderADecimalComma) {
  test::ScopedDecimalSeparator comma(',');
  // The name itself holds a point and a comma, so any exchange of decimal separators has to leave
  // the name alone.
  CPoliceItem car("vp.cop,2\t1.5 0 -2.25 0 0 15 0.5 50");
  EXPECT_EQ(car.Name, "vp.cop,2");
  EXPECT_EQ(car.X, 1.5f);
  EXPECT_EQ(car.Z, -2.25f);
  EXPECT_EQ(car.ToText(), "vp.cop,2\t1.500000 0.000000 -2.250000 0.000000 0 15 0.500000 50.000000");
}

TEST(CAIMAP, DamagedSectionsRaiseAndKeepTheCarsBefore) {
  const struct {
    const char* text;
    int cars;
  } cases[] = {
      {"[police]\nmany\n", 0},                   // count is no integer
      {"[police]\n", 0},                         // no count line
      {"[police]\n3\nc1\nc2\n", 2},              // fewer car lines than the count
      {"[police]\n2\nc1 1 2 3\nc2 1 x 3\n", 1},  // a value that does not convert
      {"[police]\n-2\nc1\n", 0},                 // a negative count must not loop for ever
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    test::WriteText(dir / "bad.aimap", c.text);
    CAIMAP map;
    EXPECT_THROW(map.LoadFromFile(dir / "bad.aimap"), Exception);
    // A car whose line fails is not added: in the fourth case c1 stays and c2, with its x, does
    // not.
    EXPECT_EQ(map.Police.Count(), c.cars);
  }
  CAIMAP map;
  EXPECT_THROW(map.LoadFromFile(dir / "missing.aimap"), EFOpenError);
}

}  // namespace
}  // namespace quenby
