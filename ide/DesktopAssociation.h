// Makes the desktop open ".bas" files with this IDE and "brambly:" app links with the runtime
// beside it. Runs at every start; files are written only when their content differs, so a
// start with nothing to change writes nothing.
#pragma once

#include <QString>

// ideFolder holds the programs "Brambly" and "vumo".
void RegisterShellFileTypes(const QString& ideFolder);
