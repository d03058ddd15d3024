/*
 * Audits a message deletion. The constructor describes the record from the reply type and outcome
 * counts, while handleEvent() parses and checks the request itself instead of using the shared
 * deletion helper, because it also demands a message user id.
 */
#include "gui/log/deletemessagelogevent.h"

#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "gui/log/logeventfields.h"

namespace {

constexpr int ClassId = 13;
constexpr cef::Severity Severity = static_cast<cef::Severity>(5);
constexpr char BadMessageUserId[] = "Bad message user id!";

} // namespace

int DeleteMessageLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteMessageLogEvent::m_FailureOutcomeCnt = 0;

DeleteMessageLogEvent::DeleteMessageLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                             int majorErcode, int minorErcode, const std::string &reply,
                                             QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describeChange<vuka::data::DeleteMessageReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                   m_FailureOutcomeCnt);
}

DeleteMessageLogEvent::~DeleteMessageLogEvent() = default;

bool DeleteMessageLogEvent::handleEvent()
{
    using Fields = LogEventFields;
    using Kind = LogEventFields::Message;
    // The checks stop at the first failure, and no field is added before all have passed, so a
    // rejected request leaves no partial set. The message user id must be present but is not
    // written to the record.
    vuka::data::DeleteMessageRequest request;
    if (!Fields::parse(request, m_request) || !Fields::check(Kind::hasId(request), Kind::BadId) ||
        !Fields::check(request.has_message_user_id(), BadMessageUserId) ||
        !Fields::check(Fields::valid(Kind::id(request)), Kind::InvalidId))
        return false;
    Fields::addIdentifier(*this, 1, Kind::IdLabel, Kind::id(request));
    // The name is optional detail; the identifier above is recorded either way.
    if (addEventDetails())
        Fields::addText(*this, 1, Kind::NameLabel, Kind::name(request));
    return true;
}
