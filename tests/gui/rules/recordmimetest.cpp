// Records in drag and clipboard data: one format each, the record back as it
// went in, nothing accepted that this process did not make, and no user's
// hashed name or encoded password in a message that leaves the process.
#include "gui/rules/recordmime.h"

#include "core/proxy/publicuser.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtGlobal>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The critical messages of one test.
class CriticalMessages
{
public:
    // Qt's message handler is a plain function with no room for an object, so the target vector is
    // reached through a static pointer. That makes one live instance at a time the rule: a second
    // one would redirect the first one's messages to itself.
    CriticalMessages()
    {
        // Set before the handler is installed, so that no critical message arrives while there is
        // nowhere to put it.
        s_lines = &m_lines;
        // The call returns the handler it replaces, which is kept so that the destructor can put
        // it back.
        m_previous = qInstallMessageHandler(collect);
    }
    ~CriticalMessages()
    {
        // The handler goes back before the pointer is cleared, so collecting stops before its
        // target disappears.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    // A copy's destructor would restore the old handler and clear the shared pointer while the
    // original was still collecting.
    CriticalMessages(const CriticalMessages &) = delete;
    CriticalMessages &operator=(const CriticalMessages &) = delete;

    // The reference is into this object, so it must be read before the object goes out of scope.
    const std::vector<std::string> &lines() const { return m_lines; }

private:
    // Keeps critical messages in order of arrival and drops the other kinds. Nothing is passed on
    // to the previous handler, so no Qt message is printed while an instance lives.
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtCriticalMsg && s_lines)
            s_lines->push_back(text.toStdString());
    }

    static inline std::vector<std::string> *s_lines = nullptr;
    QtMessageHandler m_previous;
    std::vector<std::string> m_lines;
};

// Builds a new record on each call, so a test can change its copy and still compare against a
// fresh document().
vuka::data::Document document()
{
    vuka::data::Document record;
    record.set_document_id(31);
    record.set_document_folder_id(7);
    record.set_document_name("Plan");
    // Gives the record a nested message too, so comparing it after a round trip covers more than
    // flat fields.
    record.mutable_document_security_descriptor()->set_permissions(0x3f);
    return record;
}

vuka::data::Folder folder()
{
    vuka::data::Folder record;
    // The same id as document()'s folder id, 7, while the parent is a different id, 2, so a mix-up
    // of the two would show in a comparison.
    record.set_folder_id(7);
    record.set_folder_parent_id(2);
    record.set_folder_name("Projects");
    return record;
}

// A user with fields that must not travel and a first name that must. The id lets a test tell
// sender from recipient.
vuka::data::User userWithSecrets(int id)
{
    vuka::data::User user;
    user.set_user_id(id);
    user.set_user_first_name("Jane");
    user.set_user_name("hashed user name");
    user.set_user_email_address("jane@example.org");
    // Not the length of the password string set below, which has 16 characters: the tests look
    // only at whether the field is present.
    user.set_user_security_descriptor_password_length(88);
    user.mutable_user_security_descriptor()->set_password("encoded password");
    user.mutable_user_security_descriptor()->set_audits(5);
    return user;
}

TEST(RecordMimeTest, EachRecordTravelsAloneUnderItsOwnFormat)
{
    // Comparing the whole format list, not just looking for one entry, shows that whatever marks
    // the data as this process's own is not offered as a further format.
    const auto expectOnly = [](const QMimeData &data, const char *format) {
        EXPECT_EQ(QStringList{QString::fromLatin1(format)}, data.formats());
        EXPECT_TRUE(recordmime::isOwn(&data));
    };

    const std::unique_ptr<QMimeData> documentData = recordmime::toMimeData(document());
    expectOnly(*documentData, "vuka/proto/Document");
    // One serialized record, which names the document it stands for.
    vuka::data::Document travelled;
    ASSERT_TRUE(
        travelled.ParseFromString(documentData->data(QStringLiteral("vuka/proto/Document")).toStdString()));
    // Only the id is compared with the raw bytes, because they do not carry the name or
    // permissions. The whole record is compared below through documentFrom().
    EXPECT_EQ(document().document_id(), travelled.document_id());
    ASSERT_TRUE(recordmime::documentFrom(documentData.get()).has_value());
    // Serialized strings compare all set fields at once, nested ones included, without listing
    // them one by one.
    EXPECT_EQ(document().SerializeAsString(),
              recordmime::documentFrom(documentData.get())->SerializeAsString());
    EXPECT_TRUE(recordmime::offersDocument(documentData.get()));
    EXPECT_FALSE(recordmime::offersFolder(documentData.get()));
    EXPECT_FALSE(recordmime::folderFrom(documentData.get()).has_value());

    const std::unique_ptr<QMimeData> folderData = recordmime::toMimeData(folder());
    expectOnly(*folderData, "vuka/proto/Folder");
    ASSERT_TRUE(recordmime::folderFrom(folderData.get()).has_value());
    EXPECT_EQ(folder().SerializeAsString(), recordmime::folderFrom(folderData.get())->SerializeAsString());
    EXPECT_FALSE(recordmime::offersMessage(folderData.get()));

    // This message has no sender or recipient, so it comes back byte for byte. With users like
    // those of userWithSecrets() it would not, since their private fields are removed.
    vuka::data::Message message;
    message.set_message_id(90);
    message.set_message_subject("Hello");
    const std::unique_ptr<QMimeData> messageData = recordmime::toMimeData(message);
    expectOnly(*messageData, "vuka/proto/Message");
    ASSERT_TRUE(recordmime::messageFrom(messageData.get()).has_value());
    EXPECT_EQ(message.SerializeAsString(), recordmime::messageFrom(messageData.get())->SerializeAsString());
}

