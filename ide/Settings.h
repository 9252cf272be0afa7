// The IDE's settings, kept with QSettings in the user's configuration folder
// ("Brambly/Editor.ini"): the chosen look and the recent-file list. Every key is read and
// written here.
#pragma once

#include <QStringList>

// The look chosen last (a look command id); the blue style when none was stored.
unsigned ReadApplicationLook();
void WriteApplicationLook(unsigned look);

QStringList ReadRecentFiles();
void WriteRecentFiles(const QStringList& files);
