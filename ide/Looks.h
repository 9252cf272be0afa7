// The IDE's visual looks: each look command id (210-218) names a Qt style and a palette.
// The Style menu offers the four coloured looks; the classic ones are reached only through a
// stored setting.
#pragma once

#include <QString>

inline constexpr unsigned LastLook = 218;
inline constexpr unsigned FirstMenuLook = 215;
inline constexpr unsigned DefaultLook = 215;  // the blue style

// The label of a look in the Style menu (and of the classic ones, the Qt style's name).
QString LookLabel(unsigned look);

// Sets the application's style and palette for look; an unknown value keeps the current
// palette with the ribbon's style.
void ApplyLook(unsigned look);
