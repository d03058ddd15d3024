/*
 * Pins the text, the filtering and the log output of CEF audit records. Most tests set the
 * logged-on user's audit word with setAudits(), build a Record or a concrete event, and compare
 * the string logEvent() returns with the line the fixture's recorder took from ACE. setAudits()
 * has to come before logEvent(), because a record whose severity is not audited gives an empty
 * string. Lines are read back with pairs() and keys(), which leave escapes as written, so expected
 * values contain them too. The two source tests at the end do without the fixture, since they
 * check the real system source that the fixture replaces.
 */
#include "gui/log/logevent.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include <QCoreApplication>

#include <ace/Log_Msg.h>

#include <gtest/gtest.h>

#include "core/lib/registry.h"
#include "gui/log/copymessagetoclipboardlogevent.h"
#include "gui/log/insertdocumentkeylogevent.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "logeventtestfixture.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "support/scopedenvironment.h"

namespace {

// A record whose header the test fills in as an event class would.
class Record : public LogEvent
{
public:
    // Severity 4 is the default, so a plain Record depends on bit 4 of the audit word, and its
    // details on bit 14. m_cefVersion is left to the base, which supplies the leading CEF:0 of the
    // header.
    Record(cef::Severity severity = static_cast<cef::Severity>(4))
    {
        m_cefDeviceVendor = "Vendor";
        m_cefDeviceProduct = "Product";
        m_cefDeviceVersion = "1.0.0";
        m_cefDeviceEventClassId = 25;
        m_cefName = "insert document key";
        m_cefSeverity = severity;
    }
    using LogEvent::m_cefDeviceEventClassId;
    using LogEvent::m_cefDeviceProduct;
    using LogEvent::m_cefDeviceVendor;
    using LogEvent::m_cefDeviceVersion;
    using LogEvent::m_cefName;
    using LogEvent::m_cefSeverity;
    using LogEvent::m_cefVersion;
};

} // namespace

// No pair is added here: the three keys come from the constructor, with the values of the source
// provider that SetUp() installed.
TEST_F(LogEventTest, ConstructorAddsThePinnedSource)
{
    Record record;
    EXPECT_EQ(record.extension(), "shost=audit-host spid=4242 suser=alice");
}

TEST_F(LogEventTest, HeaderIsSevenFieldsEachFollowedByABar)
{
    Record record;
    // The version counts as the first field, and the closing bar lets the extension be appended
    // directly.
    EXPECT_EQ(record.header(), "CEF:0|Vendor|Product|1.0.0|25|insert document key|4|");
    // Header fields are written as they stand.
    record.m_cefDeviceProduct = "Pro|duct";
    // The extra bar is not escaped, so counting seven bars in this header would end after the
    // name, and the extension would seem to begin at "4|". Helpers that split lines need names
    // without bars.
    EXPECT_EQ(record.header(), "CEF:0|Vendor|Pro|duct|1.0.0|25|insert document key|4|");
}

TEST_F(LogEventTest, HeaderIsEmptyWhenAnyTextFieldIsEmpty)
{
    const struct
    {
        const char *field;
        // A pointer to a member of the base converts to this type. The using declarations in
        // Record are what make the members accessible here.
        std::string Record::*member;
    } cases[] = {
        {"version", &Record::m_cefVersion},
        {"vendor", &Record::m_cefDeviceVendor},
        {"product", &Record::m_cefDeviceProduct},
        {"device version", &Record::m_cefDeviceVersion},
        {"name", &Record::m_cefName},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // A new record for each case keeps the other four texts filled, so that the one named by
        // the trace must be what empties the header.
        Record record;
        record.*c.member = "";
        EXPECT_EQ(record.header(), "");
    }
}

