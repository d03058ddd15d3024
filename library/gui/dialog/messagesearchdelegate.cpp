/*
 * Gives each criteria row of the message search a new MessageSearchEditor, parented to the widget
 * passed in and hooked up through the base class's connectEditor().
 */
#include "gui/dialog/messagesearchdelegate.h"

#include "gui/dialog/messagesearcheditor.h"

MessageSearchDelegate::MessageSearchDelegate(QObject *parent)
    : AbstractSearchDelegate(parent)
{
}

MessageSearchDelegate::~MessageSearchDelegate() = default;

QWidget *MessageSearchDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &) const
{
    auto *editor = new MessageSearchEditor(parent);
    connectEditor(editor);
    return editor;
}
