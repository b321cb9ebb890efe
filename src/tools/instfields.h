// The entry fields of the object-list editor as texts, apart from the window: filling them
// from an entry and applying them to one, with the checks that keep a wrong value out of the
// file.
#pragma once

#include <array>

#include "formats/instfile.h"
#include "platform/ansistring.h"

namespace quenby {

// The editor's fields. Apply checks them in this order, but the package name's length last.
enum TInstField : int {
  kFieldBlockIndex,
  kFieldModifiers,
  kFieldPackageName,
  kFieldScale,
  kFieldAngle,
  kFieldSimpleX,
  kFieldSimpleY,
  kFieldSimpleZ,
  kFieldXX,
  kFieldXY,
  kFieldXZ,
  kFieldYX,
  kFieldYY,
  kFieldYZ,
  kFieldZX,
  kFieldZY,
  kFieldZZ,
  kFieldOX,
  kFieldOY,
  kFieldOZ,
  kInstFieldCount
};

using SInstFields = std::array<AnsiString, kInstFieldCount>;

// The name of each field's edit in the window, by TInstField.
extern const std::array<const char*, kInstFieldCount> kInstFieldEdits;

// The block index the editor shows runs from 0; the file stores it + 1 in 16 bits.
constexpr int kMaxEditorBlockIndex = 16383;
constexpr int kMaxModifiers = 0xFFFF;

// What the fields hold before any entry was shown.
SInstFields DefaultInstFields();

// Shows `entry` in `fields`: the common fields and those of the entry's kind; the other kind's
// fields keep their texts.
void ShowInstEntry(const CInstComponent& entry, SInstFields& fields);

// Applies every field to `entry`. Every field is checked first, the other kind's included, so a
// refused value leaves the entry as it was; answers the message of the first refused field,
// or an empty text on success.
AnsiString ApplyInstFields(const SInstFields& fields, CInstComponent& entry);

}  // namespace quenby
