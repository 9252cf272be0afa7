// The IDE's text crosses between Qt's Unicode strings and the system's 8-bit code-page text
// (file names handed to the compiler, pages written by the commands) only through these two.
#pragma once

#include <QString>

#include <string>

std::string ToCodePageText(const QString& text);
QString FromCodePageText(const std::string& text);
