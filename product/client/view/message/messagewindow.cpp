/*
 * Carries the steps a message window needs around its message: it fills and reads the attachment
 * list, builds audit request bodies, gates actions by filter box and asks the server who holds
 * keys for a document. The look-ups block under a wait cursor and hand back a verdict, which must
 * be done before the rows of the reply mean anything. Key judgements all rest on one set of
 * condition bits, read in a strict and a lenient way. Nothing is cached here, so each key look-up
 * asks the server again.
 */
#include "product/client/view/message/messagewindow.h"

#include <QAction>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QTextEdit>

#include <algorithm>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "core/lib/modal.h"
#include "core/lib/timezonedatabase.h"
#include "core/lib/waitcursor.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/storedrecord.h"
#include "database/lib/dbtimestamp.h"
#include "gui/content/iconcache.h"
#include "gui/list/listitem.h"
#include "gui/rules/replyfailure.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"
#include "logeventprintmessagerequest3.pb.h"
#include "network/actiondeadline.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "schema/metatypes.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"

namespace vd = vuka::data;

namespace {

constexpr char AttachmentIcon[] = ":icons/32x32/document_attachment.png";

// Gives the validator's condition bits for the key, where zero means that no condition stands
// against it. HasExpired tests a single bit of this value and IsUsable the whole of it.
std::uint64_t conditionsOf(const vd::DocumentKey &key)
{
    return DocumentKeyValidator(key, TimeZoneDatabase::instance().getTimeZoneDatabase()).conditions();
}

// The audit requests are distinct message types with the same two fields, so one template fills
// them all. The message is copied in, and the caller's own stays as it was.
template <typename Request>
std::optional<std::string> auditBody(const vd::Message &message, unsigned int length)
{
    Request request;
    *request.mutable_message() = message;
    request.set_size(static_cast<std::int32_t>(length));
    std::string body;
    // A body that failed to serialize is dropped here, so that a partial one can't pass for a
    // complete request.
    if (!request.SerializeToString(&body))
        return std::nullopt;
    return body;
}

} // namespace

