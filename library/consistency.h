// The one consistency check of the tree: a failed check is logged with its
// source file, line and expression, and the caller goes on as it sees fit.
#pragma once

#include <ace/Log_Msg.h>

// Evaluates to the truth of `expr`, so it can stand in a condition:
//   if (!BRINDLEX_CHECK(ptr != nullptr)) return false;
#define BRINDLEX_CHECK(expr)                                                                    \
    ((expr) ? true                                                                              \
            : (ACE_ERROR((LM_ERROR, ACE_TEXT("%s:%d: check failed: %s\n"), __FILE__, __LINE__, \
                          #expr)),                                                              \
               false))
