// The key openers driven from a window: the first failed condition is shown,
// the keypad appears only for a key with a passcode, and exactly the right
// requests go out through the window, or none.
#include "core/lib/linguist.h"
#include "core/lib/registry.h"
#include "core/proxy/documentkeyopener.h"
#include "core/proxy/folderkeyopener.h"
#include "database/lib/dbid.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"
#include "support/modaldialoghelper.h"
#include "support/standinserver.h"
#include "testwindow.h"

#include "openfolderkeyrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One request as the window's signal handed it on: the two numbers that form its code, and the
// serialized protobuf message.
struct Sent
{
    int major;
    int minor;
    std::string body;
};

// Must consist of digits, because typePasscode turns each character into a table index.
const char *const Passcode = "1234";

// Gives the openers a logged-on user, a window and a server to read the key from. Requests that
// leave through the window end up in m_sent. The opener's second read of the key goes to m_server
// instead and is not counted there, which is why an opening that clears the new mark shows two
// entries and not three.
class KeyOpenerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is shared by the whole process, so the user found here is saved and
        // TearDown puts it back. Clearing first keeps fields of that user from leaking into the
        // requests.
        m_savedUser.CopyFrom(Registry::instance().getUser());
        Registry::instance().getUser().Clear();
        Registry::instance().getUser().set_user_id(77);
        m_window = new TestWindow;
        // Closing the window then also destroys it, through a deferred delete.
        // WindowClosedWhileTheKeypadIsUpSendsNothing relies on this.
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        // The lambda holds a bare pointer to the fixture and no context object, so the connection
        // lasts as long as the window. TearDown must therefore delete the window before the
        // fixture goes.
        QObject::connect(m_window.data(), &TestWindow::deliverRequest,
                         [this](int major, int minor, const std::string &body) {
                             m_sent.push_back(Sent{major, minor, body});
                         });
        // The new mark is cleared on the key as the server holds it, read
        // again under a live session: the stand-in holds the key.
        const StandInServer::Key key = {0x1f, 0x2e, 0x3d, 0x4c, 0x5b, 0x6a, 0x79, 0x88,
                                        0x97, 0xa6, 0xb5, 0xc4, 0xd3, 0xe2, 0xf1, 0x00};
        constexpr std::int32_t SessionId = 4041;
        // Server and client must agree on both the key and the session id, so the same two values
        // are given to each side here. The client's copies outlive the test, and TearDown resets
        // them.
        m_server.setSessionKey(key);
        m_server.setSessionId(SessionId);
        std::copy(key.begin(), key.end(), Cryptographer::instance()->getEkey());
        MessageDispatcher::setSessionId(SessionId);
        // By default the server answers with no rows. A test that expects the update request has
        // to call holdKeys with its key before it opens it.
        holdKeys({});
        m_server.start();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
    }

    void TearDown() override
    {
        m_server.stop();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        Cryptographer::instance()->clear();
        // The pointer is null when the test has already closed or deleted the window. Deleting
        // null does nothing, so there is no double delete.
        delete m_window.data();
        Registry::instance().getUser().CopyFrom(m_savedUser);
    }

    // The server answers the key's read with these rows.
    void holdKeys(const std::vector<vuka::data::DocumentKey> &rows)
    {
        // The rows are captured by value because the handler runs long after the caller's vector,
        // often a temporary, is gone.
        m_server.setHandler(common::Opcode::SelectDocumentKey,
                            [rows](const std::string &, const StandInServer::Received &) {
                                vuka::data::SelectDocumentKeyReply reply;
                                for (const vuka::data::DocumentKey &row : rows)
                                    reply.add_document_key()->CopyFrom(row);
                                return StandInServer::Reply{0, 0, reply.SerializeAsString()};
                            });
    }

    // A key that may be used at any time, without passcode.
    static vuka::data::SecurityDescriptor openDescriptor(std::uint32_t permissions)
    {
        vuka::data::SecurityDescriptor d;
        // Twenty bits: bit 0 switches the key on, bits 1 to 12 are the months from January, and
        // bits 13 to 19 are the days of the week. With the whole word set, the day on which the
        // test runs does not matter.
        d.set_active(0xFFFFF);
        d.set_active_region("");
        // Midnight for both ends stands for no limit on the hours, not for a span of zero length.
        d.set_active_from("00:00:00");
        d.set_active_to("00:00:00");
        d.set_permissions(permissions);
        d.set_password("");
        // The latest date the calendar holds stands for a key that does not expire.
        d.set_expiration_date("9999-12-31 00:00:00");
        return d;
    }

    // A key for document 31 granted to user 77, the user SetUp logs on. The properties stay unset,
    // so the new mark is off and opening the key sends no update unless a test sets the bit.
    static vuka::data::DocumentKey documentKey()
    {
        vuka::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(31);
        key.mutable_document_key_user()->set_user_id(77);
        key.set_document_key_creation_date("2024-05-01 12:00:00");
        // 4095 is 0xFFF, the twelve document permissions in bits 0 to 11. A folder key has seven,
        // hence 127 in folderKey below.
        key.mutable_document_key_security_descriptor()->CopyFrom(openDescriptor(4095));
        return key;
    }

    static vuka::data::FolderKey folderKey()
    {
        vuka::data::FolderKey key;
        key.mutable_folder_key_folder()->set_folder_id(12);
        key.mutable_folder_key_user()->set_user_id(77);
        key.set_folder_key_creation_date("2024-05-01 12:00:00");
        key.mutable_folder_key_security_descriptor()->CopyFrom(openDescriptor(127));
        return key;
    }

    // Builds the stored record with the client's own hashing and encoding, so the opener can check
    // typed digits against it.
    static std::string storedPasscode(const char *passcode)
    {
        const Cryptographer &cryptographer = *Cryptographer::instance();
        return cryptographer.encodePassword(cryptographer.hashPassword(passcode));
    }

    // Answers the keypad with the digits, then Enter.
    static void typePasscode(ModalDialogHelper &helper, const char *digits)
    {
        // Indexed by the digit, so '7' - '0' picks "7 PQRS". The texts have to match the button
        // labels exactly, trailing spaces included, or the button is not found. A character
        // outside 0 to 9 would read past the table.
        static const char *const keys[] = {"0     ", "1",      "2  ABC", "3  DEF", "4  GHI",
                                           "5  JKL", "6  MNO", "7 PQRS", "8  TUV", "9 WXYZ"};
        for (const char *digit = digits; *digit; ++digit)
            helper.pressButton(QString::fromLatin1(keys[*digit - '0']));
        // The presses are lined up before the opener is called, because open() does not return
        // while the keypad is up.
        helper.pressButton(QStringLiteral("Enter "));
    }

    // Compares a sent request with the expected ids. A failed ASSERT here leaves this helper but
    // not the calling test, which goes on with its next line.
    void expectSelectDocumentKey(const Sent &sent, int userId, int documentId)
    {
        // Literal numbers, so that a change to the client's own constants fails here instead of
        // passing unnoticed.
        EXPECT_EQ(sent.major, 40);
        EXPECT_EQ(sent.minor, -35);
        vuka::data::SelectDocumentKeyRequest request;
        ASSERT_TRUE(request.ParseFromString(sent.body));
        // Presence is tested apart from the value, because an absent field would read as 0 and
        // pass for user zero.
        EXPECT_TRUE(request.has_document_key_user_id());
        EXPECT_EQ(request.document_key_user_id(), userId);
        EXPECT_TRUE(request.has_document_key_document_id());
        EXPECT_EQ(request.document_key_document_id(), documentId);
        // Exactly these two fields.
        vuka::data::SelectDocumentKeyRequest expected;
        expected.set_document_key_user_id(userId);
        expected.set_document_key_document_id(documentId);
        EXPECT_EQ(request.SerializeAsString(), expected.SerializeAsString());
    }

    StandInServer m_server;
    // Turns null by itself when the window is destroyed, so tests can ask whether it is gone and
    // TearDown can delete it without knowing what happened.
    QPointer<TestWindow> m_window;
    std::vector<Sent> m_sent;
    vuka::data::User m_savedUser;
};

