#include "product/client/view/keyring/documentkeysview.h"

#include <QPointer>

#include "core/lib/linguist.h"
#include "core/proxy/documentkeyopener.h"
#include "gui/replyfailure.h"
#include "network/codes.h"
#include "selectdocumentkeyreply3.pb.h"
#include "updatedocumentkeyreply3.pb.h"

using common::Opcode;

namespace {

// The requests with which a key's opener opens its document.
struct OpeningRequest
{
    int majorOpcode;
    int minorOpcode;
};

const OpeningRequest OpeningRequests[] = {
    {Opcode::SelectDocumentKey, Opcode::OpenDocument},
    {Opcode::UpdateDocumentKey, Opcode::OpenDocumentKey},
};

} // namespace

DocumentKeysView::DocumentKeysView(QWidget *parent)
    : KeyListWindow(parent)
{
    setObjectName(QStringLiteral("documentKeysView"));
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
    for (const OpeningRequest &opening : OpeningRequests)
        routeReply(opening.majorOpcode, opening.minorOpcode, replyHandler(&DocumentKeysView::hearOpening));
    refresh();
}

DocumentKeysView::~DocumentKeysView()
{
    storeGeometry();
}

void DocumentKeysView::openDocument()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (item == nullptr)
        return;
    DocumentKeyOpener(DocumentKeysPaneTreeWidget::keyOf(item))
        .openThrough(this, [this](int major, int minor, const std::string &body) {
            deliverOpening(major, minor, body);
        });
}

void DocumentKeysView::deliverOpening(int majorOpcode, int minorOpcode, const std::string &body)
{
    const QPointer<DocumentKeysView> self(this);
    m_opening.start();
    emit deliverRequest(majorOpcode, minorOpcode, body);
    if (!self)
        return;
    replyfailure::Tell(this, m_opening.finish(),
                       majorOpcode == Opcode::SelectDocumentKey ? replyfailure::Request::Listing
                                                                : replyfailure::Request::Change);
}

// Every window hears every reply; only a request of this window's own is
// heard while it waits.
void DocumentKeysView::hearOpening(Opcode majorOpcode, Opcode, const std::string &,
                                   common::Ercode majorErcode, common::Ercode minorErcode,
                                   const std::string &reply)
{
    if (majorOpcode == Opcode::SelectDocumentKey)
        m_opening.hear(
            commandreply::Judge<vuka::data::SelectDocumentKeyReply>(majorErcode, minorErcode, reply));
    else
        m_opening.hear(
            commandreply::Judge<vuka::data::UpdateDocumentKeyReply>(majorErcode, minorErcode, reply));
}

void DocumentKeysView::refresh()
{
    refreshKeys();
}
