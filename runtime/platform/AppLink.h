// App links: "brambly://" followed by a shared program's id, given to the runtime as its first
// argument. The program is fetched over HTTPS from the sharing server by that id.
#pragma once

#include <string>

namespace pimlib {

// The title of the window while it waits for an app link's program or tells why none came; the
// program's own title replaces it.
inline constexpr char kAppLinkWindowTitle[] = "Brambly";

// Whether the argument begins with "brambly://" (in exactly these letters).
bool IsAppLink(const std::string& argument);

// The address of the program behind an app link: the sharing server's base address,
// "/get.php?id=" and the id, which loses one trailing "/" and is then percent-encoded.
std::string AppLinkDownloadUrl(const std::string& appLink);

}  // namespace pimlib
