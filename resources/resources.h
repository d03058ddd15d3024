// The compiled-in resource set of the client.
#pragma once

namespace resources {

// Makes the "client" resources reachable under ":/". Safe to call twice.
void registerClientResources();

} // namespace resources
