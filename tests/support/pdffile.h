// What a written PDF file holds, as poppler's tools read it, for the tests of
// export and print.
#pragma once

#include <QString>

namespace pdffile {

// The text of every page as it stands on the page, pages parted by form
// feeds. Empty, with the test failed, where the tool is missing or cannot
// read the file.
QString Text(const QString &path);

// The pages the file has; -1, with the test failed, where it cannot be read.
int Pages(const QString &path);

} // namespace pdffile
