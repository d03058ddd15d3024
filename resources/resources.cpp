// Registers the "client" resource set; the program and the tests call it
// once before they read any ":/..." path.
#include "resources/resources.h"

#include <QtCore/QtGlobal>

int qInitResources_client();

namespace resources {

void registerClientResources()
{
    qInitResources_client();
}

} // namespace resources
