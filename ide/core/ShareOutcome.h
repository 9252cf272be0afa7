// What the Status tab shows after sharing a compiled program: the page with the program's web
// link and the QR code of its app link, or the error that stopped the upload.
#pragma once

#include "compiler/CompilerRecords.h"
#include "ide/core/ShareUpload.h"

#include <string>

namespace ide {

// The link that starts the shared program in the runtime: "brambly://" and the id as it is.
std::string AppLink(const std::string& id);

// The program's page on the sharing server's web site, with the id percent-encoded.
std::string WebLink(const std::string& id);

// The success page: the note on how long the links live, the app link's QR code as inline SVG,
// and the web link (escaped as page text and as a quoted attribute).
std::string SharedProgramPage(const std::string& id);

// Uploads the compiled program text and gives the record to show: "Program is too big for
// upload" (nothing sent) above kMaxUploadSize, "Cannot upload program" when the upload fails,
// else the success page.
basic::SCompilerMessage ShareCompiledProgram(const std::string& text, const SUploadRoute& route = {});

}  // namespace ide
