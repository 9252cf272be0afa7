// Every text of a page in the Information pane reads well in the IDE's look: a colour the page
// gives its text (a link, an error in red, coloured source) or the look's own text colour is
// darkened or lightened where it does not reach a readable contrast on what is behind it (the
// look's background, a table's or a cell's colour).
#pragma once

class QPalette;
class QTextDocument;

void MakeTextReadable(QTextDocument& document, const QPalette& palette);
