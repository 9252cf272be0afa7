// The busy text across nested commands and commands that end by an exception.
#include "ide/core/BusyStatus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

TEST(BusyStatusTest, TextStaysUntilTheOutermostCommandEnds) {
    Texts shown;
    ide::CBusyStatus status([&](const std::string& text) { shown.push_back(text); });
    {
        ide::CBusyScope run(status, ide::kCompilingText);
        {
            // A command run inside the first one, while a page is written.
            ide::CBusyScope nested(status, ide::kCompilingText);
            EXPECT_EQ(status.Count(), 2);
        }
        run.SetText(ide::kRunningText);
    }
    EXPECT_EQ(status.Count(), 0);
    EXPECT_EQ(shown, (Texts{"Compiling...", "Compiling...", "Running...", ""}));
}

TEST(BusyStatusTest, AnExceptionEndsTheScopeAndClearsTheText) {
    Texts shown;
    ide::CBusyStatus status([&](const std::string& text) { shown.push_back(text); });
    EXPECT_THROW(
        {
            ide::CBusyScope scope(status, ide::kGeneratingExeText);
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_EQ(status.Count(), 0);
    EXPECT_EQ(shown, (Texts{"Generating executable file...", ""}));
    // An End without a Begin never makes the count negative.
    status.End();
    EXPECT_EQ(status.Count(), 0);
}

}  // namespace
