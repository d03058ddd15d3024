#include "core/proxy/documentkeyopener.h"

#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/timezonedatabase.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/publicuser.h"
#include "core/proxy/storedrecord.h"
#include "network/actiondeadline.h"
#include "network/codes.h"
#include "network/directexchange.h"

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"

#include <ace/Log_Msg.h>

#include <optional>

namespace {

// The key as the server holds it now, on which the new mark is cleared: a
// listing older than an owner's change (a key switched off, narrowed) would
// otherwise write its conditions back with the mark. Nothing when it cannot
// be read or is gone: the mark then stays until the next opening.
std::optional<vuka::data::DocumentKey> heldNow(const vuka::data::DocumentKey &listed)
{
    const DocumentKeyReader reader(listed);
    vuka::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(reader.userId());
    request.set_document_key_document_id(reader.documentId());
    vuka::data::SelectDocumentKeyReply reply;
    const commandreply::Verdict verdict =
        storedrecord::Direct(common::Opcode::SelectDocumentKey, common::Opcode::Default, request, reply);
    if (!verdict.done())
        return std::nullopt;
    for (const vuka::data::DocumentKey &held : reply.document_key()) {
        const DocumentKeyReader current(held);
        if (current.userId() == reader.userId() && current.documentId() == reader.documentId())
            return held;
    }
    return std::nullopt;
}

} // namespace

DocumentKeyOpener::DocumentKeyOpener(const vuka::data::DocumentKey &key)
    : m_reader(key)
{
}

DocumentKeyOpener::~DocumentKeyOpener() = default;

bool DocumentKeyOpener::openThrough(QWidget *window, const keyopener::DeliverRequest &deliverRequest) const
{
    // Whether the window is still there to send through is asked of its
    // Loop: a window that ended lives on, hidden, until the loops return.
    const modal::Loop opening(window);
    const vuka::data::DocumentKey &key = m_reader;

    const DocumentKeyValidator validator(key, TimeZoneDatabase::instance().getTimeZoneDatabase());
    if (!keyopener::passesConditions(window, validator.conditions()))
        return false;
    if (!keyopener::passesPasscode(window, m_reader.password()))
        return false;

    vuka::data::SelectDocumentKeyRequest select;
    select.set_document_key_user_id(Registry::instance().getUser().user_id());
    select.set_document_key_document_id(m_reader.documentId());
    std::string request;
    if (!select.SerializeToString(&request) || !opening)
        return false;
    deliverRequest(common::Opcode::SelectDocumentKey, common::Opcode::OpenDocument, request);

    // The first opening clears the new-key bit on the server, so the key is
    // no longer shown as new; never through a window that ended meanwhile,
    // where no reply would be told. The key then stays new until it is
    // opened again, which the log says.
    const bool isNew = m_reader.property(DocumentKeyReader::PropertyNew);
    if (isNew && !opening)
        ACE_DEBUG((LM_WARNING,
                   ACE_TEXT("(%P|%t) the new mark of the key to document %d stays: its window "
                            "ended before it was cleared\n"),
                   int(m_reader.documentId())));
    // The read and the update are one action: one wait for both.
    const network::ActionDeadline action;
    const std::optional<vuka::data::DocumentKey> held = isNew && opening ? heldNow(key) : std::nullopt;
    if (isNew && opening && !held)
        ACE_DEBUG((LM_WARNING,
                   ACE_TEXT("(%P|%t) the new mark of the key to document %d stays: the key could not "
                            "be read again\n"),
                   int(m_reader.documentId())));
    if (held) {
        vuka::data::UpdateDocumentKeyRequest update;
        DocumentKeyWriter writer(*update.mutable_document_key(), DocumentKeyWriter::InitializationNone);
        writer = DocumentKeyReader(*held);
        writer.setProperty(DocumentKeyWriter::PropertyNew, false);
        *update.mutable_document_key() = WithPublicUsers(update.document_key());
        std::string body;
        if (update.SerializeToString(&body))
            deliverRequest(common::Opcode::UpdateDocumentKey, common::Opcode::OpenDocumentKey, body);
    }
    return true;
}
