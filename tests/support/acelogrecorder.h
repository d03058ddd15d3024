// Collects what ACE logs on the calling thread while it lives, so a test can
// check which lines a failure writes, and that no secret is among them.
#pragma once

#include <string>
#include <vector>

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Priority.h>

class AceLogRecorder : public ACE_Log_Msg_Callback
{
public:
    struct Line
    {
        ACE_Log_Priority priority;
        std::string text; // without the line end
    };

    AceLogRecorder();
    ~AceLogRecorder() override;
    // ACE holds this object's address until it is destroyed.
    AceLogRecorder(const AceLogRecorder &) = delete;
    AceLogRecorder &operator=(const AceLogRecorder &) = delete;

    void log(ACE_Log_Record &record) override;

    const std::vector<Line> &lines() const { return m_lines; }
    bool contains(const std::string &text) const;
    bool contains(ACE_Log_Priority priority, const std::string &text) const;
    // Every line's text, each ended by a line feed.
    std::string all() const;
    // Forgets the lines so far, so a test can check one step at a time.
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    ACE_Log_Msg_Callback *m_previousCallback;
    unsigned long m_previousFlags;
};
