/*
 * Runs a table of names through IsSafeName, then has CheckSafeName pass a good name and throw on
 * refused ones. Separators, a colon and a tab are refused anywhere in a name, "." and ".." as
 * whole names; "" and "..." pass.
 */
#include "builder/safename.h"

#include <gtest/gtest.h>

namespace quenby {
namespace {

TEST(SafeName, RefusesNamesThatLeaveTheirFolder) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"PH1", true},    {"ab_", true},  {"", true},      {"road.v2", true}, {"...", true},
      {"a..b", true},   {"..", false},  {".", false},    {"a/b", false},    {"a\\b", false},
      {"..\\x", false}, {"C:x", false}, {"/etc", false}, {"tab\tx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeName(c.name), c.safe) << c.name;
}

TEST(SafeName, CheckNamesTheRefusedName) {
  EXPECT_NO_THROW(CheckSafeName("PH1", "object"));
  try {
    CheckSafeName("..\\city", "object");
    // Reached when nothing was thrown; it also leaves the test.
    FAIL() << "not refused";
  } catch (const EUnsafeName& e) {
    EXPECT_NE(e.Message().find("object \"..\\city\""), std::string::npos) << e.Message();
  }
  // A refused name is a file that cannot be created, for callers that handle those.
  EXPECT_THROW(CheckSafeName("a/b", "prefix"), EFCreateError);
}

}  // namespace
}  // namespace quenby
