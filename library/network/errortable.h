// The one table of major error codes: the translation key of the text that
// names each failure kind in audit records, and whether the console has a
// log-on message of its own for it.
#pragma once

#include <QtGlobal>

#include <optional>

#include "network/codes.h"

namespace common {

struct ErrorKind
{
    Ercode major;
    // Key in the translation context ReplyLogEvent, or null when the kind
    // has no text of its own.
    const char *textKey;
    // The console answers a failed log-on of this kind with its own message
    // instead of the general failure text.
    bool logOnMessage;
};

// The context of the error texts, and the key that names any failure kind
// without a text of its own.
inline constexpr char ErrorTextContext[] = "ReplyLogEvent";
inline constexpr char UnknownErrorTextKey[] = QT_TRANSLATE_NOOP("ReplyLogEvent", "UnknownErMsg");

std::optional<ErrorKind> findErrorKind(const Ercode major);

// The kind's own key, UnknownErrorTextKey for every other major.
const char *errorTextKey(const Ercode major);

bool hasLogOnMessage(const Ercode major);

} // namespace common
