// The share on its own thread against a loopback server that takes the connection and never
// answers: a cancel ends it at once, long before any time-out, with one "Cannot upload program";
// a job given up (the IDE closing) ends the same way. And the pages of the upload and its cancel.
#include "ide/core/ShareJob.h"
#include "tests/LoopbackListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Far below the upload's own connect time-out (60 s): a cancel that did not work shows as a
// missing outcome, not as a slow test.
constexpr auto kPatience = 20s;

class ShareJobTest : public ::testing::Test {
protected:
    ShareJobTest() { setenv("BRAMBLY_SHARE_SERVER", "https://share.test:8443/base", 1); }
    ~ShareJobTest() override { unsetenv("BRAMBLY_SHARE_SERVER"); }

    std::unique_ptr<ide::CShareJob> StartJob() {
        return std::make_unique<ide::CShareJob>("end", ide::SUploadRoute{server.ConnectTo("share.test"), ""},
                                                [this](std::optional<ide::SShareOutcome> outcome) {
                                                    ++calls;
                                                    done.set_value(std::move(outcome));
                                                });
    }

    CLoopbackListener server;
    std::promise<std::optional<ide::SShareOutcome>> done;
    std::atomic<int> calls{0};
};

TEST_F(ShareJobTest, ACancelEndsTheWaitForASilentServerAtOnce) {
    auto job = StartJob();
    std::future<std::optional<ide::SShareOutcome>> outcome = done.get_future();
    EXPECT_EQ(outcome.wait_for(200ms), std::future_status::timeout) << "the silent server gave an answer";
    EXPECT_FALSE(job->Cancelled());
    job->Cancel();
    EXPECT_TRUE(job->Cancelled());
    ASSERT_EQ(outcome.wait_for(kPatience), std::future_status::ready);
    const std::optional<ide::SShareOutcome> ended = outcome.get();
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->message.text, "Cannot upload program");
    EXPECT_EQ(ended->linksHtml, "");
    job.reset();
    EXPECT_EQ(calls, 1);
}

TEST_F(ShareJobTest, AJobGivenUpCancelsItsUpload) {
    std::future<std::optional<ide::SShareOutcome>> outcome = done.get_future();
    auto ending = std::async(std::launch::async, [job = StartJob()]() mutable { job.reset(); });
    ASSERT_EQ(ending.wait_for(kPatience), std::future_status::ready);
    ASSERT_EQ(outcome.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(outcome.get()->message.text, "Cannot upload program");
    EXPECT_EQ(calls, 1);
}

TEST(ShareJobPages, TheUploadingPageOffersCancelAndTheCancelIsAStatusNote) {
    const std::string page = ide::UploadingPageHtml();
    EXPECT_NE(page.find("<h3>Share</h3>"), std::string::npos) << page;
    EXPECT_NE(page.find("Uploading the program to the sharing server..."), std::string::npos) << page;
    EXPECT_NE(page.find("<a href=\"cancel:\">Cancel</a>"), std::string::npos) << page;
    const basic::SCompilerMessage cancelled = ide::UploadCancelledRecord();
    EXPECT_EQ(cancelled.status, basic::Status);
    EXPECT_EQ(cancelled.title, "Share");
    EXPECT_EQ(cancelled.text, "Upload cancelled");
    EXPECT_TRUE(cancelled.location.file.empty());
}

}  // namespace
