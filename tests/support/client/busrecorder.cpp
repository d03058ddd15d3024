/*
 * Each receive method hands record() the message twice, as a Heard and as a list of field texts;
 * the first is kept, and the second becomes a log line if there is a log. A recorder named "a"
 * that hears request 3, 1 with body "x" writes "a:request(3,1,x)". The log belongs to the caller
 * and must outlive the recorder's listening.
 */
#include "support/client/busrecorder.h"

BusRecorder::BusRecorder(const std::string &name, Log *log)
    : m_name(name)
    , m_log(log)
{
}

void BusRecorder::receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                               const std::string &event)
{
    record({"event", majorEvcode, minorEvcode, std::string(), 0, 0, event},
           {std::to_string(majorEvcode), std::to_string(minorEvcode), event});
}

void BusRecorder::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                               const std::string &request, const common::Ercode majorErcode,
                               const common::Ercode minorErcode, const std::string &reply)
{
    record({"reply", majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply},
           {std::to_string(majorOpcode), std::to_string(minorOpcode), request, std::to_string(majorErcode),
            std::to_string(minorErcode), reply});
}

void BusRecorder::receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                 const std::string &request)
{
    record({"request", majorOpcode, minorOpcode, request, 0, 0, std::string()},
           {std::to_string(majorOpcode), std::to_string(minorOpcode), request});
    // Comes after record(), so a reply sent from here stands below its request in a shared log.
    if (onRequest)
        onRequest(majorOpcode, minorOpcode, request);
}

void BusRecorder::record(const Heard &heard, const std::vector<std::string> &fields)
{
    m_heard.push_back(heard);
    if (!m_log)
        return;
    std::string line = m_name + ":" + heard.kind + "(";
    // An empty field still gets its comma, so an empty body gives "a:request(3,1,)".
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + fields[i];
    m_log->push_back(line + ")");
}