TEST_F(LogEventTest, ExtensionOrdersKeysByteWiseAndKeepsTheFirstValue)
{
    // Byte order puts digits before letters and a prefix before its longer forms: cn1, cn1Label,
    // cn2, and cnt only after cn2Label, because 't' is greater than '2'.
    const std::vector<std::string> systemOrder = {
        "cn1",    "cn1Label", "cn2",        "cn2Label", "cnt", "cs1",      "cs1Label",
        "cs2",    "cs2Label", "cs3",        "cs3Label", "cs4", "cs4Label", "deviceDirection",
        "dpt",    "dst",      "externalId", "in",       "msg", "out",      "outcome",
        "reason", "shost",    "spid",       "suser"};
    Record record;
    // Adding the keys backwards shows that the order comes from sorting, not from the calls.
    // shost, spid and suser are already present from the constructor, and adding them again must
    // not list them twice.
    for (auto key = systemOrder.rbegin(); key != systemOrder.rend(); ++key)
        record.addKeyValuePair(*key, std::string("v"));
    EXPECT_EQ(keys(record.header() + record.extension()), systemOrder);

    // A later number and a later text are both ignored, so a caller cannot correct a pair by
    // adding it a second time.
    record.addKeyValuePair("cnt", 2);
    record.addKeyValuePair("cn1", std::string("changed"));
    EXPECT_EQ(pairs(record.header() + record.extension()).at("cnt"), "v");
    EXPECT_EQ(pairs(record.header() + record.extension()).at("cn1"), "v");
}

TEST_F(LogEventTest, NumbersAreWrittenInDecimal)
{
    Record record;
    record.addKeyValuePair("cn1", -42);
    record.addKeyValuePair("cn2", INT_MIN);
    // UINT_MAX shows that unsigned values keep their own type: passed through int it would read
    // -1.
    record.addKeyValuePair("cnt", UINT_MAX);
    // Zero is a value like the others and must not drop the pair.
    record.addKeyValuePair("in", 0);
    const auto fields = pairs(record.header() + record.extension());
    EXPECT_EQ(fields.at("cn1"), "-42");
    EXPECT_EQ(fields.at("cn2"), "-2147483648");
    EXPECT_EQ(fields.at("cnt"), "4294967295");
    EXPECT_EQ(fields.at("in"), "0");
}

TEST_F(LogEventTest, TextValuesAreStoredEscaped)
{
    Record record;
    // The value is the five characters a=b\c. A backslash goes before the equals sign and before
    // the backslash, which gives a\=b\\c.
    record.addKeyValuePair("cs1", std::string("a=b\\c"));
    // The line break becomes a backslash and an n, while the bars stay as they are: the header
    // ends at its seventh bar, so later ones separate nothing.
    record.addKeyValuePair("cs2", std::string("Plan\nCEF:0|forged|record|1|1|x|10|"));
    EXPECT_EQ(pairs(record.header() + record.extension()).at("cs1"), "a\\=b\\\\c");
    EXPECT_EQ(pairs(record.header() + record.extension()).at("cs2"), "Plan\\nCEF:0|forged|record|1|1|x|10|");
}

TEST_F(LogEventTest, AuditWordSelectsSeveritiesAndTheirDetails)
{
    // For severities 1 to 10, bit n of the word admits records of severity n and bit n + 10 their
    // details. Severity 10 thus uses 1024 (bit 10) and 1048576 (bit 20). The two bits are
    // independent. Severities 0 and 11 are refused even with all bits set, although a plain shift
    // would find a set bit for them.
    const struct
    {
        quint32 audits;
        int severity;
        bool audited;
        bool details;
    } cases[] = {
        {16, 4, true, false},    // bit 4
        {16384, 4, false, true}, // bit 14 alone: details without the record itself
        {16400, 4, true, true},  // bits 4 and 14
        {16400, 3, false, false},
        {2, 1, true, false},
        {2048, 1, false, true},
        {1024, 10, true, false},
        {1048576, 10, false, true},
        {1, 1, false, false},            // bit 0 is not read
        {0xFFE00000u, 10, false, false}, // nor bits 21 to 31
        {0xFFFFFFFFu, 0, false, false},
        {0xFFFFFFFFu, 11, false, false},
        {0, 4, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "audits " << c.audits << " severity " << c.severity);
        const auto severity = static_cast<cef::Severity>(c.severity);
        EXPECT_EQ(LogEvent::auditsSeverity(c.audits, severity), c.audited);
        EXPECT_EQ(LogEvent::auditsDetails(c.audits, severity), c.details);

        // The static functions above take the word as an argument; the members below have to find
        // it through the user in the registry. For an audit word of 0, setAudits() leaves no user
        // at all, so that case also covers nobody being logged on.
        setAudits(c.audits);
        Record record(severity);
        EXPECT_EQ(record.auditEvent(), c.audited);
        EXPECT_EQ(record.addEventDetails(), c.details);
    }
}

