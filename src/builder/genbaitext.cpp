/*
 * Parses the road-network text into an SBaiMap and logs the values it stores. CBaiTextReader::Read
 * takes the road count first, then hands each further top-level word to ReadEntry, which stores a
 * count or opens a road or intersection body. ReadBody matches the words of a body against a
 * keyword table whose entries point at reader functions. After the road count, a number that
 * cannot be read is not reported on the spot: words_ stays ended, the loops run out, and the
 * checks at the end of the body or the text name what is missing.
 */
#include "builder/genbaitext.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "builder/genbaiwords.h"

namespace quenby {

namespace {

constexpr std::string_view kRoadCountWord = "nRoads:";
constexpr std::string_view kIntersectionCountWord = "nIntersections:";
constexpr std::string_view kBlockCountWord = "nBlocks:";
constexpr std::string_view kRoadWord = "Road";
constexpr std::string_view kIntersectionWord = "Intersection";
constexpr std::string_view kBodyEnd = "}";
// The block numbers of roads and intersections are 16-bit fields.
constexpr std::uint64_t kMaxBlocks = std::numeric_limits<std::uint16_t>::max();
// The block entries hold the layout's blocks and two more.
constexpr std::uint32_t kExtraBlockEntries = 2;
constexpr std::string_view kSectionIndent = "\t\t\t\t  ";
constexpr int kEdgesPerSection = 4;

bool ReadPoint(CBaiWords& words, CVertex3D& point) {
  return words.Number(point.x) && words.Number(point.y) && words.Number(point.z);
}

AnsiString Quoted(std::string_view word) { return "'" + AnsiString(word) + "'"; }

// Road bodies -------------------------------------------------------------------------------

// The fields of one end of a road, so that "End..." and "Start..." share their readers.
struct SRoadEndFields {
  std::string_view name;
  std::int32_t SBaiRoad::*intersection;
  std::uint16_t SBaiRoad::*settings0;
  std::uint32_t SBaiRoad::*settings1;
  std::uint32_t SBaiRoad::*settings2;
  SBaiTrafficLight SBaiRoad::*trafficLight;
};

constexpr SRoadEndFields kRoadEnd{"End",
                                  &SBaiRoad::endIntersection,
                                  &SBaiRoad::endSettings0,
                                  &SBaiRoad::endSettings1,
                                  &SBaiRoad::endSettings2,
                                  &SBaiRoad::endTrafficLight};
constexpr SRoadEndFields kRoadStart{"Start",
                                    &SBaiRoad::startIntersection,
                                    &SBaiRoad::startSettings0,
                                    &SBaiRoad::startSettings1,
                                    &SBaiRoad::startSettings2,
                                    &SBaiRoad::startTrafficLight};

struct SRoadKeyword;
using TRoadKeywordReader = bool (*)(CBaiWords&, SBaiRoad&, CBaiLog&, const SRoadKeyword&);

// One keyword of a road body: its reader, and the fields that the shared readers fill.
struct SRoadKeyword {
  std::string_view word;
  TRoadKeywordReader read;
  // ReadSideCount needs both side and count: for "LeftTrams:" they are left and trams, so the
  // value lands in road.left.trams. Entries with other readers leave them null, and applying a
  // null member pointer is undefined.
  SBaiRoadSide SBaiRoad::*side = nullptr;
  std::uint16_t SBaiRoadSide::*count = nullptr;
  // Required by the three End readers, which use it without a null check.
  const SRoadEndFields* end = nullptr;
};

// The keyword's name as the log labels it: without its colon.
std::string_view Label(const SRoadKeyword& keyword) {
  return keyword.word.substr(0, keyword.word.size() - 1);
}

// A u16 count and that many numbers, each stored less `offset` and logged as stored:
// "<label><count> { <value> <value> }".
template <class T>
bool ReadList(CBaiWords& words, std::string_view label, T offset, std::uint16_t& count,
              std::vector<T>& values, CBaiLog& log) {
  std::uint16_t read = 0;
  if (!words.Number(read)) return false;
  // The list grows with the values actually read, so a count of 65535 before a short text
  // allocates little. The caller's count and values change only once the whole list is in; a list
  // cut short keeps what an earlier one stored.
  std::vector<T> list;
  AnsiString line = AnsiString(label) + LogNumber(read) + " { ";
  for (int v = 0; v < read; ++v) {
    T value = 0;
    if (!words.Number(value)) return false;
    // With offset 1, "Roads: 3 1 4 7" stores 0, 3 and 6 and logs "3 { 0 3 6 }" after the label.
    // 16-bit operands are promoted to int, hence the cast back.
    list.push_back(static_cast<T>(value - offset));
    line += LogNumber(list.back()) + " ";
  }
  count = read;
  values = std::move(list);
  log.Line(line + "}");
  return true;
}

bool ReadBlocks(CBaiWords& words, SBaiRoad& road, CBaiLog& log, const SRoadKeyword&) {
  return ReadList<std::uint16_t>(words, " Blocks\t\t\t: ", 0, road.blockCount, road.blocks, log);
}

bool ReadSettings(CBaiWords& words, SBaiRoad& road, CBaiLog& log, const SRoadKeyword&) {
  std::uint16_t settings0 = 0;
  float settings1 = 0;
  float settings2 = 0;
  // All three numbers are read before any is stored, so settings that break off leave the road's
  // earlier ones whole.
  if (!words.Number(settings0) || !words.Number(settings1) || !words.Number(settings2))
    return false;
  road.settings0 = settings0;
  road.settings1 = settings1;
  road.settings2 = settings2;
  log.Line(" Settings\t\t: " + LogNumber(settings0) + ", " + LogNumber(settings1) + ", " +
           LogNumber(settings2));
  return true;
}

bool ReadSideCount(CBaiWords& words, SBaiRoad& road, CBaiLog& log, const SRoadKeyword& keyword) {
  std::uint16_t value = 0;
  if (!words.Number(value)) return false;
  (road.*keyword.side).*keyword.count = value;
  log.Line(" " + AnsiString(Label(keyword)) + "\t\t: " + LogNumber(value));
  return true;
}

bool ReadEndIntersection(CBaiWords& words, SBaiRoad& road, CBaiLog& log,
                         const SRoadKeyword& keyword) {
  std::uint32_t number = 0;
  if (!words.Number(number)) return false;
  // Numbers count from 1 and 0 is none: the stored index wraps to the "none" value.
  const std::uint32_t stored = number - 1;
  road.*keyword.end->intersection = static_cast<std::int32_t>(stored);
  // Logged unsigned: intersection 5 appears as 4, and a dead end as 4294967295 although the field
  // holds -1.
  log.Line(" " + AnsiString(Label(keyword)) + "\t: " + LogNumber(stored));
  return true;
}

bool ReadEndSettings(CBaiWords& words, SBaiRoad& road, CBaiLog& log, const SRoadKeyword& keyword) {
  std::uint16_t settings0 = 0;
  std::uint32_t settings1 = 0;
  std::uint32_t settings2 = 0;
  if (!words.Number(settings0) || !words.Number(settings1) || !words.Number(settings2))
    return false;
  const SRoadEndFields& end = *keyword.end;
  road.*end.settings0 = settings0;
  road.*end.settings1 = settings1;
  road.*end.settings2 = settings2;
  log.Line(" " + AnsiString(Label(keyword)) + "\t\t: " + LogNumber(settings0) + ", " +
           LogNumber(settings1) + ", " + LogNumber(settings2));
  return true;
}

bool ReadEndTrafficLight(CBaiWords& words, SBaiRoad& road, CBaiLog& log,
                         const SRoadKeyword& keyword) {
  SBaiTrafficLight light;
  if (!ReadPoint(words, light.position) || !ReadPoint(words, light.orientation)) return false;
  road.*keyword.end->trafficLight = light;
  log.Line(" " + AnsiString(Label(keyword)) + "\t: " + LogPoint(light.position, ", ") +
           " Orientation: " + LogPoint(light.orientation, ", "));
  return true;
}

bool ReadSections(CBaiWords& words, SBaiRoad& road, CBaiLog& log, const SRoadKeyword&) {
  std::uint16_t count = 0;
  if (!words.Number(count)) return false;
  // Right outer edge, right curb, left curb, left outer edge. Points are appended as they are
  // read, so a count beyond the text reserves nothing.
  std::array<std::vector<CVertex3D>, kEdgesPerSection> edges;
  for (int s = 0; s < count; ++s) {
    // A section is twelve numbers: x, y and z for the four edges in array order. Each edge gets
    // one point per section, so all four lists end with `count` entries and can be indexed by
    // section below.
    for (auto& edge : edges) {
      CVertex3D point;
      if (!ReadPoint(words, point)) return false;
      edge.push_back(point);
    }
  }
  road.sectionCount = count;
  road.right.outerEdge = std::move(edges[0]);
  road.right.curb = std::move(edges[1]);
  road.left.curb = std::move(edges[2]);
  road.left.outerEdge = std::move(edges[3]);

  AnsiString line = " Sections\t\t: " + LogNumber(count) + "\t{ ";
  bool first = true;
  // The first point shares the label's line and each later one starts its own, so a line is
  // written only when the next point arrives or the loop is over. Two sections make eight lines
  // and then the closing brace; no sections make the label's line and the brace.
  for (int s = 0; s < count; ++s) {
    for (const CVertex3D& point :
         {road.right.outerEdge[s], road.right.curb[s], road.left.curb[s], road.left.outerEdge[s]}) {
      if (!first) {
        log.Line(line);
        line = kSectionIndent;
      }
      line += LogPoint(point, ", ");
      first = false;
    }
  }
  log.Line(line);
  log.Line(AnsiString(kSectionIndent) + "}");
  return true;
}

// Must stay the last entry of kRoadKeywords: ReadRoad takes the last index as that of "Sections:"
// when it checks the order of the lane counts.
constexpr SRoadKeyword kSectionsKeyword{"Sections:", ReadSections};

// In the order that the road-network export writes them; a missing keyword is named by the
// first one of this order.
const std::array<SRoadKeyword, 19> kRoadKeywords{{
    {"Blocks:", ReadBlocks},
    {"Settings:", ReadSettings},
    {"RightLanes:", ReadSideCount, &SBaiRoad::right, &SBaiRoadSide::lanes},
    {"RightTrams:", ReadSideCount, &SBaiRoad::right, &SBaiRoadSide::trams},
    {"RightTrains:", ReadSideCount, &SBaiRoad::right, &SBaiRoadSide::trains},
    {"RightUnknown0:", ReadSideCount, &SBaiRoad::right, &SBaiRoadSide::unknown0},
    {"RightUnknown1:", ReadSideCount, &SBaiRoad::right, &SBaiRoadSide::unknown1},
    {"LeftLanes:", ReadSideCount, &SBaiRoad::left, &SBaiRoadSide::lanes},
    {"LeftTrams:", ReadSideCount, &SBaiRoad::left, &SBaiRoadSide::trams},
    {"LeftTrains:", ReadSideCount, &SBaiRoad::left, &SBaiRoadSide::trains},
    {"LeftUnknown0:", ReadSideCount, &SBaiRoad::left, &SBaiRoadSide::unknown0},
    {"LeftUnknown1:", ReadSideCount, &SBaiRoad::left, &SBaiRoadSide::unknown1},
    {"EndIntersection:", ReadEndIntersection, nullptr, nullptr, &kRoadEnd},
    {"EndSettings:", ReadEndSettings, nullptr, nullptr, &kRoadEnd},
    {"EndTrafficLight:", ReadEndTrafficLight, nullptr, nullptr, &kRoadEnd},
    {"StartIntersection:", ReadEndIntersection, nullptr, nullptr, &kRoadStart},
    {"StartSettings:", ReadEndSettings, nullptr, nullptr, &kRoadStart},
    {"StartTrafficLight:", ReadEndTrafficLight, nullptr, nullptr, &kRoadStart},
    kSectionsKeyword,
}};

// True for "RightLanes:" and "LeftLanes:" alike; entries without a count hold a null member
// pointer, which does not compare equal.
bool IsLaneCount(const SRoadKeyword& keyword) { return keyword.count == &SBaiRoadSide::lanes; }

// Intersection bodies -----------------------------------------------------------------------

struct SIntersectionKeyword {
  std::string_view word;
  bool (*read)(CBaiWords&, SBaiIntersection&, CBaiLog&);
};

bool ReadIntersectionBlock(CBaiWords& words, SBaiIntersection& intersection, CBaiLog& log) {
  std::uint16_t block = 0;
  if (!words.Number(block)) return false;
  intersection.block = block;
  log.Line(" Block\t: " + LogNumber(block));
  return true;
}

bool ReadIntersectionCenter(CBaiWords& words, SBaiIntersection& intersection, CBaiLog& log) {
  CVertex3D center;
  if (!ReadPoint(words, center)) return false;
  intersection.center = center;
  log.Line(" Center\t: " + LogPoint(center, ", "));
  return true;
}

// Road numbers count from 1; the route map holds their positions.
bool ReadIntersectionRoads(CBaiWords& words, SBaiIntersection& intersection, CBaiLog& log) {
  return ReadList<std::uint32_t>(words, " Roads\t: ", 1, intersection.roadCount, intersection.roads,
                                 log);
}

const std::array<SIntersectionKeyword, 3> kIntersectionKeywords{{
    {"Block:", ReadIntersectionBlock},
    {"Center:", ReadIntersectionCenter},
    {"Roads:", ReadIntersectionRoads},
}};

// The reader ------------------------------------------------------------------------------

class CBaiTextReader {
 public:
  CBaiTextReader(std::string_view text, SBaiMap& map, CBaiLog& log, AnsiString& error)
      : words_(text), map_(map), log_(log), error_(error) {}

