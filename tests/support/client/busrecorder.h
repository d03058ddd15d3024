// A component that writes down every message it hears: joined to a bus like
// any component (bus::joinBelow, bus::joinAbove), or listening to what one
// component, router or bus emits (listenTo). Each message is kept whole, and
// also as one line "name:kind(fields)" in a log that several recorders may
// share, so the order across listeners can be compared.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/component.h"

class BusRecorder : public Component
{
public:
    using Log = std::vector<std::string>;

    struct Heard
    {
        std::string kind;    // "request", "reply" or "event"
        int majorOpcode = 0; // the event codes for an event
        int minorOpcode = 0;
        std::string request; // empty for an event
        int majorErcode = 0;
        int minorErcode = 0;
        std::string reply; // the event's body for an event
    };

    explicit BusRecorder(const std::string &name = std::string(), Log *log = nullptr);

    // Records the deliver signals of `source` as if joined to it.
    template <typename Source>
    void listenTo(Source *source)
    {
        QObject::connect(source, &Source::deliverEvent, this, &BusRecorder::receiveEvent);
        QObject::connect(source, &Source::deliverReply, this, &BusRecorder::receiveReply);
        QObject::connect(source, &Source::deliverRequest, this, &BusRecorder::receiveRequest);
    }

    // Called after a request is written down, so that a test can answer it.
    std::function<void(common::Opcode, common::Opcode, const std::string &)> onRequest;

    const std::vector<Heard> &heard() const { return m_heard; }
    std::size_t size() const { return m_heard.size(); }
    bool empty() const { return m_heard.empty(); }
    const Heard &operator[](std::size_t i) const { return m_heard.at(i); }
    void clear() { m_heard.clear(); }

    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                      const std::string &event) override;
    void receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string &reply) override;
    void receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                        const std::string &request) override;

private:
    void record(const Heard &heard, const std::vector<std::string> &fields);

    std::string m_name;
    Log *m_log;
    std::vector<Heard> m_heard;
};
