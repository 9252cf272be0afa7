// The texts of the desktop association.
#include "ide/core/desktop/DesktopFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopFiles, EntriesQuoteTheProgramAndNameTheirTypes) {
    const std::string ide = ide::IdeDesktopEntry("/opt/my \"best\" $tools/100%/Brambly");
    EXPECT_NE(ide.find("Exec=\"/opt/my \\\\\"best\\\\\" \\\\$tools/100%%/Brambly\" %f\n"), std::string::npos) << ide;
    EXPECT_NE(ide.find("MimeType=text/x-basic;\n"), std::string::npos);
    const std::string runtime = ide::RuntimeDesktopEntry("/opt/brambly/vumo");
    EXPECT_NE(runtime.find("Exec=\"/opt/brambly/vumo\" %u\n"), std::string::npos) << runtime;
    EXPECT_NE(runtime.find("MimeType=x-scheme-handler/brambly;\n"), std::string::npos);
}

TEST(DesktopFiles, DefaultApplicationsKeepEveryOtherLine) {
    struct Case {
        const char* before;
        const char* after;
    };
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
