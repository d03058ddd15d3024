/*
 * Holds the out-of-line virtual destructor of the group property names.
 */
#include "core/proxy/groupproxy.h"

GroupProxy::~GroupProxy() = default;
