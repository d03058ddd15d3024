/*
 * Fills and edits a message in place, directly in the caller's protobuf record. Both constructors
 * end in initialize(), which gives each absent field it covers a default and leaves present ones
 * alone, so whatever should override a default may be set before or after construction. The
 * exception is the recipient flag, which decides where the folder identifier is stored and so has
 * to be right before the writer is built. The setters then overwrite single fields, and those for
 * access rules go through descriptor().
 */
#include "core/proxy/messagewriter.h"

#include "core/lib/timezonedatabase.h"
#include "core/proxy/keyproxy.h"
#include "core/proxy/messagereader.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

// Reads the clock at each call, so creation and modification dates filled in one pass can differ
// by a few microseconds.
std::string nowText()
{
    return DbTimestamp(boost::posix_time::microsec_clock::universal_time()).toDbString();
}

} // namespace

MessageWriter::MessageWriter(vuka::data::Message &message)
    : m_message(message)
{
    // Merely constructing a writer thus changes a message that lacks fields.
    initialize();
}

MessageWriter::MessageWriter(vuka::data::Message &message, const vuka::data::User &author)
    : m_message(message)
{
    // Replaces any sender already in the message with a full copy of the author.
    m_message.mutable_message_sender()->CopyFrom(author);
    // Must come before initialize(), which would otherwise fill in m_NullId and make the field
    // present. A user identifier already in the message wins over the author's.
    if (!m_message.has_message_user_id())
        m_message.set_message_user_id(author.user_id());
    initialize();
}

MessageWriter::~MessageWriter() = default;

MessageWriter &MessageWriter::operator=(const MessageReader &reader)
{
    // The reference member cannot be rebound, so the contents are copied and the sender and
    // descriptor are replaced too. Defaults are not filled in again: what the source lacks is
    // absent afterwards.
    m_message.CopyFrom(static_cast<const vuka::data::Message &>(reader));
    return *this;
}

void MessageWriter::initialize()
{
    // Presence is tested, not value, so a stored 0 or empty text is kept and a second run changes
    // nothing.
    vuka::data::Message &m = m_message;
    if (!m.has_message_id())
        m.set_message_id(DbId::m_NullId);
    if (!m.has_message_user_id())
        m.set_message_user_id(DbId::m_NullId);
    // A default is written only when both folder fields are absent, and then only to the one this
    // copy uses. If either is present, both stay as they are.
    if (!m.has_message_folder_id() && !m.has_message_user_message_folder_id()) {
        if (m.has_message_user_is_recipient() && m.message_user_is_recipient())
            m.set_message_user_message_folder_id(DbId::m_NullId);
        else
            m.set_message_folder_id(DbId::m_NullId);
    }
    // The default is the root, not the null identifier that MessageReader::isValid() rejects.
    if (!m.has_message_parent_id())
        m.set_message_parent_id(DbId::m_RootId);
    if (!m.has_message_parent_relation())
        m.set_message_parent_relation(vuka::data::Message::PARENT_RELATION_NONE);
    if (!m.has_message_subject())
        m.set_message_subject(std::string());
    if (!m.has_message_description())
        m.set_message_description(std::string());
    if (!m.has_message_properties())
        m.set_message_properties(0);
    if (!m.has_message_creation_date())
        m.set_message_creation_date(nowText());
    if (!m.has_message_modification_date())
        m.set_message_modification_date(nowText());
    if (!m.has_message_body())
        m.set_message_body(std::string());
    if (!m.has_message_body_format())
        m.set_message_body_format(TextFormatHtml);

    // Creates the descriptor if the message has none.
    vuka::data::SecurityDescriptor &d = descriptor();
    // Only the master bit is set; the month and weekday bits stay off.
    if (!d.has_active())
        d.set_active(setBit(KeyProxy::ActiveMaster, 0, true));
    if (!d.has_active_region())
        d.set_active_region(TimeZoneDatabase::instance().getDefaultTimeZoneRegion());
    // Both ends default to the same text, which KeyValidator::checkHours() takes as no daily
    // window.
    if (!d.has_active_from())
        d.set_active_from(DbTimestamp::m_Midnight);
    if (!d.has_active_to())
        d.set_active_to(DbTimestamp::m_Midnight);
    if (!d.has_audits())
        d.set_audits(0);
    if (!d.has_password())
        d.set_password(std::string());
    // Nothing is granted until a permission is set.
    if (!d.has_permissions())
        d.set_permissions(0);
    if (!d.has_session_duration())
        d.set_session_duration(0);
    // Uses the latest timestamp that DbTimestamp names, so the message has a readable expiry far
    // ahead.
    if (!d.has_expiration_date())
        d.set_expiration_date(DbTimestamp(DbTimestamp::m_MaxTimestamp).toDbString());
    if (!d.has_expiration_action())
        d.set_expiration_action(0);
}

