// The code values are the server protocol and the bus traffic: every name
// must keep its number, and the operation and error tables must agree with
// the protocol's own tables.
#include "network/codes.h"
#include "network/errortable.h"
#include "network/operationtable.h"

#include <cstring>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

using common::Ercode;
using common::Evcode;
using common::GatewayRoute;
using common::Opcode;
using common::Road;

namespace {

// One row of the value check below. Both numbers are plain ints, so a code of whichever scope fits
// the same row as long as it converts to int without a cast. A scoped enum would not, and its rows
// would stop compiling.
struct NamedCode
{
    // Qualified spelling such as "Opcode::DeleteFolder". It serves only to say which row failed
    // and takes no part in the comparison.
    const char *name;
    // The number the headers give the name today, read when this test is compiled.
    int actual;
    // The number written out by hand in the row. It must stay a literal: if it were taken from the
    // headers, the row would compare a code with itself and could not fail.
    int expected;
};

// Builds a row from one spelling of the name, so the label and the constant cannot drift apart:
// CODE(Opcode, DeleteFolder, 10) becomes {"Opcode::DeleteFolder", common::Opcode::DeleteFolder,
// 10}. The backslashes join the lines before preprocessing, so the # that opens the third line is
// the stringizing operator and not a directive. Being a macro, it ignores the namespace around it
// and stays defined to the end of the file.
#define CODE(scope, name, value)                                                                             \
    {                                                                                                        \
#scope "::" #name, common::scope::name, value                                                        \
    }

} // namespace

