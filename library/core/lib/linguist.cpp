#include "core/lib/linguist.h"
