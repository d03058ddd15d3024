// What a label shows, as the characters a reader sees: a label that takes its
// text as rich text shows the rendered text (a picture as the object mark,
// markup as nothing), one that takes it as plain text shows it unchanged.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gui/rules/outsidetext.h"

class QLabel;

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

// Whether `shown`, what a place shows of another user's `text` that is past
// the bounds of a shown text and breaks its lines with line feeds only, is
// that text's start, cut where the bounds say and ended by the cut mark, in
// no more than `maxLines` lines (a box's or a row's). The place's own words
// around it, the isolating marks and, in rich text, line breaks shown as
// spaces aside.
testing::AssertionResult ShowsTheStartOf(const QString &shown, const QString &text,
                                         int maxLines = outsidetext::MaxShownLines);
// The lines `text` takes at most: one more than its breaks that end a line
// in some format (rich text shows a carriage return and a line feed as two).
int ShownLineCount(const QString &text);

// Does `act`, which brings up a message box, and returns the box's
// informative text as a reader sees it, answering the box with `answer`; the
// time from `act` until the box came up goes to `tookMs`.
QString InformativeTextOfTheBox(const std::function<void()> &act, QMessageBox::StandardButton answer,
                                qint64 &tookMs);

// A place of a window that shows another user's text: `show` gives the
// record the text, brings up the place as a user does and returns what the
// user sees there; the time a box or a tip took to come up goes to its second
// argument.
struct ShownPlace
{
    const char *name;
    std::function<QString(const QString &text, qint64 &tookMs)> show;
    // The lines the place shows at most: a row shows fewer than a box.
    int maxLines = outsidetext::MaxShownLines;
};
// Shows in each place a text of 1 MB of one-letter lines and one of 1 MB on
// one line, and checks that each shows the text's start and comes up within
// `atOnceMs`; a place that hangs ends the program under a watchdog.
void ExpectEachPlaceShowsTheStart(const std::vector<ShownPlace> &places, qint64 atOnceMs);
