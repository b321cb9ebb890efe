// The TGA decoder of the texture sets: uncompressed and run-length true-colour pictures.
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

 private:
  std::uint8_t* image_;
  std::size_t rowBytes_;
  int row_;
  std::size_t column_ = 0;
};

void DecodeUncompressed(CTGABytes& in, bool withAlpha, CBottomUpCursor& out) {
  while (!out.Done()) in.Pixel(withAlpha, out.Next());
}

// Stops after the last pixel of row 0, also in the middle of a packet.
void DecodeRunLength(CTGABytes& in, bool withAlpha, CBottomUpCursor& out) {
  while (!out.Done()) {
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
      for (int i = 0; i < count && !out.Done(); ++i) in.Pixel(withAlpha, out.Next());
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
  image = std::make_unique<std::uint8_t[]>(size);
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
