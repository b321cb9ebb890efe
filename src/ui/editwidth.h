// Edits wide enough for the values they show. A window laid out at its least size gives an
// edit room for a few characters only, and a number of 15 digits with sign, point and exponent
// would be cut off.
#pragma once

#include <QString>
#include <vector>

class QLineEdit;

namespace quenby {

// Makes each edit at least as wide as it needs for `longest`. Digits are measured as the widest
// digit of the edit's font, so that every number of the same form fits too.
void FitEditsToText(const std::vector<QLineEdit*>& edits, const QString& longest);

}  // namespace quenby
