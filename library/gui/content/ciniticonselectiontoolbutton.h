// Gives the icon tool bar's selection button the menu of one group and size of
// the compiled-in icon set, listed from the resource directory at run time.
#pragma once

#include <QString>

class QToolButton;

namespace content::icons {

class CInitIconSelectionToolButton
{
public:
    explicit CInitIconSelectionToolButton(QToolButton *button);

    // Replaces the button's menu by one action per icon file of the directory,
    // in case-insensitive name order, and makes the first the default action.
    // A directory without files leaves the button as it was: a menu with no
    // action would leave the button nothing to insert.
    void operator()(const QString &groupDirectory, const QString &sizeDirectory) const;

private:
    QToolButton *m_button;
};

} // namespace content::icons