TEST_F(LogEventTest, NobodyLoggedOnOrNoAuditWordAuditsNothing)
{
    // There is no setAudits() call before this, because the first check needs a registry without a
    // user. The next two add a user without a descriptor, then a descriptor without an audit word.
    Record record;
    EXPECT_FALSE(record.auditEvent());

    vuka::data::User withoutDescriptor;
    withoutDescriptor.set_user_id(3);
    Registry::instance().setUser(withoutDescriptor);
    EXPECT_FALSE(record.auditEvent());

    vuka::data::User withoutAudits;
    // With all permission bits set, the check would fail if permissions were ever read in place of
    // the audit word.
    withoutAudits.mutable_user_security_descriptor()->set_permissions(0xFFFFFFFFu);
    Registry::instance().setUser(withoutAudits);
    EXPECT_FALSE(record.auditEvent());
    EXPECT_EQ(record.logEvent(cef::SuccessOutcome), "");
}

TEST_F(LogEventTest, LogEventWritesTheLineAtItsSeveritysPriority)
{
    // Indexed by severity minus one. The priority does not rise steadily with the severity: 3 is
    // written as an error, but 4 as a notice again.
    const ACE_Log_Priority priorities[] = {LM_NOTICE, LM_WARNING, LM_ERROR, LM_NOTICE,  LM_WARNING,
                                           LM_ERROR,  LM_WARNING, LM_ERROR, LM_WARNING, LM_ERROR};
    setAudits(AllSeverities);
    for (int severity = 1; severity <= 10; ++severity) {
        SCOPED_TRACE(severity);
        // The recorder keeps the lines of the whole test, so each pass checks for growth by one.
        const std::size_t before = logged().size();
        Record record(static_cast<cef::Severity>(severity));
        const std::string line = record.logEvent(cef::SuccessOutcome);
        // Has to be an ASSERT: with nothing logged, back() on the empty vector below would be
        // undefined.
        ASSERT_EQ(logged().size(), before + 1);
        EXPECT_EQ(logged().back().priority, priorities[severity - 1]);
        EXPECT_EQ(logged().back().text, line);
        EXPECT_EQ(LogEvent::logPriority(static_cast<cef::Severity>(severity)), priorities[severity - 1]);
    }
}

// Where the log is a stream (a terminal, a file), each record is a line of
// its own.
TEST_F(LogEventTest, EachRecordIsALineOfItsOwnOnAStream)
{
    setAudits(AllSeverities);
    std::ostringstream stream;
    // The false tells ACE not to take ownership: the stream is a local variable and must not be
    // deleted by the logger.
    ACE_LOG_MSG->msg_ostream(&stream, false);
    ACE_LOG_MSG->set_flags(ACE_Log_Msg::OSTREAM);
    std::string expected;
    for (const char *name : {"first", "second", "third"}) {
        Record record;
        record.m_cefName = name;
        // The returned string has no line break at its end; the one expected on the stream is
        // added on output.
        expected += record.logEvent(cef::SuccessOutcome) + "\n";
    }
    // ACE's log object outlives this test, so the flag and the pointer must be withdrawn before
    // the stream goes out of scope. For the same reason no ASSERT stands between setting and
    // clearing them, as it could return early.
    ACE_LOG_MSG->clr_flags(ACE_Log_Msg::OSTREAM);
    ACE_LOG_MSG->msg_ostream(nullptr, false);
    EXPECT_EQ(stream.str(), expected);
}

TEST_F(LogEventTest, OutcomeIsAddedOnceAndNoOutcomeAddsNone)
{
    setAudits(AllSeverities);
    Record none;
    // Counts the key instead of reading its value, because the pair must be absent and not merely
    // empty.
    EXPECT_EQ(pairs(none.logEvent(cef::NoOutcome)).count("outcome"), 0u);

    Record record;
    EXPECT_EQ(pairs(record.logEvent(cef::FailureOutcome)).at("outcome"), "failure");
    // A second call keeps the first outcome and writes the line again.
    EXPECT_EQ(pairs(record.logEvent(cef::SuccessOutcome)).at("outcome"), "failure");
    // One line from the record without an outcome and two from the other: a repeated call is
    // logged again, not suppressed.
    EXPECT_EQ(logged().size(), 3u);
}