TEST(RecordMimeTest, AMessageLeavesWithoutItsUsersSecrets)
{
    vuka::data::Message message;
    message.set_message_id(90);
    *message.mutable_message_sender() = userWithSecrets(4);
    *message.mutable_message_recipient() = userWithSecrets(5);

    const std::unique_ptr<QMimeData> data = recordmime::toMimeData(message);
    // The conversion keeps the full length, zero bytes included, so the search below covers the
    // whole record.
    const std::string bytes = data->data(QStringLiteral("vuka/proto/Message")).toStdString();
    // Protobuf stores strings as they are, so a field that slipped through would be found by a
    // plain search of the bytes.
    for (const char *secret : {"hashed user name", "encoded password", "jane@example.org"})
        EXPECT_EQ(std::string::npos, bytes.find(secret)) << secret;

    // Reading back inside the process does not restore the users' private fields, unlike a
    // document's or folder's passcode, which does come back.
    const std::optional<vuka::data::Message> read = recordmime::messageFrom(data.get());
    ASSERT_TRUE(read.has_value());
    // The braces copy both users into a list that lives as long as the loop, so the reference
    // stays valid.
    for (const vuka::data::User &user : {read->message_sender(), read->message_recipient()}) {
        SCOPED_TRACE(user.user_id());
        // Presence is checked, not just an empty value: the field has to be cleared.
        EXPECT_FALSE(user.has_user_name());
        EXPECT_FALSE(user.has_user_security_descriptor_password_length());
        EXPECT_FALSE(user.has_user_email_address());
        // The whole descriptor is gone, so its audits value goes with the password.
        EXPECT_FALSE(user.has_user_security_descriptor());
        EXPECT_EQ("Jane", user.user_first_name());
    }
    EXPECT_EQ("hashed user name", message.message_sender().user_name())
        << "the caller's record is left alone";
}

// The clipboard and drops can be read by other programs: a document's or
// folder's encoded passcode is not in the bytes, yet this process reads the
// record back whole, so a pasted copy keeps its protection.
TEST(RecordMimeTest, APasscodeStaysInTheProcess)
{
    vuka::data::Document protectedDocument = document();
    protectedDocument.mutable_document_security_descriptor()->set_password("encoded passcode");
    vuka::data::Folder protectedFolder = folder();
    protectedFolder.mutable_folder_security_descriptor()->set_password("encoded passcode");

    const std::unique_ptr<QMimeData> documentData = recordmime::toMimeData(protectedDocument);
    const std::unique_ptr<QMimeData> folderData = recordmime::toMimeData(protectedFolder);
    // The pairs hold bare pointers; the two unique_ptrs above still own the data. The format
    // literals decay to const char *, which gives both pairs the one type the list needs.
    for (const auto &[data, format] : {std::pair{documentData.get(), "vuka/proto/Document"},
                                       std::pair{folderData.get(), "vuka/proto/Folder"}}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = data->data(QString::fromLatin1(format));
        // Without this, empty data would pass the passcode search below without proving anything.
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(-1, bytes.indexOf("encoded passcode"));
    }
    ASSERT_TRUE(recordmime::documentFrom(documentData.get()).has_value());
    EXPECT_EQ(protectedDocument.SerializeAsString(),
              recordmime::documentFrom(documentData.get())->SerializeAsString());
    ASSERT_TRUE(recordmime::folderFrom(folderData.get()).has_value());
    EXPECT_EQ(protectedFolder.SerializeAsString(),
              recordmime::folderFrom(folderData.get())->SerializeAsString());

    // Through the application's clipboard, as Copy and Paste use it.
    QApplication::clipboard()->setMimeData(recordmime::toMimeData(protectedDocument).release());
    // The clipboard has owned the data since release() above. What is read here is a record by
    // value, so it outlives the clear() below.
    const auto pasted = recordmime::documentFrom(QApplication::clipboard()->mimeData());
    ASSERT_TRUE(pasted.has_value());
    EXPECT_EQ("encoded passcode", pasted->document_security_descriptor().password());
    // Leaves nothing in the application's clipboard for a later test to find.
    QApplication::clipboard()->clear();
}

