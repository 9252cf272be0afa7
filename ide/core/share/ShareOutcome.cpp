// The result of a share: the success note with the links of the id the server answered, or an
// error record.
#include "ide/core/share/ShareOutcome.h"

#include "compiler/Diagnostics.h"
#include "compiler/MessageHtml.h"
#include "ide/core/share/ShareQrCode.h"
#include "lib/ShareServer.h"
#include "lib/Text.h"

namespace ide {

namespace {

constexpr char kTooBig[] = "Program is too big for upload";
constexpr char kCannotUpload[] = "Cannot upload program";
constexpr char kUploading[] = "Uploading the program to the sharing server...";
constexpr char kCancelled[] = "Upload cancelled";
constexpr char kShareTitle[] = "Share";
constexpr char kUploaded[] =
    "Program successfully compiled and uploaded to the server. The links will be alive for 48 hours.";

// Every error in a share is an Error record with the title "Error" and the given text.
basic::SCompilerMessage ErrorRecord(const std::string& text) {
    return basic::MakeStatusRecord(basic::Error, text, "Error", {});
}

}  // namespace

std::string AppLink(const std::string& id) {
    // The id goes into the link without any encoding.
    return "brambly://" + id;
}

std::string WebLink(const std::string& id) {
    // Unlike the app link, the id is percent-encoded here because it follows a query's "id=".
    return lib::ShareServerAddress() + "?art=program&id=" + lib::PercentEncode(id);
}

std::string SharedProgramLinksHtml(const std::string& id) {
    // The link is escaped once and used both inside the quoted href and as the visible text.
    const std::string link = lib::HtmlEscape(WebLink(id));
    // The QR code carries the app link, while the page's written link is the web link.
    return "<table><tr><td>" + QrCodeToSvg(EncodeQrCode(AppLink(id))) +
           "</td></tr></table>"
           "<font color=black><p>"
           "Scan the above QR code to run the program on your phone, providing Brambly Runtime is installed there. "
           "Share the link below with your friends:<br>"
           "<pre><a href=\"" +
           link + "\">" + link +
           "</a></pre>"
           "</font></p>";
}

SShareOutcome ShareCompiledProgram(const std::string& text, const SUploadRoute& route, CUploadCancel* cancel) {
    // The size is checked before any connection is made. This outcome has no links and no problem
    // text.
    if (text.size() > kMaxUploadSize) return {ErrorRecord(kTooBig), {}, {}};
    const SUploadResult upload = UploadProgram(text, route, cancel);
    // An empty id is the mark of any failed or cancelled upload, and the upload's problem text is
    // kept for the page.
    if (upload.id.empty()) return {ErrorRecord(kCannotUpload), {}, upload.problem};
    // Only this path fills linksHtml, and its problem stays empty.
    return {basic::MakeStatusRecord(basic::Success, kUploaded, "Success", {}), SharedProgramLinksHtml(upload.id), {}};
}

std::string ShareOutcomePage(const SShareOutcome& outcome) {
    std::string page = basic::FormatStatusHtml(outcome.message);
    // The problem is plain text, so it is escaped before going into the page.
    if (!outcome.problem.empty()) page += "<p>" + lib::HtmlEscape(outcome.problem) + "</p>";
    // linksHtml is empty after an error, so this adds the links only after a success.
    return page + outcome.linksHtml;
}

std::string UploadingPageHtml() {
    // The "cancel:" link is how the Status tab's Cancel reaches the running upload.
    return basic::FormatStatusHtml(basic::MakeStatusRecord(basic::Status, kUploading, kShareTitle, {})) +
           "<p><a href=\"cancel:\">Cancel</a></p>";
}

basic::SCompilerMessage UploadCancelledRecord() {
    // A cancel is reported as a Status record under the title "Share", not as an Error.
    return basic::MakeStatusRecord(basic::Status, kCancelled, kShareTitle, {});
}

}  // namespace ide
