// The HTML fragments of the IDE's Status tab: the page of a compiler message or another
// outcome, and the link to a source location inside it. Links use the IDE's own schemes
// "help:" (a help topic's page) and "location:(" (a source file at a line), which the
// information pane follows itself.
#pragma once

#include "compiler/CompilerRecords.h"

#include <string>

namespace basic {

// The page of the message: its title as a heading, its text coloured by status, the link
// to its location, and links to its help topics. Title, text and location are escaped.
std::string FormatStatusHtml(const SCompilerMessage& message);

// The link "location:(line:column)path" with a text such as "At line #12 at character #5
// in file: pong.bas"; empty when the location names no file.
std::string FormatLocationHtml(const SLocation& location);

}  // namespace basic
