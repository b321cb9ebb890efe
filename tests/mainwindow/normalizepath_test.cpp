#include "mainwindow/normalizepath.h"

#include <gtest/gtest.h>

namespace quenby {
namespace {

TEST(NormalizePath, FoldsParentPartsIntoThePartBefore) {
  const struct {
    const char* path;
    const char* normalized;
  } cases[] = {
      {R"(D:\Games\My City\city\..\geometry\)", R"(D:\Games\My City\geometry\)"},
      {R"(D:\Games\city\..\geometry)", R"(D:\Games\geometry\)"},
      {R"(D:\a\b\..\..\c\)", R"(D:\c\)"},
      {R"(D:\a\..\b\..\c\)", R"(D:\c\)"},
      {R"(D:\a\\b\)", R"(D:\a\b\)"},
      {R"(D:\ spaced \ part\)", R"(D:\ spaced \ part\)"},
      {R"(D:\city\.\x\)", R"(D:\city\.\x\)"},
      // Folders of this system: the root stays, the parts join as everywhere.
      {R"(/home/maker/city/..\geometry\)", R"(/home\maker\geometry\)"},
      {R"(\\server\share\city\..\geometry\)", R"(\\server\share\geometry\)"},
      // A leading ".." has nothing before it and goes alone.
      {R"(..\geometry\)", R"(geometry\)"},
      {R"(..\..\)", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(folderdisplay::NormalizePath(c.path), c.normalized) << c.path;
}

}  // namespace
}  // namespace quenby
