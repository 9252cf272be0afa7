// Putting written HTML into a template page: the Status tab replaces the template's body with
// the new text, the Help tab appends it to what the body holds. Also lifts inline <svg> pictures
// out of a page, because the pane's HTML view does not draw them itself.
#pragma once

#include <string>
#include <vector>

namespace ide {

enum class BodyWrite { Replace, Append };

// The page with html as (Replace) or after (Append) the content of its body element. A page
// without a body gets html at its end.
std::string WriteIntoBody(const std::string& page, const std::string& html, BodyWrite mode);

struct SInlinePictures {
    std::string page;               // the page with each <svg>...</svg> replaced by a placeholder image
    std::vector<std::string> svgs;  // the lifted pictures, in order
};

// The placeholder of picture number index: an <img> whose source is PictureSource(index).
std::string PictureSource(size_t index);

// Lifts every <svg ...>...</svg> element (letter case ignored) out of page. An element without
// its end tag stays as it is.
SInlinePictures LiftInlineSvg(const std::string& page);

}  // namespace ide
