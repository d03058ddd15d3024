// The view manager of the document browser windows: it sits between the service bus and the
// executive bus and joins each window it opens to the executive bus. Every request opens new
// browsers: an empty one for the console, one per key for the folder keys window.
#pragma once

#include "gui/abstractviewmanager.h"

class ApplicationComponent;

class DocumentBrowserManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit DocumentBrowserManager(ApplicationComponent *component);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;

protected:
    // The parent, not owned; its executive bus is where windows are joined.
    ApplicationComponent *m_component;
};
