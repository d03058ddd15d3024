/*
 * Holds the out-of-line virtual destructor of the shared key bits.
 */
#include "core/proxy/keyproxy.h"

KeyProxy::~KeyProxy() = default;
