// Opens a document key that another user granted: checks its conditions and
// passcode, then sends the select request (and, for a key never opened, the
// update that clears its new-key bit) through the window the user acted in.
#pragma once

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/keyopener.h"

#include <QWidget>

class DocumentKeyOpener : public QWidget
{
public:
    explicit DocumentKeyOpener(const vuka::data::DocumentKey &key);
    ~DocumentKeyOpener() override;

    // For any window with the bus signal deliverRequest(major, minor, body):
    // the document browser, the document keys window, the message reader.
    template <class Window>
    bool open(Window *window) const
    {
        return openThrough(window, [window](int major, int minor, const std::string &request) {
            emit window->deliverRequest(major, minor, request);
        });
    }

    // True when the key passed the check and the select request went out.
    // Nothing is sent once the window is gone.
    bool openThrough(QWidget *window, const keyopener::DeliverRequest &deliverRequest) const;

private:
    DocumentKeyReader m_reader;
};
