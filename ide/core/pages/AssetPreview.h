// The preview page of a data file that the Help tab shows while the user moves through
// the editor's list of data files: the file's name and full path, for an image its size in
// pixels and the picture, for a sound a "Play" link (the pane's browser cannot play audio
// itself; the link is handled by the pane).
#pragma once

#include <string>

namespace ide {

// Links of this scheme play the sound file whose path follows.
inline constexpr const char* kPlayLinkScheme = "play:";

// The HTML of the preview of the file at path (code-page text, as the page is). Names and
// paths are escaped as text; the picture is referred to by a file URL. Only a regular file gets
// more than its name and path, and a picture only when the runtime would decode it (as large a
// file as the compiler embeds, no more pixels than the runtime's limits), judged before decoding.
std::string AssetPreviewHtml(const std::string& path);

}  // namespace ide
