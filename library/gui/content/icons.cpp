/*
 * Fills the icon tool bar's controls from the tables in iconcatalogue.h; each combo item keeps its
 * enumerator as data, because a row number need not equal it.
 */
#include "gui/content/icons.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>

#include "gui/content/ciniticonselectiontoolbutton.h"

namespace content::icons {

namespace {

// "ic_" before the name; "_", the two-digit size, "px" and ".svg" after it.
constexpr int LabelHeadLength = 3;
constexpr int LabelTailLength = 9;

QString translated(const char *key)
{
    return QCoreApplication::translate(TextContext, key);
}

} // namespace

void InitIconGroupComboBox(QComboBox *box)
{
    for (const GroupEntry &entry : Groups)
        box->addItem(QIcon(), translated(entry.key), static_cast<int>(entry.group));
}

void InitIconSizeComboBox(QComboBox *box, Group group)
{
    box->clear();
    if (!isGroup(group))
        return;
    for (const SizeEntry &entry : Sizes) {
        if (!offersSize(group, entry.size))
            continue;
        // For Action the rows are 18px, 24px and 48px: 36px is skipped, so 48px sits in row 2 with
        // the value 3.
        box->addItem(QIcon(), translated(entry.directory), static_cast<int>(entry.size));
        // The combo makes its first item current by itself, which for Action would be 18px.
        if (entry.size == DefaultSize)
            box->setCurrentIndex(box->count() - 1);
    }
}

void InitIconSelectionToolButton(QToolButton *button, Group group, Size size)
{
    // Must come before the lookups below, which index both tables unchecked.
    if (!offersSize(group, size))
        return;
    const CInitIconSelectionToolButton initialize(button);
    initialize(QString::fromLatin1(Groups[group].directory), QString::fromLatin1(Sizes[size].directory));
}

QString GetIconLabel(const QString &fileName)
{
    // ic_alarm_add_24px.svg has 21 characters: 21 - 3 - 9 leaves the 9 of alarm_add.
    const int length = fileName.size() - LabelHeadLength - LabelTailLength;
    if (length <= 0)
        return QString();
    return fileName.mid(LabelHeadLength, length).replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace content::icons
