// Mutable view over a message record. Building one gives every absent field
// its default, so a message made by the client always carries a complete
// record and security descriptor; present fields are kept.
#pragma once

#include "core/proxy/messageproxy.h"

#include "message3.pb.h"
#include "user3.pb.h"

#include <string>

class MessageReader;

class MessageWriter : public MessageProxy
{
public:
    explicit MessageWriter(vuka::data::Message &message);
    // The author (the logged-on user) becomes the sender, and the message's
    // user unless the message already has one.
    MessageWriter(vuka::data::Message &message, const vuka::data::User &author);
    ~MessageWriter() override;

    // Replaces the whole message by a copy of the reader's message.
    MessageWriter &operator=(const MessageReader &reader);

    // Gives every absent field its default; present fields stay as they are.
    void initialize();

    void setId(int id);
    void setUserId(int id);
    // The folder of this copy: the recipient's on a recipient's copy, else the sender's.
    void setFolderId(int id);
    void setParentId(int id);
    void setParentRelation(vuka::data::Message_rfield relation);
    void setSubject(const std::string &subject);
    void setDescription(const std::string &description);
    void setBody(const std::string &body);
    void setProperties(int properties);
    void setCreationDate(const std::string &date);
    void setModificationDate(const std::string &date);
    void setBodyFormat(TextFormat format);

    void setActive(bool value);
    void setActiveRegion(const std::string &region);
    void setActiveFrom(const std::string &from);
    void setActiveTo(const std::string &to);
    void setPassword(const std::string &password);
    void setExpirationDate(const std::string &date);
    void setAudits(int audits);
    void setPermissions(int permissions);
    void setExpirationAction(int action);
    void setSessionDuration(int seconds);
    void setPermission(Permission bit, bool value);

private:
    vuka::data::SecurityDescriptor &descriptor();

    vuka::data::Message &m_message;
};
