// What a link in the Information pane leads to.
#include "ide/core/PaneLinks.h"

#include <gtest/gtest.h>

namespace {

using ide::LinkKind;

TEST(PaneLinks, ClassifiesByPrefixAndRefusesEverythingElse) {
    struct Case {
        const char* href;
        LinkKind kind;
        const char* target;
    };
    const char* pageFolder = "/opt/brambly/help";
    const char* helpFolder = "/opt/brambly/help";
    // Prefixes match in any letter case. Help and sample targets with a slash, backslash or ".."
    // are refused. Only https links pass as external. A plain page name is joined to the page
    // folder, with its fragment dropped. "/opt/brambly/helpx" begins with the folder's text but is
    // still refused. A PNG name is refused. "cancel:" must have nothing after the colon.
    const Case cases[] = {
        {"help:DrawLine", LinkKind::Help, "DrawLine"},
        {"HELP:DrawLine", LinkKind::Help, "DrawLine"},
        {"help:../../etc/passwd", LinkKind::Refused, ""},
        {"help:sub/page", LinkKind::Refused, ""},
        {"help:sub\\page", LinkKind::Refused, ""},
        {"sample:Snake", LinkKind::Sample, "Snake"},
        {"Sample:..", LinkKind::Refused, ""},
        {"sample:a/b", LinkKind::Refused, ""},
        {"https://example.org/a#b", LinkKind::External, "https://example.org/a#b"},
        {"http://example.org/", LinkKind::Refused, ""},
        {"file:///etc/passwd", LinkKind::Refused, ""},
        {"javascript:alert(1)", LinkKind::Refused, ""},
        {"mailto:a@b.c", LinkKind::Refused, ""},
        {"DrawLine.html", LinkKind::LocalPage, "/opt/brambly/help/DrawLine.html"},
        {"DrawLine.html#Example", LinkKind::LocalPage, "/opt/brambly/help/DrawLine.html"},
        {"file:///opt/brambly/help/index.html", LinkKind::LocalPage, "/opt/brambly/help/index.html"},
        {"../secret.html", LinkKind::Refused, ""},
        {"/opt/brambly/helpx/page.html", LinkKind::Refused, ""},
        {"picture.png", LinkKind::Refused, ""},
        {"#Example", LinkKind::Anchor, "Example"},
        {"cancel:", LinkKind::Cancel, ""},
        {"Cancel:", LinkKind::Cancel, ""},
        {"cancel:x", LinkKind::Refused, ""},
    };
    for (const Case& c : cases) {
        const ide::SPaneLink link = ide::ClassifyPaneLink(c.href, pageFolder, helpFolder);
        EXPECT_EQ(link.kind, c.kind) << c.href;
        EXPECT_EQ(link.target, c.target) << c.href;
    }
}

TEST(PaneLinks, LocationGivesLineColumnAndPath) {
    struct Case {
        const char* href;
        uint64_t line, column;
        const char* path;
    };
    // The bracketed "(line:column)" is read first, so later colons and '#' belong to the path. A
    // non-number or a negative value gives 0. Without brackets the whole rest is the path.
    const Case cases[] = {
        {"location:(12:5)/home/ann/game.bas", 12, 5, "/home/ann/game.bas"},
        {"LOCATION:(12:5)C:\\work\\game.bas", 12, 5, "C:\\work\\game.bas"},  // the drive's colon comes later
        {"location:(3:1)/home/ann/my game #2.bas", 3, 1, "/home/ann/my game #2.bas"},
        {"location:(0:0)/a.bas", 0, 0, "/a.bas"},
        {"location:(x:5)/a.bas", 0, 5, "/a.bas"},
        {"location:(-4:-2)/a.bas", 0, 0, "/a.bas"},
        {"location:/a.bas", 0, 0, "/a.bas"},  // no brackets: the whole rest is the path
        {"location:", 0, 0, ""},
    };
    // Every case, even an empty "location:", must come back as Location.
    for (const Case& c : cases) {
        const ide::SPaneLink link = ide::ClassifyPaneLink(c.href, "/help", "/help");
        EXPECT_EQ(link.kind, LinkKind::Location) << c.href;
        EXPECT_EQ(link.line, c.line) << c.href;
        EXPECT_EQ(link.column, c.column) << c.href;
        EXPECT_EQ(link.target, c.path) << c.href;
    }
}

}  // namespace