vuka::data::SecurityDescriptor &MessageWriter::descriptor()
{
    return *m_message.mutable_message_security_descriptor();
}

void MessageWriter::setId(int id)
{
    m_message.set_message_id(id);
}

void MessageWriter::setUserId(int id)
{
    m_message.set_message_user_id(id);
}

void MessageWriter::setFolderId(int id)
{
    // The flag is looked at now. If it changes later, an identifier stored earlier stays in the
    // other field and folderId() no longer finds it.
    if (m_message.has_message_user_is_recipient() && m_message.message_user_is_recipient())
        m_message.set_message_user_message_folder_id(id);
    else
        m_message.set_message_folder_id(id);
}

void MessageWriter::setParentId(int id)
{
    m_message.set_message_parent_id(id);
}

void MessageWriter::setParentRelation(vuka::data::Message_rfield relation)
{
    m_message.set_message_parent_relation(relation);
}

void MessageWriter::setSubject(const std::string &subject)
{
    m_message.set_message_subject(subject);
}

void MessageWriter::setDescription(const std::string &description)
{
    m_message.set_message_description(description);
}

void MessageWriter::setBody(const std::string &body)
{
    m_message.set_message_body(body);
}

void MessageWriter::setProperties(int properties)
{
    // The cast keeps the bit pattern, so -1 becomes a word with all 32 bits set.
    m_message.set_message_properties(static_cast<std::uint32_t>(properties));
}

void MessageWriter::setCreationDate(const std::string &date)
{
    // Stored unchecked; MessageReader answers with an empty date if the text cannot be parsed.
    m_message.set_message_creation_date(date);
}

void MessageWriter::setModificationDate(const std::string &date)
{
    m_message.set_message_modification_date(date);
}

void MessageWriter::setBodyFormat(TextFormat format)
{
    m_message.set_message_body_format(format);
}

void MessageWriter::setActive(bool value)
{
    // An absent word reads as 0. Only the master bit changes, so month and weekday bits already
    // there survive.
    const std::uint32_t word = m_message.message_security_descriptor().active();
    descriptor().set_active(setBit(KeyProxy::ActiveMaster, word, value));
}

void MessageWriter::setActiveRegion(const std::string &region)
{
    descriptor().set_active_region(region);
}

void MessageWriter::setActiveFrom(const std::string &from)
{
    descriptor().set_active_from(from);
}

void MessageWriter::setActiveTo(const std::string &to)
{
    descriptor().set_active_to(to);
}

void MessageWriter::setPassword(const std::string &password)
{
    descriptor().set_password(password);
}

void MessageWriter::setExpirationDate(const std::string &date)
{
    descriptor().set_expiration_date(date);
}

void MessageWriter::setAudits(int audits)
{
    descriptor().set_audits(static_cast<std::uint32_t>(audits));
}

void MessageWriter::setPermissions(int permissions)
{
    // Replaces the whole word, including bits set earlier through setPermission().
    descriptor().set_permissions(static_cast<std::uint32_t>(permissions));
}

void MessageWriter::setExpirationAction(int action)
{
    descriptor().set_expiration_action(static_cast<std::uint32_t>(action));
}

void MessageWriter::setSessionDuration(int seconds)
{
    descriptor().set_session_duration(seconds);
}

void MessageWriter::setPermission(Permission bit, bool value)
{
    // Starting from a word of 1, setting PermissionReply, bit 8, gives 257; clearing it again
    // gives 1.
    const std::uint32_t word = m_message.message_security_descriptor().permissions();
    descriptor().set_permissions(setBit(bit, word, value));
}
