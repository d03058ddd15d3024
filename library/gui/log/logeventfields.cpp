/*
 * Writes the numbered extension pairs and the warnings for the audit patterns. A slot number picks
 * a value key and its label key from a table.
 */
#include "gui/log/logeventfields.h"

#include <QDebug>

namespace {

constexpr const char *IdentifierKeys[][2] = {{cef::key::Cn1, cef::key::Cn1Label},
                                             {cef::key::Cn2, cef::key::Cn2Label}};
constexpr const char *TextKeys[][2] = {{cef::key::Cs1, cef::key::Cs1Label},
                                       {cef::key::Cs2, cef::key::Cs2Label},
                                       {cef::key::Cs3, cef::key::Cs3Label},
                                       {cef::key::Cs4, cef::key::Cs4Label}};

} // namespace

bool LogEventFields::check(bool condition, const char *warning)
{
    if (!condition)
        qWarning("%s", warning);
    return condition;
}

void LogEventFields::addIdentifier(LogEvent &event, int slot, const char *labelKey, int id)
{
    // Slots count from 1 and must be 1 or 2 here: slot 2 reads index 1, which is Cn2 with
    // Cn2Label.
    const auto &keys = IdentifierKeys[slot - 1];
    event.addKeyValuePair(keys[0], id);
    event.addKeyValuePair(keys[1], ClientLogEvent::label(labelKey));
}

void LogEventFields::addText(LogEvent &event, int slot, const char *labelKey, const std::string &text)
{
    // Value and label are left out together. The empty label is how a message goes without a
    // description.
    if (text.empty() || labelKey[0] == '\0')
        return;
    const auto &keys = TextKeys[slot - 1];
    event.addKeyValuePair(keys[0], text);
    event.addKeyValuePair(keys[1], ClientLogEvent::label(labelKey));
}
