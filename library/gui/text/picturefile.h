// The file a document's picture name ("pictures:" and a bare file name)
// stands for: found in the user's picture directories, the "pictures" search
// path, and opened only when it is a picture file of theirs that may be read.
// The gate weighs a named picture with it and the text document loads one
// with it, so that neither ever waits on a file or reads one without bound.
#pragma once

#include <QFile>
#include <QString>
#include <QUrl>

#include <memory>

namespace picturefile {

// The scheme of a picture name, and the search path its files are found in.
constexpr char Scheme[] = "pictures";

// The most bytes a picture file may have: the decoded size of the largest
// picture the gate lets a body show (16 Mpx at four bytes a pixel), which no
// ordinary picture file exceeds, whatever its format.
constexpr qint64 FileLimit = 64 * 1024 * 1024;

// True for a bare file name: not empty, not "." or "..", and without a
// separator or a NUL, so that it cannot name anything outside a directory.
bool IsBareName(const QString &name);

// The bare file name a "pictures:" URL names; an empty text for any other
// URL.
QString NameIn(const QUrl &url);

struct Found
{
    // Something by that name is in a picture directory.
    bool exists = false;
    // Open for reading when that is a regular file within the picture
    // directories, links resolved, of at most FileLimit bytes; null when it
    // is not (a special file, a directory, a link leading out, a file too
    // large) or nothing was found.
    std::unique_ptr<QFile> file;
};

// Looks the bare name up as Qt's search path does: in the first picture
// directory that holds an entry by that name.
Found Find(const QString &name);

} // namespace picturefile
