/*
 * Works on path text and on the files behind it, accepting either slash and names in the wrong
 * case. ResolvePath tidies a path and, where it does not exist as written, matches it component by
 * component against cached folder listings; the file operations run on its result. A cached
 * listing counts as long as its stamp equals the folder's write time. An operation that changes a
 * folder holds a TFolderChange around the change, which patches the listing instead of having it
 * read again. The cache has no lock, so calls that touch it must not overlap between threads.
 * Failures come back as return values through error codes.
 */
#include "platform/paths.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>

namespace quenby {

namespace fs = std::filesystem;

namespace {

// `names` is sorted by NameLess, and `byLower` holds the first of the names that share a lower
// form. A change to one has to be carried into the other, as PatchListing does.
struct Listing {
  // The folder's write time when the names were read or last patched.
  fs::file_time_type stamp;
  std::vector<AnsiString> names;                       // in name order
  std::unordered_map<AnsiString, AnsiString> byLower;  // first name in order for each lower form
};

// Keyed by the folder text as given, with "" for the current folder. Map nodes do not move, so a
// pointer to a listing survives the adding of other folders, until that listing is erased or the
// cache cleared.
std::map<AnsiString, Listing>& Listings() {
  static std::map<AnsiString, Listing> listings;
  return listings;
}

// Names that differ only in case stay neighbours, and their exact text breaks the tie, so the
// order does not depend on the order the disk returns.
bool NameLess(const AnsiString& a, const AnsiString& b) {
  const AnsiString la = LowerCase(a);
  const AnsiString lb = LowerCase(b);
  return la != lb ? la < lb : a < b;
}

fs::path ToFs(std::string_view path) { return fs::path(AnsiString(path)); }

// The cached listing of an existing folder, read again when the folder changed.
const Listing* ListingOf(const AnsiString& folder) {
  std::error_code ec;
  const fs::path dir = folder.empty() ? fs::path(".") : ToFs(folder);
  // Taken before the folder is read: if an entry appears during the reading, the stored stamp is
  // the older one and the next call reads again.
  const auto stamp = fs::last_write_time(dir, ec);
  if (ec) return nullptr;
  auto& listings = Listings();
  auto it = listings.find(folder);
  if (it != listings.end() && it->second.stamp == stamp) return &it->second;
  Listing listing;
  listing.stamp = stamp;
  // increment(ec) reports an error where ++ would throw.
  for (fs::directory_iterator entry(dir, ec), end; !ec && entry != end; entry.increment(ec))
    listing.names.push_back(entry->path().filename().string());
  // A listing that broke off half way is not cached, since its missing names would look like
  // missing files.
  if (ec) return nullptr;
  std::sort(listing.names.begin(), listing.names.end(), NameLess);
  // emplace leaves an existing key alone, so the first name in order wins.
  for (const auto& name : listing.names) listing.byLower.emplace(LowerCase(name), name);
  return &(listings[folder] = std::move(listing));
}

// The first name of `listing` whose lower form is `lower` becomes its entry in byLower: name
// order sorts by the lower form first, so that name is found by bisection.
void UpdateLowerForm(Listing& listing, const AnsiString& lower) {
  const auto first = std::lower_bound(
      listing.names.begin(), listing.names.end(), lower,
      [](const AnsiString& name, const AnsiString& key) { return LowerCase(name) < key; });
  // When "A.txt" goes and "a.txt" stays, the entry moves to "a.txt"; it is erased only when no
  // name with that lower form is left.
  if (first != listing.names.end() && LowerCase(*first) == lower)
    listing.byLower[lower] = *first;
  else
    listing.byLower.erase(lower);
}

// `listing` after the entry `name` appeared (`exists`) or went away.
void PatchListing(Listing& listing, const AnsiString& name, bool exists) {
  const auto at = std::lower_bound(listing.names.begin(), listing.names.end(), name, NameLess);
  const bool listed = at != listing.names.end() && *at == name;
  // Nothing to do when the listing already agrees, as after a file was overwritten in place or an
  // operation failed.
  if (exists == listed) return;
  if (exists)
    listing.names.insert(at, name);
  else
    listing.names.erase(at);
  // Has to follow the change to `names`, because it searches them.
  UpdateLowerForm(listing, LowerCase(name));
}

// The name in `folder` that equals `name` ignoring case, first in name order; null when none.
const AnsiString* FindIgnoringCase(const AnsiString& folder, const AnsiString& name) {
  const Listing* listing = ListingOf(folder);
  if (!listing) return nullptr;
  const auto found = listing->byLower.find(LowerCase(name));
  // Points into the cache, so the caller copies the name before anything refreshes or clears the
  // listing.
  return found == listing->byLower.end() ? nullptr : &found->second;
}

// Follows links, so a link whose target is gone counts as missing.
bool Exists(const AnsiString& path) {
  std::error_code ec;
  return fs::exists(ToFs(path), ec);
}

}  // namespace

bool IsPathDelimiter(char c) { return c == '/' || c == '\\'; }

// Keeps the closing delimiter or colon, so this part and ExtractFileName together give the path
// again: "a/b.txt" splits into "a/" and "b.txt", "C:b.txt" into "C:" and "b.txt".
AnsiString ExtractFilePath(std::string_view path) {
  std::size_t i = path.size();
  while (i > 0 && !IsPathDelimiter(path[i - 1]) && path[i - 1] != ':') --i;
  return AnsiString(path.substr(0, i));
}

AnsiString ExtractFileDir(std::string_view path) {
  AnsiString dir = ExtractFilePath(path);
  // The delimiter of a root stays: "/" and "C:/" would mean something else without it.
  if (dir.size() > 1 && IsPathDelimiter(dir.back()) && dir[dir.size() - 2] != ':') dir.pop_back();
  return dir;
}

AnsiString ExtractFileName(std::string_view path) {
  return AnsiString(path.substr(ExtractFilePath(path).size()));
}

// The result includes the dot, and a name such as ".cfg" is extension as a whole.
AnsiString ExtractFileExt(std::string_view path) {
  const AnsiString name = ExtractFileName(path);
  const auto dot = name.rfind('.');
  return dot == AnsiString::npos ? AnsiString() : name.substr(dot);
}

AnsiString ChangeFileExt(std::string_view path, std::string_view extension) {
  const std::size_t nameStart = ExtractFilePath(path).size();
  const auto dot = path.rfind('.');
  // A dot before the name belongs to a folder: for "v1.2/readme" the extension is appended, not
  // put in place of ".2/readme".
  const std::size_t cut = (dot == std::string_view::npos || dot < nameStart) ? path.size() : dot;
  return AnsiString(path.substr(0, cut)) + AnsiString(extension);
}

AnsiString IncludeTrailingPathDelimiter(std::string_view path) {
  AnsiString out(path);
  if (out.empty() || !IsPathDelimiter(out.back())) out.push_back('/');
  return out;
}

AnsiString JoinPath(std::string_view folder, std::string_view name) {
  // Needed because IncludeTrailingPathDelimiter turns "" into "/", which would make a relative
  // name absolute.
  if (folder.empty()) return AnsiString(name);
  std::size_t skip = 0;
  while (skip < name.size() && IsPathDelimiter(name[skip])) ++skip;
  return IncludeTrailingPathDelimiter(folder) + AnsiString(name.substr(skip));
}

// Works on the text alone without asking the disk: "a/../b" becomes "b" whether or not "a" exists
// or is a link. Repeated and trailing delimiters go, and '\' becomes '/'.
AnsiString NormalizePath(std::string_view path) {
  AnsiString root;
  std::size_t i = 0;
  if (path.size() >= 2 && path[1] == ':') {  // a drive letter
    root = AnsiString(path.substr(0, 2));
    i = 2;
  }
  if (i < path.size() && IsPathDelimiter(path[i])) {
    root.push_back('/');
    while (i < path.size() && IsPathDelimiter(path[i])) ++i;
  }
  std::vector<AnsiString> parts;
  AnsiString part;
  auto flush = [&] {
    // Steps back over the last real part. With none left, ".." is kept in a relative path
    // ("a/../../b" gives "../b") and dropped below a root ("/../a" gives "/a").
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (root.empty())
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (; i < path.size(); ++i) {
    if (IsPathDelimiter(path[i]))
      flush();
    else
      part.push_back(path[i]);
  }
  // The last part has no delimiter after it to trigger the flush.
  flush();
  AnsiString out = root;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out.push_back('/');
    out += parts[k];
  }
  // "a/.." cancels out to the current folder; an empty path stays empty, so callers can still tell
  // the two apart.
  if (out.empty() && !path.empty()) out = ".";
  return out;
}

// With "data/maps" on a case-sensitive disk, "Data\Maps\new.txt" becomes "data/maps/new.txt": the
// folders take their real spelling and the missing last name stays as written, so a new file lands
// in the existing folder.
AnsiString ResolvePath(std::string_view path) {
  const AnsiString normal = NormalizePath(path);
  if (normal.empty() || Exists(normal)) return normal;
  // Walk component by component from the root, matching each missing one ignoring case.
  AnsiString resolved;
  std::size_t i = 0;
  if (normal.size() >= 2 && normal[1] == ':') {
    resolved = normal.substr(0, 2);
    i = 2;
  }
  if (i < normal.size() && normal[i] == '/') {
    resolved.push_back('/');
    ++i;
  }
  // Once a component has no match, nothing below it can exist, so the remaining ones are appended
  // without searching.
  bool matching = true;
  while (i <= normal.size()) {
    auto next = normal.find('/', i);
    if (next == AnsiString::npos) next = normal.size();
    AnsiString part = normal.substr(i, next - i);
    // Reached when the path is a bare root such as "/".
    if (part.empty()) break;
    AnsiString candidate =
        resolved.empty() || resolved.back() == '/' ? resolved + part : resolved + "/" + part;
    if (matching && !Exists(candidate)) {
      // The folder part of `candidate` already has its real spelling, so the lookup uses the true
      // folder; for a first relative component it is "", the current folder.
      if (const AnsiString* found = FindIgnoringCase(ExtractFileDir(candidate), part)) {
        candidate = candidate.substr(0, candidate.size() - part.size()) + *found;
      } else {
        matching = false;  // the rest does not exist: keep it as written
      }
    }
    resolved = candidate;
    // After the last component this lies past the end, which stops the loop.
    i = next + 1;
  }
  return resolved;
}

AnsiString ToDisplayPath(std::string_view path) {
  if (path.empty()) return {};
  // The folder the program opens, not the game's way there: "city\..\geometry" is the
  // "geometry" folder beside the city, and a folder shown with its separator keeps it.
  AnsiString shown = NormalizePath(path);
  // `shown` cannot be empty here, as NormalizePath gives at least "." for a non-empty path.
  if (IsPathDelimiter(path.back()) && !IsPathDelimiter(shown.back())) shown.push_back('/');
  return ReplaceChar(shown, '/', static_cast<char>(fs::path::preferred_separator));
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(ToFs(ResolvePath(path)), ec);
}

bool DirectoryExists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(ToFs(ResolvePath(path)), ec);
}

