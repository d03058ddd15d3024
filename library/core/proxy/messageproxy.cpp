/*
 * Defines the message proxy's virtual destructor once, outside its header.
 */
#include "core/proxy/messageproxy.h"

MessageProxy::~MessageProxy() = default;
