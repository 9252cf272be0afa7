// The texts of the desktop association.
#include "ide/core/desktop/DesktopFiles.h"

#include "lib/Text.h"

#include <deque>

namespace ide {

namespace {

// A program path as one quoted argument of an Exec line: inside the quotes ", `, $ and \ get a
// back-slash, and the whole value escapes its back-slashes once more as desktop values do;
// "%" is doubled so it is never taken for a field code.
std::string ExecArgument(const std::string& path) {
    // A line break would end the Exec key's line in the desktop entry, so it becomes a blank
    // instead.
    std::string quoted = "\"";
    for (char c : path) {
        // Two back-slashes and then the character: reading the value turns the pair into one, and
        // that one then escapes the character inside the quotes, so /a$b becomes "/a\\$b".
        if (c == '"' || c == '`' || c == '$') {
            quoted += "\\\\";
            quoted += c;
        } else if (c == '\\') {
            // Reading the value halves four back-slashes to two, and unquoting the argument halves
            // them again to the single one of the path.
            quoted += "\\\\\\\\";
        } else if (c == '%') {
            quoted += "%%";
        } else if (c == '\n' || c == '\r') {
            quoted += ' ';
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Replaces the first line that starts with "key=", so the key keeps its place in the group; any
// later line with the same key is left as it is. A key that is not there is appended to the end of
// the group.
void SetKey(std::deque<std::string>& group, const std::string& key, const std::string& value) {
    for (std::string& line : group) {
        if (line.rfind(key + "=", 0) == 0) {
            line = key + "=" + value;
            return;
        }
    }
    group.push_back(key + "=" + value);
}

// %f hands the IDE one local file path.
std::string IdeEntry(const std::string& ideProgram) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Brambly\n"
           "Comment=Write, run and share BASIC programs\n"
           "Exec=" +
           ExecArgument(ideProgram) +
           " %f\n"
           "Icon=brambly\n"
           "Terminal=false\n"
           "Categories=Development;Education;\n"
           "MimeType=" +
           BasMimeType + ";\n";
}

// %u hands the runtime one URL, which is how an app link arrives.
std::string RuntimeEntry(const std::string& runtimeProgram) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Vumo\n"
           "Comment=Runs Brambly programs\n"
           "Exec=" +
           ExecArgument(runtimeProgram) +
           " %u\n"
           "Icon=brambly\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=" +
           AppLinkMimeType + ";\n";
}

}  // namespace

std::vector<SDesktopEntry> DesktopEntries(const std::string& programFolder) {
    return {{IdeDesktopFileName, IdeEntry(programFolder + "/Brambly")},
            {RuntimeDesktopFileName, RuntimeEntry(programFolder + "/vumo")}};
}

std::string BasMimePackage() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(BasMimeType) +
           "\">\n"
           "    <comment>BASIC program</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <glob pattern=\"*.bas\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// Groups above [Default Applications] stay above it and groups below it stay below it. When that
// group is missing, it is appended at the end with only the two keys. Lines of a repeated group
// header are gathered into the one group.
std::string WithDefaultApplications(const std::string& mimeappsList) {
    static const std::string groupName = "[Default Applications]";
    std::deque<std::string> lines = lib::SplitLines(mimeappsList);
    // A last empty line is dropped because every line is written back with its own line end.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::deque<std::string> before, group, after;
    std::deque<std::string>* part = &before;
    for (const std::string& line : lines) {
        // Once the group has been passed, any later header sends its lines to after.
        if (!line.empty() && line[0] == '[') part = line == groupName ? &group : (part == &before ? &before : &after);
        if (line == groupName) continue;
        part->push_back(line);
    }
    SetKey(group, BasMimeType, IdeDesktopFileName);
    SetKey(group, AppLinkMimeType, RuntimeDesktopFileName);
    std::string text;
    for (const std::string& line : before) text += line + "\n";
    text += groupName + "\n";
    for (const std::string& line : group) text += line + "\n";
    for (const std::string& line : after) text += line + "\n";
    return text;
}

}  // namespace ide
