// Message pages and location links for the IDE's Status tab. Everything taken from the
// message (title, text, path) is escaped; the help keys and titles are the compiler's own.
#include "compiler/MessageHtml.h"

#include "compiler/Diagnostics.h"
#include "lib/Paths.h"
#include "lib/Text.h"

namespace basic {

namespace {

// Only Error, Success and Status have a default title; any other status gives an empty heading.
std::string DefaultTitle(uint32_t status) {
    switch (status) {
        case Error:
            return "Error";
        case Success:
            return "Success";
        case Status:
            return "Status";
        default:
            return {};
    }
}

std::string DefaultText(uint32_t status) {
    switch (status) {
        case Error:
            return "Unknown error";
        case Success:
            return "Program was successfully compiled";
        case Status:
            return "Unknown statue";
        default:
            return {};
    }
}

// Any status but Error or Success still opens a bare font element, so the "</font>" that
// FormatStatusHtml always writes has a match.
std::string OpeningFont(uint32_t status) {
    switch (status) {
        case Error:
            return "<font color=red>";
        case Success:
            return "<font color=green>";
        default:
            return "<font>";
    }
}

}  // namespace

std::string FormatStatusHtml(const SCompilerMessage& message) {
    const std::string title = message.title.empty() ? DefaultTitle(message.status) : message.title;
    const std::string text = message.text.empty() ? DefaultText(message.status) : message.text;
    std::string html = "<h3>" + lib::HtmlEscape(title) + "</h3><p>" + OpeningFont(message.status) +
                       lib::HtmlEscape(text) + "</font><br><br>";
    const std::string location = FormatLocationHtml(message.location);
    // FormatLocationHtml returns empty when no file is named, and then neither the link nor its
    // line break is added.
    if (!location.empty()) html += location + "<br>";
    html += "</p>";
    if (!message.helpTopics.empty()) {
        html += "<h4>Suggested Help Topics</h4><p>";
        // Each topic becomes a list item that links "help:" plus the topic's key and shows its
        // title.
        for (int32_t topic : message.helpTopics)
            html += "<li><a href=help:" + GetHelpTopicKey(topic) + ">" + GetHelpTopicTitle(topic) + "</a>";
        html += "</p>";
    }
    return html;
}

std::string FormatLocationHtml(const SLocation& location) {
    if (location.file.empty()) return {};
    std::string text;
    // A line of 0 drops both positions from the text, giving "In file: pong.bas"; a column is
    // shown only together with a nonzero line.
    if (location.line != 0) {
        text = "At line #" + std::to_string(location.line) + " ";
        if (location.column != 0) text += "at character #" + std::to_string(location.column) + " ";
    }
    // The capital "In" is used only when it starts the text.
    text += text.empty() ? "In file: " : "in file: ";
    text += lib::GetFileName(location.file);
    // The href always carries both numbers, so a location without a line links as "location:(0:0)"
    // followed by the escaped full path, while the visible text shows only the file name.
    return "<a href=\"location:(" + std::to_string(location.line) + ":" + std::to_string(location.column) + ")" +
           lib::HtmlEscape(location.file) + "\">" + lib::HtmlEscape(text) + "</a>";
}

}  // namespace basic
