// The compiled-in window and action icons that the text widgets, their
// dialogs and the editor window show, named once here.
#pragma once

namespace texticons {

constexpr char Undo[] = ":icons/32x32/undo.png";
constexpr char Redo[] = ":icons/32x32/redo.png";
constexpr char Cut[] = ":icons/32x32/cut.png";
constexpr char Copy[] = ":icons/32x32/copy.png";
constexpr char Paste[] = ":icons/32x32/clipboard_paste.png";
constexpr char MagnifyingGlass[] = ":icons/32x32/magnifying_glass.png";
constexpr char FindReplace[] = ":icons/32x32/find_replace.png";
constexpr char SpellCheck[] = ":icons/32x32/spellcheck.png";

} // namespace texticons
