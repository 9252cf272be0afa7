// The built-in functions come in groups, one source file each with one registration function.
// The machine's constructor calls every function listed here once; a new group adds its
// declaration here and one call in CVumo's constructor.
#pragma once

namespace pimlib {

class CVumo;

void RegisterDrawingBuiltins(CVumo& machine);      // SetColor ... DrawCircle
void RegisterImageBuiltins(CVumo& machine);        // images and texts: drawing, measuring, Print
void RegisterScreenBuiltins(CVumo& machine);       // ClearScreen, Redraw, saved screens, Screenshot
void RegisterStoredValueBuiltins(CVumo& machine);  // SaveStringValue ... LoadNumericValue
void RegisterFileBuiltins(CVumo& machine);         // DownloadFile, SaveFile, OpenFile
void RegisterWindowBuiltins(CVumo& machine);       // sizes, FixWindowSize..., IsDesktop, SetCursor, Quit
void RegisterSoundBuiltins(CVumo& machine);        // IsSound, PlaySound, StopSounds
void RegisterEventBuiltins(CVumo& machine);        // default event handlers
void RegisterMathBuiltins(CVumo& machine);         // Sin ... Rnd
void RegisterStringBuiltins(CVumo& machine);       // LTrim ... Size
void RegisterTimeBuiltins(CVumo& machine);         // GetTime, GetDateTime, Sleep
void RegisterValueBuiltins(CVumo& machine);        // conversions, type tests, InRectangle, Equal

}  // namespace pimlib