// Pins names to numbers, while the two tests after it pin numbers to behaviour. A name that is
// removed or renamed in the headers breaks the build here, and a name that is renumbered fails at
// run time.
TEST(CodesTest, EveryNameHasItsProtocolValue)
{
    // A number may rightly appear twice within Opcode, because major and minor codes are counted
    // apart: NewDocumentKeys and RefreshDocumentKeys are both -27, NewFolderKeys and
    // RefreshFolderKeys both -28. The rows are therefore not checked for being unique. A code
    // added to the headers is covered only once it has a row here. The last row is written without
    // the macro because Error sits directly in common, with no scope to name.
    const NamedCode cases[] = {
        // Server operations.
        CODE(Opcode, AuthenticateUser, 3),
        CODE(Opcode, TerminateUserSession, 4),
        CODE(Opcode, DeleteDocumentKey, 6),
        CODE(Opcode, DeleteDocument, 7),
        CODE(Opcode, DeleteDocumentWebpage, 8),
        CODE(Opcode, DeleteFolderKey, 9),
        CODE(Opcode, DeleteFolder, 10),
        CODE(Opcode, DeleteMessageDocument, 13),
        CODE(Opcode, DeleteMessageFolder, 14),
        CODE(Opcode, DeleteMessage, 15),
        CODE(Opcode, DeleteMessageUser, 16),
        CODE(Opcode, DeleteUserGroup, 17),
        CODE(Opcode, DeleteUserGroupUser, 18),
        CODE(Opcode, InsertDictionary, 20),
        CODE(Opcode, InsertDocumentKey, 21),
        CODE(Opcode, InsertDocument, 22),
        CODE(Opcode, InsertDocumentWebpage, 23),
        CODE(Opcode, InsertFolderKey, 24),
        CODE(Opcode, InsertFolder, 25),
        CODE(Opcode, InsertMessageDocument, 28),
        CODE(Opcode, InsertMessageFolder, 29),
        CODE(Opcode, InsertMessage, 30),
        CODE(Opcode, InsertMessageUser, 31),
        CODE(Opcode, InsertUserGroup, 32),
        CODE(Opcode, InsertUserGroupUser, 33),
        CODE(Opcode, ResetPassword, 35),
        CODE(Opcode, ResetUserEmailAddress, 36),
        CODE(Opcode, ResetUserName, 37),
        CODE(Opcode, SelectDictionary, 39),
        CODE(Opcode, SelectDocumentKey, 40),
        CODE(Opcode, SelectDocument, 41),
        CODE(Opcode, SelectDocumentWebpage, 42),
        CODE(Opcode, SelectFolderKey, 43),
        CODE(Opcode, SelectFolder, 44),
        CODE(Opcode, SelectGroupKey, 45),
        CODE(Opcode, SelectGroup, 46),
        CODE(Opcode, SelectMessageDocument, 48),
        CODE(Opcode, SelectMessageFolder, 49),
        CODE(Opcode, SelectMessage, 50),
        CODE(Opcode, SelectMessageUser, 51),
        CODE(Opcode, SelectUserGroup, 52),
        CODE(Opcode, SelectUserGroupUser, 53),
        CODE(Opcode, SelectUser, 54),
        CODE(Opcode, UpdateDocumentKey, 56),
        CODE(Opcode, UpdateDocument, 57),
        CODE(Opcode, UpdateDocumentWebpage, 58),
        CODE(Opcode, UpdateFolderKey, 59),
        CODE(Opcode, UpdateFolder, 60),
        CODE(Opcode, UpdateMessageFolder, 64),
        CODE(Opcode, UpdateMessage, 65),
        CODE(Opcode, UpdateMessageUser, 66),
        CODE(Opcode, UpdateUserGroup, 67),
        CODE(Opcode, UpdateUserGroupUser, 68),
        CODE(Opcode, UpdateUser, 69),
        CODE(Opcode, VerifyDisableMultiFactorAuthentication, 70),
        CODE(Opcode, VerifyEnableMultiFactorAuthentication, 71),
        CODE(Opcode, VerifyMultiFactorAuthenticationAuthcode, 72),
        CODE(Opcode, VerifyPasswordReset, 73),
        CODE(Opcode, VerifyUserEmailAddressReset, 74),
        CODE(Opcode, VerifyUserNameReset, 75),
        // Client-internal requests.
        CODE(Opcode, LogEventCopyDocumentToClipboard, -12),
        CODE(Opcode, LogEventCopyMessageToClipboard, -13),
        CODE(Opcode, LogEventExportDocumentToPdfFile, -14),
        CODE(Opcode, LogEventExportDocumentToTextFile, -15),
        CODE(Opcode, LogEventExportMessageToPdfFile, -16),
        CODE(Opcode, LogEventExportMessageToTextFile, -17),
        CODE(Opcode, LogEventPasteDocumentFromClipboard, -18),
        CODE(Opcode, LogEventPasteMessageFromClipboard, -19),
        CODE(Opcode, LogEventPrintDocument, -20),
        CODE(Opcode, LogEventPrintMessage, -21),
        CODE(Opcode, NewDocumentBrowser, -26),
        CODE(Opcode, NewDocumentKeys, -27),
        CODE(Opcode, NewFolderKeys, -28),
        CODE(Opcode, NewMessageBrowser, -29),
        CODE(Opcode, NewUserGroupBrowser, -31),
        CODE(Opcode, OpenMessageEditor, -41),
        CODE(Opcode, OpenMessageReader, -43),
        CODE(Opcode, StartClock, -53),
        CODE(Opcode, StopClock, -54),
        CODE(Opcode, DocumentEditorOptions, -57),
        // Minor opcodes.
        CODE(Opcode, Default, 1),
        CODE(Opcode, SaveAndClose, -1),
        CODE(Opcode, CopyDocument, -3),
        CODE(Opcode, SelectRevision, -4),
        CODE(Opcode, BrowseDocumentKeys, -5),
        CODE(Opcode, BrowseFolderKeys, -6),
        CODE(Opcode, MoveDocument, -22),
        CODE(Opcode, MoveFolder, -23),
        CODE(Opcode, MoveMessage, -25),
        CODE(Opcode, RefreshDocumentKeys, -27),
        CODE(Opcode, RefreshFolderKeys, -28),
        CODE(Opcode, OpenDocumentKey, -33),
        CODE(Opcode, OpenDocumentKeyring, -34),
        CODE(Opcode, OpenDocument, -35),
        CODE(Opcode, OpenFolderKeys, -36),
        CODE(Opcode, OpenFolderKeyring, -37),
        CODE(Opcode, OpenFolder, -38),
        CODE(Opcode, OpenGroupKey, -39),
        CODE(Opcode, OpenUser, -44),
        CODE(Opcode, RedescribeDocument, -45),
        CODE(Opcode, RedescribeFolder, -46),
        CODE(Opcode, RenameDocument, -48),
        CODE(Opcode, RenameFolder, -49),
        CODE(Opcode, RestoreDocument, -51),
        CODE(Opcode, SelectRevisions, -52),
        // Events.
        CODE(Evcode, ApplicationStarted, -1),
        CODE(Evcode, ClockTimeout, -3),
        CODE(Evcode, AuditLogEvent, -32),
        CODE(Evcode, DocumentEditorOptionsChanged, -47),
        // Audit log kinds.
        CODE(Evcode, AuthenticateUser, -2),
        CODE(Evcode, CopyDocumentToClipboard, -6),
        CODE(Evcode, CopyMessageToClipboard, -7),
        CODE(Evcode, DeleteDocument, -8),
        CODE(Evcode, DeleteFolder, -11),
        CODE(Evcode, DeleteMessageDocument, -14),
        CODE(Evcode, DeleteMessage, -15),
        CODE(Evcode, DeleteMessageUser, -16),
        CODE(Evcode, ExportDocumentToPdfFile, -18),
        CODE(Evcode, ExportDocumentToTextFile, -19),
        CODE(Evcode, ExportMessageToPdfFile, -20),
        CODE(Evcode, ExportMessageToTextFile, -21),
        CODE(Evcode, InsertDocument, -22),
        CODE(Evcode, InsertDocumentKey, -23),
        CODE(Evcode, InsertFolder, -24),
        CODE(Evcode, InsertFolderKey, -25),
        CODE(Evcode, InsertMessageDocument, -28),
        CODE(Evcode, InsertMessage, -29),
        CODE(Evcode, InsertMessageUser, -30),
        CODE(Evcode, PasteDocumentFromClipboard, -33),
        CODE(Evcode, PasteMessageFromClipboard, -34),
        CODE(Evcode, PrintDocument, -35),
        CODE(Evcode, PrintMessage, -36),
        CODE(Evcode, SelectDocument, -37),
        CODE(Evcode, SelectFolder, -39),
        CODE(Evcode, SelectMessage, -43),
        CODE(Evcode, SelectUser, -44),
        CODE(Evcode, TerminateUserSession, -45),
        CODE(Evcode, UpdateDocument, -48),
        CODE(Evcode, UpdateFolder, -52),
        CODE(Evcode, UpdateMessage, -60),
        // Error codes.
        CODE(Ercode, ServiceNoReply, -1),
        CODE(Ercode, NoEr, 0),
        CODE(Ercode, DatabaseConnection, 3),
        CODE(Ercode, DatabaseExecuteStatement, 4),
        CODE(Ercode, DatabaseInvalidArgument, 5),
        CODE(Ercode, DatabaseNullPointer, 6),
        CODE(Ercode, DatabasePrepareStatement, 7),
        CODE(Ercode, DatabaseRuntime, 8),
        CODE(Ercode, ProtoParseFromString, 9),
        CODE(Ercode, ProtoSerializeToString, 10),
        CODE(Ercode, ServiceBadDocumentId, 15),
        CODE(Ercode, ServiceBadDocumentKeyId, 19),
        CODE(Ercode, ServiceBadDocumentSysEnd, 22),
        CODE(Ercode, ServiceBadFolderId, 26),
        CODE(Ercode, ServiceBadFolderKeyId, 30),
        CODE(Ercode, ServiceBadGroupId, 35),
        CODE(Ercode, ServiceBadGroupKeyId, 39),
        CODE(Ercode, ServiceBadId, 44),
        CODE(Ercode, ServiceBadMessageDocumentDocumentId, 46),
        CODE(Ercode, ServiceBadMessageDocumentMessageId, 47),
        CODE(Ercode, ServiceBadMessageFolderId, 50),
        CODE(Ercode, ServiceBadMessageFolderName, 51),
        CODE(Ercode, ServiceBadMessageFolderParentId, 52),
        CODE(Ercode, ServiceBadMessageFolderUserId, 53),
        CODE(Ercode, ServiceBadMessageId, 54),
        CODE(Ercode, ServiceBadMessageSubject, 55),
        CODE(Ercode, ServiceBadMessageTimeDifferential, 56),
        CODE(Ercode, ServiceBadMessageUserId, 58),
        CODE(Ercode, ServiceBadMessageUserMessageId, 59),
        CODE(Ercode, ServiceBadMessageUserUserId, 60),
        CODE(Ercode, ServiceBadName, 62),
        CODE(Ercode, ServiceBadPassword, 63),
        CODE(Ercode, ServiceBadSequenceValue, 64),
        CODE(Ercode, ServiceBadServerTimezone, 65),
        CODE(Ercode, ServiceBadSessionId, 66),
        CODE(Ercode, ServiceBadUserGroupGroupId, 73),
        CODE(Ercode, ServiceBadUserGroupId, 74),
        CODE(Ercode, ServiceBadUserId, 75),
        CODE(Ercode, ServiceCannotAllocateMessageBlock, 80),
        CODE(Ercode, ServiceDecryptionAuthentication, 81),
        CODE(Ercode, ServiceEncryptionAuthentication, 82),
        CODE(Ercode, ServiceInsertSessionRecord, 83),
        CODE(Ercode, ServiceInvalidMajorProtocol, 85),
        CODE(Ercode, ServiceInvalidMinorProtocol, 86),
        CODE(Ercode, ServiceNoDataFound, 90),
        CODE(Ercode, ServiceNoUserFound, 92),
        CODE(Ercode, ServiceVerifyMessageDatabase, 94),
        // What the transport operations return on failure.
        {"Error", common::Error, -1},
    };
    // Rows are independent of each other, so their order matters only to the reader.
    for (const NamedCode &c : cases) {
        // The expectation below prints just the two numbers. The trace adds the name, without
        // which a failure could not be tied to its row.
        SCOPED_TRACE(c.name);
        // An EXPECT lets the loop run on, so one run lists every code that moved and not only the
        // first.
        EXPECT_EQ(c.actual, c.expected);
    }
}

