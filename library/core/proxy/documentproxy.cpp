/*
 * Holds the out-of-line definition of the class's virtual destructor.
 */
#include "core/proxy/documentproxy.h"

DocumentProxy::~DocumentProxy() = default;
