// The fixed header of a wire message: protocol, opcodes, error codes, the time
// the message was made and the session it belongs to. Used through Message.
#pragma once

#include <cstddef>
#include <cstdint>

class MessageHeader
{
public:
    // Twenty unsigned 32-bit fields on the wire.
    static constexpr std::size_t m_HeaderLength = 80;
    static constexpr int m_NoSessionId = INT32_MIN;

    MessageHeader();
    virtual ~MessageHeader();

    MessageHeader(const MessageHeader &) = delete;
    MessageHeader &operator=(const MessageHeader &) = delete;

    int getByteOrder() const { return m_byteOrder; }
    void setByteOrder(int byteOrder) { m_byteOrder = byteOrder; }
    int getMessageId() const { return m_messageId; }
    void setMessageId(int messageId) { m_messageId = messageId; }
    int getMajorProtocol() const { return m_majorProtocol; }
    void setMajorProtocol(int majorProtocol) { m_majorProtocol = majorProtocol; }
    int getMinorProtocol() const { return m_minorProtocol; }
    void setMinorProtocol(int minorProtocol) { m_minorProtocol = minorProtocol; }
    int getMajorOpcode() const { return m_majorOpcode; }
    void setMajorOpcode(int majorOpcode) { m_majorOpcode = majorOpcode; }
    int getMinorOpcode() const { return m_minorOpcode; }
    void setMinorOpcode(int minorOpcode) { m_minorOpcode = minorOpcode; }
    int getMajorErcode() const { return m_majorErcode; }
    void setMajorErcode(int majorErcode) { m_majorErcode = majorErcode; }
    int getMinorErcode() const { return m_minorErcode; }
    void setMinorErcode(int minorErcode) { m_minorErcode = minorErcode; }
    int getSessionId() const { return m_sessionId; }
    void setSessionId(int sessionId) { m_sessionId = sessionId; }
    int getUserId() const { return m_userId; }
    void setUserId(int userId) { m_userId = userId; }

    int getYear() const { return m_year; }
    int getMonth() const { return m_month; }
    int getDay() const { return m_day; }
    int getHour() const { return m_hour; }
    int getMinute() const { return m_minute; }
    int getSecond() const { return m_second; }

    // A plain request: the minor opcode goes back to 1.
    void setOpcode(int opcode);
    int getOpcode() const { return m_majorOpcode; }
    // A plain error: the minor error code goes back to 0.
    void setErcode(int ercode);
    int getErcode() const { return m_majorErcode; }

protected:
    // Sets every field the wire carries from a received header, all at once.
    void setReceivedFields(int byteOrder, int sessionId, int messageId, int majorProtocol, int minorProtocol,
                           int majorOpcode, int minorOpcode, int majorErcode, int minorErcode,
                           const int time[6]);

private:
    int m_byteOrder = 1;
    int m_messageId = 0;
    int m_majorProtocol = 1;
    int m_minorProtocol = 0;
    int m_majorOpcode = 2;
    int m_minorOpcode = 2;
    int m_majorErcode = 1;
    int m_minorErcode = 1;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_sessionId = m_NoSessionId;
    // Held for the server's sake; never written to the wire.
    int m_userId = m_NoSessionId;
};
