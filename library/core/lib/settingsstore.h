// Makes the user's settings file safe to use before anything in the process
// reads it: a file that cannot be read as settings is set aside whole (or left
// untouched) instead of being parsed in part and written back with less, and a
// store that cannot be written is worked on in a private copy for the session.
// The start-up tells the user what it found, and so does the end of a session
// whose settings could not be saved.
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

// Writes what the session changed in the store and checks that it was
// written: empty when it was, or when nothing was left to write; else the
// words to tell the user, naming the file and what is wrong. The words come
// once in a session (from one Prepare() on): a store that stays unwritable
// is not told again. Nor is a store that the start-up already told is kept
// only for the session. A failed write leaves the file as it was: the store
// writes the whole text to a new file beside it and puts that in the old
// one's place only once it is complete.
QString Save();

} // namespace settingsstore
