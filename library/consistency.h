// The one consistency check of the tree: a failed check is logged with its
// source file, line and expression, and the caller goes on as it sees fit.
#pragma once

#include <ace/Log_Msg.h>

namespace consistency {

// Logs a failed check; always false, so the macro below can yield it.
inline bool failed(const char *file, int line, const char *expression)
{
    ACE_ERROR((LM_ERROR, ACE_TEXT("%s:%d: check failed: %s\n"), file, line, expression));
    return false;
}

} // namespace consistency

// Evaluates to the truth of `expr`, so it can stand in a condition:
//   if (!BRINDLEX_CHECK(ptr != nullptr)) return false;
#define BRINDLEX_CHECK(expr) ((expr) ? true : consistency::failed(__FILE__, __LINE__, #expr))
