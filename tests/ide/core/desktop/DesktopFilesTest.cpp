// The texts of the desktop association.
#include "ide/core/desktop/DesktopFiles.h"

#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every character a desktop entry reserves, in the folder of the programs: escaped inside the
// quotes, the back-slashes doubled once more for the value, "%" doubled; the entries pass the
// desktop's own check.
TEST(DesktopFiles, EntriesQuoteTheProgramAndNameTheirTypes) {
    // A folder name holding quotes, a dollar, back-quotes, a percent and a back-slash; the first
    // entry is for .bas files, the second for the scheme.
    const std::vector<ide::SDesktopEntry> entries = ide::DesktopEntries("/opt/my \"best\" $tools/100%/a\\b `c`");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].fileName, "brambly.desktop");
    // Each quote, dollar and back-quote gets two back-slashes in front, each back-slash becomes
    // four, each percent becomes two, and "/Brambly" follows the folder before the %f argument.
    EXPECT_NE(
        entries[0].text.find("Exec=\"/opt/my \\\\\"best\\\\\" \\\\$tools/100%%/a\\\\\\\\b \\\\`c\\\\`/Brambly\" %f\n"),
        std::string::npos)
        << entries[0].text;
    EXPECT_NE(entries[0].text.find("MimeType=text/x-basic;\n"), std::string::npos);
    EXPECT_STREQ(entries[1].fileName, "vumo.desktop");
    EXPECT_NE(entries[1].text.find("MimeType=x-scheme-handler/brambly;\n"), std::string::npos);
    TempFolder folder;
    for (const ide::SDesktopEntry& entry : entries) {
        const std::string path = folder / entry.fileName;
        ASSERT_TRUE(lib::WriteWholeFile(path, entry.text));
        // desktop-file-validate exits with 0 only for an entry it accepts, so the files are
        // checked as written to disk.
        EXPECT_EQ(std::system(("desktop-file-validate --no-hints '" + path + "'").c_str()), 0) << entry.text;
    }
    // A folder without reserved characters is only quoted, and the second entry takes %u rather
    // than %f.
    EXPECT_NE(ide::DesktopEntries("/opt/brambly")[1].text.find("Exec=\"/opt/brambly/vumo\" %u\n"), std::string::npos);
}

TEST(DesktopFiles, DefaultApplicationsKeepEveryOtherLine) {
    struct Case {
        const char* before;
        const char* after;
    };
    // An empty file gains the whole section. In a full one, other sections and lines keep their
    // place, the old text/x-basic default is replaced where it stood, and the scheme line follows
    // it.
    const Case cases[] = {
        {"", "[Default Applications]\ntext/x-basic=brambly.desktop\nx-scheme-handler/brambly=vumo.desktop\n"},
        {"[Added Associations]\ntext/plain=gedit.desktop;\n[Default Applications]\ntext/html=firefox.desktop\n"
         "text/x-basic=other.desktop\n[Removed Associations]\nimage/png=x.desktop;\n",
         "[Added Associations]\ntext/plain=gedit.desktop;\n[Default Applications]\ntext/html=firefox.desktop\n"
         "text/x-basic=brambly.desktop\nx-scheme-handler/brambly=vumo.desktop\n[Removed Associations]\n"
         "image/png=x.desktop;\n"},
    };
    for (const Case& c : cases) {
        const std::string once = ide::WithDefaultApplications(c.before);
        EXPECT_EQ(once, c.after);
        EXPECT_EQ(ide::WithDefaultApplications(once), once);  // a second start changes nothing
    }
}

}  // namespace
