/*
 * Only forwards the parent; the routing itself is all inherited.
 */
#include "product/client/component/systemrouter.h"

SystemRouter::SystemRouter(QObject *parent)
    : AbstractSystemRouter(parent)
{
}
