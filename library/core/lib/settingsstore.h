// Makes the user's settings file safe to use before anything in the process
// reads it: a file that cannot be read as settings is set aside whole (or left
// untouched) instead of being parsed in part and written back with less, and a
// store that cannot be written is worked on in a private copy for the session.
// The start-up tells the user what it found.
#pragma once

#include <QString>
#include <QtGlobal>

namespace settingsstore {

// No settings file the client writes comes near this: a larger one is not
// parsed, so that reading the settings takes bounded time.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

// Checks the settings file of the application and organization names set on
// the application, and makes the store usable: empty when the store is sound,
// else the words to tell the user, naming the file, what is wrong with it and
// what became of it. Call it once at start-up, before any settings are read.
QString Prepare();

} // namespace settingsstore
