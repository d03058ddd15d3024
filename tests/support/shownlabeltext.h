// What a label shows, as the characters a reader sees: a label that takes its
// text as rich text shows the rendered text (a picture as the object mark,
// markup as nothing), one that takes it as plain text shows it unchanged.
#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QMessageBox;

QString ShownLabelText(const QLabel &label);
// What a tool tip shows: Qt takes it for rich text when it looks like markup.
QString ShownToolTip(const QString &tip);
// The text and the informative text of a message box; empty when it has none.
QString ShownBoxText(const QMessageBox &box);
QString ShownInformativeText(const QMessageBox &box);

// Names as another user may give them, each of which must show as typed:
// markup, an ampersand, an escaped-looking "&lt;", a picture of a local file
// and an unterminated comment.
QStringList MarkupLikeTexts();