TEST_F(LogEventTest, LineIsAnArgumentNeverTheFormat)
{
    setAudits(AllSeverities);
    Record record;
    // Used as an ACE format, %a would abort the program, %s and %d would read arguments that were
    // never passed, and %% would shrink to one sign. The text must come through unchanged, since
    // percent signs are not escaped either.
    record.addKeyValuePair("cs1", std::string("100%a %s %d %n%%"));
    const std::string line = record.logEvent(cef::SuccessOutcome);
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged().back().text, line);
    EXPECT_EQ(pairs(line).at("cs1"), "100%a %s %d %n%%");
}

TEST_F(LogEventTest, ALineBreakInAValueCannotStartASecondLine)
{
    setAudits(AllSeverities);
    Record record;
    // Left unescaped, the part after the break would read as a complete record of a logon by root.
    // Its own equals sign is escaped as well, so suser=root is not taken for a pair.
    record.addKeyValuePair(
        "cs1", std::string("Plan\r\nCEF:0|Vendor|Product|1.0.0|1|authenticate user|4|suser=root"));
    const std::string line = record.logEvent(cef::SuccessOutcome);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    // Checks the log as well as the returned string, as the log is where a second line would do
    // harm.
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged().back().text.find('\n'), std::string::npos);
}

// The system log takes the record as a C string: a NUL in a name must not
// end it before the pairs that follow the name's.
TEST_F(LogEventTest, ANulInAValueCannotCutTheRecordShort)
{
    setAudits(AllSeverities);
    Record record;
    // The length is given because construction from a plain C string would stop at the first NUL.
    // It counts 4 letters, the NUL, 9 more characters and the literal's closing NUL, 15 in all, so
    // the value has one NUL inside and one at its end.
    record.addKeyValuePair("cs1", std::string("Plan\0 forged=1", 15));
    const std::string line = record.logEvent(cef::SuccessOutcome);
    EXPECT_EQ(line.find('\0'), std::string::npos);
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged().back().text, line);
    const auto found = pairs(logged().back().text);
    // These keys sort after cs1, so they are the ones that would be lost if the record ended at
    // the NUL.
    for (const char *key : {"outcome", "shost", "spid", "suser"})
        EXPECT_EQ(found.count(key), 1u) << key;
    // The equals sign after "forged" is escaped, so the word stays part of the value of cs1.
    EXPECT_EQ(found.count("forged"), 0u);
}

