/*
 * Gives tests scratch folders, whole-file reads and writes, padded fields and a temporary decimal
 * separator. TempDir and ScopedDecimalSeparator undo their effect in their destructors, so a test
 * that returns early still restores things. Files are opened in binary mode, so line ends come
 * back exactly as written.
 */
#include "support/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/numbers.h"

namespace quenby::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        fs::temp_directory_path() / ("quenby-test-" + std::to_string(seed()));
    // False means the folder already exists, so another name is drawn rather than sharing it.
    if (fs::create_directory(candidate)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::vector<AnsiString> TempDir::Names() const {
  std::vector<AnsiString> names;
  for (const auto& entry : fs::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  // directory_iterator promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const AnsiString& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const AnsiString& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const AnsiString& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string ReadText(const AnsiString& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ByteBuilder& ByteBuilder::Padded(const std::string& s, std::size_t size) {
  // Longer text is cut: "abcdef" in 4 bytes gives "abcd" with no zero, while "ab" gets two zeros.
  Text(s.substr(0, size));
  if (s.size() < size) Repeat(0, size - s.size());
  return *this;
}

// The old separator is read in the initialiser, before the body replaces it.
ScopedDecimalSeparator::ScopedDecimalSeparator(char separator) : previous_(DecimalSeparator()) {
  SetDecimalSeparator(separator);
}

ScopedDecimalSeparator::~ScopedDecimalSeparator() { SetDecimalSeparator(previous_); }

}  // namespace quenby::test
