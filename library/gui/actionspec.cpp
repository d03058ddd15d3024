/*
 * Turns one table row into a QAction: one flag picks the translation context for all three texts,
 * and null fields are skipped.
 */
#include "gui/actionspec.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>

#include "core/lib/linguist.h"
#include "gui/content/iconcache.h"

QAction *ActionSpec::make(const char *context, QObject *parent) const
{
    const auto text = [this, context](const char *key) {
        return linguist ? Linguist::tr(key) : QCoreApplication::translate(context, key);
    };
    auto *action = new QAction(text(textKey), parent);
    action->setObjectName(QString::fromLatin1(objectName));
    if (icon != nullptr) {
        action->setIcon(iconcache::Icon(icon));
        action->setIconVisibleInMenu(true);
    }
    if (statusTipKey != nullptr)
        action->setStatusTip(text(statusTipKey));
    // Without one of its own, Qt derives the tool tip from the action's text.
    if (toolTipKey != nullptr)
        action->setToolTip(text(toolTipKey));
    return action;
}
