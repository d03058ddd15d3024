// Base of the view managers: components between the service bus and the
// executive bus that open, raise and close windows. A reply is split here,
// once, into success (processReply) and failure (processError).
//
// Managers keep no list of windows: an open window is found again among the
// top-level widgets by its class and the record it shows (`recordId()`).
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

#include "gui/component.h"

class AbstractMainWindow;

class AbstractViewManager : public Component
{
    Q_OBJECT

public:
    // What happens to every open window that matches.
    enum ViewAction
    {
        RaiseViews = 1,
        CloseViews = 2,
    };

    explicit AbstractViewManager(QObject *parent = nullptr);

    // Raises or closes every open window of class View whose recordId() is
    // the given one; true when there was at least one. A window of another
    // class is never touched, whatever record it shows.
    template <typename View>
    static bool findViews(int recordId, ViewAction action)
    {
        return applyToViews(action, [recordId](QWidget *widget) {
            const auto *view = qobject_cast<const View *>(widget);
            return view != nullptr && view->recordId() == recordId;
        });
    }

public slots:
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string()) override;
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;
    virtual void processReply(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode = common::Opcode::Default,
                              const std::string &request = std::string(),
                              const std::string &reply = std::string());
    virtual void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                              const std::string &request, const common::Ercode majorErcode,
                              const common::Ercode minorErcode, const std::string &reply);

protected:
    // Raises the open windows of the record; when there is none, makes one
    // with these constructor arguments, joins it to the window bus and shows
    // it. Returns the new window, or null when an open one was raised.
    template <typename View, typename... Args>
    View *openOrRaise(int recordId, Args &&...args)
    {
        return openOrRaiseWith<View>(recordId, [&] { return new View(std::forward<Args>(args)...); });
    }

    // The same, for a window that is filled before it is shown: `make` is
    // called only when no window of the record is open.
    template <typename View, typename Make>
    View *openOrRaiseWith(int recordId, Make &&make)
    {
        if (findViews<View>(recordId, RaiseViews))
            return nullptr;
        View *view = make();
        openView(view);
        return view;
    }

    // Joins a new window to the window bus and shows it, joined or not.
    // True when it was joined.
    bool openView(AbstractMainWindow *window);
    // Joins a window to the bus of the host this manager belongs to (its
    // parent); false, logged, without one.
    bool connectView(AbstractMainWindow *window) const;

private:
    static bool applyToViews(ViewAction action, const std::function<bool(QWidget *)> &matches);
};
