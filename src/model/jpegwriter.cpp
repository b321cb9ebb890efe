// An error of libjpeg jumps back to the encoder, which then raises. The picture is encoded into
// memory first, so the file is written in one piece through a save beside it.
#include "model/jpegwriter.h"

#include <cstdlib>
#include <limits>
#include <memory>

#include "model/jpegerrors.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

constexpr int kRGBComponents = 3;

// Everything the encoding touches lives here, outside the function that calls setjmp, so that
// nothing it changed is lost by the jump back.
struct SJPEGEncode {
  jpeg_compress_struct info{};
  SJPEGErrorManager errors{};
  unsigned char* output = nullptr;  // libjpeg's memory destination, freed with free()
  unsigned long outputSize = 0;
};

// True when the picture was encoded into e.output. libjpeg's errors land at the setjmp.
bool Encode(SJPEGEncode& e, const std::uint8_t* rgb, int width, int height, int bytesPerLine,
            int quality) {
  if (setjmp(e.errors.jump)) return false;
  jpeg_create_compress(&e.info);
  jpeg_mem_dest(&e.info, &e.output, &e.outputSize);
  e.info.image_width = static_cast<JDIMENSION>(width);
  e.info.image_height = static_cast<JDIMENSION>(height);
  e.info.input_components = kRGBComponents;
  e.info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&e.info);
  jpeg_set_quality(&e.info, quality, TRUE);
  // Full colour resolution: thin text on a title image would otherwise bleed colour.
  for (int c = 0; c < e.info.num_components; ++c) {
    e.info.comp_info[c].h_samp_factor = 1;
    e.info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&e.info, TRUE);
  while (e.info.next_scanline < e.info.image_height) {
    // libjpeg takes rows as writable pointers but only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(e.info.next_scanline) *
                                                  static_cast<std::size_t>(bytesPerLine));
    jpeg_write_scanlines(&e.info, &row, 1);
  }
  jpeg_finish_compress(&e.info);
  return true;
}

}  // namespace

void SaveJPEGFile(const AnsiString& path, const std::uint8_t* rgb, int width, int height,
                  int bytesPerLine, int quality) {
  if (width < 1 || height < 1 || bytesPerLine < width * kRGBComponents || quality < 1 ||
      quality > kJPEGBestQuality)
    throw Exception("Cannot encode a picture of " + IntToStr(width) + " x " + IntToStr(height) +
                    " pixels as JPEG");

  SJPEGEncode e;
  e.info.err = InstallJPEGErrors(e.errors);
  const bool encoded = Encode(e, rgb, width, height, bytesPerLine, quality);
  jpeg_destroy_compress(&e.info);
  // Freed on every path, also when the writing below raises.
  const std::unique_ptr<unsigned char, decltype(&std::free)> output(e.output, &std::free);
  if (!encoded || e.outputSize > static_cast<unsigned long>(std::numeric_limits<int>::max()))
    throw Exception("Cannot encode \"" + ToDisplayPath(path) + "\" as JPEG");

  TSaveFile file(path);
  file.OpenOrThrow();
  const int size = static_cast<int>(e.outputSize);
  if (file.Stream().Write(output.get(), size) != size)
    throw EFCreateError("Cannot write file \"" + ToDisplayPath(path) + "\"");
  file.CommitOrThrow();
}

}  // namespace quenby
