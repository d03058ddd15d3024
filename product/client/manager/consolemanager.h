// The view manager of the console: it opens the console window when the
// application has started.
#pragma once

#include "gui/abstractviewmanager.h"

class ApplicationComponent;

class ConsoleManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit ConsoleManager(ApplicationComponent *component);

public slots:
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;

protected:
    // The parent, not owned; its executive bus is where the console is joined.
    ApplicationComponent *m_component;
};
