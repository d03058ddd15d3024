/*
 * Turns the reply to an opening request into a verdict, lowering a done one to NotDone when the
 * reply lacks what the editor needs to open. The request's opcode picks the reply type and the
 * test it must pass.
 */
#include "product/client/view/document/documentopening.h"

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentreply3.pb.h"

namespace documentopening {

namespace {

// Done only with what the editor manager opens; a done reply without it is
// an opening the server did not carry out.
template <typename Reply, typename Opens>
commandreply::Verdict judgeOpening(common::Ercode majorErcode, common::Ercode minorErcode,
                                   const std::string &body, Opens opens)
{
    Reply reply;
    commandreply::Verdict verdict = commandreply::Judge(majorErcode, minorErcode, body, reply);
    // The test runs after a done verdict alone, so a failed request keeps the outcome Judge gave
    // it.
    if (verdict.done() && !opens(reply))
        verdict.outcome = commandreply::Outcome::NotDone;
    return verdict;
}

} // namespace

commandreply::Verdict Judge(const common::Opcode majorOpcode, const common::Ercode majorErcode,
                            const common::Ercode minorErcode, const std::string &reply)
{
    if (majorOpcode == common::Opcode::SelectDocumentKey)
        return judgeOpening<vuka::data::SelectDocumentKeyReply>(
            majorErcode, minorErcode, reply,
            [](const vuka::data::SelectDocumentKeyReply &r) { return r.document_key_size() == 1; });
    // Any other opcode is read as a document reply, where 1 or more documents pass; a key reply
    // with 2 keys does not.
    return judgeOpening<vuka::data::SelectDocumentReply>(
        majorErcode, minorErcode, reply,
        [](const vuka::data::SelectDocumentReply &r) { return r.document_size() > 0; });
}

} // namespace documentopening
