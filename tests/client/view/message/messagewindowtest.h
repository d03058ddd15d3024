// The base of the message editor and reader tests: Jane logged on through the
// console, a window joined to the bus below the view connector that asks for
// messages to be opened (-41, -43) as the browser does, and the windows that
// the managers opened in answer.
#pragma once

#include <QApplication>
#include <QPointer>

#include <string>
#include <vector>

#include "consolewindowtest.h"
#include "gui/componentjoin.h"
#include "network/codes.h"
#include "openmessagerequest3.pb.h"
#include "support/client/busrecorder.h"
#include "support/standinstore.h"

class MessageWindowTest : public ConsoleWindowTest
{
protected:
    void SetUp() override
    {
        ConsoleWindowTest::SetUp();
        logOnAs();
        ASSERT_TRUE(bus::joinBelow(&m_otherWindow, m_component->getViewConnector()));
    }

    // Asks for the message as the browser does; returns the window of that
    // class showing it, made active.
    template <typename Window>
    Window *open(const vuka::data::Message &message)
    {
        vuka::data::OpenMessageRequest request;
        *request.mutable_message() = message;
        const int opcode = message.message_user_is_recipient() ? common::Opcode::OpenMessageReader
                                                               : common::Opcode::OpenMessageEditor;
        emit m_otherWindow.deliverRequest(opcode, common::Opcode::Default, request.SerializeAsString());
        Window *found = windowOf<Window>(message.message_id());
        if (found)
            QApplication::setActiveWindow(found);
        return found;
    }

    template <typename Window>
    static Window *windowOf(int messageId)
    {
        for (Window *window : visibleWindows<Window>())
            if (window->recordId() == messageId)
                return window;
        return nullptr;
    }

    // The copy of a message the store keeps for the sender (userId 0) or for one addressee.
    vuka::data::Message stored(int messageId, int userId = 0) const
    {
        const auto key = userId == 0 ? StandInStore::key(messageId) : StandInStore::key(messageId, userId);
        const auto message = m_store.find<vuka::data::Message>(key);
        return message ? *message : vuka::data::Message();
    }

    // The requests a window sent, as the recorder heard them.
    static std::vector<BusRecorder::Heard> requestsOf(const BusRecorder &recorder)
    {
        std::vector<BusRecorder::Heard> requests;
        for (const BusRecorder::Heard &heard : recorder.heard())
            if (heard.kind == "request")
                requests.push_back(heard);
        return requests;
    }

    BusRecorder m_otherWindow;
};
