// What the Status tab shows after sharing a compiled program: a success message followed by the
// QR code of the program's app link and its web link, or the error that stopped the upload.
#pragma once

#include "compiler/CompilerRecords.h"
#include "ide/core/share/ShareUpload.h"

#include <string>

namespace ide {

// The link that starts the shared program in the runtime: "brambly://" and the id as it is.
std::string AppLink(const std::string& id);

// The program's page on the sharing server's web site: the server's base address, then
// "?art=program&id=" and the id percent-encoded.
std::string WebLink(const std::string& id);

// What a successful share shows below its message: the app link's QR code as inline SVG and the
// web link (escaped as page text and as a quoted attribute), with a word on how to use them.
std::string SharedProgramLinksHtml(const std::string& id);

struct SShareOutcome {
    // An error, or the success note on how long the links live. Its text is plain text.
    basic::SCompilerMessage message;
    // After a success, the QR code and the web link; empty after an error.
    std::string linksHtml;
    // After a failed upload, why it failed (plain text); empty otherwise.
    std::string problem;
};

// Uploads the compiled program text: "Program is too big for upload" (nothing sent) above
// kMaxUploadSize, "Cannot upload program" with the upload's problem when the upload fails or is
// cancelled, else the success note and links.
SShareOutcome ShareCompiledProgram(const std::string& text, const SUploadRoute& route = {},
                                   CUploadCancel* cancel = nullptr);

// The Status tab's page of an outcome: its message, then the problem in a paragraph of its own,
// or the links.
std::string ShareOutcomePage(const SShareOutcome& outcome);

// The Status tab's page while an upload runs: a note and a "cancel:" link that cancels it.
std::string UploadingPageHtml();

// The note that follows the user's cancel.
basic::SCompilerMessage UploadCancelledRecord();

}  // namespace ide