// Whatever reads the clipboard or a drag from outside finds only what
// identifies the record; the text of it (names, description, body, subject,
// dates, users) stays on the object, and this process reads the record back
// whole.
TEST(RecordMimeTest, OnlyWhatIdentifiesARecordIsInItsBytes)
{
    vuka::data::Document fullDocument = document();
    fullDocument.set_document_user_id(4);
    fullDocument.set_document_description("the description");
    fullDocument.set_document_body("<p>the body</p>");
    fullDocument.set_document_creation_date("2024-01-02 03:04:05");
    fullDocument.set_document_modification_date("2024-01-03 03:04:05");
    fullDocument.mutable_sys_period()->set_from("2024-01-04 03:04:05");
    // The expected bytes: ids 31, 4 and 7 alone. The name and the security descriptor from
    // document() are left out as well as the fields added above.
    vuka::data::Document documentIdentity;
    documentIdentity.set_document_id(31);
    documentIdentity.set_document_user_id(4);
    documentIdentity.set_document_folder_id(7);

    vuka::data::Folder fullFolder = folder();
    fullFolder.set_folder_user_id(4);
    fullFolder.set_folder_description("the description");
    fullFolder.set_folder_creation_date("2024-01-02 03:04:05");
    vuka::data::Folder folderIdentity;
    folderIdentity.set_folder_id(7);
    folderIdentity.set_folder_user_id(4);
    folderIdentity.set_folder_parent_id(2);

    // A message has two sets of ids, its own (90, 4, 12) and the message_user ones (91, 5, 13).
    // All six differ, so a swapped or missing one changes the bytes.
    vuka::data::Message fullMessage;
    fullMessage.set_message_id(90);
    fullMessage.set_message_user_id(4);
    fullMessage.set_message_folder_id(12);
    fullMessage.set_message_user_message_id(91);
    fullMessage.set_message_user_user_id(5);
    fullMessage.set_message_user_message_folder_id(13);
    fullMessage.set_message_subject("the subject");
    fullMessage.set_message_description("the description");
    fullMessage.set_message_body("<p>the body</p>");
    fullMessage.set_message_creation_date("2024-01-02 03:04:05");
    fullMessage.set_message_user_creation_date("2024-01-03 03:04:05");
    fullMessage.set_message_chain_cache("<p>the chain</p>");
    *fullMessage.mutable_message_sender() = userWithSecrets(4);
    *fullMessage.mutable_message_recipient() = userWithSecrets(5);
    // All six ids count as identity. The order of the setters does not matter to the serialized
    // bytes.
    vuka::data::Message messageIdentity;
    messageIdentity.set_message_id(90);
    messageIdentity.set_message_user_id(4);
    messageIdentity.set_message_folder_id(12);
    messageIdentity.set_message_user_message_id(91);
    messageIdentity.set_message_user_user_id(5);
    messageIdentity.set_message_user_message_folder_id(13);

    const struct
    {
        const char *format;
        std::unique_ptr<QMimeData> data;
        std::string identity;
        // Each read-back is finished within one expression, while its temporary data still exists.
        // If reading gives nothing, value_or() supplies an empty record, so the comparison fails
        // instead of the test crashing.
        std::string readBack;
        // For a message this is the record after WithPublicUsers(), because its users are reduced
        // even for this process; a document or folder comes back exactly as given.
        std::string whole;
    } cases[] = {
        {"vuka/proto/Document", recordmime::toMimeData(fullDocument), documentIdentity.SerializeAsString(),
         recordmime::documentFrom(recordmime::toMimeData(fullDocument).get())
             .value_or(vuka::data::Document())
             .SerializeAsString(),
         fullDocument.SerializeAsString()},
        {"vuka/proto/Folder", recordmime::toMimeData(fullFolder), folderIdentity.SerializeAsString(),
         recordmime::folderFrom(recordmime::toMimeData(fullFolder).get())
             .value_or(vuka::data::Folder())
             .SerializeAsString(),
         fullFolder.SerializeAsString()},
        {"vuka/proto/Message", recordmime::toMimeData(fullMessage), messageIdentity.SerializeAsString(),
         recordmime::messageFrom(recordmime::toMimeData(fullMessage).get())
             .value_or(vuka::data::Message())
             .SerializeAsString(),
         WithPublicUsers(fullMessage).SerializeAsString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QByteArray bytes = c.data->data(QString::fromLatin1(c.format));
        // Exact equality catches an additional field as well as a missing one.
        EXPECT_EQ(bytes.toStdString(), c.identity);
        // Each word occurs in the text of at least one of the three records, "2024" standing for
        // the dates, so a failure names the text that got out.
        for (const char *text :
             {"Plan", "Projects", "description", "body", "subject", "chain", "2024", "Jane"})
            EXPECT_EQ(-1, bytes.indexOf(text)) << text;
        EXPECT_EQ(c.readBack, c.whole);
    }
}

// Data of the same formats that another program made (a foreign drag, or a
// clipboard another program filled) has no marker and is never read.
TEST(RecordMimeTest, DataThisProcessDidNotMakeIsRefused)
{
    // The document and folder bytes are complete, valid records under the right formats, so their
    // refusal cannot come from a parse error or a missing format.
    QMimeData foreign;
    foreign.setData(QStringLiteral("vuka/proto/Document"),
                    QByteArray::fromStdString(document().SerializeAsString()));
    foreign.setData(QStringLiteral("vuka/proto/Folder"),
                    QByteArray::fromStdString(folder().SerializeAsString()));
    foreign.setData(QStringLiteral("vuka/proto/Message"), QByteArray());
    // Created once the data is ready, so it collects only what the checks below cause.
    CriticalMessages critical;
    EXPECT_FALSE(recordmime::isOwn(&foreign));
    EXPECT_FALSE(recordmime::offersDocument(&foreign));
    EXPECT_FALSE(recordmime::offersFolder(&foreign));
    EXPECT_FALSE(recordmime::offersMessage(&foreign));
    EXPECT_FALSE(recordmime::documentFrom(&foreign).has_value());
    EXPECT_FALSE(recordmime::folderFrom(&foreign).has_value());
    EXPECT_FALSE(recordmime::messageFrom(&foreign).has_value());
    // A null pointer is accepted as input and gives no record.
    EXPECT_FALSE(recordmime::documentFrom(nullptr).has_value());
    // Refusing foreign data is silent, unlike own data that fails to parse, which the next test
    // expects to be logged.
    EXPECT_TRUE(critical.lines().empty());
}

TEST(RecordMimeTest, BytesThatDoNotParseGiveNothingAndAreLogged)
{
    const struct
    {
        const char *format;
        // A plain function pointer is enough as the lambdas capture nothing. Each turns its own
        // optional type into a bool, so the three readers fit one table.
        bool (*read)(const QMimeData *);
        const char *logged;
    } cases[] = {
        {"vuka/proto/Document", [](const QMimeData *d) { return recordmime::documentFrom(d).has_value(); },
         "document.ParseFromString() error!"},
        {"vuka/proto/Folder", [](const QMimeData *d) { return recordmime::folderFrom(d).has_value(); },
         "folder.ParseFromString() error!"},
        {"vuka/proto/Message", [](const QMimeData *d) { return recordmime::messageFrom(d).has_value(); },
         "message.ParseFromString() error!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        // Own data whose bytes were spoilt: a field tag with no value after it.
        std::unique_ptr<QMimeData> data = recordmime::toMimeData(document());
        // Only the bytes are replaced, so the data still counts as own and the reader gets as far
        // as parsing. For the folder and message cases this adds a second format to a document's
        // data.
        data->setData(QString::fromLatin1(c.format), QByteArray("\xff\xff\xff", 3));
        // Made anew in each pass, so every case starts with an empty list and the previous handler
        // is restored before the next one.
        CriticalMessages critical;
        EXPECT_FALSE(c.read(data.get()));
        // The whole list is compared, so a failed parse must log its own message once and no other
        // critical message.
        EXPECT_EQ(std::vector<std::string>{c.logged}, critical.lines());
    }
}

} // namespace
