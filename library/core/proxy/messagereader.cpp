/*
 * Answers questions about one message by reading the referenced protobuf record at each call,
 * keeping no state of its own. The generated getters return a default value or an empty
 * sub-message for what is absent, so many methods pass their result straight on. Where absence
 * must be told apart, as with identifiers, display names and dates, a presence test comes first
 * and picks the null identifier, -1 or an empty text. Sender and recipient are handled alike, with
 * folderOf() shared for their folder identifiers.
 */
#include "core/proxy/messagereader.h"

#include "core/proxy/keyreader.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"

namespace {

// Stands for a missing relation, which the generated getter alone would report as the field's
// default.
constexpr int AbsentParentRelation = -1;

// Parses the stored text anew at each call; a text that is no timestamp gives an empty result
// instead of an error.
std::string isoText(const std::string &stored)
{
    const DbTimestamp timestamp(stored);
    return timestamp.isValid() ? timestamp.toIsoString() : std::string();
}

std::string displayText(const std::string &stored)
{
    const DbTimestamp timestamp(stored);
    return timestamp.isValid() ? timestamp.toDisplayString() : std::string();
}

// The two member pointers must name the same field, one its value and one its presence test. A
// user who is present but has no folder gives m_NullId, not the getter's 0. Passing an absent user
// is fine, because the getter then returns a default instance.
int folderOf(bool present, const vuka::data::User &user, int (vuka::data::User::*field)() const,
             bool (vuka::data::User::*has)() const)
{
    return present && (user.*has)() ? (user.*field)() : DbId::m_NullId;
}

} // namespace

// Keeps a reference, so the message must outlive the reader, and later changes to it show through.
MessageReader::MessageReader(const vuka::data::Message &message)
    : m_message(message)
{
}

MessageReader::~MessageReader() = default;

// An empty message therefore passes this test, although id(), userId() and parentId() all answer
// m_NullId for it.
bool MessageReader::isValid() const
{
    // The generated getters give 0 for an absent field, which is never null.
    return !DbId(m_message.message_id()).null() && !DbId(m_message.message_parent_id()).null() &&
           !DbId(m_message.message_user_id()).null();
}

int MessageReader::id() const
{
    return m_message.has_message_id() ? m_message.message_id() : DbId::m_NullId;
}

int MessageReader::userId() const
{
    return m_message.has_message_user_id() ? m_message.message_user_id() : DbId::m_NullId;
}

// Empty when there is no sender, since the getter then reads from a default User.
std::string MessageReader::senderLastName() const
{
    return m_message.message_sender().user_last_name();
}

std::string MessageReader::senderFirstName() const
{
    return m_message.message_sender().user_first_name();
}

std::string MessageReader::senderMiddleName() const
{
    return m_message.message_sender().user_middle_name();
}

std::string MessageReader::senderDisplayName() const
{
    // Stops here so that the formatter is not asked to lay out three empty parts.
    if (!m_message.has_message_sender())
        return std::string();
    return FormatDisplayName(senderLastName(), senderFirstName(), senderMiddleName());
}

std::string MessageReader::senderDisplayNameAlphabetical() const
{
    if (!m_message.has_message_sender())
        return std::string();
    return FormatDisplayNameAlphabetical(senderLastName(), senderFirstName(), senderMiddleName());
}

int MessageReader::senderFolderId() const
{
    return folderOf(m_message.has_message_sender(), m_message.message_sender(),
                    &vuka::data::User::user_folder_id, &vuka::data::User::has_user_folder_id);
}

int MessageReader::senderMessageFolderId() const
{
    return folderOf(m_message.has_message_sender(), m_message.message_sender(),
                    &vuka::data::User::user_message_folder_id, &vuka::data::User::has_user_message_folder_id);
}

// Returns a copy, so changing it leaves the message alone. Without a sender it is a default User.
vuka::data::User MessageReader::sender() const
{
    return m_message.message_sender();
}

std::string MessageReader::recipientLastName() const
{
    return m_message.message_recipient().user_last_name();
}

