// The break page's HTML.
#include "ide/core/debug/BreakReport.h"

#include "lib/Text.h"

#include <deque>

namespace ide {

namespace {

// "<p>Local Variables:<pre><ul>" and one "<li>" per coloured line; nothing for an empty list.
std::string VariableList(const char* heading, const std::deque<std::string>& lines,
                         const SourceToHtmlFunction& sourceToHtml) {
    // An empty list adds nothing, so no heading is shown for a program without locals or globals.
    if (lines.empty()) return std::string();
    std::string html = std::string("<p>") + heading + "<pre><ul>";
    // The lines are not escaped here: sourceToHtml returns HTML, and its output is used as given.
    for (const std::string& line : lines) html += "<li>" + sourceToHtml(line);
    return html + "</ul></pre></p>";
}

}  // namespace

std::string BuildBreakReport(const SBreakState& state, const std::string& locationHtml,
                             const SourceToHtmlFunction& sourceToHtml) {
    // A non-empty error picks the crash title and shows the error escaped in red; a stop keeps the
    // plain title.
    std::string html = state.error.empty() ? "<h3>Program Interrupted</h3>"
                                           : "<h3>Program is About to Crash</h3><p><font color=red>" +
                                                 lib::HtmlEscape(state.error) + "</font></p>";
    // locationHtml is already a link and goes in unescaped; when it is empty, an empty paragraph
    // remains.
    html += "<p>" + locationHtml + "</p>";
    if (!state.function.empty()) html += "<p>In Function: " + lib::HtmlEscape(state.function) + "</p>";
    // Locals come before globals.
    html += VariableList("Local Variables:", state.locals, sourceToHtml);
    html += VariableList("Global Variables:", state.globals, sourceToHtml);
    return html;
}

}  // namespace ide
