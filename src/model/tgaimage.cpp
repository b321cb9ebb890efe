// The TGA decoder of the texture sets: uncompressed and run-length true-colour pictures.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "model/textureimage.h"
#include "platform/files.h"

namespace quenby {

namespace {

constexpr std::uint8_t kTypeTrueColour = 2;
constexpr std::uint8_t kTypeRunLengthTrueColour = 10;
constexpr std::uint8_t kRunBit = 0x80;
constexpr std::uint8_t kPacketCountMask = 0x7F;
// What a byte past the end of a short file reads as.
constexpr std::uint8_t kMissingByte = 0xFF;
constexpr std::uint8_t kOpaque = 0xFF;

// Bytes of the file, read from the front; past the end every byte is kMissingByte.
class CTGABytes {
 public:
  explicit CTGABytes(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

  std::uint8_t U8() {
    if (position_ >= bytes_.size()) return kMissingByte;
    return static_cast<std::uint8_t>(bytes_[position_++]);
  }
  std::uint16_t U16() {
    const std::uint16_t low = U8();
    return static_cast<std::uint16_t>(low | (U8() << 8));
  }
  void Skip(std::size_t count) { position_ += count; }
  // True when every further byte reads as kMissingByte.
  bool AtEnd() const { return position_ >= bytes_.size(); }

  // One file pixel (B, G, R and, at 32 bits, A) as R, G, B, A.
  void Pixel(bool withAlpha, std::uint8_t* rgba) {
    rgba[2] = U8();
    rgba[1] = U8();
    rgba[0] = U8();
    rgba[3] = withAlpha ? U8() : kOpaque;
  }

 private:
  std::vector<char> bytes_;
  std::size_t position_ = 0;
};

struct STGAHeader {
  std::uint8_t idLength = 0;
  std::uint8_t colourMapType = 0;
  std::uint8_t imageType = 0;
  std::uint16_t colourMapStart = 0;
  std::uint16_t colourMapLength = 0;
  std::uint8_t colourMapEntrySize = 0;
  std::uint16_t xOrigin = 0;
  std::uint16_t yOrigin = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t bitsPerPixel = 0;
  std::uint8_t descriptor = 0;
};

STGAHeader ReadHeader(CTGABytes& in) {
  STGAHeader h;
  h.idLength = in.U8();
  h.colourMapType = in.U8();
  h.imageType = in.U8();
  h.colourMapStart = in.U16();
  h.colourMapLength = in.U16();
  h.colourMapEntrySize = in.U8();
  h.xOrigin = in.U16();
  h.yOrigin = in.U16();
  h.width = in.U16();
  h.height = in.U16();
  h.bitsPerPixel = in.U8();
  h.descriptor = in.U8();
  return h;
}

// Walks the buffer from the start of its last row, row after row upward to row 0: the order in
// which the file stores its pixels.
class CBottomUpCursor {
 public:
  CBottomUpCursor(std::uint8_t* image, int width, int height)
      : image_(image),
        rowBytes_(static_cast<std::size_t>(width) * kImageBytesPerPixel),
        row_(height - 1) {}

  bool Done() const { return row_ < 0; }
  // The next pixel; only while not Done.
  std::uint8_t* Next() {
    std::uint8_t* pixel = image_ + static_cast<std::size_t>(row_) * rowBytes_ + column_;
    column_ += kImageBytesPerPixel;
    if (column_ == rowBytes_) {
      column_ = 0;
      --row_;
    }
    return pixel;
  }
  // Sets every pixel not yet walked to `value` in each byte: the rest of the current row and
  // the rows above it, which lie before it in the buffer.
  void FillRest(std::uint8_t value) {
    if (Done()) return;
    std::uint8_t* row = image_ + static_cast<std::size_t>(row_) * rowBytes_;
    std::fill(row + column_, row + rowBytes_, value);
    std::fill(image_, row, value);
    row_ = -1;
    column_ = 0;
  }

 private:
  std::uint8_t* image_;
  std::size_t rowBytes_;
  int row_;
  std::size_t column_ = 0;
};

// Once the file is used up every further pixel reads as kMissingByte in all four bytes (the
// alpha of a 24-bit picture is opaque, the same byte), so the rest is filled at once: a short
// file that claims a large picture costs no more than the picture's memory.
void DecodeUncompressed(CTGABytes& in, bool withAlpha, CBottomUpCursor& out) {
  while (!out.Done() && !in.AtEnd()) in.Pixel(withAlpha, out.Next());
  out.FillRest(kMissingByte);
}

// Stops after the last pixel of row 0, also in the middle of a packet.
// Past the end of the file a packet header reads as a run of missing pixels, so the rest is
// filled at once there too.
void DecodeRunLength(CTGABytes& in, bool withAlpha, CBottomUpCursor& out) {
  while (!out.Done()) {
    if (in.AtEnd()) return out.FillRest(kMissingByte);
    const std::uint8_t packet = in.U8();
    const int count = (packet & kPacketCountMask) + 1;
    if (packet & kRunBit) {
      std::uint8_t pixel[kImageBytesPerPixel];
      in.Pixel(withAlpha, pixel);
      for (int i = 0; i < count && !out.Done(); ++i) {
        std::uint8_t* target = out.Next();
        for (int b = 0; b < kImageBytesPerPixel; ++b) target[b] = pixel[b];
      }
    } else {
      for (int i = 0; i < count && !out.Done(); ++i) {
        if (in.AtEnd()) return out.FillRest(kMissingByte);
        in.Pixel(withAlpha, out.Next());
      }
    }
  }
}

}  // namespace

int LoadTGAFile(const AnsiString& path, TImageBuffer& image, int* width, int* height,
                int* bitsPerPixel) {
  std::vector<char> bytes;
  if (!ReadWholeFile(path, bytes)) return kTGACannotOpen;
  CTGABytes in(std::move(bytes));
  const STGAHeader header = ReadHeader(in);

  if (header.imageType != kTypeTrueColour && header.imageType != kTypeRunLengthTrueColour)
    return kTGABadImageType;
  if (header.colourMapType != 0 || (header.bitsPerPixel != 24 && header.bitsPerPixel != 32))
    return kTGABadPixelFormat;
  if (bitsPerPixel) *bitsPerPixel = header.bitsPerPixel;
  if (width) *width = header.width;
  if (height) *height = header.height;
  if (!IsPlausibleImageSize(header.width, header.height)) return kTGABadSize;

  const std::size_t size =
      static_cast<std::size_t>(header.width) * header.height * kImageBytesPerPixel;
  image = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  in.Skip(header.idLength);

  const bool withAlpha = header.bitsPerPixel == 32;
  CBottomUpCursor out(image.get(), header.width, header.height);
  if (header.imageType == kTypeTrueColour)
    DecodeUncompressed(in, withAlpha, out);
  else
    DecodeRunLength(in, withAlpha, out);
  return kTGADecoded;
}

}  // namespace quenby
