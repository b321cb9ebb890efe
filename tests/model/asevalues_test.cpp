/*
 * Pins the small conversions that the ASE reader and writer are built from, mostly as tables of
 * input and expected result. SplitLine cuts a line into tag and value, ReadInt and ReadFloat turn
 * text into numbers without raising, and the string, vector and face types build on such pieces.
 * Number tables for floats run under both decimal separators, since the file format must not
 * follow the locale. Faces are the strict part: they raise where the plain numbers would give 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/asefile.h"
#include "platform/exceptions.h"
#include "support/files.h"

namespace quenby::ASEUnit {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Blanks and control characters are trimmed from both ends, the tag runs to the first blank, and
// blanks before the value are dropped while those inside it stay. FindBlank gives a position
// counted from 0, or -1 when there is neither space nor tab.
TEST(AseSplitLine, TagAndValue) {
  const struct {
    const char* line;
    const char* tag;
    const char* value;
  } cases[] = {
      {"\t\t*NODE_NAME \"Box01\"\r", "*NODE_NAME", "\"Box01\""},
      {"*MESH_VERTEX \t  0\t1.0 ", "*MESH_VERTEX", "0\t1.0"},
      {"*MESH {", "*MESH", "{"},
      {"  }  ", "}", ""},
      {"*TAG", "*TAG", ""},
      {"", "", ""},
      {" \t\x01 ", "", ""},
  };
  for (const auto& c : cases) {
    const SLineParts parts = SplitLine(c.line);
    EXPECT_EQ(parts.Tag, c.tag) << c.line;
    EXPECT_EQ(parts.Value, c.value) << c.line;
  }
  EXPECT_EQ(FindBlank("ab c"), 2);
  EXPECT_EQ(FindBlank("a\tb c"), 1);
  EXPECT_EQ(FindBlank("abc"), -1);
  EXPECT_EQ(FindBlank(""), -1);
}

// Text without leading digits gives 0, and values outside the range of int are held at its nearest
// limit instead of wrapping round.
TEST(AseNumbers, IntegersReadUpToTheFirstOtherCharacter) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"12", 12},
      {"  -7x", -7},
      {"+3", 3},
      {"1.9", 1},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"99999999999", std::numeric_limits<int>::max()},
      {"-99999999999", std::numeric_limits<int>::min()},
      {"-2147483648", std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadInt(c.text), c.value) << c.text;
}

// An exponent without digits is ignored, so "3e+" is 3, and "inf", "nan" and hexadecimal forms are
// not accepted as such. 1e39 is beyond the largest float and becomes infinity, but a zero stays
// zero whatever its exponent.
TEST(AseNumbers, FloatsUseAPointInEveryLocale) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1.5", 1.5f}, {"0,5", 0},     {"1,5", 1},        {"-2.5e2", -250}, {"1E-2", 0.01f},
      {"3e", 3},     {"3e+", 3},     {".5", 0.5f},      {"5.", 5},        {".", 0},
      {"-", 0},      {"abc", 0},     {" \t7", 7},       {"+1.25", 1.25f}, {"0.5x", 0.5f},
      {"inf", 0},    {"nan", 0},     {"0x10", 0},       {"1e999", kInf},  {"-1e999", -kInf},
      {"1e-999", 0}, {"1e39", kInf}, {"-0.000e999", 0}, {"", 0},
  };
  for (const char separator : {'.', ','}) {
    test::ScopedDecimalSeparator locale(separator);
    for (const auto& c : cases) EXPECT_EQ(ReadFloat(c.text), c.value) << c.text;
  }
}

// The cut goes by position and does not look for quotes, hence "ox0" from Box01. Texts of one
// character or none give an empty text.
TEST(AseValues, QuotedTextsLoseTheirFirstAndLastCharacter) {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {
      {"\"Box01\"", "Box01"},
      {"Box01", "ox0"},
      {"\"\"", ""},
      {"x", ""},
      {"", ""},
      {"\"C:\\maps\\a b.tga\"", "C:\\maps\\a b.tga"},
  };
  for (const auto& c : cases) {
    CStringQ text;
    text.Read(c.value);
    EXPECT_EQ(text.Text, c.text) << c.value;
  }
}

// With "1 2" the last number fills the third place. In "1  2 3" the second blank ends an empty
// number, giving 1, 0, 2; in "1 2  3" the extra blank comes before the third number and is passed
// over.
TEST(AseValues, VectorsRepeatMissingNumbersAndCountEverySeparator) {
  const struct {
    const char* value;
    CVector3f vector;
  } cases[] = {
      {"1 2 3", {1, 2, 3}},   {"1\t-2.5\t3e1", {1, -2.5f, 30}},
      {"1 2", {1, 2, 2}},     {"1", {1, 1, 1}},
      {"", {0, 0, 0}},        {" 1.0\t2.0\t3.0", {0, 1, 2}},
      {"1  2 3", {1, 0, 2}},  {"1 2  3", {1, 2, 3}},
      {"1 2 3 4", {1, 2, 3}}, {"0,5 1,5 2", {0, 1, 2}},
  };
  for (const auto& c : cases) {
    // Starts from 9 so that a component which Read leaves unset shows up.
    CVector3f vector{9, 9, 9};
    vector.Read(c.value);
    EXPECT_EQ(vector, c.vector) << c.value;
  }
}

TEST(AseValues, IndexedVectorsAreAppendedWhateverTheirIndex) {
  CList<CVector3f> list;
  ReadIndexedVector("5\t1.0\t2.0\t3.0", list);
  ReadIndexedVector("0  1.0\t2.0\t3.0", list);
  // With no blank after it, the index itself is taken for the vector and repeated, giving 7, 7, 7.
  ReadIndexedVector("7", list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(*list[0], CVector3f(1, 2, 3));
  EXPECT_EQ(*list[1], CVector3f(0, 1, 2));
  EXPECT_EQ(*list[2], CVector3f(7, 7, 7));
}

// Columns may be parted by spaces, tabs or both, the smoothing group may be empty, and a material
// id of -1 is kept.
TEST(AseFaces, LabelsAnyBlanksAndTheMaterialId) {
  const struct {
    const char* value;
    CFace face;
  } cases[] = {
      {"0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1 "
       "\t*MESH_MTLID 3",
       {0, 1, 2, 3}},
      {"12:\tA:\t10\tB:\t11\tC:\t12\tAB:\t1\tBC:\t1\tCA:\t1\t*MESH_SMOOTHING\t1\t*MESH_MTLID\t-1",
       {10, 11, 12, -1}},
      {"1: A: 2 B: 3 C: 0 AB: 0 BC: 0 CA: 0 *MESH_SMOOTHING *MESH_MTLID 0", {2, 3, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(CFace::ReadText(c.value), c.face) << c.value;
}

// The labels A, B, C and AB must be there in that order, and the corners and the material id must
// be whole integers; "1.5", which ReadInt would take as 1, raises here.
TEST(AseFaces, AFaceThatDoesNotConvertRaises) {
  const char* bad[] = {
      "0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1",
      "0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1 *MESH_MTLID",
      "0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1 *MESH_MTLID x",
      "0: A: x B: 1 C: 2 AB: 1 *MESH_MTLID 0",
      "0: A: 1.5 B: 1 C: 2 AB: 1 *MESH_MTLID 0",
      "0: A: 0 C: 2 AB: 1 *MESH_MTLID 0",
      "0: B: 1 A: 0 C: 2 AB: 1 *MESH_MTLID 0",
      "0: A: 0 B: 1 C: 2 *MESH_MTLID 0",
      "",
  };
  for (const char* value : bad) EXPECT_THROW(CFace::ReadText(value), EConvertError) << value;
}

TEST(AseWriterForms, NumbersAreTheSameInEveryLocale) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.25f, "0.2500"},
      {-1, "-1.0000"},
      {0, "0.0000"},
      {0.0431f, "0.0431"},
      {12345.678f, "12345.6800"},
      {1.5708f, "1.5708"},
      {9999999, "9999999.0000"},
      {12345678, "1.234568E7"},
      {1e7f, "1E7"},
  };
  for (const char separator : {'.', ','}) {
    test::ScopedDecimalSeparator locale(separator);
    for (const auto& c : cases) EXPECT_EQ(FloatToASEText(c.value), c.text) << c.value;
    EXPECT_EQ(CVector3f(1, -2, 0.5f).ToText(), "1.0000\t-2.0000\t0.5000");
  }
  EXPECT_EQ(IntToASEText(-5), "-5");
  EXPECT_EQ(CStringQ("a b").ToText(), "\"a b\"");
  EXPECT_EQ(CString("Blinn").ToText(), "Blinn");
}

// The 3 is the face's place in its list, given by the caller and not part of the face, so reading
// the text back yields an equal face without it.
TEST(AseWriterForms, AFaceReadsBackFromItsText) {
  const CFace face{4, 5, 6, 2};
  const AnsiString text = face.ToText(3);
  EXPECT_EQ(text,
            "3:\tA:\t4\tB:\t5\tC:\t6\tAB:\t1\tBC:\t1\tCA:\t1\t*MESH_SMOOTHING\t1\t*MESH_MTLID\t2");
  EXPECT_EQ(CFace::ReadText(text), face);
}

}  // namespace
}  // namespace quenby::ASEUnit
