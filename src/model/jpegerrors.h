// The error manager of the JPEG decoder and encoder. libjpeg ends the program on an error unless
// its error manager says otherwise; this one jumps back to the setjmp of the code that called
// libjpeg, and prints no warnings (a file cut short, say).
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace quenby {

struct SJPEGErrorManager {
  jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
};

// The manager, ready to be set as a compress or decompress struct's `err`. Errors jump to
// `manager.jump`, which the caller sets with setjmp before its first libjpeg call.
inline jpeg_error_mgr* InstallJPEGErrors(SJPEGErrorManager& manager) {
  jpeg_std_error(&manager.base);
  manager.base.error_exit = [](j_common_ptr info) {
    std::longjmp(reinterpret_cast<SJPEGErrorManager*>(info->err)->jump, 1);
  };
  manager.base.output_message = [](j_common_ptr) {};
  return &manager.base;
}

}  // namespace quenby
