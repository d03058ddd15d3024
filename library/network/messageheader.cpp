/*
 * Gives a header its values in bulk: construction stamps it with the current UTC time, and a
 * received header later replaces that stamp along with the codes and ids.
 */
#include "network/messageheader.h"

#include <ctime>

MessageHeader::MessageHeader()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 become 2025 and 1.
    m_year = utc.tm_year + 1900;
    m_month = utc.tm_mon + 1;
    m_day = utc.tm_mday;
    m_hour = utc.tm_hour;
    m_minute = utc.tm_min;
    m_second = utc.tm_sec;
}

MessageHeader::~MessageHeader() = default;

void MessageHeader::setOpcode(int opcode)
{
    m_majorOpcode = opcode;
    m_minorOpcode = 1;
}

void MessageHeader::setErcode(int ercode)
{
    m_majorErcode = ercode;
    m_minorErcode = 0;
}

// The array holds year, month, day, hour, minute and second, in that order. The user id keeps its
// value.
void MessageHeader::setReceivedFields(int byteOrder, int sessionId, int messageId, int majorProtocol,
                                      int minorProtocol, int majorOpcode, int minorOpcode, int majorErcode,
                                      int minorErcode, const int time[6])
{
    m_byteOrder = byteOrder;
    m_sessionId = sessionId;
    m_messageId = messageId;
    m_majorProtocol = majorProtocol;
    m_minorProtocol = minorProtocol;
    m_majorOpcode = majorOpcode;
    m_minorOpcode = minorOpcode;
    m_majorErcode = majorErcode;
    m_minorErcode = minorErcode;
    m_year = time[0];
    m_month = time[1];
    m_day = time[2];
    m_hour = time[3];
    m_minute = time[4];
    m_second = time[5];
}
