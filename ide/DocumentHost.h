// What an editor document needs from the application that holds it: the prompts, the name for
// a Save As and the recent-file list. The application implements it, so the document includes
// none of the windows around it.
#pragma once

#include <QString>

#include <optional>

class IPrompts;

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;
    virtual IPrompts& Prompts() = 0;
    // Asks for the name to save a document under, proposing name; nothing when cancelled.
    virtual std::optional<QString> AskSaveAsName(const QString& name) = 0;
    // A document was opened or saved under path.
    virtual void AddToRecentFileList(const QString& path) = 0;
};
