// The preview of a data file a program uses, shown in the Help tab: its name and path, and for
// a PNG or JPEG picture its size and the picture, for an MP3 sound a player.
#pragma once

#include <string>

namespace ide {

// The preview's HTML for the file at path (code-page text); the path is escaped wherever it
// appears, so any file name shows as plain text.
std::string AssetPreviewPage(const std::string& path);

}  // namespace ide
