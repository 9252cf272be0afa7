// The status-bar text of commands in progress. A command that compiles shows a busy text
// ("Compiling...") for as long as it runs; since a page write can run another command nested
// inside a first one, a counter keeps the text until the outermost command has ended, and only
// then empties it.
#pragma once

#include <functional>
#include <string>

namespace ide {

// The busy texts of the compile, run and export commands.
inline constexpr char kCompilingText[] = "Compiling...";
inline constexpr char kRunningText[] = "Running...";
inline constexpr char kGeneratingExeText[] = "Generating executable file...";

class CBusyStatus {
public:
    // The sink shows a text in the status bar.
    explicit CBusyStatus(std::function<void(const std::string&)> showText) : m_showText(std::move(showText)) {}

    // A command starts: one more in progress, and its text shows.
    void Begin(const std::string& text);
    // The command in progress changes its text; the count stays.
    void SetText(const std::string& text);
    // A command ends; the text empties when it was the last one.
    void End();

    int Count() const { return m_count; }

private:
    std::function<void(const std::string&)> m_showText;
    int m_count = 0;
};

// One command's busy time: Begin on construction, End on leaving the scope, also by an exception.
class CBusyScope {
public:
    CBusyScope(CBusyStatus& status, const std::string& text) : m_status(status) { m_status.Begin(text); }
    ~CBusyScope() { m_status.End(); }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

    void SetText(const std::string& text) { m_status.SetText(text); }

private:
    CBusyStatus& m_status;
};

}  // namespace ide
