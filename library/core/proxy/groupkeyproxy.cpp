/*
 * Holds the out-of-line virtual destructor of the group key root.
 */
#include "core/proxy/groupkeyproxy.h"

GroupKeyProxy::~GroupKeyProxy() = default;
