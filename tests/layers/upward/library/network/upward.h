// A network header that reaches into core, a folder of its own layer: the
// layer check must refuse this tree.
#pragma once

#include "core/lib/registry.h"
#include "database/lib/dbid.h"
