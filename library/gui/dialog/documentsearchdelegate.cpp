/*
 * Makes a new editor on each request and connects it through the base class before the view gets
 * it.
 */
#include "gui/dialog/documentsearchdelegate.h"

#include "gui/dialog/documentsearcheditor.h"

DocumentSearchDelegate::DocumentSearchDelegate(QObject *parent)
    : AbstractSearchDelegate(parent)
{
}

DocumentSearchDelegate::~DocumentSearchDelegate() = default;

QWidget *DocumentSearchDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                              const QModelIndex &) const
{
    // The parent passed in owns the editor.
    auto *editor = new DocumentSearchEditor(parent);
    connectEditor(editor);
    return editor;
}
