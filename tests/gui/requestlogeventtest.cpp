/*
 * Checks events that are built from a request alone, with no reply and so no outcome: each one
 * counts, but only an audited event with a readable request is written.
 */
#include "gui/log/requestlogevent.h"

#include <gtest/gtest.h>

#include "document3.pb.h"
#include "gui/log/printdocumentlogevent.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "logeventtestfixture.h"
#include "network/codes.h"

namespace {

std::string printedDocument()
{
    vuka::data::LogEventPrintDocumentRequest request;
    request.mutable_document()->set_document_id(5);
    request.mutable_document()->set_document_name("Plan");
    request.set_size(120);
    return request.SerializeAsString();
}

// Bit 7 of the audit word, the one under which the print event is written.
constexpr quint32 Severity7 = 1u << 7;

} // namespace

TEST_F(LogEventTest, RequestEventHasNoOutcomeAndCountsEveryAction)
{
    setAudits(Severity7);
    PrintDocumentLogEvent first(common::Opcode::LogEventPrintDocument, 1, printedDocument());
    // Read before the event is called, so the count must already have been raised by construction.
    const int counted = first.getCnt();
    const auto fields = pairs(first());
    EXPECT_EQ(fields.count("outcome"), 0u);
    EXPECT_EQ(fields.at("cnt"), std::to_string(counted));
    EXPECT_EQ(fields.at("cn1"), "5");

    // Counted also when not audited, or when the request is unusable.
    setAudits(0);
    PrintDocumentLogEvent unaudited(common::Opcode::LogEventPrintDocument, 1, printedDocument());
    EXPECT_EQ(unaudited(), "");
    setAudits(Severity7);
    PrintDocumentLogEvent unusable(common::Opcode::LogEventPrintDocument, 1, "\xff\xff\xff");
    EXPECT_EQ(unusable(), "");
    // The unaudited and the unusable event each add one: from 1, say, to 3.
    EXPECT_EQ(unusable.getCnt(), counted + 2);
    EXPECT_EQ(warnings(), std::vector<std::string>{"ParseFromString failed!"});
    EXPECT_EQ(logged().size(), 1u);
}

TEST_F(LogEventTest, UnauditedRequestIsNotReadAtAll)
{
    setAudits(0);
    // The same bytes cause a warning when audited, so silence here shows that parsing was skipped.
    PrintDocumentLogEvent event(common::Opcode::LogEventPrintDocument, 1, "\xff\xff\xff");
    EXPECT_EQ(event(), "");
    EXPECT_TRUE(warnings().empty());
}
