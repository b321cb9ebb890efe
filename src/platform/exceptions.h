// The exception family that every layer raises and every window catches.
#pragma once

#include <stdexcept>
#include <string>

namespace quenby {

// Base of all errors this tool kit raises on purpose; carries the text shown to the user.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A list was read or changed at an index outside it.
class EListError : public Exception {
 public:
  using Exception::Exception;
};

// A text did not convert to a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A file could not be opened, created, read or written.
class EFileError : public Exception {
 public:
  using Exception::Exception;
};

// A file could not be opened for reading.
class EFOpenError : public EFileError {
 public:
  using EFileError::EFileError;
};

// A file could not be created or replaced.
class EFCreateError : public EFileError {
 public:
  using EFileError::EFileError;
};

// A value that a file format cannot hold (a text too long for its length byte, more items than
// a 16-bit index addresses). Raised before anything is written, so no file gets a wrong length.
class EFormatLimit : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace quenby