// A name or subject is outside text: whatever control characters it holds,
// the record written shows them as escapes, so that it cannot move the
// cursor, end the line or reorder what a terminal or viewer shows of it.
TEST_F(LogEventTest, ControlCharactersInAValueAreWrittenAsEscapes)
{
    const struct
    {
        const char *name;
        std::string value;
        std::string written;
    } cases[] = {
        {"escape, C0", "a\x1b[2Jb", "a\\x1B[2Jb"},
        {"delete",
         "a\x7f"
         "b",
         "a\\x7Fb"},
        {"tab stays", "a\tb", "a\tb"},
        {"U+0085 next line",
         "a\xc2\x85"
         "b",
         "a\\u0085b"},
        {"U+009B control sequence introducer",
         "a\xc2\x9b"
         "2Jb",
         "a\\u009B2Jb"},
        {"U+0080, first C1", "\xc2\x80", "\\u0080"},
        {"U+009F, last C1", "\xc2\x9f", "\\u009F"},
        {"U+00A0 is no control",
         "a\xc2\xa0"
         "b",
         "a\xc2\xa0"
         "b"},
        {"U+2028 line separator",
         "a\xe2\x80\xa8"
         "b",
         "a\\u2028b"},
        {"U+2029 paragraph separator",
         "a\xe2\x80\xa9"
         "b",
         "a\\u2029b"},
        {"U+061C Arabic letter mark", "\xd8\x9c", "\\u061C"},
        {"U+200E left-to-right mark", "\xe2\x80\x8e", "\\u200E"},
        {"U+200F right-to-left mark", "\xe2\x80\x8f", "\\u200F"},
        {"U+202A left-to-right embedding", "\xe2\x80\xaa", "\\u202A"},
        {"U+202E right-to-left override",
         "report\xe2\x80\xae"
         "fdp.exe",
         "report\\u202Efdp.exe"},
        {"U+2066 left-to-right isolate", "\xe2\x81\xa6", "\\u2066"},
        {"U+2069 pop directional isolate", "\xe2\x81\xa9", "\\u2069"},
        {"U+2065 is no control", "\xe2\x81\xa5", "\xe2\x81\xa5"},
        // A lone byte 0x9B is a control sequence introducer to a terminal
        // that reads the log as eight-bit text.
        {"a byte outside UTF-8",
         "a\x9b"
         "2Jb",
         "a\\x9B2Jb"},
        {"a cut-off sequence", "a\xe2\x80", "a\\xE2\\x80"},
        {"an overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"an encoded surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"a letter outside the basic plane", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    setAudits(AllSeverities);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Record record;
        record.addKeyValuePair("cs1", c.value);
        record.logEvent(cef::SuccessOutcome);
        ASSERT_FALSE(logged().empty());
        // Reads the logged text, not the returned string, because the log is what a terminal
        // shows. pairs() does not undo escapes, so the comparison sees them as written.
        EXPECT_EQ(pairs(logged().back().text).at("cs1"), c.written);
    }
}

TEST_F(LogEventTest, IncompleteRecordIsRefusedAndNamesTheFailedCheck)
{
    // All severities are audited, so the spoiled field is the only reason left for a refusal.
    setAudits(AllSeverities);
    const struct
    {
        // Breaks a single requirement of a record that is otherwise complete; check is the
        // expression the error line must quote. Severity 11 is not the null severity, so it passes
        // that check and is stopped only by auditEvent().
        std::function<void(Record &)> spoil;
        const char *check;
    } cases[] = {
        {[](Record &r) { r.m_cefVersion.clear(); }, "! m_cefVersion.empty()"},
        {[](Record &r) { r.m_cefDeviceVendor.clear(); }, "! m_cefDeviceVendor.empty()"},
        {[](Record &r) { r.m_cefDeviceProduct.clear(); }, "! m_cefDeviceProduct.empty()"},
        {[](Record &r) { r.m_cefDeviceVersion.clear(); }, "! m_cefDeviceVersion.empty()"},
        {[](Record &r) { r.m_cefDeviceEventClassId = cef::NullClassId; },
         "cef::NullClassId != m_cefDeviceEventClassId"},
        {[](Record &r) { r.m_cefName.clear(); }, "! m_cefName.empty()"},
        {[](Record &r) { r.m_cefSeverity = cef::NullSeverity; }, "cef::NullSeverity != m_cefSeverity"},
        {[](Record &r) { r.m_cefSeverity = static_cast<cef::Severity>(11); }, "auditEvent()"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.check);
        const std::size_t before = logged().size();
        Record record;
        c.spoil(record);
        EXPECT_EQ(record.logEvent(cef::SuccessOutcome), "");
        // A refusal is not silent: one error line takes the place of the record.
        ASSERT_EQ(logged().size(), before + 1);
        EXPECT_EQ(logged().back().priority, LM_ERROR);
        EXPECT_NE(logged().back().text.find("gui/log/logevent"), std::string::npos);
        EXPECT_NE(logged().back().text.find(c.check), std::string::npos);
        // Nothing of the header may appear in the error line, or a reader of the log could take it
        // for a record.
        EXPECT_EQ(logged().back().text.find("CEF:0"), std::string::npos);
    }
}

// A value too long for the system log is cut, and marked: the line returned
// is the line the log receives, whole.
TEST_F(LogEventTest, LongLineIsReturnedAsLogged)
{
    setAudits(AllSeverities);
    Record record;
    // An x needs no escape, so the cut value must be a plain run of x followed by the mark.
    record.addKeyValuePair("cs1", std::string(20000, 'x'));
    const std::string line = record.logEvent(cef::SuccessOutcome);
    const std::string value = pairs(line).at("cs1");
    EXPECT_LT(value.size(), 20000u);
    // The expected text is built from the length found, so the test fixes the form of a cut value
    // but not the exact place of the cut.
    EXPECT_EQ(value, std::string(value.size() - std::strlen(cef::CutMark), 'x') + cef::CutMark);
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged().back().text, line);
}

