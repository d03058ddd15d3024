// Laying one window's edit of a record over the record as the server holds it
// now: what the window changed goes in, bit by bit in a bit word; what was
// saved since stays; a field both changed to different values is a clash,
// and so is a group of fields named together that both changed and differ in.
#include "core/proxy/recordmerge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "core/proxy/securitydescriptorproxy.h"
#include "documentkey3.pb.h"

namespace {

namespace vd = vuka::data;
using recordmerge::Clash;

// Runs a three-way merge of a document key over a table of cases. Each case starts from the key as
// read, applies the window's edit to one copy and the other party's save to a second, and asks
// Clashing which fields collide. Lay then writes the edit into a copy of the stored key, once for
// each way of settling a clash. The expected key is built from the key as read, so a case states
// in full what has to come out, including what was saved since.
constexpr std::uint32_t Master = 1U;
constexpr std::uint32_t January = 1U << 1;
// Equal in value to Master, but meant for the permissions word, while Master and January belong to
// the active word.
constexpr std::uint32_t View = 1U;
constexpr std::uint32_t Print = 1U << 11;

// The common starting point. All 20 active bits are on, so cases can switch bits off, and the
// region and password are present but empty, so a case can clear one and see whether absence
// counts as a change.
vd::DocumentKey readKey()
{
    vd::DocumentKey key;
    key.mutable_document_key_user()->set_user_id(5);
    key.set_document_key_description("as read");
    key.set_document_key_document_revision("9999-12-31 00:00:00");
    vd::SecurityDescriptor &conditions = *key.mutable_document_key_security_descriptor();
    conditions.set_active(0xFFFFFU);
    conditions.set_active_from("00:00:00");
    conditions.set_active_to("00:00:00");
    conditions.set_active_region("");
    conditions.set_password("");
    conditions.set_permissions(View | Print);
    conditions.set_session_duration(0);
    return key;
}

using Change = std::function<void(vd::DocumentKey &)>;

const Change Nothing = [](vd::DocumentKey &) {};

// The fields a keyring writes of a document key.
const std::vector<int> KeyringFields{vd::DocumentKey::kDocumentKeySecurityDescriptorFieldNumber,
                                     vd::DocumentKey::kDocumentKeyDocumentRevisionFieldNumber};

// The daily window's start, end and zone, one value between them.
const recordmerge::Together Window{{vd::SecurityDescriptor::descriptor()->FindFieldByName("active_from"),
                                    vd::SecurityDescriptor::descriptor()->FindFieldByName("active_to"),
                                    vd::SecurityDescriptor::descriptor()->FindFieldByName("active_region")}};

// Writes all three fields even where a value is the one already read. A field counts as changed by
// its value, so passing "00:00:00" again is no edit of that field.
void SetWindow(vd::DocumentKey &key, const char *from, const char *to, const char *region)
{
    vd::SecurityDescriptor &conditions = *key.mutable_document_key_security_descriptor();
    conditions.set_active_from(from);
    conditions.set_active_to(to);
    conditions.set_active_region(region);
}

// Clashes are reported as dotted paths from the record down to the field. The vectors are compared
// whole, so the order of the names counts too.
const std::vector<std::string> WindowNames{"document_key_security_descriptor.active_from",
                                           "document_key_security_descriptor.active_to",
                                           "document_key_security_descriptor.active_region"};

TEST(RecordMergeTest, TheWindowsChangesGoOverWhatWasSavedSince)
{
    const struct
    {
        const char *name;
        Change edit;  // the window's user, on the key as the window read it
        Change saved; // saved since by another window or client
        // Empty when the two sides can be combined without a choice.
        std::vector<std::string> clashing;
        // Has to repeat the saved changes as well, because it is applied to the key as read and
        // not to the stored one.
        Change expectedKeepStored; // over the key as read, what the merge holds
        // Null where nothing clashes; the loop then expects the same result from both ways of
        // settling.
        Change expectedKeepEdited;
    } cases[] = {
        {"switched off since, the hours changed here",
         [](vd::DocumentKey &k) {
             // The two sides touch different fields, so both changes survive: the key stays
             // switched off and has the new start.
             k.mutable_document_key_security_descriptor()->set_active_from("09:00:00");
         },
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_active(0xFFFFEU); },
         {},
         [](vd::DocumentKey &k) {
             k.mutable_document_key_security_descriptor()->set_active(0xFFFFEU);
             k.mutable_document_key_security_descriptor()->set_active_from("09:00:00");
         },
         nullptr},
        {"switched off since, January and Print unticked here",
         [](vd::DocumentKey &k) {
             // Read 0xFFFFF, edited 0xFFFFD, stored 0xFFFFE: each side cleared a different bit, so
             // the merge is 0xFFFFC and no clash. Writing the edited word whole would switch the
             // key back on. Permissions go from 0x801 to 1, a change made on this side alone.
             k.mutable_document_key_security_descriptor()->set_active(0xFFFFFU & ~January);
             k.mutable_document_key_security_descriptor()->set_permissions(View);
         },
         [](vd::DocumentKey &k) {
             k.mutable_document_key_security_descriptor()->set_active(0xFFFFFU & ~Master);
         },
         {},
         [](vd::DocumentKey &k) {
             k.mutable_document_key_security_descriptor()->set_active(0xFFFFFU & ~Master & ~January);
             k.mutable_document_key_security_descriptor()->set_permissions(View);
         },
         nullptr},
        {"nothing changed here: what was saved stays whole",
         Nothing,
         [](vd::DocumentKey &k) {
             // The window's copy still holds the old values, but they equal what was read, so they
             // must not undo the save.
             k.mutable_document_key_security_descriptor()->set_active(0);
             k.mutable_document_key_security_descriptor()->set_session_duration(60);
             k.set_document_key_document_revision("2026-01-01 00:00:00");
         },
         {},
         [](vd::DocumentKey &k) {
             k.mutable_document_key_security_descriptor()->set_active(0);
             k.mutable_document_key_security_descriptor()->set_session_duration(60);
             k.set_document_key_document_revision("2026-01-01 00:00:00");
         },
         nullptr},
        {"the same bit switched off on both sides",
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_active(0xFFFFEU); },
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_active(0xFFFFEU); },
         {},
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_active(0xFFFFEU); },
         nullptr},
        {"one duration here, another saved since",
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_session_duration(5400); },
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_session_duration(600); },
         {"document_key_security_descriptor.session_duration"},
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_session_duration(600); },
         [](vd::DocumentKey &k) {
             // Read 0, edited 5400, stored 600: a number that is not a bit word cannot be
             // combined, so one side has to win.
             k.mutable_document_key_security_descriptor()->set_session_duration(5400);
         }},
        {"the same duration on both sides",
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_session_duration(600); },
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_session_duration(600); },
         {},
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_session_duration(600); },
         nullptr},
        {"one passcode set here, another since",
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_password("mine"); },
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_password("record"); },
         {"document_key_security_descriptor.password"},
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_password("record"); },
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_password("mine"); }},
        {"an absent passcode is no passcode: no change here",
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->clear_password(); },
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_password("record"); },
         {},
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_password("record"); },
         nullptr},
        {"the revision set here; a field the keyring does not write is left",
         [](vd::DocumentKey &k) {
             // Both sides changed the description, yet it is no clash: it is not among
             // KeyringFields, so the edit of it is dropped and the saved text stays. The revision
             // is in the list and was changed here alone, so it goes in.
             k.set_document_key_document_revision("2026-02-02 00:00:00");
             k.set_document_key_description("edited");
         },
         [](vd::DocumentKey &k) { k.set_document_key_description("saved"); },
         {},
         [](vd::DocumentKey &k) {
             k.set_document_key_document_revision("2026-02-02 00:00:00");
             k.set_document_key_description("saved");
         },
         nullptr},
        // The window's fields are one value: each side's window whole, never
        // one side's start with the other's end.
        {"the window's end here, its start since",
         [](vd::DocumentKey &k) { SetWindow(k, "00:00:00", "10:00:00", "UTC"); },
         [](vd::DocumentKey &k) { SetWindow(k, "12:00:00", "00:00:00", "UTC"); }, WindowNames,
         [](vd::DocumentKey &k) { SetWindow(k, "12:00:00", "00:00:00", "UTC"); },
         [](vd::DocumentKey &k) { SetWindow(k, "00:00:00", "10:00:00", "UTC"); }},
        {"the window's zone here, its hours since",
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_active_region("UTC"); },
         [](vd::DocumentKey &k) { SetWindow(k, "08:00:00", "17:00:00", ""); }, WindowNames,
         [](vd::DocumentKey &k) { SetWindow(k, "08:00:00", "17:00:00", ""); },
         [](vd::DocumentKey &k) { SetWindow(k, "00:00:00", "00:00:00", "UTC"); }},
        {"the same window on both sides",
         [](vd::DocumentKey &k) { SetWindow(k, "08:00:00", "17:00:00", "UTC"); },
         [](vd::DocumentKey &k) { SetWindow(k, "08:00:00", "17:00:00", "UTC"); },
         {},
         [](vd::DocumentKey &k) { SetWindow(k, "08:00:00", "17:00:00", "UTC"); },
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh key, so no change carries over to the next one.
        const vd::DocumentKey base = readKey();
        vd::DocumentKey edited = base;
        c.edit(edited);
        vd::DocumentKey stored = base;
        c.saved(stored);
        // Window makes its three fields clash together. In the case of the end changed here and
        // the start since, merging field by field would give 12:00:00 to 10:00:00, a window
        // neither side chose. All three names are reported, even the zone, which both sides set to
        // "UTC".
        EXPECT_EQ(recordmerge::Clashing(base, edited, stored, KeyringFields, Window), c.clashing);
        // Cases without a clash run both ways too, which shows that the setting has no effect on
        // them.
        for (const Clash clash : {Clash::KeepStored, Clash::KeepEdited}) {
            SCOPED_TRACE(clash == Clash::KeepStored ? "keep stored" : "keep edited");
            // Lay works in place on its third argument, so it is given a copy and the stored key
            // is there unchanged for the second round.
            vd::DocumentKey merged = stored;
            recordmerge::Lay(base, edited, merged, KeyringFields, clash, Window);
            vd::DocumentKey expected = base;
            // An empty std::function tests as false, which selects the shared expectation. Where
            // the zone was edited here and the hours since, keeping the edit brings back the hours
            // as read, 00:00:00 to 00:00:00, along with "UTC", because the window goes in whole.
            const Change &expect = clash == Clash::KeepEdited && c.expectedKeepEdited ? c.expectedKeepEdited
                                                                                      : c.expectedKeepStored;
            expect(expected);
            // Field by field, an absent one as its default.
            EXPECT_TRUE(merged.document_key_security_descriptor() ==
                        expected.document_key_security_descriptor())
                << merged.document_key_security_descriptor().ShortDebugString();
            EXPECT_EQ(merged.document_key_document_revision(), expected.document_key_document_revision());
            // The description lies outside the merged fields, so here the stored text has to come
            // through.
            EXPECT_EQ(merged.document_key_description(), expected.document_key_description());
        }
    }
}

} // namespace
