/*
 * Lists the document keys the user holds and opens the document of the chosen one. refresh() has
 * the base window fetch the keys, and each one listed leaves keyListed as the addDocumentKey
 * signal, from which the tree makes a row. The View actions reach the tree through signals of this
 * window as well. An opening is handed to m_opening, which also hears the replies routed to this
 * window.
 */
#include "product/client/view/keyring/documentkeysview.h"

#include "core/lib/linguist.h"
#include "network/codes.h"

using common::Opcode;

DocumentKeysView::DocumentKeysView(QWidget *parent)
    : KeyListWindow(parent)
{
    setObjectName(QStringLiteral("documentKeysView"));
    // The texts fill the struct by position, so two swapped strings would still compile. The call
    // also creates the actions and the tree, which are null until then, so it must precede the
    // connections.
    setUp(Texts{tr("DocumentKeysViewTitle"), ":icons/32x32/document_text_lock.png", "openDocumentAction",
                tr("OpenDocument"), tr("OpenDocumentStatusTip"), tr("OpenDocumentToolTip"),
                tr("RefreshStatusTip"), tr("RefreshToolTip"), Linguist::tr("ViewMonths"),
                tr("ViewMonthsStatusTip"), tr("ViewMonthsToolTip"), Linguist::tr("ViewDays"),
                tr("ViewDaysStatusTip"), tr("ViewDaysToolTip"), Linguist::tr("ViewPermissions"),
                tr("ViewPermissionsStatusTip"), tr("ViewPermissionsToolTip")});

    using T = DocumentKeysPaneTreeWidget;
    connect(m_openAction, &QAction::triggered, this, &DocumentKeysView::openDocument);
    connect(m_refreshAction, &QAction::triggered, this, &DocumentKeysView::refresh);
    connect(m_viewMonthsAction, &QAction::triggered, this, &DocumentKeysView::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::triggered, this, &DocumentKeysView::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::triggered, this, &DocumentKeysView::viewPermissionsToggled);
    connect(this, &DocumentKeysView::addDocumentKey, m_tree, &T::addDocumentKey);
    connect(this, &DocumentKeysView::resizeColumnsToContents, m_tree, &T::resizeColumnsToContents);
    connect(this, &DocumentKeysView::viewPermissionsToggled, m_tree, &T::viewPermissionsToggled);
    connect(this, &DocumentKeysView::viewDaysToggled, m_tree, &T::viewDaysToggled);
    connect(this, &DocumentKeysView::viewMonthsToggled, m_tree, &T::viewMonthsToggled);
    for (const auto &[major, minor] : DocumentKeyOpening::Requests)
        routeReply(major, minor, [this](auto... reply) { m_opening.hear(reply...); });
    // Comes last, since a key listed before addDocumentKey is connected would get no row.
    refresh();
}

DocumentKeysView::~DocumentKeysView()
{
    storeGeometry();
}

void DocumentKeysView::openDocument()
{
    // Null without a current row, and also on the disabled row that reports a failed listing.
    QTreeWidgetItem *item = currentKeyItem();
    if (item == nullptr)
        return;
    // keyOf goes by the top-level row, so a row inside a group stands for its key too.
    m_opening.open(*this, DocumentKeysPaneTreeWidget::keyOf(item));
}

void DocumentKeysView::refresh()
{
    refreshKeys();
}
