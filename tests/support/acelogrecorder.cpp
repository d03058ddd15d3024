/*
 * Installs itself as the calling thread's ACE log callback, keeps each record as a priority and a
 * text, and puts the former callback and flags back when destroyed. ACE_LOG_MSG belongs to a
 * thread, so a recorder must be destroyed on the thread that made it, and nested ones in reverse
 * order.
 */
#include "support/acelogrecorder.h"

#include <ace/Log_Record.h>

AceLogRecorder::AceLogRecorder()
    : m_previousCallback(ACE_LOG_MSG->msg_callback(this))
    , m_previousFlags(ACE_LOG_MSG->flags())
{
    // Only the callback: the lines stay out of the test's own output.
    ACE_LOG_MSG->clr_flags(ACE_LOG_MSG->flags());
    ACE_LOG_MSG->set_flags(ACE_Log_Msg::MSG_CALLBACK);
}

AceLogRecorder::~AceLogRecorder()
{
    // set_flags() only adds bits, so without this clearing MSG_CALLBACK would stay on after the
    // recorder is gone.
    ACE_LOG_MSG->clr_flags(ACE_LOG_MSG->flags());
    ACE_LOG_MSG->set_flags(m_previousFlags);
    ACE_LOG_MSG->msg_callback(m_previousCallback);
}

void AceLogRecorder::log(ACE_Log_Record &record)
{
    std::string text = record.msg_data();
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    m_lines.push_back({static_cast<ACE_Log_Priority>(record.type()), text});
}

bool AceLogRecorder::contains(const std::string &text) const
{
    for (const Line &line : m_lines)
        if (line.text.find(text) != std::string::npos)
            return true;
    return false;
}

bool AceLogRecorder::contains(ACE_Log_Priority priority, const std::string &text) const
{
    for (const Line &line : m_lines)
        if (line.priority == priority && line.text.find(text) != std::string::npos)
            return true;
    return false;
}

std::string AceLogRecorder::all() const
{
    std::string text;
    for (const Line &line : m_lines)
        text += line.text + '\n';
    return text;
}
