// The view manager of the document browser windows: it sits between the service bus and the
// executive bus and joins each window it opens to the executive bus.
#pragma once

#include "gui/abstractviewmanager.h"

class ApplicationComponent;

class DocumentBrowserManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit DocumentBrowserManager(ApplicationComponent *component);

protected:
    // The parent, not owned; its executive bus is where windows are joined.
    ApplicationComponent *m_component;
};
