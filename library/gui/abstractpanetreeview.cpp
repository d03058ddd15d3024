/*
 * Sets up a tree view's item delegate and lets messages pass without effect until a derived pane
 * overrides the receivers.
 */
#include "gui/abstractpanetreeview.h"

#include "gui/list/isolatingitemdelegate.h"
#include "gui/rules/textdoor.h"

// The panes list records, whose names come from other users.
AbstractPaneTreeView::AbstractPaneTreeView(QWidget *parent)
    : QTreeView(parent)
    , m_parent(parent)
{
    textdoor::Close(*this);
    // The view does not take ownership of a delegate; being its child, the delegate is deleted
    // with the pane.
    setItemDelegate(new IsolatingItemDelegate(this));
}

void AbstractPaneTreeView::receiveEvent(const common::Evcode, const common::Evcode, const std::string &) {}

void AbstractPaneTreeView::receiveReply(const common::Opcode, const common::Opcode, const std::string &,
                                        const common::Ercode, const common::Ercode, const std::string &)
{
}

void AbstractPaneTreeView::receiveRequest(const common::Opcode, const common::Opcode, const std::string &) {}
