// The built-in functions come in groups, one source file each with one registration function.
// The machine's constructor calls every function listed here once; a new group adds its
// declaration here and one call in CVumo's constructor. Each file holds whole groups of the
// help's index (in brackets), which the compiler's declarations follow too.
#pragma once

namespace pimlib {

class CVumo;

void RegisterDrawingBuiltins(CVumo& machine);      // (drawing, shapes) SetColor ... DrawCircle
void RegisterImageBuiltins(CVumo& machine);        // (images) images and texts: drawing, measuring
void RegisterScreenBuiltins(CVumo& machine);       // (screen) ClearScreen, Print, Redraw, saved screens, Screenshot
void RegisterStoredValueBuiltins(CVumo& machine);  // (store) SaveStringValue ... LoadNumericValue
void RegisterFileBuiltins(CVumo& machine);         // (files) DownloadFile, SaveFile, OpenFile
void RegisterWindowBuiltins(CVumo& machine);       // (window) sizes, FixWindowSize..., IsDesktop, SetCursor, Quit
void RegisterSoundBuiltins(CVumo& machine);        // (sound) IsSound, PlaySound, StopSounds
void RegisterEventBuiltins(CVumo& machine);        // (events) default event handlers
void RegisterMathBuiltins(CVumo& machine);         // (maths) Sin ... Rnd
void RegisterStringBuiltins(CVumo& machine);       // (text, arrays) LTrim ... SplitCharacters, Size
void RegisterTimeBuiltins(CVumo& machine);         // (time) GetTime, GetDateTime, Sleep
void RegisterValueBuiltins(CVumo& machine);        // (conversion, tests) ToString ... InRectangle, IsNull ... Equal

}  // namespace pimlib
