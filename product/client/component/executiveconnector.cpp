/*
 * Passes the parent to the abstract bus and adds no behaviour.
 */
#include "product/client/component/executiveconnector.h"

ExecutiveConnector::ExecutiveConnector(QObject *parent)
    : AbstractExecutiveConnector(parent)
{
}