bool IsLink(std::string_view path) {
  AnsiString real = ResolvePath(path);
  while (real.size() > 1 && IsPathDelimiter(real.back())) real.pop_back();
  std::error_code ec;
  // symlink_status looks at the entry itself; plain status would report on the link's target.
  return fs::is_symlink(fs::symlink_status(ToFs(real), ec));
}

// Stricter than FileExists: a link to a regular file answers false here and true there.
bool IsPlainFile(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(ToFs(ResolvePath(path)), ec));
}

std::int64_t FileSizeOf(std::string_view path) {
  std::error_code ec;
  const auto size = fs::file_size(ToFs(ResolvePath(path)), ec);
  // -1 keeps a failure apart from an empty file, whose size is 0.
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool FileModifiedTime(std::string_view path, std::tm& local) {
  std::error_code ec;
  const auto written = fs::last_write_time(ToFs(ResolvePath(path)), ec);
  if (ec) return false;
  // The file clock may have another epoch and tick length than the system clock, so the time is
  // converted and then cast before to_time_t.
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(written));
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
#ifdef _WIN32
  // The two functions take their arguments in opposite order and report success differently: 0
  // here, a non-null pointer below.
  return localtime_s(&local, &seconds) == 0;
#else
  return localtime_r(&seconds, &local) != nullptr;
#endif
}