// Checks the operation table in two passes. The first walks the rows and compares the full record
// of each listed major. The second sweeps a span of numbers, listed or not, and compares the
// gateway's answer with the same rule written as ranges, then makes sure that unlisted numbers
// find nothing. The first pass has to fill the set of listed majors before the second can use it.
TEST(CodesTest, OperationTableGivesRoadGatewayAndAuditOfEachMajor)
{
    // Filled by position, so the order of the fields must follow the columns of the table below.
    struct Row
    {
        // Written as a number and not as an Opcode name, so that a renumbered name cannot carry
        // its row along with it.
        int major;
        // Independent of the gateway column: major 20 takes the direct road and 21 the bus, yet
        // both have the default gateway route.
        Road road;
        GatewayRoute gateway;
        // An Evcode number, not an Opcode. The two overlap: -14 as a major is the export of a
        // document to PDF, while -14 as an audit kind, given by major 13, is the deletion of a
        // message's document.
        std::optional<int> audit;
    };
    // Short local names keep each row on one line. Never stands for an operation that is in the
    // table but is not sent, which differs from a number the table does not know: major 5 must be
    // found, major 11 must not.
    constexpr Road Bus = Road::Bus, Direct = Road::Direct, Both = Road::Both, Never = Road::NeverSent,
                   Client = Road::ClientOnly;
    // Default here is a gateway route and has nothing to do with Opcode::Default, the minor code
    // 1. The two do not clash, since the latter is reached only through its scope.
    constexpr GatewayRoute Default = GatewayRoute::Default, LogOn = GatewayRoute::LogOn,
                           Stamp = GatewayRoute::Stamp, Ignore = GatewayRoute::Ignore;
    // Left without a value on purpose. Two empty optionals compare equal and an empty one differs
    // from every number, so a row with None fails as soon as the table gives that major an audit
    // kind of whatever value.
    const std::optional<int> None;
    // Reading a row: {65, Bus, Stamp, -60} says that UpdateMessage goes over the bus, has the
    // Stamp route to itself, and is audited as Evcode::UpdateMessage. The majors 5 and 55 have no
    // name in the value check above but still need their rows, because the table must find them.
    const Row rows[] = {
        {3, Bus, LogOn, -2},
        {4, Bus, Default, -45},
        {5, Never, Default, None},
        {6, Bus, Default, None},
        {7, Bus, Default, -8},
        {8, Bus, Default, None},
        {9, Bus, Default, None},
        {10, Bus, Default, -11},
        {13, Bus, Default, -14},
        {14, Bus, Default, None},
        {15, Bus, Default, -15},
        {16, Bus, Default, -16},
        {17, Bus, Default, None},
        {18, Bus, Default, None},
        {20, Direct, Default, None},
        // The crossings: 21 audits as -23 and 22 as -22, 24 as -25 and 25 as -24.
        {21, Bus, Default, -23},
        {22, Bus, Default, -22},
        {23, Bus, Default, None},
        {24, Bus, Default, -25},
        {25, Bus, Default, -24},
        {28, Bus, Default, -28},
        {29, Bus, Default, None},
        {30, Bus, Default, -29},
        {31, Bus, Default, -30},
        {32, Bus, Default, None},
        {33, Bus, Default, None},
        {35, Direct, Ignore, None},
        {36, Direct, Ignore, None},
        {37, Direct, Ignore, None},
        {39, Direct, Default, None},
        {40, Both, Default, None},
        {41, Both, Default, -37},
        {42, Direct, Ignore, None},
        {43, Both, Default, None},
        {44, Both, Default, -39},
        {45, Both, Default, None},
        {46, Never, Default, None},
        {48, Direct, Ignore, None},
        {49, Bus, Default, None},
        {50, Both, Default, -43},
        {51, Both, Default, None},
        {52, Direct, Default, None},
        {53, Direct, Default, None},
        {54, Both, Default, -44},
        {55, Never, Default, None},
        {56, Bus, Default, None},
        {57, Bus, Default, -48},
        {58, Bus, Default, None},
        {59, Bus, Default, None},
        {60, Bus, Default, -52},
        {64, Bus, Default, None},
        {65, Bus, Stamp, -60},
        {66, Bus, Default, None},
        {67, Bus, Default, None},
        {68, Never, Default, None},
        {69, Direct, Ignore, None},
        {70, Direct, Ignore, None},
        {71, Direct, Ignore, None},
        {72, Direct, Ignore, None},
        {73, Direct, Ignore, None},
        {74, Direct, Ignore, None},
        {75, Direct, Ignore, None},
        // The audited client-side actions, audited on the request itself.
        {-12, Client, Ignore, -6},
        {-13, Client, Ignore, -7},
        {-14, Client, Ignore, -18},
        {-15, Client, Ignore, -19},
        {-16, Client, Ignore, -20},
        {-17, Client, Ignore, -21},
        {-18, Client, Ignore, -33},
        {-19, Client, Ignore, -34},
        {-20, Client, Ignore, -35},
        {-21, Client, Ignore, -36},
        {-26, Client, Ignore, None},
        {-27, Client, Ignore, None},
        {-28, Client, Ignore, None},
        {-29, Client, Ignore, None},
        {-31, Client, Ignore, None},
        {-41, Client, Ignore, None},
        {-43, Client, Ignore, None},
        {-53, Client, Ignore, None},
        {-54, Client, Ignore, None},
        {-57, Client, Ignore, None},
    };
    // Collects the majors that have a row, so that the sweep at the end can tell which numbers
    // must be unknown.
    std::set<int> named;
    for (const Row &row : rows) {
        SCOPED_TRACE("major " + std::to_string(row.major));
        // Recorded before the checks, so a mismatch in the row does not make the sweep treat its
        // major as unlisted.
        named.insert(row.major);
        const std::optional<common::Operation> operation = common::findOperation(row.major);
        // Has to be an ASSERT: the lines below read through the optional, which is undefined when
        // it is empty. A failure leaves the whole test, so neither the remaining rows nor the
        // sweep run after it.
        ASSERT_TRUE(operation.has_value());
        // The record must carry the number it was looked up by, which catches a lookup that lands
        // on a neighbouring entry.
        EXPECT_EQ(operation->major, row.major);
        EXPECT_EQ(operation->road, row.road);
        EXPECT_EQ(operation->gateway, row.gateway);
        // The route can be asked for in two ways, through the record and through this function,
        // and both must give the same answer.
        EXPECT_EQ(common::gatewayRoute(row.major), row.gateway);
        // Compares optionals as a whole, so a missing audit kind and a wrong one both fail.
        EXPECT_EQ(common::auditKind(row.major), row.audit);
    }

    // The gateway's set as the protocol states it in ranges; every other
    // major, negative ones included, names nothing and is ignored.
    const auto gatewayByRanges = [](int major) {
        // Both ends count: in(4, 10) accepts 4 and 10 alike.
        const auto in = [major](int first, int last) { return major >= first && major <= last; };
        // Majors 3 and 65 lie outside the ranges below, which begin at 4 and leave a gap between
        // 64 and 66. The order of these tests therefore does not affect the result.
        if (major == 3)
            return GatewayRoute::LogOn;
        if (major == 65)
            return GatewayRoute::Stamp;
        // The gaps hold two sorts of numbers: majors with a row whose route is Ignore, such as 42
        // and 48, and numbers with no row, such as 11 and 19. The ranges also take in 5, 46, 55
        // and 68, which are never sent but still have the default route.
        if (in(4, 10) || in(13, 18) || in(20, 25) || in(28, 33) || in(39, 41) || in(43, 46) || in(49, 60) ||
            major == 64 || in(66, 68))
            return GatewayRoute::Default;
        // No range reaches below zero, so client-side requests such as -12 end here although they
        // have rows of their own.
        return GatewayRoute::Ignore;
    };
    // The span must contain every listed major, now -57 to 75, with room on both sides. Listed
    // majors are checked here a second time, so a mistake made alike in the table and in a row
    // above still shows against the ranges.
    for (int major = -100; major <= 100; ++major) {
        SCOPED_TRACE("major " + std::to_string(major));
        EXPECT_EQ(common::gatewayRoute(major), gatewayByRanges(major));
        // Minor codes fall in here too. For example, -33 is OpenDocumentKey as a minor but has no
        // row as a major, so looking it up as a major must find nothing.
        if (named.count(major) == 0) {
            // The route alone cannot show that a number is unknown, since Ignore is also the
            // answer for listed majors such as 69. Only the empty record tells the two apart.
            EXPECT_FALSE(common::findOperation(major).has_value());
            EXPECT_FALSE(common::auditKind(major).has_value());
        }
    }
}