  TBaiReadResult Read(const AnsiString& inputPath);

 private:
  // Each answers false when the text is broken (the reason in error_).
  bool ReadEntry(std::string_view word);
  bool ReadRoad();
  bool ReadIntersection();
  bool CheckNetwork();
  bool Broken(const AnsiString& reason);

  // Ended means the number could not be read and the text has run out; Broken means error_ holds
  // the reason and reading must stop; Open means the position is set and the body can be read.
  enum class TBodyStart { Ended, Broken, Open };
  TBodyStart OpenBody(std::string_view word, std::string_view countWord, std::string_view plural,
                      std::vector<bool>& defined, std::size_t& position, AnsiString& what);

  // Reads a body's keywords up to its "}" or the end of the text; the index of every keyword
  // read goes into `given`. `onKeyword` answers false when the text is broken.
  template <class Keywords, class OnKeyword>
  bool ReadBody(const Keywords& keywords, std::vector<bool>& given, OnKeyword onKeyword);
  // Names the first keyword that a body left out.
  template <class Keywords>
  bool CheckGiven(const Keywords& keywords, const std::vector<bool>& given, const AnsiString& what);

  CBaiWords words_;
  SBaiMap& map_;
  CBaiLog& log_;
  AnsiString& error_;
  // Both vectors hold one flag per entry of the map's list, at the same position. List and flags
  // must be resized together, since OpenBody checks a number against the size of the flags and the
  // result then indexes the map.
  std::vector<bool> roadDefined_;
  std::vector<bool> intersectionDefined_;
  // These two tell a count given as 0 from one that was not given.
  bool intersectionCountGiven_ = false;
  bool blockCountGiven_ = false;
  std::uint64_t blockCount_ = 0;
  // The keyword whose numbers could not be read, where the text ended early.
  std::string_view stoppedAt_;
};

// Replaces whatever error_ held, so a caller must stop at the first false or a later reason would
// hide the real one. The result is false in every case, which lets callers write `return
// Broken(...)`.
bool CBaiTextReader::Broken(const AnsiString& reason) {
  error_ = reason;
  if (!stoppedAt_.empty())
    error_ +=
        " (the text ends at the numbers after " + Quoted(stoppedAt_) + ", which cannot be read)";
  return false;
}

TBaiReadResult CBaiTextReader::Read(const AnsiString& inputPath) {
  std::string_view word;
  // Nothing has been logged or stored yet, so a text of white space alone leaves the map and the
  // log as they were.
  if (!words_.Word(word)) return TBaiReadResult::NoText;
  if (word != kRoadCountWord) {
    error_ = "The text begins with " + Quoted(word) + " in place of " + Quoted(kRoadCountWord);
    return TBaiReadResult::Broken;
  }
  if (!words_.Number(map_.roadCount)) {
    error_ = "The road count after " + Quoted(kRoadCountWord) + " cannot be read";
    return TBaiReadResult::Broken;
  }
  // Sized once, before any road is read. ReadEntry does not know "nRoads:", so a later one is
  // skipped like any unknown word and the reference that ReadRoad holds into this vector stays
  // valid.
  map_.roads.resize(map_.roadCount);
  roadDefined_.assign(map_.roadCount, false);
  log_.Line("Reading '" + inputPath + "'...");
  log_.Line();
  log_.Line("Header");
  log_.Line(" Roads\t\t: " + LogNumber(map_.roadCount));

  // The loop ends when the words run out or after a number that could not be read. Either way
  // CheckNetwork decides whether what was read is enough.
  while (words_.Word(word)) {
    if (!ReadEntry(word)) return TBaiReadResult::Broken;
  }
  return CheckNetwork() ? TBaiReadResult::Read : TBaiReadResult::Broken;
}

bool CBaiTextReader::ReadEntry(std::string_view word) {
  if (word == kIntersectionCountWord) {
    std::uint16_t count = 0;
    if (!words_.Number(count)) {
      // Answers true although the read failed: the loop in Read then finds no more words, and
      // CheckNetwork reports the missing count. If an earlier count was read, that one stands and
      // the text can still pass.
      stoppedAt_ = kIntersectionCountWord;
      return true;
    }
    map_.intersectionCount = count;
    // Entries and flags restart together, so intersections read before a repeated count have to be
    // defined again.
    map_.intersections.assign(count, SBaiIntersection{});
    intersectionDefined_.assign(count, false);
    intersectionCountGiven_ = true;
    log_.Line(" Intersections\t: " + LogNumber(count));
  } else if (word == kBlockCountWord) {
    std::uint32_t count = 0;
    if (!words_.Number(count)) {
      stoppedAt_ = kBlockCountWord;
      return true;
    }
    blockCount_ = count;
    blockCountGiven_ = true;
    // This 32-bit sum can wrap, 4294967295 giving 1, but CheckNetwork refuses such a count before
    // Read succeeds. The log line adds in 64 bits and shows 4294967297.
    map_.blockEntryCount = count + kExtraBlockEntries;
    log_.Line(" PSDL Blocks\t: " + LogNumber(blockCount_ + kExtraBlockEntries));
  } else if (word == kRoadWord) {
    return ReadRoad();
  } else if (word == kIntersectionWord) {
    return ReadIntersection();
  }
  return true;
}

template <class Keywords, class OnKeyword>
bool CBaiTextReader::ReadBody(const Keywords& keywords, std::vector<bool>& given,
                              OnKeyword onKeyword) {
  given.assign(keywords.size(), false);
  std::string_view word;
  // A "Road" inside an open body is just another unknown word, so after a missing "}" the keywords
  // that follow still go to the body that was left open.
  while (words_.Word(word) && word != kBodyEnd) {
    for (std::size_t k = 0; k < keywords.size(); ++k) {
      if (word != keywords[k].word) continue;
      // False comes only from a refused text, with error_ set. A number that could not be read
      // shows in Ended() instead; the keyword is then left unmarked, and CheckGiven names it
      // unless an earlier occurrence was read whole.
      if (!onKeyword(keywords[k], given)) return false;
      if (words_.Ended()) {
        stoppedAt_ = keywords[k].word;
        return true;
      }
      // Marked after the callback, so the lane check in ReadRoad sees the keywords read before
      // this one.
      given[k] = true;
      break;
    }
  }
  return true;
}

template <class Keywords>
bool CBaiTextReader::CheckGiven(const Keywords& keywords, const std::vector<bool>& given,
                                const AnsiString& what) {
  for (std::size_t k = 0; k < keywords.size(); ++k) {
    // The first gap in table order is named. If a first road has "Blocks:" and then "Settings: 1
    // x", the message is "Road 1 gives no 'Settings:'", followed by the note on where the text
    // ended.
    if (!given[k]) return Broken(what + " gives no " + Quoted(keywords[k].word));
  }
  return true;
}

// Reads the number after "Road" or "Intersection" and claims that entry of `defined`, whose
// size is the count given for them.
CBaiTextReader::TBodyStart CBaiTextReader::OpenBody(std::string_view word,
                                                    std::string_view countWord,
                                                    std::string_view plural,
                                                    std::vector<bool>& defined,
                                                    std::size_t& position, AnsiString& what) {
  // Signed, so that "Road 0" or "Road -3" is read as a number and refused with its own message
  // instead of ending the text.
  std::int32_t number = 0;
  if (!words_.Number(number)) {
    stoppedAt_ = word;
    return TBodyStart::Ended;
  }
  what = AnsiString(word) + " " + LogNumber(number);
  log_.Line();
  log_.Line(what);
  // Until "nIntersections:" has been read the flags are empty, so even "Intersection 1" is refused
  // here: the count has to come first.
  if (number < 1 || static_cast<std::size_t>(number) > defined.size()) {
    Broken(what + " is outside the " + LogNumber(defined.size()) + " " + AnsiString(plural) +
           " of " + Quoted(countWord));
    return TBodyStart::Broken;
  }
  position = static_cast<std::size_t>(number - 1);
  if (defined[position]) {
    Broken(what + " is defined twice");
    return TBodyStart::Broken;
  }
  defined[position] = true;
  return TBodyStart::Open;
}

bool CBaiTextReader::ReadRoad() {
  std::size_t position = 0;
  AnsiString what;
  const TBodyStart start =
      OpenBody(kRoadWord, kRoadCountWord, "roads", roadDefined_, position, what);
  if (start != TBodyStart::Open) return start == TBodyStart::Ended;
  SBaiRoad& road = map_.roads[position];
  road.index = static_cast<std::uint16_t>(position);

  const std::size_t sections = kRoadKeywords.size() - 1;
  std::vector<bool> given;
  const bool read = ReadBody(kRoadKeywords, given, [&](const SRoadKeyword& keyword, auto& seen) {
    // The section tables are made for the lane counts read before them.
    if (IsLaneCount(keyword) && seen[sections])
      return Broken(what + " gives " + Quoted(keyword.word) + " after " +
                    Quoted(kSectionsKeyword.word));
    keyword.read(words_, road, log_, keyword);
    return true;
  });
  // CheckGiven is skipped for a refused body, as its message would replace the reason already in
  // error_.
  return read && CheckGiven(kRoadKeywords, given, what);
}

bool CBaiTextReader::ReadIntersection() {
  std::size_t position = 0;
  AnsiString what;
  const TBodyStart start = OpenBody(kIntersectionWord, kIntersectionCountWord, "intersections",
                                    intersectionDefined_, position, what);
  if (start != TBodyStart::Open) return start == TBodyStart::Ended;
  SBaiIntersection& intersection = map_.intersections[position];
  intersection.index = static_cast<std::uint16_t>(position);

  std::vector<bool> given;
  // This callback never refuses, so ReadBody answers true and CheckGiven alone decides.
  ReadBody(kIntersectionKeywords, given, [&](const SIntersectionKeyword& keyword, auto&) {
    keyword.read(words_, intersection, log_);
    return true;
  });
  return CheckGiven(kIntersectionKeywords, given, what);
}

bool CBaiTextReader::CheckNetwork() {
  // The loops below cannot notice a missing intersection count, because it leaves an empty list
  // that passes.
  if (!intersectionCountGiven_)
    return Broken("The text gives no " + Quoted(kIntersectionCountWord));
  if (!blockCountGiven_) return Broken("The text gives no " + Quoted(kBlockCountWord));
  for (std::size_t r = 0; r < roadDefined_.size(); ++r) {
    if (!roadDefined_[r]) return Broken("Road " + LogNumber(r + 1) + " is not defined");
  }
  for (std::size_t i = 0; i < intersectionDefined_.size(); ++i) {
    if (!intersectionDefined_[i])
      return Broken("Intersection " + LogNumber(i + 1) + " is not defined");
  }
  // Tested once the whole text is read, because a repeated "nBlocks:" replaces the earlier one:
  // 70000 followed by 500 passes.
  if (blockCount_ > kMaxBlocks)
    return Broken(Quoted(kBlockCountWord) + " " + LogNumber(blockCount_) + " is more than the " +
                  LogNumber(kMaxBlocks) + " blocks that 16-bit block numbers count");
  for (const SBaiRoad& road : map_.roads) {
    const std::int32_t start = road.startIntersection;
    // With 4 intersections, positions 0 to 3 pass. The text's 3000000000 is held as -1294967297,
    // hence the test for negative values; the message casts back to unsigned before adding 1 and
    // so prints 3000000000 again.
    if (start != kBaiNoIntersection && (start < 0 || start >= map_.intersectionCount))
      return Broken("Road " + LogNumber(road.index + 1) + " starts at intersection " +
                    LogNumber(static_cast<std::uint32_t>(start) + 1) + ", beyond the " +
                    LogNumber(map_.intersectionCount) + " intersections");
  }
  return true;
}

}  // namespace

TBaiReadResult ReadBaiText(std::string_view text, const AnsiString& inputPath, SBaiMap& map,
                           CBaiLog& log, AnsiString& error) {
  return CBaiTextReader(text, map, log, error).Read(inputPath);
}

}  // namespace quenby
