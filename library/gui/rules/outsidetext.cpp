#include "gui/rules/outsidetext.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "gui/rules/textdoor.h"

namespace {

// Pre-wrap keeps runs of spaces and line breaks as typed and still wraps.
constexpr char Frame[] = "<p style=\"white-space:pre-wrap\">%1</p>";
constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);
// Left-to-right and right-to-left embeddings, the pop, and the overrides.
constexpr char16_t FirstEmbeddingControl = 0x202A;
constexpr char16_t LastEmbeddingControl = 0x202E;
// Left-to-right, right-to-left and first-strong isolates.
constexpr char16_t FirstIsolateInitiator = 0x2066;
constexpr char16_t LastIsolateInitiator = 0x2068;

// The text without embedding controls and with only the isolates that close
// inside it, so that wrapped in one more isolate it cannot act outside it.
bool isDirectionControl(char16_t c)
{
    return (c >= FirstEmbeddingControl && c <= LastEmbeddingControl) ||
           (c >= FirstIsolateInitiator && c <= LastIsolateInitiator) || c == PopDirectionalIsolate.unicode();
}

QString neutralised(const QString &text)
{
    // Most names hold no direction control at all: every row of a long list
    // passes here, and it keeps them as they are, without a copy.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isDirectionControl(c.unicode()); }))
        return text;
    std::vector<bool> keep(static_cast<std::size_t>(text.size()), true);
    std::vector<std::size_t> open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const auto index = static_cast<std::size_t>(i);
        if (c >= FirstEmbeddingControl && c <= LastEmbeddingControl) {
            keep[index] = false;
        } else if (c >= FirstIsolateInitiator && c <= LastIsolateInitiator) {
            open.push_back(index);
        } else if (c == PopDirectionalIsolate.unicode()) {
            if (open.empty())
                keep[index] = false;
            else
                open.pop_back();
        }
    }
    for (const std::size_t index : open)
        keep[index] = false;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (keep[static_cast<std::size_t>(i)])
            result.append(text.at(i));
    return result;
}

// The text bounded in `maxLines` lines and wrapped in one isolate.
QString isolatedIn(const QString &name, int maxLines)
{
    return FirstStrongIsolate + neutralised(outsidetext::Bounded(name, maxLines)) + PopDirectionalIsolate;
}

// The labels Qt makes a box's text and informative text in. The style lets
// them be selected; with outside text in them they are closed.
constexpr char BoxLabel[] = "qt_msgbox_label";
constexpr char BoxInformativeLabel[] = "qt_msgbox_informativelabel";

void closeBoxLabel(QMessageBox &box, const char *name)
{
    if (auto *label = box.findChild<QLabel *>(QLatin1String(name)))
        if (textdoor::DoorOf(*label) == textdoor::Door::None)
            textdoor::Close(*label);
}

bool isMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace outsidetext {

// Rich text ends a line at a carriage return and again at the line
// feed after it, so each counts on its own.
bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\r':
    case u'\n':
    case u'\v':
    case u'\f':
    case 0x0085:
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
        return true;
    default:
        return false;
    }
}

QString Bounded(const QString &text, int maxLines)
{
    // Built only from the first character left out on; until then the text
    // is shown as it is.
    QString kept;
    bool leftOut = false;
    qsizetype keptUnits = 0;
    int lines = 1;
    int marks = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        marks = isMark(c) ? marks + 1 : 0;
        const bool tooManyMarks = marks > MaxMarksPerCharacter;
        const bool tooManyLines = !pair && IsLineBreak(text.at(i)) && ++lines > maxLines;
        const bool tooLong = !tooManyMarks && (tooManyLines || keptUnits + length > MaxShownUnits);
        if ((tooManyMarks || tooLong) && !leftOut) {
            kept = text.left(i);
            leftOut = true;
        }
        if (tooLong) {
            kept.append(CutMark);
            break;
        }
        if (!tooManyMarks) {
            if (leftOut)
                kept.append(QStringView(text).mid(i, length));
            keptUnits += length;
        }
        i += length;
    }
    return leftOut ? kept : text;
}

void SetText(QLabel &label, const QString &text)
{
    label.setTextFormat(Qt::PlainText);
    label.setText(Bounded(text));
}

void SetText(QMessageBox &box, const QString &text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(Bounded(text));
    closeBoxLabel(box, BoxLabel);
}

void SetInformativeText(QMessageBox &box, const QString &text)
{
    box.setInformativeText(text.isEmpty() ? QString() : RichFrame(Bounded(text)));
    closeBoxLabel(box, BoxInformativeLabel);
}

QString ToolTip(const QString &text)
{
    const QString bounded = Bounded(text);
    return Qt::mightBeRichText(bounded) ? RichFrame(bounded) : bounded;
}

QString RichFrame(const QString &text)
{
    return QString::fromLatin1(Frame).arg(text.toHtmlEscaped());
}

QString Isolated(const QString &name)
{
    return isolatedIn(name, MaxShownLines);
}

QString IsolatedRow(const QString &name)
{
    return isolatedIn(name, MaxRowLines);
}

QString Name(const QString &name, Qt::TextFormat shownAs)
{
    if (name.isEmpty())
        return name;
    const QString isolated = Isolated(name);
    return shownAs == Qt::RichText ? isolated.toHtmlEscaped() : isolated;
}

QString IsolatedNames(const QStringList &names, const QString &separator, int maxLines)
{
    QString line;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString next = (i == 0 ? QString() : separator) + isolatedIn(names.at(i), maxLines);
        // Bounded changes a text only when it passes a bound.
        if (const QString joined = line + next; i > 0 && Bounded(joined, maxLines) != joined) {
            line += separator + CutMark;
            break;
        }
        line += next;
    }
    return line;
}

} // namespace outsidetext
