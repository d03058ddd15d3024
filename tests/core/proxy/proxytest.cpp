// Bit operations, the names and numbers of every bit word, the descriptor
// defaults and descriptor equality.
#include "core/proxy/documentkeyproxy.h"
#include "core/proxy/folderkeyproxy.h"
#include "core/proxy/messageproxy.h"
#include "core/proxy/securitydescriptorwriter.h"
#include "core/proxy/userproxy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Pins the bit arithmetic of Proxy, the number behind each listed bit name, and the defaults and
// equality of a security descriptor. The bit tests work on plain words: setBit returns the new
// word, and getBit then reads the same bit back from it. The writer tests pass a descriptor by
// reference to a temporary SecurityDescriptorWriter, whose constructor does all the work, and then
// look at the descriptor. Most expectations are written out as numbers or text, so a renumbered
// bit or a changed default fails here by name.
TEST(ProxyTest, GetAndSetBitWithinTheWord)
{
    const Proxy proxy;
    struct Case
    {
        unsigned bit;
        std::uint32_t word;
        bool value;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {5, 0, true, 32},
        {0, 1, false, 0},
        {3, 8, true, 8},
        {31, 0, true, 0x80000000u},
        {31, 0xFFFFFFFFu, false, 0x7FFFFFFFu},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "bit " << c.bit << " word " << c.word);
        // Bit 5 of an empty word gives 32. Bit 3 of the word 8 is already on, so setting it again
        // leaves 8, and clearing bit 31 of a full word leaves the other 31 bits alone.
        EXPECT_EQ(proxy.setBit(c.bit, c.word, c.value), c.expected);
        EXPECT_EQ(proxy.getBit(c.bit, c.expected), c.value);
    }
    // The neighbouring bit guards against an answer that is off by one at the top of the word.
    EXPECT_TRUE(proxy.getBit(31, 0x80000000u));
    EXPECT_FALSE(proxy.getBit(30, 0x80000000u));
}

// A word has bits 0 to 31, so 32 is the first number out of range. The message is compared in
// full, and its "test" or "set" tells which of the two operations refused the number.
TEST(ProxyTest, BitNumbersFromThirtyTwoThrow)
{
    const Proxy proxy;
    try {
        proxy.getBit(32, 0);
        // FAIL() returns from the test, so when getBit does not throw, the setBit half is not run.
        FAIL() << "getBit(32) did not throw";
    } catch (const std::out_of_range &error) {
        EXPECT_STREQ(error.what(), "bitset test argument out of range");
    }
    try {
        proxy.setBit(32, 0, true);
        FAIL() << "setBit(32) did not throw";
    } catch (const std::out_of_range &error) {
        EXPECT_STREQ(error.what(), "bitset set argument out of range");
    }
}