bool DeleteFile(std::string_view path) {
  const AnsiString real = ResolvePath(path);
  std::error_code ec;
  // Folders are refused because fs::remove would delete an empty one. For a link, the link goes
  // and its target stays.
  if (!fs::is_regular_file(fs::symlink_status(ToFs(real), ec)) &&
      !fs::is_symlink(fs::symlink_status(ToFs(real), ec)))
    return false;
  // Must be made before the removal, to compare the folder's stamp with the cache while it is
  // still the old one; its destructor then records the outcome on return.
  const TFolderChange change(real);
  const bool removed = fs::remove(ToFs(real), ec);
  return removed && !ec;
}

bool RenameFile(std::string_view from, std::string_view to) {
  const AnsiString source = ResolvePath(from);
  const AnsiString target = ResolvePath(to);
  std::error_code ec;
  // A link with a missing target also counts as taken. Since `to` is matched ignoring case, so
  // does a name that differs from an existing entry only in case.
  if (fs::exists(fs::symlink_status(ToFs(target), ec))) return false;
  // Both are made before the rename, so that within one folder both see the old stamp. They end in
  // reverse order, one patching the new name and the other the old.
  const TFolderChange leaving(source), arriving(target);
  fs::rename(ToFs(source), ToFs(target), ec);
  return !ec;
}

