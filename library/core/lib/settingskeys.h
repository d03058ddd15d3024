// The keys under which the client keeps its settings, and their defaults, in
// one place for Settings and NetworkSettings.
#pragma once

namespace settingskeys {

inline constexpr char PictureDirectories[] = "MachineSettings/PictureDirectories";
inline constexpr char PictureDirectory[] = "PictureDirectory";
// The folder of the user's last export to a text or PDF file.
inline constexpr char ExportDirectory[] = "MachineSettings/ExportDirectory";
inline constexpr char HomePageUrlIndex[] = "WebBrowser/Options/HomePageUrlIndex";
inline constexpr char HomePageCustomUrl[] = "WebBrowser/Options/HomePageCustomUrl";
// 0 lists every message at the root of the message browser, 1 only the root folder's.
inline constexpr char MessageBrowserActivationMode[] = "MessageBrowser/Options/ActivationMode";
inline constexpr char Geometry[] = "geometry";
inline constexpr char GeometrySize[] = "size";
inline constexpr char GeometryPosition[] = "pos";
inline constexpr char ScreenPattern[] = "%1x%2";

inline constexpr char ServerName[] = "NetworkSettings/ServerName";
inline constexpr char ServerPort[] = "NetworkSettings/ServerPort";
inline constexpr char DefaultTimeZone[] = "NetworkSettings/DefaultTimeZone";
inline constexpr char DefaultTimeZoneRegion[] = "America/New_York";

} // namespace settingskeys