namespace {

// An escaped value read back; nothing when an escape in it is cut short or
// is none that escaping writes.
std::optional<std::string> unescaped(const std::string &value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        // Steps onto the letter after the backslash. If there is none, the value ended in the
        // middle of an escape.
        if (++i == value.size())
            return std::nullopt;
        const char kind = value[i];
        // The number of hex digits that follow the letter; 0 means an escape of a single
        // character.
        const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        if (digits == 0) {
            const std::map<char, char> single = {{'\\', '\\'}, {'=', '='}, {'r', '\r'}, {'n', '\n'}};
            if (single.count(kind) == 0)
                return std::nullopt;
            text += single.at(kind);
            continue;
        }
        if (value.size() - i - 1 < digits)
            return std::nullopt;
        const std::string hex = value.substr(i + 1, digits);
        // Must come before std::stoul, which would also accept a sign, a leading blank or
        // lower-case digits, and would throw if it found no digit.
        if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos)
            return std::nullopt;
        const auto code = static_cast<char32_t>(std::stoul(hex, nullptr, 16));
        if (kind == 'x')
            text += static_cast<char>(code);
        else
            text += QStringView(QChar::fromUcs4(code)).toUtf8().toStdString();
        // Leaves i on the last digit; the loop's own increment then moves past it.
        i += digits;
    }
    return text;
}

// Repeats a whole string, which the constructor of std::string can do only for one char; the units
// here are often characters of several bytes.
std::string repeated(const std::string &unit, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

const std::string RightToLeftOverride = "\xE2\x80\xAE";
const std::string ZeroWidthSpace = "\xE2\x80\x8B";
const std::string TagLetterA = "\xF3\xA0\x81\x81";
// Two bytes in UTF-8, so a cut at a fixed byte count could fall between them.
const std::string EWithAcute = "\xC3\xA9";

// The id and the size are constant, so two lines built from these requests differ only through the
// subject.
std::string copiedMessage(const std::string &subject)
{
    vuka::data::LogEventCopyMessageToClipboardRequest request;
    request.mutable_message()->set_message_id(31);
    request.mutable_message()->set_message_subject(subject);
    request.set_size(5000);
    return request.SerializeAsString();
}

// The parameters come in the order of the keys cs1 to cs4. The test finds the original of a value
// by that position, so the two orders must stay the same.
std::string grantedKey(const std::string &documentName, const std::string &lastName,
                       const std::string &firstName, const std::string &middleName)
{
    vuka::data::InsertDocumentKeyRequest request;
    auto *key = request.mutable_document_key();
    key->mutable_document_key_document()->set_document_id(42);
    key->mutable_document_key_document()->set_document_name(documentName);
    key->mutable_document_key_user()->set_user_id(7);
    key->mutable_document_key_user()->set_user_last_name(lastName);
    key->mutable_document_key_user()->set_user_first_name(firstName);
    key->mutable_document_key_user()->set_user_middle_name(middleName);
    return request.SerializeAsString();
}

} // namespace

