// The compiled-in pictures that the wizard pages show, named once here.
#pragma once

namespace wizardicons {

// With no slash after the colon, Qt still looks the path up from the resource root. The folder
// below "icons" is the picture's size in pixels; icontool reads 32 from "32x32/". These are plain
// characters, so a user converts them, as SummaryWizardPage does with QString::fromLatin1().
constexpr char Checkbox[] = ":icons/32x32/checkbox.png";
constexpr char KeyStop[] = ":icons/32x32/key_stop.png";
constexpr char KeyPlay[] = ":icons/32x32/key_play.png";
constexpr char Calendar[] = ":icons/32x32/calendar.png";
constexpr char Calendar7[] = ":icons/32x32/calendar_7.png";
constexpr char Clock[] = ":icons/32x32/clock.png";
// Shared by the session duration wizard itself and its first page.
constexpr char Stopwatch[] = ":icons/32x32/stopwatch.png";
constexpr char Hourglass[] = ":icons/32x32/hourglass.png";
constexpr char Lock3[] = ":icons/32x32/lock3.png";
constexpr char Ok[] = ":icons/32x32/ok.png";
constexpr char Delete[] = ":icons/32x32/delete.png";
// Shared by the revision wizard itself and its first page.
constexpr char DocumentEmptyClockBack[] = ":icons/32x32/document_empty_clock_back.png";
constexpr char KeyAdd[] = ":icons/32x32/key_add.png";
constexpr char FolderKey[] = ":icons/32x32/folder_key.png";
constexpr char Users[] = ":icons/32x32/users.png";
// The 256x256 folder holds the large pictures.
constexpr char MagicWandDocumentKey[] = ":icons/256x256/magic_wand_document_key.png";
constexpr char MagicWandFolderKey[] = ":icons/256x256/magic_wand_folder_key.png";
// Marks closing pages: the session duration confirmation and the summary page both show it.
constexpr char SignalFlagCheckered[] = ":icons/32x32/signal_flag_checkered.png";

// The password change and the document restore.
constexpr char PasswordField[] = ":icons/32x32/password_field.png";
constexpr char MagicWandPasswordField[] = ":icons/256x256/magic_wand_password_field.png";
constexpr char Recycle[] = ":icons/32x32/recycle.png";
constexpr char MagicWandRecycle[] = ":icons/256x256/magic_wand_recycle.png";
constexpr char Folder[] = ":icons/32x32/folder.png";
constexpr char Home[] = ":icons/32x32/home.png";
constexpr char ClockBack[] = ":icons/32x32/clock_back.png";
constexpr char ClockForward[] = ":icons/32x32/clock_forward.png";

} // namespace wizardicons