TEST_F(KeyOpenerTest, FirstFailedConditionIsShownAndNothingSent)
{
    using Descriptor = vuka::data::SecurityDescriptor;
    struct Case
    {
        const char *text; // its key in the shared texts
        void (*change)(Descriptor &);
    };
    const Case cases[] = {
        {"ConditionKeyNotActive",
         [](Descriptor &d) {
             // Two conditions fail at once: bit 0 is cleared and the expiration date is long past.
             // The text for the inactive key must win, and the expiration must not bring up a
             // second box.
             d.set_active(0xFFFFE);
             d.set_expiration_date("1400-01-01 00:00:00");
         }},
        {"ConditionKeyNotActiveMonth", [](Descriptor &d) { d.set_active(0xFE001); }},
        {"ConditionKeyNotActiveDay", [](Descriptor &d) { d.set_active(0x01FFF); }},
        {"ConditionKeyNotActiveNow",
         [](Descriptor &d) {
             // An unknown region together with hours that run past midnight must be refused at
             // whatever time of day the test runs.
             d.set_active_region("Nowhere/Unknown");
             d.set_active_from("22:00:00");
             d.set_active_to("06:00:00");
         }},
        {"ConditionKeyHasExpiredDate", [](Descriptor &d) { d.set_expiration_date("2000-01-01 00:00:00"); }},
        {"ConditionKeyViewPermissionDenied", [](Descriptor &d) { d.set_permissions(0x7E); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        vuka::data::DocumentKey key = documentKey();
        c.change(*key.mutable_document_key_security_descriptor());
        // The key has a passcode as well. Were the keypad shown before the conditions are judged,
        // it would be the first dialog seen and the checks on count and class below would fail.
        key.mutable_document_key_security_descriptor()->set_password(storedPasscode(Passcode));
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        EXPECT_FALSE(DocumentKeyOpener(key).open(m_window.data()));
        ASSERT_EQ(helper.seen().size(), 1);
        EXPECT_EQ(helper.seen().front().className, QStringLiteral("QMessageBox"));
        EXPECT_EQ(helper.seen().front().title, Linguist::tr("AccessDenied"));
        EXPECT_EQ(helper.seen().front().text, Linguist::tr(c.text));
        EXPECT_TRUE(m_sent.empty());

        vuka::data::FolderKey folder = folderKey();
        // The folder key takes over the changed descriptor, so both openers are judged on the same
        // failure.
        folder.mutable_folder_key_security_descriptor()->CopyFrom(key.document_key_security_descriptor());
        // The copied permission word has document bits that a folder key lacks, so it is rebuilt
        // from bit 0, the view permission. 4095 has the bit and becomes 127; 0x7E lacks it and
        // stays 0x7E, which keeps the denied case denied.
        const bool view = (key.document_key_security_descriptor().permissions() & 1u) != 0;
        folder.mutable_folder_key_security_descriptor()->set_permissions(view ? 127 : 0x7E);
        ModalDialogHelper folderHelper;
        folderHelper.pressButton(QDialogButtonBox::Ok);
        EXPECT_FALSE(FolderKeyOpener(folder).open(m_window.data()));
        ASSERT_EQ(folderHelper.seen().size(), 1);
        EXPECT_EQ(folderHelper.seen().front().text, Linguist::tr(c.text));
        EXPECT_TRUE(m_sent.empty());
    }
}

// The English of the shared texts the openers show.
TEST(KeyOpenerTextsTest, SharedTextsReadInEnglish)
{
    // The other tests compare what is shown with Linguist::tr, so a missing or altered text would
    // be the same on both sides. The literal English here catches that.
    struct Case
    {
        const char *key;
        const char *english;
    };
    const Case cases[] = {
        {"AccessDenied", "Access denied."},
        {"ConditionKeyNotActive", "Key not active."},
        {"ConditionKeyNotActiveMonth", "Key not active this month."},
        {"ConditionKeyNotActiveDay", "Key not active today."},
        {"ConditionKeyNotActiveNow", "Key not active now."},
        {"ConditionKeyHasExpiredDate", "Key has expired."},
        {"ConditionKeyViewPermissionDenied", "Key view permission denied."},
        {"PasscodeDialog", "Passcode Dialog"},
        {"IncorrectPassword", "Incorrect password!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Linguist::tr(c.key), QString::fromLatin1(c.english));
    }
}

TEST_F(KeyOpenerTest, KeyWithoutPasscodeOpensWithoutKeypad)
{
    struct Case
    {
        const char *name;
        // Bit 0 is the new mark. 5 is that bit plus 4, and the bit worth 4 has to survive when the
        // mark is cleared: 5 becomes 4.
        std::uint32_t properties;
        bool held; // the server holds the key when it is read again
        bool update;
    };
    const Case cases[] = {
        {"new key", 5, true, true},
        {"opened before", 4, true, false},
        // Nothing is written over a key that could not be read again: the
        // mark stays until the next opening.
        {"new key the server no longer holds", 5, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole test, so requests of the previous case have to
        // be dropped by hand.
        m_sent.clear();
        vuka::data::DocumentKey key = documentKey();
        key.set_document_key_properties(c.properties);
        holdKeys(c.held ? std::vector<vuka::data::DocumentKey>{key} : std::vector<vuka::data::DocumentKey>{});
        ModalDialogHelper helper; // fails the test if any dialog shows up
        EXPECT_TRUE(DocumentKeyOpener(key).open(m_window.data()));
        EXPECT_TRUE(helper.seen().isEmpty());
        ASSERT_EQ(m_sent.size(), c.update ? 2u : 1u);
        expectSelectDocumentKey(m_sent[0], 77, 31);
        if (c.update) {
            EXPECT_EQ(m_sent[1].major, 56);
            EXPECT_EQ(m_sent[1].minor, -33);
            vuka::data::UpdateDocumentKeyRequest update;
            ASSERT_TRUE(update.ParseFromString(m_sent[1].body));
            // The update carries the whole key, not just the changed word. Comparing the
            // serialized forms shows that no other field was lost or altered on the way.
            vuka::data::DocumentKey expected = key;
            expected.set_document_key_properties(4);
            EXPECT_EQ(update.document_key().SerializeAsString(), expected.SerializeAsString());
        }
        EXPECT_EQ(key.document_key_properties(), c.properties);
    }
}

TEST_F(KeyOpenerTest, LoggedOnUserWithoutIdentifierAsksAsUserZero)
{
    // The key still names user 77, so a request for user 0 shows that the id comes from the
    // logged-on user and not from the key. An absent id must be sent as 0, with the field present.
    Registry::instance().getUser().clear_user_id_enum();
    EXPECT_TRUE(DocumentKeyOpener(documentKey()).open(m_window.data()));
    ASSERT_EQ(m_sent.size(), 1u);
    expectSelectDocumentKey(m_sent[0], 0, 31);
}

TEST_F(KeyOpenerTest, PasscodeOnTheKeypad)
{
    struct Case
    {
        const char *name;
        const char *stored; // nullptr: the record of Passcode
        const char *typed;  // nullptr: Escape
        bool opens;
    };
    const Case cases[] = {
        {"right passcode", nullptr, "1234", true},
        {"wrong passcode", nullptr, "9", false},
        {"empty entry", nullptr, "", false},
        {"keypad closed", nullptr, nullptr, false},
        // A record of the wrong length cannot be checked: a wrong passcode, not a crash.
        {"malformed record", "ABCDEF", "1234", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_sent.clear();
        vuka::data::DocumentKey key = documentKey();
        // With the new mark set, a successful opening sends two requests, the select and the
        // update. A refused one must send neither, so the mark is kept.
        key.set_document_key_properties(1);
        key.mutable_document_key_security_descriptor()->set_password(c.stored ? std::string(c.stored)
                                                                              : storedPasscode(Passcode));
        holdKeys({key});
        ModalDialogHelper helper;
        if (c.typed)
            typePasscode(helper, c.typed);
        else
            helper.run([](QWidget *modal) { modal->close(); }, QStringLiteral("close the keypad"));
        // A refusal, including a keypad that was just closed, ends in the same warning box after
        // the keypad. That box is modal too and needs an answer of its own, or open() would not
        // return.
        if (!c.opens)
            helper.pressButton(QDialogButtonBox::Ok);

        EXPECT_EQ(DocumentKeyOpener(key).open(m_window.data()), c.opens);
        EXPECT_TRUE(helper.done());
        // The first dialog seen is the keypad in both outcomes. After a refusal the last one seen
        // is the warning.
        EXPECT_EQ(helper.seen().front().className, QStringLiteral("PasscodeDialog"));
        EXPECT_EQ(helper.seen().front().title, QStringLiteral("Set Passcode"));
        if (c.opens) {
            EXPECT_EQ(m_sent.size(), 2u);
        } else {
            EXPECT_TRUE(m_sent.empty());
            EXPECT_EQ(helper.seen().back().className, QStringLiteral("QMessageBox"));
            EXPECT_EQ(helper.seen().back().title, Linguist::tr("PasscodeDialog"));
            EXPECT_EQ(helper.seen().back().text, Linguist::tr("IncorrectPassword"));
        }
        // Opening never changes the caller's key; only the update request carries the cleared bit.
        EXPECT_EQ(key.document_key_properties(), 1u);
    }
}

TEST_F(KeyOpenerTest, WindowClosedWhileTheKeypadIsUpSendsNothing)
{
    vuka::data::DocumentKey key = documentKey();
    key.mutable_document_key_security_descriptor()->set_password(storedPasscode(Passcode));
    m_window->show();
    ModalDialogHelper helper; // a warning after the window went would fail the test
    // This runs while open() is still waiting for the keypad. Since deletion on close is deferred,
    // the window object may still exist when open() goes on, so a null check alone would not tell
    // the opener that its window is gone.
    helper.run([this](QWidget *) { m_window->close(); }, QStringLiteral("close the window"));
    EXPECT_FALSE(DocumentKeyOpener(key).open(m_window.data()));
    // The window deletes itself on close; let the deferred delete run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
    EXPECT_TRUE(m_sent.empty());
    // Just the keypad was seen: no warning about a wrong passcode may follow when there is no
    // window left to show it on.
    EXPECT_EQ(helper.seen().size(), 1);
}

TEST_F(KeyOpenerTest, WindowDeletedWhileTheKeypadIsUpSendsNothing)
{
    vuka::data::FolderKey key = folderKey();
    key.mutable_folder_key_security_descriptor()->set_password(storedPasscode(Passcode));
    ModalDialogHelper helper;
    // Unlike a close, this destroys the window at once, in the middle of open(). The opener must
    // not touch the pointer it was given after the keypad returns.
    helper.run([this](QWidget *) { delete m_window.data(); }, QStringLiteral("delete the window"));
    // Dangles once the deletion above has run, so after open() the test asks m_window and leaves
    // this pointer alone.
    TestWindow *window = m_window.data();
    EXPECT_FALSE(FolderKeyOpener(key).open(window));
    EXPECT_TRUE(m_window.isNull());
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(KeyOpenerTest, FolderKeyOpensInTheBrowserOrInANewOne)
{
    vuka::data::FolderKey key = folderKey();
    key.set_folder_key_properties(1);
    key.mutable_folder_key_security_descriptor()->set_password(storedPasscode(Passcode));
    TestWindow *window = m_window.data();

    ModalDialogHelper helper;
    typePasscode(helper, Passcode);
    // Here the caller supplies the sender. It emits the window's own signal, so the request still
    // lands in m_sent. The target asks for the folder's content in the same window, which sends a
    // select and no open request.
    EXPECT_TRUE(FolderKeyOpener(key).openThrough(window, FolderKeyOpener::Target::ListInWindow,
                                                 [window](int major, int minor, const std::string &body) {
                                                     emit window->deliverRequest(major, minor, body);
                                                 }));
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].major, 43);
    EXPECT_EQ(m_sent[0].minor, -6);
    vuka::data::SelectFolderKeyRequest select;
    ASSERT_TRUE(select.ParseFromString(m_sent[0].body));
    vuka::data::SelectFolderKeyRequest expectedSelect;
    expectedSelect.set_folder_key_user_id(77);
    // The folder of the key, 12, becomes the parent whose keys are listed for user 77.
    expectedSelect.set_folder_parent_id(12);
    EXPECT_EQ(select.SerializeAsString(), expectedSelect.SerializeAsString());

    // Any other window has a browser opened on the key; a new folder key stays new.
    m_sent.clear();
    ModalDialogHelper second;
    typePasscode(second, Passcode);
    EXPECT_TRUE(FolderKeyOpener(key).open(window));
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].major, -26);
    EXPECT_EQ(m_sent[0].minor, -36);
    vuka::data::OpenFolderKeyRequest open;
    ASSERT_TRUE(open.ParseFromString(m_sent[0].body));
    ASSERT_EQ(open.folder_key_size(), 1);
    // The key travels whole, with its properties still 1. Unlike the document opener, no update
    // goes out, as the single entry in m_sent shows.
    EXPECT_EQ(open.folder_key(0).SerializeAsString(), key.SerializeAsString());
}

} // namespace