std::string MessageReader::recipientFirstName() const
{
    return m_message.message_recipient().user_first_name();
}

std::string MessageReader::recipientMiddleName() const
{
    return m_message.message_recipient().user_middle_name();
}

std::string MessageReader::recipientDisplayName() const
{
    if (!m_message.has_message_recipient())
        return std::string();
    return FormatDisplayName(recipientLastName(), recipientFirstName(), recipientMiddleName());
}

std::string MessageReader::recipientDisplayNameAlphabetical() const
{
    if (!m_message.has_message_recipient())
        return std::string();
    return FormatDisplayNameAlphabetical(recipientLastName(), recipientFirstName(), recipientMiddleName());
}

int MessageReader::recipientFolderId() const
{
    return folderOf(m_message.has_message_recipient(), m_message.message_recipient(),
                    &vuka::data::User::user_folder_id, &vuka::data::User::has_user_folder_id);
}

int MessageReader::recipientMessageFolderId() const
{
    return folderOf(m_message.has_message_recipient(), m_message.message_recipient(),
                    &vuka::data::User::user_message_folder_id, &vuka::data::User::has_user_message_folder_id);
}

vuka::data::User MessageReader::recipient() const
{
    return m_message.message_recipient();
}

int MessageReader::folderId() const
{
    // With folder 7 in message_folder_id and 12 in message_user_message_folder_id, a recipient's
    // copy gives 12 and a sender's copy 7. MessageWriter::setFolderId() picks the field by the
    // same test, and the two must stay in step.
    return messageUserIsRecipient() ? m_message.message_user_message_folder_id()
                                    : m_message.message_folder_id();
}

bool MessageReader::messageUserIsRecipient() const
{
    // An absent flag counts as false, which makes the copy the sender's.
    return m_message.has_message_user_is_recipient() && m_message.message_user_is_recipient();
}

int MessageReader::parentId() const
{
    return m_message.has_message_parent_id() ? m_message.message_parent_id() : DbId::m_NullId;
}

int MessageReader::parentRelation() const
{
    return m_message.has_message_parent_relation() ? m_message.message_parent_relation()
                                                   : AbsentParentRelation;
}

std::string MessageReader::subject() const
{
    return m_message.message_subject();
}

std::string MessageReader::description() const
{
    return m_message.message_description();
}

std::string MessageReader::body() const
{
    return m_message.message_body();
}

// A missing word and a stored 0 look the same here.
std::uint32_t MessageReader::properties() const
{
    return m_message.message_properties();
}

// An absent format reads as 0, which is TextFormatHtml.
int MessageReader::bodyFormat() const
{
    return m_message.message_body_format();
}

std::string MessageReader::creationDate() const
{
    return m_message.has_message_creation_date() ? isoText(m_message.message_creation_date()) : std::string();
}

std::string MessageReader::modificationDate() const
{
    return m_message.has_message_modification_date() ? isoText(m_message.message_modification_date())
                                                     : std::string();
}

std::string MessageReader::creationDateDisplay() const
{
    return m_message.has_message_creation_date() ? displayText(m_message.message_creation_date())
                                                 : std::string();
}

std::string MessageReader::modificationDateDisplay() const
{
    return m_message.has_message_modification_date() ? displayText(m_message.message_modification_date())
                                                     : std::string();
}

// Gives the whole word, or 0, meaning no permission, when the descriptor or the word is missing.
std::uint32_t MessageReader::permissions() const
{
    return m_message.message_security_descriptor().permissions();
}

bool MessageReader::permission(Permission bit) const
{
    // Taking the reference before the presence test is allowed, as the getter returns a default
    // instance for a missing descriptor. A word of 257 has bits 0 and 8 set, so
    // PermissionViewMessageContents and PermissionReply hold while PermissionPrintMessageContents
    // does not.
    const vuka::data::SecurityDescriptor &descriptor = m_message.message_security_descriptor();
    return m_message.has_message_security_descriptor() && descriptor.has_permissions() &&
           getBit(bit, descriptor.permissions());
}
