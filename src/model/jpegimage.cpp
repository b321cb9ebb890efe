// The JPEG decoder of the texture sets, on libjpeg. An error of libjpeg jumps back to the
// decoder, which shows one message and gives no image.
#include <new>
#include <vector>

#include "model/jpegerrors.h"
#include "model/textureimage.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace quenby {

namespace {

constexpr char kJPEGErrorMessage[] = "Error in JPEG file";
constexpr int kRGBBytes = 3;
constexpr std::uint8_t kOpaque = 0xFF;

// Everything the decoding touches lives here, outside the function that calls setjmp, so that
// nothing it changed is lost or left half-destroyed by the jump back.
struct SJPEGDecode {
  jpeg_decompress_struct info{};
  SJPEGErrorManager errors{};
  std::vector<char> file;
  std::vector<std::uint8_t> row;
  TImageBuffer image;
  int width = 0;
  int height = 0;
};

// True when the picture was decoded into d.image. libjpeg's errors land at the setjmp.
bool Decode(SJPEGDecode& d) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_create_decompress(&d.info);
  jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(d.file.data()),
               static_cast<unsigned long>(d.file.size()));
  jpeg_read_header(&d.info, TRUE);
  if (!IsPlausibleImageSize(d.info.image_width, d.info.image_height)) return false;
  d.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.info);
  if (d.info.output_components != kRGBBytes) return false;

  d.width = static_cast<int>(d.info.output_width);
  d.height = static_cast<int>(d.info.output_height);
  d.row.resize(static_cast<std::size_t>(d.width) * kRGBBytes);
  d.image = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(d.width) * d.height *
                                             kImageBytesPerPixel);
  while (d.info.output_scanline < d.info.output_height) {
    const int y = static_cast<int>(d.info.output_scanline);
    JSAMPROW rows[1] = {d.row.data()};
    if (jpeg_read_scanlines(&d.info, rows, 1) != 1) return false;
    std::uint8_t* out = d.image.get() + static_cast<std::size_t>(y) * d.width * kImageBytesPerPixel;
    for (int x = 0; x < d.width; ++x, out += kImageBytesPerPixel) {
      const std::uint8_t* in = d.row.data() + static_cast<std::size_t>(x) * kRGBBytes;
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = kOpaque;
    }
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

}  // namespace

TImageBuffer LoadJPEGFile(const AnsiString& path, int& width, int& height) {
  SJPEGDecode d;
  d.info.err = InstallJPEGErrors(d.errors);

  bool decoded = false;
  try {
    decoded = ReadWholeFile(path, d.file) && Decode(d);
  } catch (const std::bad_alloc&) {
    decoded = false;
  }
  jpeg_destroy_decompress(&d.info);
  if (!decoded) {
    ShowMessage(kJPEGErrorMessage);
    return nullptr;
  }
  width = d.width;
  height = d.height;
  return std::move(d.image);
}

}  // namespace quenby
