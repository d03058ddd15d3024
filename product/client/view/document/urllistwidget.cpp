/*
 * Keeps two forms of an address in an item: the display text, by which the list sorts, and the
 * full string under AddressRole, which urlOf and itemOf read. The description lives in the item's
 * status tip, where UrlDockWidget reads and writes it too.
 */
#include "product/client/view/document/urllistwidget.h"

#include "gui/list/isolatingitemdelegate.h"
#include "gui/rules/textdoor.h"

namespace {

constexpr int AddressRole = Qt::UserRole;

} // namespace

UrlListWidget::UrlListWidget(QWidget *parent)
    : QListWidget(parent)
{
    textdoor::Close(*this);
    // The addresses are the document's, written by whoever wrote it.
    setItemDelegate(new IsolatingItemDelegate(this));
    setSortingEnabled(true);
    setAcceptDrops(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

Url UrlListWidget::urlOf(const QListWidgetItem *item)
{
    Url url(item->data(AddressRole).toString());
    url.setDescription(item->data(Qt::StatusTipRole).toString());
    return url;
}

QListWidgetItem *UrlListWidget::itemOf(const Url &url) const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->data(AddressRole).toString() == url.toString())
            return item(row);
    return nullptr;
}

void UrlListWidget::addUrl(const Url &url)
{
    // Compares full addresses, not descriptions: two that differ only in the password are separate
    // items with the same text.
    if (itemOf(url) != nullptr)
        return;
    auto *entry = new QListWidgetItem(url.toDisplayString());
    entry->setData(AddressRole, url.toString());
    entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    entry->setData(Qt::StatusTipRole, url.getDescription());
    addItem(entry);
}
