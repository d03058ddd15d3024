// One row of a window's action table: the action's object name, its text,
// icon, status tip and tool tip. The texts are translation keys of the
// window's own context, or of the shared Linguist context when `linguist`.
// The windows keep their actions in such a table and make them here.
#pragma once

class QAction;
class QObject;

struct ActionSpec
{
    const char *objectName;
    const char *textKey;
    bool linguist;
    const char *icon;         // null: none
    const char *statusTipKey; // null: none
    const char *toolTipKey;   // null: none

    // The action of this row, owned by `parent`, its texts looked up in
    // `context`; an icon also shows in menus.
    QAction *make(const char *context, QObject *parent) const;
};
