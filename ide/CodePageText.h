// The IDE's text crosses between Qt's Unicode strings and the system's 8-bit code-page text
// (file names handed to the compiler, pages written by the commands) only through these two.
#pragma once

#include <QString>

#include <string>

std::string ToCodePageText(const QString& text);
QString FromCodePageText(const std::string& text);

// Why a file path from Qt cannot stand for its file inside the system, as a sentence ("Its name
// has letters that Brambly cannot use here (...): з 😀."); empty when it can. A file under such a
// name could be neither opened nor compiled again, so the IDE neither saves nor opens one.
QString UnusableFileNameReason(const QString& path);

// The message that refuses to save anything under such a path, before anything is written;
// empty when the path can be used.
QString RefusedSaveNameMessage(const QString& path);
