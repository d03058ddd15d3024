// An opener in the core library that checks a key's conditions and goes on
// with the window whatever they said.
#include "core/proxy/conditionsopener.h"

void ConditionsOpener::open(QWidget *window, std::uint64_t conditions)
{
    keyopener::passesConditions(window, conditions);
    window->setFocus();
}