// Names are reached now through one class, now through another, so the classes must agree on the
// words they share. Months take their calendar number and weekdays follow from 13: Wednesday,
// three days after Sunday, is 16. An audit severity sits at its own number and its details ten
// higher, so severity 10 is bit 10 and its details bit 20. Permission numbers belong to their
// class: searching is 6 for documents and folders but 7 for messages.
TEST(ProxyTest, BitWordNumbers)
{
    struct Case
    {
        const char *name;
        unsigned value;
        unsigned expected;
    };
    const Case cases[] = {
        {"ActiveMaster", DocumentKeyProxy::ActiveMaster, 0},
        {"ActiveDuringJanuary", DocumentKeyProxy::ActiveDuringJanuary, 1},
        {"ActiveDuringJune", FolderKeyProxy::ActiveDuringJune, 6},
        {"ActiveDuringDecember", DocumentKeyProxy::ActiveDuringDecember, 12},
        {"ActiveOnSunday", DocumentKeyProxy::ActiveOnSunday, 13},
        {"ActiveOnWednesday", FolderKeyProxy::ActiveOnWednesday, 16},
        {"ActiveOnSaturday", DocumentKeyProxy::ActiveOnSaturday, 19},
        {"AuditSeverity1", DocumentKeyProxy::AuditSeverity1, 1},
        {"AuditSeverity10", FolderKeyProxy::AuditSeverity10, 10},
        {"AuditDetailsSeverity1", DocumentKeyProxy::AuditDetailsSeverity1, 11},
        {"AuditDetailsSeverity10", FolderKeyProxy::AuditDetailsSeverity10, 20},
        {"PropertyNew", DocumentKeyProxy::PropertyNew, 0},
        {"ActionDefault", FolderKeyProxy::ActionDefault, 0},
        {"ExpirationActionDefault", FolderKeyProxy::ExpirationActionDefault, 0},
        {"PermissionViewDocumentContents", DocumentKeyProxy::PermissionViewDocumentContents, 0},
        {"PermissionUpdateDocument", DocumentKeyProxy::PermissionUpdateDocument, 1},
        {"PermissionSearchDocumentContents", DocumentKeyProxy::PermissionSearchDocumentContents, 6},
        {"PermissionCopyDocumentContentsFromClipboard",
         DocumentKeyProxy::PermissionCopyDocumentContentsFromClipboard, 7},
        {"PermissionCopyDocumentContentsToClipboard",
         DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard, 8},
        {"PermissionExportDocumentContentsToTextFile",
         DocumentKeyProxy::PermissionExportDocumentContentsToTextFile, 9},
        {"PermissionExportDocumentContentsToPdfFile",
         DocumentKeyProxy::PermissionExportDocumentContentsToPdfFile, 10},
        {"PermissionPrintDocumentContents", DocumentKeyProxy::PermissionPrintDocumentContents, 11},
        {"PermissionViewFolderContents", FolderKeyProxy::PermissionViewFolderContents, 0},
        {"PermissionSearchFolderContents", FolderKeyProxy::PermissionSearchFolderContents, 6},
        {"PermissionViewMessageContents", MessageProxy::PermissionViewMessageContents, 0},
        {"PermissionCopyMessageContentsToClipboard", MessageProxy::PermissionCopyMessageContentsToClipboard,
         3},
        {"PermissionExportMessageContentsToTextFile", MessageProxy::PermissionExportMessageContentsToTextFile,
         4},
        {"PermissionExportMessageContentsToPdfFile", MessageProxy::PermissionExportMessageContentsToPdfFile,
         5},
        {"PermissionPrintMessageContents", MessageProxy::PermissionPrintMessageContents, 6},
        {"PermissionSearchMessageContents", MessageProxy::PermissionSearchMessageContents, 7},
        {"PermissionReply", MessageProxy::PermissionReply, 8},
        {"PermissionReplyToAll", MessageProxy::PermissionReplyToAll, 9},
        {"PermissionForwardToOthers", MessageProxy::PermissionForwardToOthers, 10},
        {"TextFormatHtml", MessageProxy::TextFormatHtml, 0},
        {"PropertyMultiFactorAuthentication", UserProxy::PropertyMultiFactorAuthentication, 0},
        {"PropertyDocumentSharedNotifications", UserProxy::PropertyDocumentSharedNotifications, 1},
        {"PropertyMessageReceivedNotifications", UserProxy::PropertyMessageReceivedNotifications, 2},
        {"InitializationNone", SecurityDescriptorProxy::InitializationNone, 0},
        {"InitializationNeverExpires", DocumentKeyProxy::InitializationNeverExpires, 1},
        {"InitializationExpired", SecurityDescriptorProxy::InitializationExpired, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.expected);
    }
    // Twenty bits: the master switch at 0, twelve months and seven weekdays up to 19, so 2^20 - 1.
    EXPECT_EQ(DocumentKeyProxy::AllActiveBits, 1048575u);
    // Bits 0 to 11, with printing the highest, give 2^12 - 1. Folders stop at bit 6, hence 2^7 -
    // 1.
    EXPECT_EQ(DocumentKeyProxy::AllPermissionBits, 4095u);
    EXPECT_EQ(FolderKeyProxy::AllPermissionBits, 127u);
}

