// The compiled-in pictures that the key-grant wizard pages show, named once here.
#pragma once

namespace wizardicons {

constexpr char Checkbox[] = ":icons/32x32/checkbox.png";
constexpr char KeyStop[] = ":icons/32x32/key_stop.png";
constexpr char KeyPlay[] = ":icons/32x32/key_play.png";
constexpr char Calendar[] = ":icons/32x32/calendar.png";
constexpr char Calendar7[] = ":icons/32x32/calendar_7.png";
constexpr char Clock[] = ":icons/32x32/clock.png";
constexpr char Stopwatch[] = ":icons/32x32/stopwatch.png";
constexpr char Hourglass[] = ":icons/32x32/hourglass.png";
constexpr char Lock3[] = ":icons/32x32/lock3.png";
constexpr char Ok[] = ":icons/32x32/ok.png";
constexpr char Delete[] = ":icons/32x32/delete.png";
constexpr char DocumentEmptyClockBack[] = ":icons/32x32/document_empty_clock_back.png";
constexpr char KeyAdd[] = ":icons/32x32/key_add.png";
constexpr char FolderKey[] = ":icons/32x32/folder_key.png";
constexpr char Users[] = ":icons/32x32/users.png";
constexpr char MagicWandDocumentKey[] = ":icons/256x256/magic_wand_document_key.png";
constexpr char MagicWandFolderKey[] = ":icons/256x256/magic_wand_folder_key.png";
constexpr char SignalFlagCheckered[] = ":icons/32x32/signal_flag_checkered.png";

} // namespace wizardicons
