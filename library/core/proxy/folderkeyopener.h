// Opens a folder key that another user granted: checks its conditions and
// passcode, then asks for the folder's contents in the document browser, or
// for a document browser on the key from the folder keys window.
#pragma once

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/keyopener.h"

#include <QWidget>

class FolderKeyOpener
{
public:
    explicit FolderKeyOpener(const vuka::data::FolderKey &key);

    // How the opened folder is shown: listed in the window that asked, or in
    // a document browser of its own.
    enum class Target
    {
        ListInWindow,
        NewBrowser
    };

    // The document browser lists the folder in place; every other window
    // (the folder keys window) has a new browser opened on the key.
    template <class Window>
    bool open(Window *window) const
    {
        return openThrough(window, targetOf(window),
                           [window](int major, int minor, const std::string &request) {
                               emit window->deliverRequest(major, minor, request);
                           });
    }

    // True when the key passed the check and the request went out. Nothing is
    // sent once the window is gone.
    bool openThrough(QWidget *window, Target target, const keyopener::DeliverRequest &deliverRequest) const;

private:
    template <class Window>
    static Target targetOf(Window *window)
    {
        return window->inherits("DocumentBrowserView") ? Target::ListInWindow : Target::NewBrowser;
    }

    FolderKeyReader m_reader;
};
