// Read-only view over a message record with its addressee row: the message,
// its sender and recipient, the folder of this copy and its permissions.
#pragma once

#include "core/proxy/messageproxy.h"

#include "message3.pb.h"

#include <cstdint>
#include <string>

class MessageReader : public MessageProxy
{
public:
    explicit MessageReader(const vuka::data::Message &message);
    ~MessageReader() override;

    operator const vuka::data::Message &() const { return m_message; }

    // False only when the identifier, parent or user holds the null identifier.
    bool isValid() const;
    int id() const;
    int userId() const;

    std::string senderLastName() const;
    std::string senderFirstName() const;
    std::string senderMiddleName() const;
    std::string senderDisplayName() const;
    std::string senderDisplayNameAlphabetical() const;
    int senderFolderId() const;
    int senderMessageFolderId() const;
    vuka::data::User sender() const;

    std::string recipientLastName() const;
    std::string recipientFirstName() const;
    std::string recipientMiddleName() const;
    std::string recipientDisplayName() const;
    std::string recipientDisplayNameAlphabetical() const;
    int recipientFolderId() const;
    int recipientMessageFolderId() const;
    vuka::data::User recipient() const;

    // The recipient's folder on a recipient's copy, else the sender's; 0 when absent.
    int folderId() const;
    bool messageUserIsRecipient() const;
    bool messageUserIsSender() const { return !messageUserIsRecipient(); }
    int parentId() const;
    // -1 when absent.
    int parentRelation() const;
    std::string subject() const;
    std::string description() const;
    std::string body() const;
    std::uint32_t properties() const;
    int bodyFormat() const;
    // UTC, ISO basic form with "Z"; empty when absent or not a timestamp.
    std::string creationDate() const;
    std::string modificationDate() const;
    // UTC display form; empty when absent or not a timestamp.
    std::string creationDateDisplay() const;
    std::string modificationDateDisplay() const;
    std::uint32_t permissions() const;
    bool permission(Permission bit) const;

private:
    const vuka::data::Message &m_message;
};