// The system log keeps the first 4 KiB of a record. However long the names
// and subjects a sender chose, and however much their escapes add, the line
// it receives holds every pair the record has, the identifying ones as they
// are, and each cut value ends at a whole character, never inside an escape.
TEST_F(LogEventTest, EveryPairReachesTheSystemLogWhateverTheValues)
{
    // The sizes are chosen so that a text fills the 4 KiB alone, if need be by its escapes: 700
    // overrides take 2100 bytes as sent but 4200 as written. The last case has short names beside
    // a long one, and those may come through uncut.
    const struct
    {
        const char *name;
        // Names the texts of one record: the message's subject, or the
        // document's name and the user's three names.
        std::vector<std::string> texts;
    } cases[] = {
        {"a subject of 5,000 letters", {std::string(5000, 'S')}},
        {"a subject of 700 right-to-left overrides", {repeated(RightToLeftOverride, 700)}},
        {"a subject of 1,500 tag characters", {repeated(TagLetterA, 1500)}},
        {"a subject of escaped signs", {repeated("=\\", 3000)}},
        {"a subject of letters and overrides", {repeated("a" + RightToLeftOverride, 2000)}},
        {"four long names",
         {repeated(EWithAcute, 3000), std::string(4000, 'N'), repeated(ZeroWidthSpace, 1500),
          repeated("\\", 5000)}},
        {"four names, one long", {"Plan", "Ng", std::string(9000, 'K'), "Lee"}},
    };
    // The number of texts selects the event: one is a message subject, four are the names in a key
    // request.
    const auto lineOf = [](const std::vector<std::string> &texts) {
        if (texts.size() == 1) {
            CopyMessageToClipboardLogEvent event(common::Opcode::LogEventCopyMessageToClipboard, 1,
                                                 copiedMessage(texts[0]));
            return event();
        }
        InsertDocumentKeyLogEvent event(common::Opcode::InsertDocumentKey, 1,
                                        grantedKey(texts[0], texts[1], texts[2], texts[3]), 0, 0, "");
        return event();
    };
    // A key's position here is the index of its text in the case: cs3 is at 2 and stands for
    // texts[2], the first name.
    const char *textKeys[] = {"cs1", "cs2", "cs3", "cs4"};
    setAudits(AllSeveritiesWithDetails);
    MessageDispatcher::setSessionId(9001);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same event with one-letter texts is the yardstick: it shows which keys the record
        // has and what its other values are when nothing needs cutting.
        const std::vector<std::string> plainTexts(c.texts.size(), "x");
        const std::string plainLine = lineOf(plainTexts);
        const auto plain = pairs(plainLine);
        // Taken after the short line was logged, so that only the long one is counted.
        const std::size_t before = logged().size();
        const std::string line = lineOf(c.texts);
        ASSERT_EQ(logged().size(), before + 1);
        // Nothing of the line was lost on the way.
        EXPECT_EQ(logged().back().text, line);
        const auto found = pairs(logged().back().text);
        EXPECT_EQ(keys(logged().back().text), keys(plainLine));
        for (const auto &[key, value] : plain) {
            SCOPED_TRACE(key);
            // The value of cnt is not compared; that the key is there was already checked with the
            // key lists above.
            if (key == "cnt")
                continue;
            const auto text = std::find(std::begin(textKeys), std::end(textKeys), key);
            // A key that holds none of the texts must have exactly the value it has in the short
            // line.
            if (text == std::end(textKeys)) {
                EXPECT_EQ(found.at(key), value);
                continue;
            }
            const std::string &original = c.texts[static_cast<std::size_t>(text - std::begin(textKeys))];
            std::string written = found.at(key);
            // Equal to the whole text in escaped form, so nothing was cut and there is no mark to
            // look for.
            if (cef::extension(original) == written)
                continue;
            // Guards the subtraction below, which would wrap around for a value shorter than the
            // mark.
            ASSERT_GE(written.size(), std::strlen(cef::CutMark));
            ASSERT_EQ(written.substr(written.size() - std::strlen(cef::CutMark)), cef::CutMark);
            written.resize(written.size() - std::strlen(cef::CutMark));
            const std::optional<std::string> kept = unescaped(written);
            ASSERT_TRUE(kept.has_value()) << "an escape was cut: " << written.substr(written.size() - 12);
            // Escaping the kept text again must give the same characters. Half a character would
            // not: a lone byte C3 left by a cut would come back as \xC3.
            EXPECT_EQ(cef::extension(*kept), written) << "a character was cut";
            // What was kept must be the beginning of the original, with nothing changed or left
            // out before the cut.
            EXPECT_EQ(original.compare(0, kept->size(), *kept), 0);
            // A cut value still says much of what it was.
            EXPECT_GT(written.size(), 400u);
        }
    }
}

TEST(LogEventSourceTest, UserComesFromUserThenUsernameThenUnknown)
{
    const struct
    {
        // An empty value and a missing one are treated alike: both pass the choice on to USERNAME,
        // and then to "unknown".
        std::optional<std::string> user;
        std::optional<std::string> username;
        std::string expected;
    } cases[] = {
        {"bob", "carol", "bob"},
        {"", "alice", "alice"},
        {std::nullopt, "alice", "alice"},
        {"", "", "unknown"},
        {std::nullopt, std::nullopt, "unknown"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        // Both variables are controlled in each case, so the account that runs the tests cannot
        // decide the result.
        ScopedEnvironment user("USER", c.user);
        ScopedEnvironment username("USERNAME", c.username);
        // The cases run in one process and expect different names, so the environment must be read
        // on each call and not remembered.
        EXPECT_EQ(LogEvent::systemSource().userName, c.expected);
    }
}

TEST(LogEventSourceTest, SystemSourceNamesThisProcessAndHost)
{
    const LogEvent::Source source = LogEvent::systemSource();
    // Qt returns the process id as a 64-bit number, hence the cast to the type of the field.
    EXPECT_EQ(source.processId, static_cast<int>(QCoreApplication::applicationPid()));
    // The name depends on the machine, so only its presence can be checked.
    EXPECT_FALSE(source.hostName.empty());
}
