/*
 * Lists one resource directory and hangs its files on the button as a menu, built whole before the
 * old one goes.
 */
#include "gui/content/ciniticonselectiontoolbutton.h"

#include <QDir>
#include <QMenu>
#include <QToolButton>

#include "gui/content/iconcache.h"
#include "gui/content/iconcatalogue.h"
#include "gui/content/icons.h"

namespace content::icons {

CInitIconSelectionToolButton::CInitIconSelectionToolButton(QToolButton *button)
    : m_button(button)
{
}

void CInitIconSelectionToolButton::operator()(const QString &groupDirectory,
                                              const QString &sizeDirectory) const
{
    static const QString PrefixAction = QString::fromLatin1(ResourceRoot);
    static const QString SuffixAction = QString::fromLatin1(ProductionDirectory);
    static const QString DirSeparator = QString::fromLatin1(DirectorySeparator);

    // For "action" and "24px" this gives :/content/icons/default/action/svg/production/24px/,
    // ending in the slash that the file names need.
    const QString directory = PrefixAction + groupDirectory + SuffixAction + sizeDirectory + DirSeparator;
    const QStringList names = QDir(directory).entryList();
    if (names.isEmpty())
        return;

    // The button owns its menu, so the last one goes with the window.
    auto *menu = new QMenu(m_button);
    for (const QString &name : names) {
        const QString path = directory + name;
        QAction *action = menu->addAction(iconcache::Icon(path), GetIconLabel(name));
        // The label has lost the prefix, size and underscores, so the full path travels as data.
        action->setData(path);
    }

    // setMenu takes no ownership, so without this the old menu would stay a child of the button
    // until the button goes.
    delete m_button->menu();
    m_button->setMenu(menu);
    m_button->setDefaultAction(menu->actions().constFirst());
}

} // namespace content::icons
