// Putting written HTML into a template page, and lifting inline pictures out of a page.
#include "ide/core/pages/PageBody.h"

#include "lib/Text.h"

namespace ide {

std::string WriteIntoBody(const std::string& page, const std::string& html, BodyWrite mode) {
    // The tags are searched for in an upper-cased copy so that letter case is ignored. The
    // positions found are used on page as they stand.
    const std::string upper = lib::ToUpper(page);
    const size_t bodyTag = upper.find("<BODY");
    // contentStart is the ">" that closes the opening body tag, whatever attributes stand before
    // it.
    const size_t contentStart = bodyTag == std::string::npos ? std::string::npos : page.find('>', bodyTag);
    const size_t bodyEnd = contentStart == std::string::npos ? std::string::npos : upper.find("</BODY", contentStart);
    // A page with no "<BODY", no ">" after it, or no "</BODY" after that gets html at its end.
    if (bodyEnd == std::string::npos) return page + html;
    if (mode == BodyWrite::Append) return page.substr(0, bodyEnd) + html + page.substr(bodyEnd);
    // The page is kept up to and including the ">", then html, then everything from "</BODY" on.
    // "<body x>old</body>" with "new" gives "<body x>new</body>".
    return page.substr(0, contentStart + 1) + html + page.substr(bodyEnd);
}

std::string PictureSource(size_t index) {
    return "brambly-picture:" + std::to_string(index);
}

SInlinePictures LiftInlineSvg(const std::string& page) {
    static const std::string endTag = "</SVG>";
    const std::string upper = lib::ToUpper(page);
    SInlinePictures result;
    size_t copied = 0;
    for (size_t start = upper.find("<SVG"); start != std::string::npos; start = upper.find("<SVG", start)) {
        const size_t end = upper.find(endTag, start);
        if (end == std::string::npos) break;
        const size_t after = end + endTag.size();
        result.page += page.substr(copied, start - copied);
        // The index is the number of pictures lifted so far, so the first picture gets 0 and each
        // placeholder matches its place in svgs.
        result.page += "<img src=\"" + PictureSource(result.svgs.size()) + "\">";
        result.svgs.push_back(page.substr(start, after - start));
        copied = start = after;
    }
    result.page += page.substr(copied);
    return result;
}

}  // namespace ide
