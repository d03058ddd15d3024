#include "support/client/keyedplan.h"

#include "support/standindemodata.h"

namespace keyedplan {

namespace {

// Every permission a document key can grant: each action of the editor is on.
constexpr unsigned AllDocumentPermissions =
    (1U << 0) | (1U << 1) | (1U << 7) | (1U << 8) | (1U << 9) | (1U << 10) | (1U << 11);

} // namespace

vuka::data::Document Plan(const std::string &body, int sessionSeconds)
{
    using D = StandInDemoData;
    vuka::data::Document document;
    document.set_document_id(D::PlanDocumentId);
    document.set_document_user_id(D::JaneId);
    document.set_document_folder_id(D::ProjectsFolderId);
    document.set_document_name("Plan");
    document.set_document_body(body);
    vuka::data::SecurityDescriptor *descriptor = document.mutable_document_security_descriptor();
    // Bits 0, 1 and 7 to 11 together make 0xF83; bits 2 to 6 stay clear.
    descriptor->set_permissions(AllDocumentPermissions);
    // Zero or a negative length leaves the field unset, which stands for a key without a session.
    if (sessionSeconds > 0)
        descriptor->set_session_duration(sessionSeconds);
    return document;
}

} // namespace keyedplan
