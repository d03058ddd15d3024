/*
 * Sets up a tree pane's item delegate, looks up its single selected item, and lets messages pass
 * without effect until a derived pane overrides the receivers.
 */
#include "gui/abstractpanetreewidget.h"

#include "gui/list/isolatingitemdelegate.h"
#include "gui/rules/textdoor.h"

// The panes list records, whose names come from other users.
AbstractPaneTreeWidget::AbstractPaneTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
    , m_parent(parent)
{
    textdoor::Close(*this);
    // The view does not take ownership of a delegate; being its child, the delegate is deleted
    // with the pane.
    setItemDelegate(new IsolatingItemDelegate(this));
}

QTreeWidgetItem *AbstractPaneTreeWidget::getSelectedTreeWidgetItem() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    // The selection is counted instead of asking for the current item, which can exist without
    // being selected.
    return items.size() == 1 ? items.first() : nullptr;
}

void AbstractPaneTreeWidget::receiveEvent(const common::Evcode, const common::Evcode, const std::string &) {}

void AbstractPaneTreeWidget::receiveReply(const common::Opcode, const common::Opcode, const std::string &,
                                          const common::Ercode, const common::Ercode, const std::string &)
{
}

void AbstractPaneTreeWidget::receiveRequest(const common::Opcode, const common::Opcode, const std::string &)
{
}
