// The declarations of the runtime's built-in functions, written once as the
// text a user sees in call tips; the name and the parameter count of each
// record are read from that text. A comment names the group of the rows below
// it, as the help's index and the runtime's registration group them
// (scripts/helppages/make.py, runtime/BuiltinGroups.h).
#include "compiler/BuiltinDeclarations.h"

#include <algorithm>
#include <string>

namespace basic {

namespace {

const char* const kDeclarations[] = {
    // drawing: colours, fonts and lines
    "function SetColor(color)",
    "function SetFont(face)",
    "function SetFontStyle(style)",
    "function SetFontSize(size)",
    "function SetLineWidth(width)",
    // shapes
    "function DrawRectangle(x1, y1, x2, y2)",
    "function DrawPolygon(Xs, Ys)",
    "function DrawPolyline(Xs, Ys)",
    "function DrawLine(x1, y1, x2, y2)",
    "function DrawCircle(x, y, radius)",
    // images: pictures and text
    "function DrawImage(x, y, image)",
    "function DrawImageQuad(x1, y1, x2, y2, x3, y3, x4, y4, image)",
    "function DrawImageRectangle(x1, y1, x2, y2, image)",
    "function DrawText(x, y, text)",
    "function DrawTextQuad(x1, y1, x2, y2, x3, y3, x4, y4, text)",
    "function DrawTextRectangle(x1, y1, x2, y2, text)",
    "function IsImage(image)",
    "function GetImageWidth(image)",
    "function GetImageHeight(image)",
    "function GetTextWidth(text)",
    "function GetTextHeight(text)",
    // screen
    "function ClearScreen()",
    "function print(value)",
    "function Redraw()",
    "function SaveScreen(name)",
    "function RestoreScreen(name)",
    "function DeleteScreen(name)",
    // store: keeping values between runs
    "function SaveStringValue(name, value)",
    "function LoadStringValue(name, default)",
    "function SaveNumericValue(name, value)",
    "function LoadNumericValue(name, default)",
    // files
    "function DownloadFile(url)",
    "function SaveFile(content, extension)",
    "function OpenFile(extension)",
    // window
    "function GetWidth()",
    "function GetHeight()",
    "function GetMaxWidth()",
    "function GetMaxHeight()",
    "function GetDefaultFontSize()",
    "function FixWindowSize(width, height)",
    "function FixWindowSizeCurrent()",
    "function FixWindowSizeFullScreen()",
    "function FixWindowSizeMaximized()",
    "function IsDesktop()",
    // sound
    "function IsSound(sound)",
    "function PlaySound(sound)",
    "function StopSounds()",
    // window (SetCursor, Quit) and screen (Screenshot): rows that keep their place in the table
    "function SetCursor(shape)",
    "function Screenshot(x1, y1, x2, y2)",
    "function Quit()",
    // maths
    "function sin(angle)",
    "function cos(angle)",
    "function tan(angle)",
    "function asin(v)",
    "function acos(v)",
    "function atan(v)",
    "function sqrt(v)",
    "function exp(v)",
    "function log(v)",
    "function abs(v)",
    "function max(v1, v2)",
    "function min(v1, v2)",
    "function pi()",
    "function int(v)",
    "function Ceiling(v)",
    "function Floor(v)",
    "function Round(v)",
    "function rnd()",
    // text
    "function LTrim(string)",
    "function RTrim(string)",
    "function Trim(string)",
    "function UCase(string)",
    "function LCase(string)",
    "function Find(where, what)",
    "function Replace(where, what, with)",
    "function len(string)",
    "function mid(string, start, length)",
    "function asc(char)",
    "function chr(code)",
    "function Split(string, delimeter)",
    "function SplitLines(string)",
    "function SplitCharacters(string)",
    // arrays
    "function Size(array)",
    // time
    "function GetTime()",
    "function GetDateTime()",
    "function Sleep(seconds)",
    // conversion
    "function ToString(value)",
    "function ToNumber(value)",
    "function InRectangle(x, y, x1, y1, x2, y2)",
    // tests: what is in a value
    "function IsNull(v)",
    "function IsString(v)",
    "function IsNumber(v)",
    "function IsArray(v)",
    "function HasMembers(v)",
    "function IsSomething(v)",
    "function Equal(v1, v2)",
    // events
    "function OnMouseDown(x, y)",
    "function OnMouseUp(x, y)",
    "function OnMouseDrag(x, y)",
    "function OnMouseMove(x, y)",
    "function OnTimer()",
    "function OnSize()",
    "function OnKeyboard(char)",
};

SFunctionInfo ParseDeclaration(const std::string& declaration) {
    const size_t nameStart = declaration.find(' ') + 1;
    const size_t open = declaration.find('(');
    const size_t close = declaration.rfind(')');
    SFunctionInfo record;
    record.declaration = declaration;
    record.name = declaration.substr(nameStart, open - nameStart);
    const bool hasParameters = close > open + 1;
    record.paramCount =
        hasParameters ? std::count(declaration.begin() + open, declaration.begin() + close, ',') + 1 : 0;
    return record;
}

}  // namespace

const std::deque<SFunctionInfo>& GetBuiltinFunctions() {
    static const std::deque<SFunctionInfo> functions = [] {
        std::deque<SFunctionInfo> records;
        for (const char* declaration : kDeclarations) records.push_back(ParseDeclaration(declaration));
        return records;
    }();
    return functions;
}

}  // namespace basic
