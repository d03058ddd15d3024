/*
 * Moves a search criterion between a model index and its editor widget as four values, each under
 * its own role of the same index. setEditorData loads them into the editor and setModelData writes
 * them back. connectEditor passes the editor's commit signal on as the delegate's own, which is
 * how a view learns that there is something to store.
 */
#include "gui/dialog/abstractsearchdelegate.h"

#include <QDate>

#include "gui/dialog/abstractsearcheditor.h"
#include "gui/dialog/searchcriteriaroles.h"

AbstractSearchDelegate::AbstractSearchDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

AbstractSearchDelegate::~AbstractSearchDelegate() = default;

void AbstractSearchDelegate::connectEditor(QWidget *editor) const
{
    // QWidget has no commitData signal, so the string form looks it up at run time; an editor
    // class without one gets a warning from Qt and no connection.
    connect(editor, SIGNAL(commitData(QWidget *)), this, SIGNAL(commitData(QWidget *)));
}

void AbstractSearchDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Null for an editor of another class, which is then left alone.
    auto *searchEditor = qobject_cast<AbstractSearchEditor *>(editor);
    if (!searchEditor)
        return;
    const QVariant subject = index.data(SearchCriteriaRole::Subject);
    const QVariant predicate = index.data(SearchCriteriaRole::Predicate);
    const QVariant text = index.data(SearchCriteriaRole::Text);
    const QVariant date = index.data(SearchCriteriaRole::Date);
    // A fresh row, or one that setModelData is still writing, leaves the editor alone.
    if (!subject.isValid() || !predicate.isValid() || !text.isValid() || !date.isValid())
        return;
    searchEditor->setSubject(subject.toInt());
    searchEditor->setPredicate(predicate.toInt());
    searchEditor->setText(text.toString());
    searchEditor->setDate(date.toDate());
}

void AbstractSearchDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                          const QModelIndex &index) const
{
    const auto *searchEditor = qobject_cast<AbstractSearchEditor *>(editor);
    if (!searchEditor)
        return;
    model->setData(index, searchEditor->getSubject(), SearchCriteriaRole::Subject);
    model->setData(index, searchEditor->getPredicate(), SearchCriteriaRole::Predicate);
    model->setData(index, searchEditor->getText(), SearchCriteriaRole::Text);
    model->setData(index, searchEditor->getDate(), SearchCriteriaRole::Date);
}

void AbstractSearchDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                  const QModelIndex &) const
{
    // The base class would use the style's text area; this gives the editor the whole cell.
    editor->setGeometry(option.rect);
}