namespace messagewindow {

std::optional<std::string> AuditBody(int opcode, const vd::Message &message, unsigned int length)
{
    using common::Opcode;
    switch (opcode) {
    case Opcode::LogEventCopyMessageToClipboard:
        return auditBody<vd::LogEventCopyMessageToClipboardRequest>(message, length);
    case Opcode::LogEventExportMessageToTextFile:
        return auditBody<vd::LogEventExportMessageToTextFileRequest>(message, length);
    case Opcode::LogEventExportMessageToPdfFile:
        return auditBody<vd::LogEventExportMessageToPdfFileRequest>(message, length);
    case Opcode::LogEventPrintMessage:
        return auditBody<vd::LogEventPrintMessageRequest>(message, length);
    case Opcode::LogEventPasteMessageFromClipboard:
        return auditBody<vd::LogEventPasteMessageFromClipboardRequest>(message, length);
    default:
        return std::nullopt;
    }
}

void ExecChainContextMenu(QWidget *window, QTextEdit &chainView, const QPoint &position, QAction *copy,
                          QAction *selectAll, QAction *find)
{
    // The window is the menu's parent, so the menu can't outlive it. The three actions are only
    // shown by the menu, which doesn't take ownership of them.
    auto *menu = new QMenu(window);
    menu->addAction(copy);
    menu->addSeparator();
    menu->addAction(selectAll);
    menu->addSeparator();
    menu->addAction(find);
    // The position is in the chain view's own coordinates, while a menu opens at a point on the
    // screen.
    modal::execMenu(menu, chainView.mapToGlobal(position));
}

std::string Now()
{
    // The clock counts whole seconds, so two calls within the same second give the same text: it
    // can't serve as a unique or ordering key.
    return DbTimestamp(boost::posix_time::second_clock::universal_time()).toDbString();
}

QListWidgetItem *AddDocumentItem(QListWidget &list, const vd::Document &document)
{
    // Passing the list to the constructor already inserts the item and makes the list its owner; a
    // caller must not add it again.
    auto *item =
        new QListWidgetItem(iconcache::Icon(AttachmentIcon), QString::fromStdString(document.document_name()),
                            &list, ItemType::Document);
    // ItemDocument reads the record back under this same role, so the two must change together.
    listitem::SetRecord(*item, ItemRole::Document, document);
    return item;
}

vd::Document ItemDocument(const QListWidgetItem &item)
{
    return listitem::GetRecord<vd::Document>(item, ItemRole::Document);
}

// Rows are appended without clearing the list first, so it expects a fresh list: a second call
// would show each attachment twice.
void FillDocumentsList(QWidget *window, QListWidget &list, int messageId)
{
    vd::SelectMessageDocumentRequest request;
    request.set_message_document_message_id(messageId);
    vd::SelectMessageDocumentReply reply;
    commandreply::Verdict verdict;
    {
        // The inner block ends the wait cursor with the exchange, before any failure is dealt
        // with.
        utils::WaitCursor busy(true);
        verdict = network::DirectChange(common::Opcode::SelectMessageDocument, request, reply);
    }
    if (!verdict.done()) {
        // Not an empty list: the message may well have attachments.
        list.setEnabled(false);
        list.setToolTip(replyfailure::Text(verdict, replyfailure::Request::Listing));
        TellWhenShown(window, verdict);
        return;
    }
    for (const vd::MessageDocument &row : reply.message_document())
        AddDocumentItem(list, row.message_document_document());
}

void TellWhenShown(QWidget *window, const commandreply::Verdict &verdict)
{
    replyfailure::TellLater(window, verdict, replyfailure::Request::Listing);
}

void ApplyFilter(bool ticked, const std::vector<QAction *> &actions)
{
    for (QAction *action : actions)
        action->setEnabled(ticked);
}

void ApplyCopyFilter(bool ticked, QTextEdit &chainView, Qt::TextInteractionFlags selectable,
                     const std::vector<QAction *> &actions)
{
    ApplyFilter(ticked, actions);
    // Disabling the copy action alone would leave the view's own mouse selection and copy key
    // working, so an unticked box takes all interaction from the text as well.
    chainView.setTextInteractionFlags(ticked ? selectable : Qt::NoTextInteraction);
}

commandreply::Verdict SelectDocumentKeys(int documentId, std::optional<int> userId,
                                         std::vector<vd::DocumentKey> &keys)
{
    vd::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(documentId);
    // Without a user the field stays unset, and the request is narrowed by the document alone.
    if (userId)
        request.set_document_key_user_id(*userId);
    vd::SelectDocumentKeyReply reply;
    commandreply::Verdict verdict;
    {
        utils::WaitCursor busy(true);
        verdict =
            storedrecord::Direct(common::Opcode::SelectDocumentKey, common::Opcode::Default, request, reply);
    }
    // On success the former contents of the vector are replaced; on failure they stay untouched,
    // so the caller must look at the verdict first.
    if (verdict.done())
        keys.assign(reply.document_key().begin(), reply.document_key().end());
    return verdict;
}

// Looks at expiry alone: a key held back by some other condition gives false here, and false from
// IsUsable too.
bool HasExpired(const vd::DocumentKey &key)
{
    return (conditionsOf(key) & KeyConditions::ConditionHasExpiredDate) != 0;
}

bool IsUsable(const vd::DocumentKey &key)
{
    return conditionsOf(key) == 0;
}

} // namespace messagewindow

namespace messageeditorview {

// Takes the addressees, then the document's keys, and keeps the addressees with no unexpired key.
// With addressees 4, 7 and 9, a current key for 4 and an expired one for 7, it adds 7 and 9. Users
// are appended to what the caller passed in.
commandreply::Verdict GetMessageUsersWithoutDocumentKeyForDocument(int messageId, int documentId,
                                                                   vd::Users &missing)
{
    // The addressees and the document's keys are one action: one wait for both.
    const network::ActionDeadline action;
    vd::SelectMessageUserRequest request;
    request.set_message_user_message_id(messageId);
    vd::SelectMessageUserReply reply;
    commandreply::Verdict verdict;
    {
        utils::WaitCursor busy(true);
        verdict = network::DirectChange(common::Opcode::SelectMessageUser, request, reply);
    }
    if (!verdict.done())
        return verdict;
    std::vector<vd::DocumentKey> keys;
    // One request without a user brings the keys of all holders, instead of one exchange per
    // addressee.
    verdict = messagewindow::SelectDocumentKeys(documentId, std::nullopt, keys);
    if (!verdict.done())
        return verdict;
    // A key that fails a condition other than expiry still counts its user as a holder.
    std::vector<int> holders;
    for (const vd::DocumentKey &key : keys)
        if (!messagewindow::HasExpired(key))
            holders.push_back(key.document_key_user().user_id());

    // Each row is a message record that carries one recipient.
    for (const vd::Message &row : reply.message()) {
        const vd::User &user = row.message_recipient();
        if (std::find(holders.begin(), holders.end(), user.user_id()) == holders.end())
            *missing.add_user() = user;
    }
    return verdict;
}

} // namespace messageeditorview
