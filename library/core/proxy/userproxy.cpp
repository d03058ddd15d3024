/*
 * Gives the shared base of the user views its out-of-line destructor.
 */
#include "core/proxy/userproxy.h"

UserProxy::~UserProxy() = default;
