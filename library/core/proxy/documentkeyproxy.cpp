/*
 * Holds the out-of-line definition of the class's virtual destructor.
 */
#include "core/proxy/documentkeyproxy.h"

DocumentKeyProxy::~DocumentKeyProxy() = default;
