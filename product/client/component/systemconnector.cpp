/*
 * Only forwards the parent; the abstract connector does the work.
 */
#include "product/client/component/systemconnector.h"

SystemConnector::SystemConnector(QObject *parent)
    : AbstractSystemConnector(parent)
{
}
