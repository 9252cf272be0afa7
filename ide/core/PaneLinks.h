// What a link in the Information pane leads to. The pane follows only help topics, source
// locations, sample programs, web pages (opened outside, in the desktop's browser), pages of the
// help folder, sound previews and the cancel of an upload; every other address is refused, so a
// page can never make the IDE load or run anything else.
#pragma once

#include <cstdint>
#include <string>

namespace ide {

enum class LinkKind {
    Help,       // "help:" topic: target is the topic key
    Location,   // "location:(line:column)path": target is the path
    Sample,     // "sample:" name: target is the name
    External,   // "https:" address: target is the whole address
    LocalPage,  // a page of the help folder: target is its path
    Anchor,     // "#name" inside the shown page: target is the name
    Play,       // "play:" path of an MP3 file (a sound preview): target is the path
    Cancel,     // "cancel:": ends the upload in progress
    Refused,
};

struct SPaneLink {
    LinkKind kind = LinkKind::Refused;
    std::string target;
    uint64_t line = 0;  // Location only; 1-based, 0 when not given
    uint64_t column = 0;
};

// Classifies the raw href of a link. Relative addresses are taken from pageFolder (the folder
// of the page shown); a local page is followed only when it lies under helpFolder and is an
// HTML file. Help and sample names that could leave their folder (a separator, "..") are refused.
SPaneLink ClassifyPaneLink(const std::string& href, const std::string& pageFolder, const std::string& helpFolder);

// The line, column and path of the text after "location:", which has the form (line:column)path.
// The first "(", ":" and ")" of the text divide it; a missing one makes its part start at the
// beginning of the text. Numbers that are not whole decimal numbers, or are negative, give 0.
SPaneLink ParseLocationLink(const std::string& rest);

}  // namespace ide
