// The view manager of the user-group browser windows: it sits between the service bus and the
// executive bus and joins each window it opens to the executive bus. Every request opens a
// new window; several may be open at once.
#pragma once

#include "gui/abstractviewmanager.h"

class ApplicationComponent;

class UserGroupBrowserManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit UserGroupBrowserManager(ApplicationComponent *component);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;

protected:
    // The parent, not owned; its executive bus is where windows are joined.
    ApplicationComponent *m_component;
};
