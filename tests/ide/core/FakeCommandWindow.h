// A window for the command flows' tests: answers the flows' questions as told, starts nothing,
// and writes what the flows asked of it into a journal of short lines ("save", "busy Compiling...",
// "page", "start <program> <arguments>", ...), which a test compares with the journal it expects.
// Work posted for the user-interface thread waits until the test's own thread runs it.
#pragma once

#include "ide/core/commands/CommandWindow.h"
#include "tests/ide/core/UiQueue.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CFakeCommandWindow : public ide::ICommandWindow {
public:
    std::optional<std::string> SaveForCompile() override {
        journal.push_back("save");
        return savedPath;
    }
    std::string RuntimePath() const override { return runtime; }
    void ShowStatusPage(const std::string& html) override {
        journal.push_back("page");
        pages.push_back(html);
    }
    void GoToSourceLine(const std::string& file, unsigned line, unsigned column, bool execution) override {
        journal.push_back("goto " + std::filesystem::path(file).filename().string() + " " + std::to_string(line) + " " +
                          std::to_string(column) + (execution ? " arrow" : " highlight"));
    }
    void ClearExecutionMarkers() override { journal.push_back("clear arrows"); }
    void BeginBusy(const std::string& text) override {
        ++busy;
        journal.push_back("busy " + text);
    }
    void SetStatusText(const std::string& text) override { journal.push_back("status " + text); }
    void EndBusy() override {
        --busy;
        journal.push_back("end busy");
    }
    std::optional<std::string> AskSaveFileName(const ide::SSaveDialog& request) override {
        journal.push_back("ask " + request.title);
        dialogs.push_back(request);
        return saveAnswer;
    }
    bool AskYesNo(const std::string& caption, const std::string&) override {
        journal.push_back("ask " + caption);
        return yes;
    }
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        std::string line = "start " + program;
        for (const std::string& argument : arguments) line += " " + argument;
        journal.push_back(line);
        return starts;
    }
    // Journaled as Start; the program file is left where it is, as no runtime reads it.
    bool StartRun(const std::string& runtime, const std::string& programFile) override {
        return Start(runtime, {programFile});
    }
    bool PostToUi(std::function<void()> task) override {
        queue.Post(std::move(task));
        return true;
    }
    void Repeat(std::chrono::milliseconds, std::function<bool()> task) override {
        journal.push_back("watch");
        repeated = std::move(task);
    }
    std::vector<ide::SDocumentBreakpoints> Breakpoints() const override { return breakpoints; }
    void BringToFront() override { journal.push_back("front"); }
    void ShowDebugPhase(ide::DebugPhase phase) override {
        const char* names[] = {"started", "connected", "ended"};
        journal.push_back(std::string("phase ") + names[static_cast<int>(phase)]);
    }
    void UpdateCommandStates() override { journal.push_back("update"); }

    // Runs posted work, and the repeated task while it wants to go on, until the line given is
    // written anew as the journal's last; false when it has not come within the limit.
    bool RunUntil(const std::string& line, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        const std::size_t before = journal.size();
        while (journal.size() == before || journal.back() != line) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (!queue.RunNext() && repeated && !repeated()) repeated = nullptr;
        }
        return true;
    }

    // The answers.
    std::optional<std::string> savedPath;  // the active program's path; none: the save was refused
    std::string runtime = "/ide/vumo";
    std::optional<std::string> saveAnswer;  // the save dialog's; none: cancelled
    bool yes = false;
    bool starts = true;
    std::vector<ide::SDocumentBreakpoints> breakpoints;

    // What the flows asked.
    std::vector<std::string> journal;
    std::vector<std::string> pages;
    std::vector<ide::SSaveDialog> dialogs;
    int busy = 0;

private:
    CUiQueue queue;
    std::function<bool()> repeated;
};