bool ReplaceFile(std::string_view from, std::string_view to) {
  const AnsiString source = ResolvePath(from);
  const AnsiString target = ResolvePath(to);
  std::error_code ec;
  const TFolderChange leaving(source), arriving(target);
  // Takes the place of an existing target file in the rename itself, with no delete before it, so
  // a failed rename leaves the target there.
  fs::rename(ToFs(source), ToFs(target), ec);
  return !ec;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  const AnsiString target = ResolvePath(to);
  std::error_code ec;
  // With `none`, an existing target is an error in `ec`, and the copy answers false.
  const auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  const TFolderChange change(target);
  const bool copied = fs::copy_file(ToFs(ResolvePath(from)), ToFs(target), options, ec);
  return copied && !ec;
}

bool CreateDir(std::string_view path) {
  const AnsiString real = ResolvePath(path);
  std::error_code ec;
  const TFolderChange change(real);
  // Makes the last level only, and answers false for a folder that already exists, where
  // ForceDirectories answers true.
  const bool made = fs::create_directory(ToFs(real), ec);
  return made && !ec;
}

bool ForceDirectories(std::string_view path) {
  const AnsiString real = ResolvePath(path);
  std::error_code ec;
  fs::create_directories(ToFs(real), ec);
  // Several levels may be new, and a TFolderChange follows one entry in one folder, so the whole
  // cache goes.
  ForgetFolderListings();
  return fs::is_directory(ToFs(real), ec);
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  // "*.*" also takes names without a dot.
  if (mask == "*.*" || mask == "*") return true;
  // Iterative wildcard match with one back-tracking point.
  std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    return SameText(std::string_view(&a, 1), std::string_view(&b, 1));
  };
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || same(mask[m], name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      // On a mismatch the last '*' swallows one more character and matching resumes behind it.
      // Name "aab" with mask "*ab": 'a' matches, then 'b' meets the second 'a', so the star takes
      // the first 'a' and "ab" matches the rest. Earlier stars need no retry.
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // What is left of the mask after its trailing stars would need more characters, so the name does
  // not match.
  return m == mask.size();
}

std::vector<AnsiString> ListFolder(std::string_view folder, std::string_view mask, TListKind kind) {
  std::vector<AnsiString> out;
  const AnsiString real = ResolvePath(folder);
  const Listing* listing = ListingOf(real);
  if (!listing) return out;
  for (const auto& name : listing->names) {
    // Tested first, as it needs no disk access, unlike the folder question below.
    if (!MatchesMask(name, mask)) continue;
    std::error_code ec;
    // Follows links, so a link to a folder is listed as a folder; whatever is not a folder counts
    // as a file.
    const bool isDir = fs::is_directory(ToFs(JoinPath(real, name)), ec);
    if ((kind == TListKind::Files && isDir) || (kind == TListKind::Folders && !isDir)) continue;
    out.push_back(name);
  }
  return out;
}

void ForgetFolderListings() { Listings().clear(); }

TFolderChange::TFolderChange(std::string_view path)
    : path_(NormalizePath(path)), folder_(ExtractFileDir(path_)) {
  const auto found = Listings().find(folder_);
  if (found == Listings().end()) return;
  std::error_code ec;
  const auto stamp = fs::last_write_time(folder_.empty() ? fs::path(".") : ToFs(folder_), ec);
  // Remembers whether the cached listing was still right just before the change. Without this, the
  // destructor could not tell its own change from an earlier one made elsewhere.
  current_ = !ec && stamp == found->second.stamp;
}

TFolderChange::~TFolderChange() {
  auto& listings = Listings();
  const auto found = listings.find(folder_);
  if (found == listings.end()) return;
  std::error_code ec;
  const auto stamp = fs::last_write_time(folder_.empty() ? fs::path(".") : ToFs(folder_), ec);
  // A listing that was already out of date is dropped: giving it the new stamp would hide the
  // changes it had missed.
  if (!current_ || ec) {
    listings.erase(found);
    return;
  }
  // Asks the disk instead of assuming success, so a failed operation leaves the listing right. A
  // link with a missing target is still an entry in the folder.
  const bool exists = fs::exists(fs::symlink_status(ToFs(path_), ec));
  PatchListing(found->second, ExtractFileName(path_), exists);
  // The change moved the folder's write time; with the new stamp the next ListingOf accepts the
  // patched listing without reading the folder.
  found->second.stamp = stamp;
}

}  // namespace quenby
