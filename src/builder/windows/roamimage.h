// The title image of a city, shown by the game's city menu: 640 x 480 pixels, black, with the
// city's name large at the top left and the tool kit's credit small at the bottom, saved as a
// JPEG of the best quality.
#pragma once

#include <QImage>

#include "platform/ansistring.h"

namespace quenby {

// The picture: white text on black, the city name at (20, 20) in Verdana of 36 points, the
// credit "QNB by Orrin (Ostrel-Team)" at (20, 460) in 10 points, points taken at 96 dots per
// inch. Where Verdana is not installed the system's nearest sans-serif font stands in.
QImage DrawRoamImage(const AnsiString& cityName);

// Draws the picture and saves it at `path`; EFCreateError when it cannot be written.
void WriteRoamImage(const AnsiString& path, const AnsiString& cityName);

}  // namespace quenby
