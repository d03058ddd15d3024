// The steps both key openers take before a key may be opened: the first
// failed condition is shown, and a key with a passcode asks for it on the
// keypad. Any warning has the window as parent.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace keyopener {

// How an opener puts a request on the bus: (major, minor, serialized body).
using DeliverRequest = std::function<void(int, int, const std::string &)>;

// False, after one warning naming the first failed condition, when the
// condition word holds any of the conditions the user is told about.
bool passesConditions(QWidget *window, std::uint64_t conditions);

// True when the key has no passcode or the user typed the right one; false,
// after the "Incorrect password!" warning, otherwise. False without a warning
// when the window went away while the keypad was up.
bool passesPasscode(QWidget *window, const std::string &storedPasscode);

} // namespace keyopener