// Checks the error table in the same two passes: the listed kinds first, then the other numbers of
// the span, which must name no kind, give the unknown-error text and have no log-on message.
TEST(CodesTest, ErrorTableGivesTextKeyAndLogOnMessageOfEachKind)
{
    // Filled by position, like the row of the operation table.
    struct Row
    {
        int major;
        const char *key; // null: named by the unknown-error text
        // Independent of the key: -1 and 3 have no text key of their own and yet have a log-on
        // message, while 8 has a key and no such message.
        bool logOn;
    };
    // A row with a null key is still a known kind. Code 3 must be found and answer "UnknownErMsg",
    // whereas code 2, which has no row, gives the same text without being found.
    const Row rows[] = {
        {-1, nullptr, true},
        {0, nullptr, false},
        {3, nullptr, true},
        {4, "DatabaseExecuteStatementErMsg", true},
        {5, nullptr, true},
        {6, nullptr, true},
        {7, "DatabasePrepareStatementErMsg", true},
        {8, "DatabaseRuntimeErMsg", false},
        {9, "ProtoParseFromStringErMsg", false},
        {10, "ProtoSerializeToStringErMsg", false},
        {15, "ServiceBadDocumentIdErMsg", false},
        {19, "ServiceBadDocumentKeyIdErMsg", false},
        {22, "ServiceBadDocumentSysEndErMsg", false},
        {26, "ServiceBadFolderIdErMsg", false},
        {30, "ServiceBadFolderKeyIdErMsg", false},
        {35, "ServiceBadGroupIdErMsg", false},
        {39, "ServiceBadGroupKeyIdErMsg", false},
        {44, "ServiceBadIdErMsg", false},
        {46, "ServiceBadMessageDocumentDocumentIdErMsg", false},
        {47, "ServiceBadMessageDocumentMessageIdErMsg", false},
        {50, "ServiceBadMessageFolderIdErMsg", false},
        {51, "ServiceBadMessageFolderNameErMsg", false},
        {52, "ServiceBadMessageFolderParentIdErMsg", false},
        {53, "ServiceBadMessageFolderUserIdErMsg", false},
        {54, "ServiceBadMessageIdErMsg", false},
        {55, "ServiceBadMessageSubjectErMsg", false},
        {56, "ServiceBadMessageTimeDifferentialErMsg", false},
        {58, "ServiceBadMessageUserIdErMsg", false},
        {59, "ServiceBadMessageUserMessageIdErMsg", false},
        {60, "ServiceBadMessageUserUserIdErMsg", false},
        {62, "ServiceBadNameErMsg", false},
        {63, "ServiceBadPasswordErMsg", true},
        {64, "ServiceBadSequenceValueErMsg", true},
        {65, "ServiceBadServerTimezoneErMsg", false},
        {66, "ServiceBadSessionIdErMsg", false},
        {73, "ServiceBadUserGroupGroupIdErMsg", false},
        {74, "ServiceBadUserGroupIdErMsg", false},
        {75, "ServiceBadUserIdErMsg", false},
        {80, "ServiceCannotAllocateMessageBlockErMsg", false},
        {81, "ServiceDecryptionAuthenticationErMsg", true},
        {82, "ServiceEncryptionAuthenticationErMsg", true},
        {83, "ServiceInsertSessionRecordErMsg", true},
        {85, "ServiceInvalidMajorProtocolErMsg", true},
        {86, "ServiceInvalidMinorProtocolErMsg", true},
        {90, "ServiceNoDataFoundErMsg", false},
        {92, "ServiceNoUserFoundErMsg", true},
        {94, "ServiceVerifyMessageDatabaseErMsg", false},
    };
    // Keeps the codes that have a row out of the sweep below, which expects the opposite of them.
    std::set<int> listed;
    for (const Row &row : rows) {
        SCOPED_TRACE("major error " + std::to_string(row.major));
        listed.insert(row.major);
        // Must hold for 0 and for the rows without a key as well. As an ASSERT it ends the test at
        // the first kind that is not found.
        ASSERT_TRUE(common::findErrorKind(row.major).has_value());
        // Compares the characters and not the pointers, so it does not matter where the table
        // keeps its strings. A null key in the row is turned into the fallback text first: for
        // code 5 the expected string is "UnknownErMsg", for code 15 it is
        // "ServiceBadDocumentIdErMsg".
        EXPECT_STREQ(common::errorTextKey(row.major), row.key ? row.key : "UnknownErMsg");
        EXPECT_EQ(common::hasLogOnMessage(row.major), row.logOn);
    }
    // Codes that name no kind (1 is the header's own default).
    for (int major = -100; major <= 100; ++major) {
        // Listed codes were checked in full above and would fail the expectations below, as each
        // of them names a kind.
        if (listed.count(major) != 0)
            continue;
        SCOPED_TRACE("major error " + std::to_string(major));
        // Tells an unknown code from a known kind without a text, which the text key on the next
        // line cannot do.
        EXPECT_FALSE(common::findErrorKind(major).has_value());
        // An unknown code still yields a usable key and not a null pointer.
        EXPECT_STREQ(common::errorTextKey(major), "UnknownErMsg");
        // A code with no kind must answer false, so a number that is not in the table cannot pass
        // for one with a log-on message.
        EXPECT_FALSE(common::hasLogOnMessage(major));
    }
}
