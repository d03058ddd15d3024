// Joins a freshly created window to the application component's executive
// bus: the window hears the bus's events and replies and sends its requests
// into it. Every view manager calls it before showing a window.
#pragma once

class AbstractMainWindow;
class ApplicationComponent;

// False at the first connection that fails (those made before it stay).
bool ConnectViewToComponent(ApplicationComponent *component, AbstractMainWindow *window);
