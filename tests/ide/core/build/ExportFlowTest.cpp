// The Export command against a fake window, with the built runtime to copy: the save dialog it
// asks, and for each kind of target what is written and started, or the page that says why not.
#include "ide/core/build/ExportFlow.h"

#include "lib/ExeResources.h"
#include "tests/ide/core/FakeCommandWindow.h"
#include "tests/ide/core/FlowFolder.h"

#include <gtest/gtest.h>

namespace {

using Journal = std::vector<std::string>;

// The built runtime serves both as the runtime given to every window and as the target of the
// "runtime itself" case, which the final check shows was never written to.
const std::string kVumo = BRAMBLY_BINARY_DIR "/bin/vumo";

TEST(ExportFlow, AsksForATargetAndBuildsWhatItsExtensionNames) {
    // None leaves the save dialog unanswered, which is read as cancelled. Source and
    // SourceAsProgramFile answer with the source's own path. The latter names that source
    // my.game.vmexe, so its extension matches the program-file filter.
    enum class Target { None, SaveRefused, ProgramFile, StandAlone, Runtime, Source, SourceAsProgramFile };
    struct SCase {
        const char* name;
        Target target;
        const char* source;
        bool starts;
        Journal journal;  // "<target>" stands for the chosen path
        const char* page;
    };
    // The PROGRAM line gives the name "Ball" that later shows up in the program file's header and
    // in the stand-alone PROG_NAME resource.
    const char* kBall = "PROGRAM \"Ball\"\r\nx = 1\r\n";
    // Compiled and asked where to: what follows.
    const auto asked = [](const Journal& rest) {
        // Every case that compiles cleanly and reaches the dialog shares this prefix, and the
        // lambda appends whatever follows "ask Export".
        Journal journal = {"save", "busy Compiling...", "status Generating executable file...", "ask Export"};
        journal.insert(journal.end(), rest.begin(), rest.end());
        return journal;
    };
    const SCase cases[] = {
        {"save refused", Target::SaveRefused, kBall, true, {"save"}, nullptr},
        {"compile error",
         Target::None,
         "x = (\r\n",
         true,
         {"save", "busy Compiling...", "page", "goto my.game.bas 1 6 highlight", "end busy"},
         "Error"},
        {"cancelled", Target::None, kBall, true, asked({"page", "end busy"}), "Program was successfully compiled"},
        {"program file", Target::ProgramFile, kBall, true, asked({"start " + kVumo + " <target>", "page", "end busy"}),
         "VMEXE file generated and started"},
        {"program file, runtime not startable", Target::ProgramFile, kBall, false,
         asked({"start " + kVumo + " <target>", "page", "end busy"}), "Cannot start Vumo"},
        {"stand-alone program", Target::StandAlone, kBall, true, asked({"start <target>", "page", "end busy"}),
         "Stand-alone program generated and started"},
        {"the runtime itself", Target::Runtime, kBall, true, asked({"page", "end busy"}),
         "Cannot create stand-alone program"},
        // Neither kind of export takes the place of the program's own source.
        {"the source itself", Target::Source, kBall, true, asked({"page", "end busy"}),
         "Cannot create stand-alone program: <target> is the program's own source file"},
        {"the source itself as a program file", Target::SourceAsProgramFile, kBall, true, asked({"page", "end busy"}),
         "Cannot write program file: <target> is the program's own source file"},
    };
    // Each case gets a fresh folder and window, so files and journal entries from one case never
    // carry into the next.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFlowFolder folder;
        CFakeCommandWindow window;
        window.runtime = kVumo;
        window.starts = c.starts;
        // Both source names end in an extension after "my.game". The dialog's proposed fileName is
        // expected to be "my.game" either way, so only the last extension is dropped.
        const std::string source =
            folder.Write(c.target == Target::SourceAsProgramFile ? "my.game.vmexe" : "my.game.bas", c.source);
        if (c.target != Target::SaveRefused) window.savedPath = source;
        std::string target;
        if (c.target == Target::ProgramFile) target = folder.Path("ball.VMEXE");
        if (c.target == Target::StandAlone) target = folder.Path("Ball Game");
        if (c.target == Target::Runtime) target = kVumo;
        if (c.target == Target::Source || c.target == Target::SourceAsProgramFile) target = source;
        // A saveAnswer is set only when there is a target, so the compile error and cancelled
        // cases leave the dialog with no answer.
        if (!target.empty()) window.saveAnswer = target;

        ide::Export(window);
        Journal expected = c.journal;
        for (std::string& line : expected) {
            // The 8 is the length of "<target>". Only the first occurrence in each line is
            // replaced, which is enough because no line holds two.
            if (const auto at = line.find("<target>"); at != std::string::npos) line.replace(at, 8, target);
        }
        EXPECT_EQ(window.journal, expected);
        if (c.page) {
            std::string page = c.page;
            if (const auto at = page.find("<target>"); at != std::string::npos) page.replace(at, 8, target);
            ASSERT_EQ(window.pages.size(), 1u);
            EXPECT_NE(window.pages[0].find(page), std::string::npos) << window.pages[0];
        }
        // The source must be byte for byte as written, even when the chosen target was the source
        // file itself.
        EXPECT_EQ(CFlowFolder::Read(source), c.source);
        // When no dialog was asked (save refused, compile error), dialogs is empty and nothing is
        // checked here.
        for (const ide::SSaveDialog& request : window.dialogs) {
            EXPECT_EQ(request.title, "Export");
            EXPECT_EQ(request.fileName, "my.game");
            EXPECT_EQ(request.folder, std::filesystem::path(source).parent_path().string());
            EXPECT_EQ(request.filters,
                      (std::vector<std::string>{"Stand-alone program (*)", "Cross-platform VMEXE Files (*.vmexe)",
                                                "All Files (*)"}));
        }
        if (c.target == Target::ProgramFile) {
            // rfind from position 0 returns 0 only when the file starts with the header, so this
            // is a prefix test.
            EXPECT_EQ(CFlowFolder::Read(target).rfind("#program Ball\r\n", 0), 0u);
        }
        if (c.target == Target::StandAlone) {
            std::string title;
            // The stand-alone program carries its title in a PROG_NAME resource, taken from the
            // PROGRAM line rather than from the target name "Ball Game".
            ASSERT_TRUE(lib::FindExeResource(target, lib::RT_RCDATA, "PROG_NAME", title));
            EXPECT_EQ(title, "Ball");
        }
    }
    // The runtime was left as it was.
    std::string program;
    // The runtime's own PROG_ASM must still hold the text below. That holds only if no case,
    // including the one that targeted the runtime, wrote into it.
    ASSERT_TRUE(lib::FindExeResource(kVumo, lib::RT_RCDATA, "PROG_ASM", program));
    EXPECT_EQ(program, "null-null-null");
}

}  // namespace