// The has_ checks matter because a field that was never set reads as 0 or empty as well; the value
// alone would not show that the writer filled it. A time of "00:00:00" is not the empty default
// and so proves its own presence. The expiration is a parameter because it is what tells the two
// filling modes apart.
void expectAllDefaultsPresent(const vuka::data::SecurityDescriptor &d, const std::string &expiration)
{
    EXPECT_TRUE(d.has_active());
    EXPECT_EQ(d.active(), 0u);
    EXPECT_TRUE(d.has_active_region());
    EXPECT_EQ(d.active_region(), "");
    EXPECT_EQ(d.active_from(), "00:00:00");
    EXPECT_EQ(d.active_to(), "00:00:00");
    EXPECT_TRUE(d.has_audits());
    EXPECT_TRUE(d.has_password());
    EXPECT_EQ(d.password(), "");
    EXPECT_TRUE(d.has_permissions());
    EXPECT_EQ(d.permissions(), 0u);
    EXPECT_TRUE(d.has_session_duration());
    EXPECT_TRUE(d.has_expiration_action());
    EXPECT_TRUE(d.has_expiration_date());
    EXPECT_EQ(d.expiration_date(), expiration);
}

TEST(SecurityDescriptorWriterTest, FillsEveryFieldForEachMode)
{
    vuka::data::SecurityDescriptor untouched;
    SecurityDescriptorWriter(untouched, SecurityDescriptorWriter::InitializationNone);
    // A size of 0 means no field is present, not even one holding its default.
    EXPECT_EQ(untouched.ByteSizeLong(), 0u);

    vuka::data::SecurityDescriptor never;
    // Values set beforehand must be overwritten: 5 goes back to 0 and the password becomes empty.
    never.set_active(5);
    never.set_password("secret");
    SecurityDescriptorWriter(never, SecurityDescriptorWriter::InitializationNeverExpires);
    expectAllDefaultsPresent(never, "9999-12-31 00:00:00");

    vuka::data::SecurityDescriptor expired;
    SecurityDescriptorWriter(expired, SecurityDescriptorWriter::InitializationExpired);
    expectAllDefaultsPresent(expired, "1400-01-01 00:00:00");
}

// Each row changes one field of an empty descriptor. The first two make a field present at its
// default, which must still compare equal; the others give it a different value.
TEST(SecurityDescriptorTest, EqualityTreatsAbsentAsDefault)
{
    using Descriptor = vuka::data::SecurityDescriptor;
    struct Case
    {
        const char *name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(Descriptor &);
        bool equal;
    };
    const Case cases[] = {
        {"active present and 0", [](Descriptor &d) { d.set_active(0); }, true},
        {"region present and empty", [](Descriptor &d) { d.set_active_region(""); }, true},
        {"audits differ", [](Descriptor &d) { d.set_audits(2); }, false},
        {"expiration action differs", [](Descriptor &d) { d.set_expiration_action(1); }, false},
        {"active differs", [](Descriptor &d) { d.set_active(1); }, false},
        {"region differs", [](Descriptor &d) { d.set_active_region("Asia/Tokyo"); }, false},
        {"from differs", [](Descriptor &d) { d.set_active_from("08:00:00"); }, false},
        {"to differs", [](Descriptor &d) { d.set_active_to("17:00:00"); }, false},
        {"password differs", [](Descriptor &d) { d.set_password("x"); }, false},
        {"permissions differ", [](Descriptor &d) { d.set_permissions(1); }, false},
        {"session differs", [](Descriptor &d) { d.set_session_duration(60); }, false},
        {"expiration differs", [](Descriptor &d) { d.set_expiration_date("2030-01-01 00:00:00"); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Descriptor empty;
        Descriptor changed;
        c.change(changed);
        // Both orders are compared, since an equality that looked just at the fields present on
        // its left side would pass one way and fail the other.
        EXPECT_EQ(empty == changed, c.equal);
        EXPECT_EQ(changed == empty, c.equal);
        EXPECT_EQ(empty != changed, !c.equal);
    }
}

} // namespace
