#include "gui/rules/documentopening.h"

#include "core/proxy/storedrecord.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

namespace documentopening {

namespace {

// Done only with what the editor manager opens; a done reply without it is
// an opening the server did not carry out, and one that lists another
// document (or a key of another) is unreadable.
template <typename Request, typename Reply, typename Opens>
commandreply::Verdict judgeOpening(common::Ercode majorErcode, common::Ercode minorErcode,
                                   const std::string &request, const std::string &body, Opens opens)
{
    Reply reply;
    commandreply::Verdict verdict =
        storedrecord::JudgeSent<Request>(majorErcode, minorErcode, request, body, reply);
    if (verdict.done() && !opens(reply))
        verdict.outcome = commandreply::Outcome::NotDone;
    return verdict;
}

} // namespace

commandreply::Verdict Judge(const common::Opcode majorOpcode, const common::Ercode majorErcode,
                            const common::Ercode minorErcode, const std::string &request,
                            const std::string &reply)
{
    if (majorOpcode == common::Opcode::SelectDocumentKey)
        return judgeOpening<vuka::data::SelectDocumentKeyRequest, vuka::data::SelectDocumentKeyReply>(
            majorErcode, minorErcode, request, reply,
            [](const vuka::data::SelectDocumentKeyReply &r) { return r.document_key_size() == 1; });
    return judgeOpening<vuka::data::SelectDocumentRequest, vuka::data::SelectDocumentReply>(
        majorErcode, minorErcode, request, reply,
        [](const vuka::data::SelectDocumentReply &r) { return r.document_size() > 0; });
}

} // namespace documentopening
