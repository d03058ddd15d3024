/*
 * Only forwards the parent; the bus behaviour is all inherited.
 */
#include "product/client/component/serviceconnector.h"

ServiceConnector::ServiceConnector(QObject *parent)
    : AbstractServiceConnector(parent)
{
}
