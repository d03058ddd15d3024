/*
 * Builds the frame of a rich-text editing window: actions, menus, tool bars and the font, colour
 * and icon controls, driven by static tables of pointers to the window's members. The constructor
 * creates the controls and actions; the initialize methods later give them tips, separators and
 * places. User choices leave as signals such as insertIcon and setAlignment, and
 * cursorPositionChanged brings the caret's format back into the controls. setActionsEnabled first
 * switches what its table lists, then takes away what a shown-only text refuses. The table menu
 * must be initialized before the insert and format menus, which are placed in front of it.
 */
#include "gui/text/abstracttexteditorview.h"

#include <QAction>
#include <QActionGroup>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextList>
#include <QTextListFormat>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>

#include "core/lib/linguist.h"
#include "gui/content/iconcache.h"
#include "gui/content/icons.h"
#include "gui/text/admissionnotice.h"
#include "gui/text/shownonlytext.h"
#include "gui/text/textdocument.h"

namespace {

// Both contexts must equal the first argument of the QT_TRANSLATE_NOOP that marks a key. The macro
// only marks the string for extraction; a key looked up under the other context comes back
// untranslated.
constexpr char EditorContext[] = "AbstractTextEditorView";
constexpr char LinguistContext[] = "Linguist";

// Where the constructor puts an action.
enum class Place
{
    // The six menus and the formatting tool bar take an action as soon as it is created. The three
    // groups only own theirs, and an initializer puts those on a tool bar or in a menu later.
    FileMenu,
    EditMenu,
    InsertMenu,
    TableMenu,
    ToolsMenu,
    HelpMenu,
    FormattingToolBar,
    AlignmentGroup,
    IndentGroup,
    ListGroup,
};

using Member = QAction *AbstractTextEditorView::*;

// The editor's actions in the order they are created: member, object name,
// translation key (of the shared context when `linguist`), icon, place.
struct EditorActionSpec
{
    // A pointer to a member rather than to an action, so one static table serves every window:
    // createActions stores the new action through it.
    Member member;
    const char *objectName;
    const char *key;
    // Chooses the context the key is looked up in: true for LinguistContext, false for
    // EditorContext. It has to agree with the macro around the key.
    bool linguist;
    // Null for an action that has no icon.
    const char *icon;
    Place place;
};

// The Bold button counts a weight as bold only above this one: 700, which the editor sets for
// bold, checks it, as does a 600 from pasted text; 400 and Medium itself do not.
constexpr int BoldWeightAbove = QFont::Medium;
// Upper bound for a group number read from the group combo; it is tested before the number is cast
// to the enum.
constexpr int HighestIconGroup = content::icons::Toggle;

// For keys of this class's context only. A key marked for the shared context would be returned as
// it stands.
QString text(const char *key)
{
    return QCoreApplication::translate(EditorContext, key);
}

// The file name up to its first dot, with spaces for underscores.
QString iconToolTip(const QString &path)
{
    // For example ":icons/32x32/font_style_bold.png" gives "font style bold".
    return QFileInfo(path).baseName().replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace

// The tables name the window's protected members, so they live in a class
// nested in it.
struct AbstractTextEditorView::Tables
{
    // clang-format off
    static inline const EditorActionSpec ActionSpecs[] = {
        {&AbstractTextEditorView::m_undoAction, "undoAction", QT_TRANSLATE_NOOP("Linguist", "Undo"), true, ":icons/32x32/undo.png", Place::EditMenu},
        {&AbstractTextEditorView::m_redoAction, "redoAction", QT_TRANSLATE_NOOP("Linguist", "Redo"), true, ":icons/32x32/redo.png", Place::EditMenu},
        {&AbstractTextEditorView::m_cutAction, "cutAction", QT_TRANSLATE_NOOP("Linguist", "Cut"), true, ":icons/32x32/cut.png", Place::EditMenu},
        {&AbstractTextEditorView::m_copyAction, "copyAction", QT_TRANSLATE_NOOP("Linguist", "Copy"), true, ":icons/32x32/copy.png", Place::EditMenu},
        {&AbstractTextEditorView::m_pasteAction, "pasteAction", QT_TRANSLATE_NOOP("Linguist", "Paste"), true, ":icons/32x32/clipboard_paste.png", Place::EditMenu},
        {&AbstractTextEditorView::m_selectAllAction, "selectAllAction", QT_TRANSLATE_NOOP("Linguist", "SelectAll"), true, nullptr, Place::EditMenu},
        {&AbstractTextEditorView::m_findAction, "findAction", QT_TRANSLATE_NOOP("Linguist", "Find"), true, ":icons/32x32/magnifying_glass.png", Place::EditMenu},
        {&AbstractTextEditorView::m_replaceAction, "replaceAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Replace"), false, nullptr, Place::EditMenu},
        {&AbstractTextEditorView::m_boldAction, "boldAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Bold"), false, ":icons/32x32/font_style_bold.png", Place::FormattingToolBar},
        {&AbstractTextEditorView::m_italicAction, "italicAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Italic"), false, ":icons/32x32/font_style_italics.png", Place::FormattingToolBar},
        {&AbstractTextEditorView::m_underlineAction, "underlineAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Underline"), false, ":icons/32x32/font_style_underline.png", Place::FormattingToolBar},
        {&AbstractTextEditorView::m_alignLeftAction, "alignLeftAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "AlignLeft"), false, ":icons/32x32/text_align_left.png", Place::AlignmentGroup},
        {&AbstractTextEditorView::m_alignCenterAction, "alignCenterAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "AlignCenter"), false, ":icons/32x32/text_align_center.png", Place::AlignmentGroup},
        {&AbstractTextEditorView::m_alignRightAction, "alignRightAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "AlignRight"), false, ":icons/32x32/text_align_right.png", Place::AlignmentGroup},
        {&AbstractTextEditorView::m_alignJustifyAction, "alignJustifyAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "AlignJustify"), false, ":icons/32x32/text_align_justified.png", Place::AlignmentGroup},
        {&AbstractTextEditorView::m_increaseIndentAction, "increaseIndentAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "IncreaseIndent"), false, ":icons/32x32/indent_increase.png", Place::IndentGroup},
        {&AbstractTextEditorView::m_decreaseIndentAction, "decreaseIndentAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "DecreaseIndent"), false, ":icons/32x32/indent_decrease.png", Place::IndentGroup},
        {&AbstractTextEditorView::m_insertTextListCircleAction, "insertTextListCircleAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListCircle"), false, ":icons/32x32/list_style_bullets.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertTextListDiscAction, "insertTextListDiscAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListDisc"), false, ":icons/32x32/dark_grey/list_style_bullets.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertTextListSquareAction, "insertTextListSquareAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListSquare"), false, ":icons/32x32/blue_dark_grey/list_style_bullets.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertTextListDecimalAction, "insertTextListDecimalAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListDecimal"), false, ":icons/32x32/list_style_numbered.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertTextListUpperAlphaAction, "insertTextListUpperAlphaAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListUpperAlpha"), false, ":icons/32x32/green_dark_grey/list_style_numbered.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertTextListLowerAlphaAction, "insertTextListLowerAlphaAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListLowerAlpha"), false, ":icons/32x32/orange_dark_grey/list_style_numbered.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertTextListUpperRomanAction, "insertTextListUpperRomanAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListUpperRoman"), false, ":icons/32x32/green_dark_grey/list_style_roman.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertTextListLowerRomanAction, "insertTextListLowerRomanAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListLowerRoman"), false, ":icons/32x32/orange_dark_grey/list_style_roman.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertHorizontalRulerAction, "insertHorizontalRulerAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "InsertHorizontalRuler"), false, ":icons/32x32/code_line.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertTableAction, "insertTableAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "InsertTable"), false, ":icons/32x32/table.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_insertPictureAction, "insertPictureAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "InsertPicture"), false, ":icons/32x32/photo_landscape.png", Place::InsertMenu},
        {&AbstractTextEditorView::m_noTextListAction, "noTextListAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "NoTextList"), false, ":icons/32x32/text.png", Place::ListGroup},
        {&AbstractTextEditorView::m_textListCircleAction, "textListCircleAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListCircle"), false, ":icons/32x32/list_style_bullets.png", Place::ListGroup},
        {&AbstractTextEditorView::m_textListDiscAction, "textListDiscAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListDisc"), false, ":icons/32x32/dark_grey/list_style_bullets.png", Place::ListGroup},
        {&AbstractTextEditorView::m_textListSquareAction, "textListSquareAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListSquare"), false, ":icons/32x32/blue_dark_grey/list_style_bullets.png", Place::ListGroup},
        {&AbstractTextEditorView::m_textListDecimalAction, "textListDecimalAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListDecimal"), false, ":icons/32x32/list_style_numbered.png", Place::ListGroup},
        {&AbstractTextEditorView::m_textListUpperAlphaAction, "textListUpperAlphaAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListUpperAlpha"), false, ":icons/32x32/green_dark_grey/list_style_numbered.png", Place::ListGroup},
        {&AbstractTextEditorView::m_textListLowerAlphaAction, "textListLowerAlphaAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListLowerAlpha"), false, ":icons/32x32/orange_dark_grey/list_style_numbered.png", Place::ListGroup},
        {&AbstractTextEditorView::m_textListUpperRomanAction, "textListUpperRomanAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListUpperRoman"), false, ":icons/32x32/green_dark_grey/list_style_roman.png", Place::ListGroup},
        {&AbstractTextEditorView::m_textListLowerRomanAction, "textListLowerRomanAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "TextListLowerRoman"), false, ":icons/32x32/orange_dark_grey/list_style_roman.png", Place::ListGroup},
        {&AbstractTextEditorView::m_insertRowsAction, "insertRowsAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "InsertRows"), false, ":icons/32x32/table_selection_row.png", Place::TableMenu},
        {&AbstractTextEditorView::m_insertColumnsAction, "insertColumnsAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "InsertColumns"), false, ":icons/32x32/table_selection_column.png", Place::TableMenu},
        {&AbstractTextEditorView::m_setColumnWidthAction, "setColumnWidthAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "SetColumnWidth"), false, nullptr, Place::TableMenu},
        {&AbstractTextEditorView::m_deleteRowsAction, "deleteRowsAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "DeleteRows"), false, nullptr, Place::TableMenu},
        {&AbstractTextEditorView::m_deleteColumnsAction, "deleteColumnsAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "DeleteColumns"), false, nullptr, Place::TableMenu},
        {&AbstractTextEditorView::m_saveAction, "saveAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Save"), false, ":icons/32x32/floppy_disk.png", Place::FileMenu},
        {&AbstractTextEditorView::m_closeAction, "closeAction", QT_TRANSLATE_NOOP("Linguist", "Close"), true, nullptr, Place::FileMenu},
        {&AbstractTextEditorView::m_exportToTextFileAction, "exportToTextFileAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "ExportToTextFile"), false, nullptr, Place::FileMenu},
        {&AbstractTextEditorView::m_exportToPdfFileAction, "exportToPdfFileAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "ExportToPdfFile"), false, nullptr, Place::FileMenu},
        {&AbstractTextEditorView::m_printAction, "printAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Print"), false, ":icons/32x32/printer.png", Place::FileMenu},
        {&AbstractTextEditorView::m_printPreviewAction, "printPreviewAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "PrintPreview"), false, nullptr, Place::FileMenu},
        {&AbstractTextEditorView::m_checkSpellingAction, "checkSpellingAction", QT_TRANSLATE_NOOP("AbstractTextEditorView", "CheckSpelling"), false, ":icons/32x32/spellcheck.png", Place::ToolsMenu},
        {&AbstractTextEditorView::m_aboutAction, "aboutAction", QT_TRANSLATE_NOOP("Linguist", "AboutVUKA"), true, nullptr, Place::HelpMenu},
    };
    // clang-format on

    // A tip of one action, a key of this class's context.
    struct TipSpec
    {
        // The action must exist by the time a tip is set, which holds once the constructor has run
        // createActions.
        Member member;
        const char *key;
    };

    // The tips belong to this class's context even where the label does not: Close takes its label
    // from the shared context and its status tip from here.
    static inline const TipSpec FileMenuStatusTips[] = {
        {&AbstractTextEditorView::m_saveAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "SaveStatusTip")},
        {&AbstractTextEditorView::m_exportToTextFileAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "ExportToTextFileStatusTip")},
        {&AbstractTextEditorView::m_exportToPdfFileAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "ExportToPdfFileStatusTip")},
        {&AbstractTextEditorView::m_printAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "PrintStatusTip")},
        {&AbstractTextEditorView::m_printPreviewAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "PrintPreviewStatusTip")},
        {&AbstractTextEditorView::m_closeAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "CloseStatusTip")},
    };

    // Covers the whole of the Edit menu as ActionSpecs fills it; an action added there needs its
    // line here to get a status tip.
    static inline const TipSpec EditMenuStatusTips[] = {
        {&AbstractTextEditorView::m_undoAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "UndoStatusTip")},
        {&AbstractTextEditorView::m_redoAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "RedoStatusTip")},
        {&AbstractTextEditorView::m_cutAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "CutStatusTip")},
        {&AbstractTextEditorView::m_copyAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "CopyStatusTip")},
        {&AbstractTextEditorView::m_pasteAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "PasteStatusTip")},
        {&AbstractTextEditorView::m_selectAllAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "SelectAllStatusTip")},
        {&AbstractTextEditorView::m_findAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "FindStatusTip")},
        {&AbstractTextEditorView::m_replaceAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "ReplaceStatusTip")},
    };

    // A tip set here belongs to the action, not to the button, so it goes along wherever the same
    // action is shown.
    static inline const TipSpec StandardToolBarToolTips[] = {
        {&AbstractTextEditorView::m_saveAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "SaveToolTip")},
        {&AbstractTextEditorView::m_printAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "PrintToolTip")},
        {&AbstractTextEditorView::m_undoAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "UndoToolTip")},
        {&AbstractTextEditorView::m_redoAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "RedoToolTip")},
        {&AbstractTextEditorView::m_cutAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "CutToolTip")},
        {&AbstractTextEditorView::m_copyAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "CopyToolTip")},
        {&AbstractTextEditorView::m_pasteAction, QT_TRANSLATE_NOOP("AbstractTextEditorView", "PasteToolTip")},
    };

    // The formatting tool bar's checkable actions with their tool and status tips.
    struct FormattingTipSpec
    {
        // One row sets both tips, and initializeFormattingToolBar also makes the row's action
        // checkable, so a plain command does not belong in this table.
        Member member;
        const char *toolTipKey;
        const char *statusTipKey;
    };

    static inline const FormattingTipSpec FormattingTips[] = {
        {&AbstractTextEditorView::m_boldAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatBoldToolTip"),
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatBoldStatusTip")},
        {&AbstractTextEditorView::m_italicAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatItalicToolTip"),
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatItalicStatusTip")},
        {&AbstractTextEditorView::m_underlineAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatUnderlineToolTip"),
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatUnderlineStatusTip")},
        {&AbstractTextEditorView::m_alignLeftAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatAlignLeftToolTip"),
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatAlignLeftStatusTip")},
        {&AbstractTextEditorView::m_alignCenterAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatAlignCenterToolTip"),
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatAlignCenterStatusTip")},
        {&AbstractTextEditorView::m_alignRightAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatAlignRightToolTip"),
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatAlignRightStatusTip")},
        {&AbstractTextEditorView::m_alignJustifyAction,
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatAlignJustifyToolTip"),
         QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormatAlignJustifyStatusTip")},
    };

    // The alignment each alignment action stands for.
    static inline const std::pair<Member, Qt::Alignment> Alignments[] = {
        {&AbstractTextEditorView::m_alignLeftAction, Qt::AlignLeft},
        {&AbstractTextEditorView::m_alignCenterAction, Qt::AlignHCenter},
        {&AbstractTextEditorView::m_alignRightAction, Qt::AlignRight},
        {&AbstractTextEditorView::m_alignJustifyAction, Qt::AlignJustify},
    };

    // The list-group action that a list style checks.
    static inline const std::pair<int, Member> TextListStyles[] = {
        {0, &AbstractTextEditorView::m_noTextListAction},
        {QTextListFormat::ListDisc, &AbstractTextEditorView::m_textListDiscAction},
        {QTextListFormat::ListCircle, &AbstractTextEditorView::m_textListCircleAction},
        {QTextListFormat::ListSquare, &AbstractTextEditorView::m_textListSquareAction},
        {QTextListFormat::ListDecimal, &AbstractTextEditorView::m_textListDecimalAction},
        {QTextListFormat::ListLowerAlpha, &AbstractTextEditorView::m_textListLowerAlphaAction},
        {QTextListFormat::ListUpperAlpha, &AbstractTextEditorView::m_textListUpperAlphaAction},
        {QTextListFormat::ListLowerRoman, &AbstractTextEditorView::m_textListLowerRomanAction},
        {QTextListFormat::ListUpperRoman, &AbstractTextEditorView::m_textListUpperRomanAction},
    };

    // The colour combo's items: English names, not translated, that
    // QColor::fromString reads as SVG colour keywords.
    static inline const char *const FontColors[] = {"Black",  "Dark Red",    "Red",   "Orange",
                                                    "Yellow", "Light Green", "Green", "Light Blue",
                                                    "Blue",   "Dark Blue",   "Purple"};

    // Everything setActionsEnabled switches, in its order; the combos and the
    // icon buttons follow.
    static inline const Member SwitchedActions[] = {
        &AbstractTextEditorView::m_saveAction,
        &AbstractTextEditorView::m_exportToTextFileAction,
        &AbstractTextEditorView::m_exportToPdfFileAction,
        &AbstractTextEditorView::m_printAction,
        &AbstractTextEditorView::m_printPreviewAction,
        &AbstractTextEditorView::m_undoAction,
        &AbstractTextEditorView::m_redoAction,
        &AbstractTextEditorView::m_cutAction,
        &AbstractTextEditorView::m_copyAction,
        &AbstractTextEditorView::m_pasteAction,
        &AbstractTextEditorView::m_selectAllAction,
        &AbstractTextEditorView::m_findAction,
        &AbstractTextEditorView::m_replaceAction,
        &AbstractTextEditorView::m_insertHorizontalRulerAction,
        &AbstractTextEditorView::m_insertPictureAction,
        &AbstractTextEditorView::m_insertTableAction,
        &AbstractTextEditorView::m_insertTextListCircleAction,
        &AbstractTextEditorView::m_insertTextListDiscAction,
        &AbstractTextEditorView::m_insertTextListSquareAction,
        &AbstractTextEditorView::m_insertTextListDecimalAction,
        &AbstractTextEditorView::m_insertTextListUpperAlphaAction,
        &AbstractTextEditorView::m_insertTextListLowerAlphaAction,
        &AbstractTextEditorView::m_insertTextListUpperRomanAction,
        &AbstractTextEditorView::m_insertTextListLowerRomanAction,
        &AbstractTextEditorView::m_boldAction,
        &AbstractTextEditorView::m_italicAction,
        &AbstractTextEditorView::m_underlineAction,
        &AbstractTextEditorView::m_alignLeftAction,
        &AbstractTextEditorView::m_alignCenterAction,
        &AbstractTextEditorView::m_alignRightAction,
        &AbstractTextEditorView::m_alignJustifyAction,
        &AbstractTextEditorView::m_noTextListAction,
        &AbstractTextEditorView::m_textListCircleAction,
        &AbstractTextEditorView::m_textListDiscAction,
        &AbstractTextEditorView::m_textListSquareAction,
        &AbstractTextEditorView::m_textListDecimalAction,
        &AbstractTextEditorView::m_textListUpperAlphaAction,
        &AbstractTextEditorView::m_textListLowerAlphaAction,
        &AbstractTextEditorView::m_textListUpperRomanAction,
        &AbstractTextEditorView::m_textListLowerRomanAction,
        &AbstractTextEditorView::m_insertRowsAction,
        &AbstractTextEditorView::m_insertColumnsAction,
        &AbstractTextEditorView::m_setColumnWidthAction,
        &AbstractTextEditorView::m_deleteRowsAction,
        &AbstractTextEditorView::m_deleteColumnsAction,
        &AbstractTextEditorView::m_checkSpellingAction,
    };

    // Of the switched actions, those that leave the text as it is: they
    // save it, hand it out or find in it. A text that is shown only has
    // every other one off.
    static inline const Member LeavingTheTextActions[] = {
        &AbstractTextEditorView::m_saveAction,
        &AbstractTextEditorView::m_exportToTextFileAction,
        &AbstractTextEditorView::m_exportToPdfFileAction,
        &AbstractTextEditorView::m_printAction,
        &AbstractTextEditorView::m_printPreviewAction,
        &AbstractTextEditorView::m_copyAction,
        &AbstractTextEditorView::m_selectAllAction,
        &AbstractTextEditorView::m_findAction,
    };

    // Everything that hands the text out: off for the words that stand in
    // for a body too large to open.
    static inline const Member HandingOutActions[] = {
        &AbstractTextEditorView::m_exportToTextFileAction,
        &AbstractTextEditorView::m_exportToPdfFileAction,
        &AbstractTextEditorView::m_printAction,
        &AbstractTextEditorView::m_printPreviewAction,
        &AbstractTextEditorView::m_cutAction,
        &AbstractTextEditorView::m_copyAction,
        &AbstractTextEditorView::m_selectAllAction,
    };

    // These stand in SwitchedActions too, so whichever of setActionsEnabled and
    // setTableActionsEnabled ran last decides their state.
    static inline const Member TableActions[] = {
        &AbstractTextEditorView::m_insertRowsAction,     &AbstractTextEditorView::m_insertColumnsAction,
        &AbstractTextEditorView::m_setColumnWidthAction, &AbstractTextEditorView::m_deleteRowsAction,
        &AbstractTextEditorView::m_deleteColumnsAction,
    };
};

// Creates everything before an initializer runs, so an editor can be bound to the controls first.
// The combos and tool buttons take a tool bar as parent, so the tool bars have to be declared
// ahead of them in the class: C++ initializes members in declaration order, whatever the order of
// this list. The three menus go on the menu bar here because addMenu yields the action by which
// the initializers move them to their final place.
AbstractTextEditorView::AbstractTextEditorView(QWidget *parent)
    : AbstractViewWindow(parent)
    , m_formattingToolBar(new QToolBar(this))
    , m_iconToolBar(new QToolBar(this))
    , m_fontNameComboBox(new QFontComboBox(m_formattingToolBar))
    , m_fontSizeComboBox(new QComboBox(m_formattingToolBar))
    , m_alignmentActionGroup(new QActionGroup(this))
    , m_indentActionGroup(new QActionGroup(this))
    , m_textListActionGroup(new QActionGroup(this))
    , m_fontColorComboBox(new QComboBox(m_formattingToolBar))
    , m_iconGroupComboBox(new QComboBox(m_iconToolBar))
    , m_iconSizeComboBox(new QComboBox(m_iconToolBar))
    , m_insertMenu(new QMenu(Linguist::tr("Insert"), this))
    , m_formatMenu(new QMenu(Linguist::tr("Format"), this))
    , m_tableMenu(new QMenu(Linguist::tr("Table"), this))
    , m_insertMenuAction(menuBar()->addMenu(m_insertMenu))
    , m_formatMenuAction(menuBar()->addMenu(m_formatMenu))
    , m_tableMenuAction(menuBar()->addMenu(m_tableMenu))
    , m_iconSelectionToolButton(new QToolButton(m_iconToolBar))
    , m_iconMemoryCounter(0)
    , m_iconMemoryToolButtons{}
{
    // Until their initializers add them, the tool bars are no part of the window.
    m_formattingToolBar->hide();
    m_iconToolBar->hide();
    m_fontNameComboBox->setObjectName(QStringLiteral("FontName"));
    m_fontSizeComboBox->setObjectName(QStringLiteral("FontSize"));
    m_fontColorComboBox->setObjectName(QStringLiteral("FontColor"));
    // QMainWindow saves and restores the layout of a tool bar by its object name, so renaming one
    // makes a stored layout miss it.
    m_formattingToolBar->setObjectName(QStringLiteral("FormattingToolBar"));
    m_iconToolBar->setObjectName(QStringLiteral("IconToolBar"));
    m_iconGroupComboBox->setObjectName(QStringLiteral("IconGroup"));
    m_iconSizeComboBox->setObjectName(QStringLiteral("IconSize"));
    m_iconSelectionToolButton->setObjectName(QStringLiteral("IconSelection"));
    // Has to come after the menus, the formatting tool bar and the groups, which become the
    // parents of the actions, and before the connects below, which need the actions to exist.
    createActions();
    // The buttons are named IconMemory0, IconMemory1 and so on. They start with no default action,
    // which is how iconSelectionClicked tells an empty slot from a filled one.
    for (std::size_t slot = 0; slot < IconMemorySize; ++slot) {
        m_iconMemoryToolButtons[slot] = new QToolButton(m_iconToolBar);
        m_iconMemoryToolButtons[slot]->setObjectName(QStringLiteral("IconMemory%1").arg(slot));
    }
    // Close and About act on the window itself, so they can be connected without an editor.
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_aboutAction, &QAction::triggered, this, &AbstractViewWindow::helpAbout);
}

// The actions and controls made here are children of the window, or of its menus, tool bars and
// groups, so Qt deletes them with it.
AbstractTextEditorView::~AbstractTextEditorView() = default;

// Turns each row of ActionSpecs into an action and stores it in the row's member. Rows are added
// one after another, so the order of the table is the order in a menu, on the tool bar and in a
// group; the separators that the initializers insert in front of certain actions count on it.
void AbstractTextEditorView::createActions()
{
    for (const EditorActionSpec &entry : Tables::ActionSpecs) {
        // Exactly one of two things happens below: a menu or tool bar is chosen as container and
        // becomes the parent as well, or container stays null and a group becomes the parent.
        QObject *parent = this;
        QWidget *container = nullptr;
        switch (entry.place) {
        case Place::FileMenu:
            container = m_fileMenu;
            break;
        case Place::EditMenu:
            container = m_editMenu;
            break;
        case Place::InsertMenu:
            container = m_insertMenu;
            break;
        case Place::TableMenu:
            container = m_tableMenu;
            break;
        case Place::ToolsMenu:
            container = m_toolsMenu;
            break;
        case Place::HelpMenu:
            container = m_helpMenu;
            break;
        case Place::FormattingToolBar:
            container = m_formattingToolBar;
            break;
        case Place::AlignmentGroup:
            parent = m_alignmentActionGroup;
            break;
        case Place::IndentGroup:
            parent = m_indentActionGroup;
            break;
        case Place::ListGroup:
            parent = m_textListActionGroup;
            break;
        }
        // A container owns the actions it shows, so they live as long as that menu or tool bar.
        if (container)
            parent = container;
        // The lookup happens once, when the window is built; the label is not looked up again here
        // if the language changes later.
        const QString label =
            QCoreApplication::translate(entry.linguist ? LinguistContext : EditorContext, entry.key);
        // With a group as parent, the QAction constructor already joins that group.
        auto *action = new QAction(label, parent);
        action->setObjectName(QLatin1String(entry.objectName));
        if (entry.icon)
            action->setIcon(iconcache::Icon(entry.icon));
        if (container)
            container->addAction(action);
        // Adding an action that the group holds already changes nothing, so each action stands in
        // its group once.
        if (auto *group = qobject_cast<QActionGroup *>(parent))
            group->addAction(action);
        // From here on the getters, the tables and the connects reach the action; before this the
        // member must not be used.
        this->*(entry.member) = action;
    }
    // The check mark shows the state of the text at the caret; currentCharFormatChanged sets it.
    for (QAction *action : {m_boldAction, m_italicAction, m_underlineAction})
        action->setCheckable(true);
    // An action group is exclusive unless told otherwise, so checking one alignment unchecks the
    // one before it. cursorPositionChanged relies on that and only ever checks.
    for (QAction *action : m_alignmentActionGroup->actions())
        action->setCheckable(true);
    // The same holds for the list styles, where "no list" is a choice of its own, so that one of
    // the group can be checked outside a list too.
    for (QAction *action : m_textListActionGroup->actions())
        action->setCheckable(true);
}

// The editor puts this and the next four actions into its context menu, so the menu shows the same
// labels and the same enabled state as the window.
QAction *AbstractTextEditorView::getUndoAction() const
{
    return m_undoAction;
}

QAction *AbstractTextEditorView::getRedoAction() const
{
    return m_redoAction;
}

QAction *AbstractTextEditorView::getCutAction() const
{
    return m_cutAction;
}

// More than a menu entry: AbstractTextEditor::copyAllowed reads whether this action is enabled, so
// switching it off also keeps text from leaving the editor by other ways than the menu.
QAction *AbstractTextEditorView::getCopyAction() const
{
    return m_copyAction;
}

// AbstractTextEditor::pasteAllowed reads whether this action is enabled, so switching it off also
// stops the paste key, a middle click and a drop.
QAction *AbstractTextEditorView::getPasteAction() const
{
    return m_pasteAction;
}

// ---- Menus ----

void AbstractTextEditorView::initializeFileMenu()
{
    // Shows the icon even where the application or the platform leaves icons out of menus.
    m_saveAction->setIconVisibleInMenu(true);
    m_printAction->setIconVisibleInMenu(true);
    for (const Tables::TipSpec &tip : Tables::FileMenuStatusTips)
        (this->*(tip.member))->setStatusTip(text(tip.key));
    // A separator goes in front of the action named. With the order of ActionSpecs the entries
    // fall into these groups: Save; Close; the two exports; Print and Print Preview.
    m_fileMenu->insertSeparator(m_exportToTextFileAction);
    m_fileMenu->insertSeparator(m_printAction);
    m_fileMenu->insertSeparator(m_closeAction);
}

void AbstractTextEditorView::initializeEditMenu()
{
    for (QAction *action :
         {m_undoAction, m_redoAction, m_cutAction, m_copyAction, m_pasteAction, m_findAction})
        action->setIconVisibleInMenu(true);
    for (const Tables::TipSpec &tip : Tables::EditMenuStatusTips)
        (this->*(tip.member))->setStatusTip(text(tip.key));
    // The entries fall into four groups: Undo and Redo; Cut, Copy and Paste; Select All; Find and
    // Replace.
    m_editMenu->insertSeparator(m_cutAction);
    m_editMenu->insertSeparator(m_selectAllAction);
    m_editMenu->insertSeparator(m_findAction);
}

// Adds nothing: no row of ActionSpecs has its place in a view menu.
void AbstractTextEditorView::initializeViewMenu() {}

// Moves the Table menu from where the constructor appended it to just before Tools. This has to
// run before the insert and format menus are initialized: they are placed in front of Table, and
// would stay at its old position if Table moved afterwards.
void AbstractTextEditorView::initializeTableMenu()
{
    menuBar()->insertAction(m_toolsMenuAction, m_tableMenuAction);
    // Parts what adds to or sizes a table from what deletes: insert rows, insert columns and
    // column width stand above the line, the two deletions below it.
    m_tableMenu->insertSeparator(m_deleteRowsAction);
}

// Needs the Table menu in its final place. Run before initializeFormatMenu, it gives the order
// Insert, Format, Table, since each newcomer goes directly in front of Table; run after it, Insert
// and Format would change places.
void AbstractTextEditorView::initializeInsertMenu()
{
    menuBar()->insertAction(m_tableMenuAction, m_insertMenuAction);
    // The eight list styles come before the line; the ruler, the table and the picture come after
    // it.
    m_insertMenu->insertSeparator(m_insertHorizontalRulerAction);
}

// Fills the Format menu with the very actions that the formatting tool bar and the groups hold,
// not with copies, so a check mark or a disabled state shows in both places at once.
void AbstractTextEditorView::initializeFormatMenu()
{
    menuBar()->insertAction(m_tableMenuAction, m_formatMenuAction);
    // One list style at a time: checking a style takes the mark from "no list", and the other way
    // round.
    m_textListActionGroup->setExclusive(true);
    for (QAction *action : m_textListActionGroup->actions())
        action->setCheckable(true);
    m_formatMenu->addActions({m_boldAction, m_italicAction, m_underlineAction});
    m_formatMenu->addSeparator();
    m_formatMenu->addActions(m_alignmentActionGroup->actions());
    m_formatMenu->addSeparator();
    // "No list" is set apart by separators, so the loop below has to leave it out or it would be
    // moved down among the styles.
    m_formatMenu->addAction(m_noTextListAction);
    m_formatMenu->addSeparator();
    for (QAction *action : m_textListActionGroup->actions())
        if (action != m_noTextListAction)
            m_formatMenu->addAction(action);
}

// The spelling action is in the menu since createActions; here it gets only its looks and its tip.
void AbstractTextEditorView::initializeToolsMenu()
{
    m_checkSpellingAction->setIconVisibleInMenu(true);
    m_checkSpellingAction->setStatusTip(
        text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "CheckSpellingStatusTip")));
}

// ---- Tool bars ----

void AbstractTextEditorView::initializeStandardToolBar()
{
    // The base class goes first, so whatever it puts on the bar stands ahead of the editor's
    // buttons.
    AbstractViewWindow::initializeStandardToolBar();
    // Without a tool tip of its own an action shows its label as one.
    for (const Tables::TipSpec &tip : Tables::StandardToolBarToolTips)
        (this->*(tip.member))->setToolTip(text(tip.key));
    m_standardToolBar->setWindowTitle(text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "Standard")));
    m_standardToolBar->addAction(m_saveAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_printAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addActions({m_undoAction, m_redoAction});
    m_standardToolBar->addSeparator();
    m_standardToolBar->addActions({m_cutAction, m_copyAction, m_pasteAction});
}

// The controls are filled with their signals blocked: the editor is bound to
// them already, and filling them must not format its text.
void AbstractTextEditorView::initializeFormattingToolBar()
{
    // A fresh document tells the font that an empty text is drawn in, so the combos start on what
    // the user will type with.
    const TextDocument scratch;
    const QFont font = scratch.defaultFont();
    // The size is looked up as text among the combo's items. A font measured in pixels reports -1
    // here, which matches no item.
    const QString pointSize = QString::number(font.pointSize());

    for (const Tables::FormattingTipSpec &tip : Tables::FormattingTips) {
        QAction *action = this->*(tip.member);
        action->setCheckable(true);
        action->setToolTip(text(tip.toolTipKey));
        action->setStatusTip(text(tip.statusTipKey));
    }

    // The blockers last until the method returns, so they cover every fill and every choice below.
    const QSignalBlocker blockName(m_fontNameComboBox);
    const QSignalBlocker blockSize(m_fontSizeComboBox);
    const QSignalBlocker blockColor(m_fontColorComboBox);
    // Proportional and monospaced together leave out no family for its spacing; it is the Latin
    // writing system that narrows the list. Both settings rebuild the list, so the current font is
    // chosen after them.
    m_fontNameComboBox->setFontFilters(QFontComboBox::ProportionalFonts | QFontComboBox::MonospacedFonts);
    m_fontNameComboBox->setWritingSystem(QFontDatabase::Latin);
    m_fontNameComboBox->setToolTip(text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "FontNameToolTip")));
    m_fontNameComboBox->setEditable(false);
    m_fontNameComboBox->setCurrentFont(font);

    m_fontColorComboBox->setToolTip(text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "FontColorToolTip")));
    m_fontColorComboBox->setEditable(false);
    // The sizes must be in the combo before the current one is looked for.
    for (const int size : QFontDatabase::standardSizes())
        m_fontSizeComboBox->addItem(QString::number(size));
    m_fontSizeComboBox->setToolTip(text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "FontSizeToolTip")));
    m_fontSizeComboBox->setEditable(false);
    // findText gives -1 for a size that is not among the standard ones, 13 for example, and the
    // combo then shows no size rather than a wrong one.
    m_fontSizeComboBox->setCurrentIndex(m_fontSizeComboBox->findText(pointSize, Qt::MatchExactly));

    // The item text must stay a name that QColor reads, because cursorPositionChanged turns the
    // text of each item back into a colour to find the one at the caret.
    for (const char *name : Tables::FontColors)
        m_fontColorComboBox->addItem(
            iconcache::Swatch(QColor::fromString(QLatin1String(name)), m_fontColorComboBox->iconSize()),
            QLatin1String(name));

    m_formattingToolBar->setWindowTitle(
        text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "FormattingToolbar")));
    m_formattingToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // Bold, italic and underline are on this bar since createActions, so they stand first and the
    // font controls follow them.
    m_formattingToolBar->addWidget(m_fontNameComboBox);
    m_formattingToolBar->addWidget(m_fontSizeComboBox);
    m_formattingToolBar->addSeparator();
    m_formattingToolBar->addActions(m_alignmentActionGroup->actions());
    m_formattingToolBar->addSeparator();
    // Increase and decrease are commands, not states, and are not checkable. The group serves to
    // put them on the bar together and to switch both off in forbidWhatTheShownTextRefuses.
    m_indentActionGroup->setExclusive(false);
    m_formattingToolBar->addActions(m_indentActionGroup->actions());
    m_formattingToolBar->addSeparator();
    m_formattingToolBar->addWidget(m_fontColorComboBox);

    // The group's triggered signal comes from a user's choice, not from setChecked, so a caret
    // move that checks an alignment does not come back as a request to align. A second run of this
    // initializer would connect it twice.
    connect(m_alignmentActionGroup, &QActionGroup::triggered, this, &AbstractTextEditorView::formatAlignment);
    addToolBar(Qt::TopToolBarArea, m_formattingToolBar);
    // Undoes the hide of the constructor, now that the bar is part of the window.
    m_formattingToolBar->show();
}

// Lays out the bar from left to right as group, size, the chosen icon and the icons used before,
// fills the first three and then connects them. The group decides which sizes there are, and group
// and size together decide which icons the button offers.
void AbstractTextEditorView::initializeIconToolBar()
{
    namespace icons = content::icons;
    m_iconGroupComboBox->setToolTip(text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "IconGroup")));
    m_iconSizeComboBox->setToolTip(text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "IconSize")));
    m_iconSelectionToolButton->setToolTip(text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "IconSelection")));
    // Splits the button in two: the arrow opens the menu of icons, and the face acts on the icon
    // chosen last. The two connects on this button below keep these apart.
    m_iconSelectionToolButton->setPopupMode(QToolButton::MenuButtonPopup);

    m_iconToolBar->addWidget(m_iconGroupComboBox);
    m_iconToolBar->addSeparator();
    m_iconToolBar->addWidget(m_iconSizeComboBox);
    m_iconToolBar->addSeparator();
    m_iconToolBar->addWidget(m_iconSelectionToolButton);
    m_iconToolBar->addSeparator();
    for (QToolButton *button : m_iconMemoryToolButtons)
        m_iconToolBar->addWidget(button);
    m_iconToolBar->addSeparator();
    m_iconToolBar->setWindowTitle(text(QT_TRANSLATE_NOOP("AbstractTextEditorView", "IconToolbar")));
    m_iconToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // The break starts a new row, so the icon bar comes below the tool bars added before it.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_iconToolBar);
    m_iconToolBar->show();

    // The size combo and the button start on the Action group, the button at 24 pixels, the size
    // that iconGroupChanged returns to as well.
    icons::InitIconGroupComboBox(m_iconGroupComboBox);
    icons::InitIconSizeComboBox(m_iconSizeComboBox, icons::Action);
    icons::InitIconSelectionToolButton(m_iconSelectionToolButton, icons::Action, icons::Size24px);

    // activated is sent for a user's choice only. iconGroupChanged refills the size combo, and
    // with a signal for every index change that would run iconSizeChanged in the middle of it.
    connect(m_iconGroupComboBox, &QComboBox::activated, this, &AbstractTextEditorView::iconGroupChanged);
    connect(m_iconSizeComboBox, &QComboBox::activated, this, &AbstractTextEditorView::iconSizeChanged);
    // A pick in the menu only changes the icon on the face; a click on the face is what inserts
    // it.
    connect(m_iconSelectionToolButton, &QToolButton::triggered, this,
            &AbstractTextEditorView::iconSelectionTriggered);
    connect(m_iconSelectionToolButton, &QToolButton::clicked, this,
            &AbstractTextEditorView::iconSelectionClicked);
    // A memory button has no menu, so its default action, which carries the path, is all that can
    // be triggered. An empty button has no action and sends nothing.
    for (QToolButton *button : m_iconMemoryToolButtons)
        connect(button, &QToolButton::triggered, this,
                &AbstractTextEditorView::iconMemoryToolButtonTriggered);
}

// ---- Formatting ----

void AbstractTextEditorView::formatAlignment(QAction *action)
{
    // The action is found by identity, not by its label, so translation cannot disturb it. The
    // centre action, for instance, sends Qt::AlignHCenter; an action that is in no row sends
    // nothing.
    for (const auto &[member, alignment] : Tables::Alignments)
        if (action == this->*member) {
            emit setAlignment(alignment);
            return;
        }
}

// Sets the three check marks from a character format. setChecked sends toggled but not triggered,
// so a slot connected to triggered is not called and the text keeps its format.
void AbstractTextEditorView::currentCharFormatChanged(const QTextCharFormat &format)
{
    const QFont font = format.font();
    m_boldAction->setChecked(font.weight() > BoldWeightAbove);
    // Oblique text counts as italic too, being anything but normal.
    m_italicAction->setChecked(font.style() != QFont::StyleNormal);
    m_underlineAction->setChecked(font.underline());
}

// The controls follow the caret with their signals blocked: they are bound
// to the editor, and a caret move must neither format the text under it nor
// mark the document modified.
void AbstractTextEditorView::cursorPositionChanged(const QTextCursor &cursor)
{
    const QTextCharFormat charFormat = cursor.charFormat();
    const QTextBlockFormat blockFormat = cursor.blockFormat();
    const QFont font = charFormat.font();
    // A paragraph with no alignment of its own is taken as left-aligned, so that a button is
    // checked for it as well.
    const Qt::Alignment alignment =
        blockFormat.hasProperty(QTextFormat::BlockAlignment) ? blockFormat.alignment() : Qt::AlignLeft;
    // Text that was never given a colour has no brush. It is taken as black, which is an item of
    // the combo.
    const QBrush foreground = charFormat.foreground();
    const QColor color = foreground.style() == Qt::NoBrush ? QColor(Qt::black) : foreground.color();

    {
        // The inner block ends the blocking as soon as the combos are set; what follows sets
        // actions only.
        const QSignalBlocker blockName(m_fontNameComboBox);
        const QSignalBlocker blockSize(m_fontSizeComboBox);
        const QSignalBlocker blockColor(m_fontColorComboBox);
        // Setting a font the combo does not hold already rebuilds its whole
        // list of families, and the combo keeps the family the font resolves
        // to, not the font: set on every caret move, that was most of a
        // keystroke. The combo shows the resolved family; it is set only when
        // that is not the family shown.
        if (m_fontNameComboBox->currentText() != QFontInfo(font).family())
            m_fontNameComboBox->setCurrentFont(font);
        // A size missing from the list gives -1 and an empty combo, so the combo never names a
        // size the text does not have.
        m_fontSizeComboBox->setCurrentIndex(m_fontSizeComboBox->findText(
            QString::number(font.pointSize()), Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Compares colours, not names: text in #8b0000 selects "Dark Red". A colour that matches
        // none of the items leaves the combo's index unchanged.
        for (int index = 0; index < m_fontColorComboBox->count(); ++index)
            if (QColor::fromString(m_fontColorComboBox->itemText(index)) == color) {
                m_fontColorComboBox->setCurrentIndex(index);
                break;
            }
    }

    // Bold, italic and underline go through the same method that handles a format change without a
    // caret move, so both ways give the same check marks.
    currentCharFormatChanged(charFormat);

    // The alignment is a set of flags, so each one is tested by its bit. Checking one action is
    // enough, as the exclusive group unchecks the others.
    if (alignment & Qt::AlignLeft)
        m_alignLeftAction->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        m_alignCenterAction->setChecked(true);
    else if (alignment & Qt::AlignRight)
        m_alignRightAction->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        m_alignJustifyAction->setChecked(true);

    // Table commands need a table around the caret and a text that may be changed. With the caret
    // in a table of a read-only editor they stay off.
    setTableActionsEnabled(cursor.currentTable() != nullptr && !editorReadOnly());

    if (const QTextList *list = cursor.currentList()) {
        // A style that TextListStyles does not know yields null, and the check mark then stays
        // where it was.
        if (QAction *action = textListAction(list->format().style()))
            action->setChecked(true);
    } else {
        // Outside a list the mark has to move to "no list", or the style of the list just left
        // would still be shown as chosen.
        m_noTextListAction->setChecked(true);
    }
}

// Finds the action by style number; 0 stands for "no list". The result is null for a style with no
// row, so the caller has to test it.
QAction *AbstractTextEditorView::textListAction(int style) const
{
    for (const auto &[listStyle, member] : Tables::TextListStyles)
        if (listStyle == style)
            return this->*member;
    return nullptr;
}

// Called on every caret move. Enabling an action that is enabled already costs nothing and sends
// no signal.
void AbstractTextEditorView::setTableActionsEnabled(bool enabled)
{
    for (const Member member : Tables::TableActions)
        (this->*member)->setEnabled(enabled);
}

// With this answer the table actions depend on the caret alone.
bool AbstractTextEditorView::editorReadOnly() const
{
    return false;
}

// With null there is no text to ask about, so forbidWhatTheShownTextRefuses returns without
// switching anything off.
const QTextDocument *AbstractTextEditorView::editorText() const
{
    return nullptr;
}

// The one list of controls that change the text, read both when everything is switched and when a
// shown-only text forbids editing. The icon memory buttons are not in it;
// setIconMemoryToolButtonsEnabled handles them beside it.
QList<QWidget *> AbstractTextEditorView::editingControls() const
{
    return {m_fontNameComboBox,  m_fontColorComboBox, m_fontSizeComboBox,
            m_iconGroupComboBox, m_iconSizeComboBox,  m_iconSelectionToolButton};
}

// Takes away what a document held by ShownOnlyText would refuse. It only ever switches off, so it
// has to run after anything that switches on; setActionsEnabled calls it last for that reason.
void AbstractTextEditorView::forbidWhatTheShownTextRefuses()
{
    const QTextDocument *shown = editorText();
    if (shown == nullptr || !ShownOnlyText::Holds(*shown))
        return;
    // Works by exception: a switched action goes off unless it is listed as leaving the text
    // alone. An action added to SwitchedActions is therefore off for a shown-only text until
    // someone lists it there on purpose.
    for (const Member member : Tables::SwitchedActions)
        if (std::find(std::begin(Tables::LeavingTheTextActions), std::end(Tables::LeavingTheTextActions),
                      member) == std::end(Tables::LeavingTheTextActions))
            (this->*member)->setEnabled(false);
    // The indent actions, which setActionsEnabled leaves alone, edit the text too.
    for (QAction *action : m_indentActionGroup->actions())
        action->setEnabled(false);
    for (QWidget *control : editingControls())
        control->setEnabled(false);
    setIconMemoryToolButtonsEnabled(false);
    // Words standing in for a body too large to open are not the user's text, so what hands text
    // out goes off as well. Copy, for example, survives the loop above but not this one; Save and
    // Find are left as they were. With Copy off, the editor's copyAllowed answers false too.
    if (ShownOnlyText::StandsIn(*shown))
        for (const Member member : Tables::HandingOutActions)
            (this->*member)->setEnabled(false);
}

// Tells in the status bar what the gate did to a body. An empty notice means there is nothing to
// tell, and a label left from an earlier body is hidden, so it cannot be read as speaking of the
// new one.
void AbstractTextEditorView::noteAdmission(const outsidehtml::AdmittedHtml &html)
{
    const QString notice = admissionnotice::Of(html);
    if (notice.isEmpty()) {
        if (m_admissionNotice != nullptr)
            m_admissionNotice->hide();
        return;
    }
    // The label is created with the first notice and reused for later ones, so at most one stands
    // in the status bar.
    if (m_admissionNotice == nullptr) {
        m_admissionNotice = new QLabel(this);
        // Plain text, so nothing in a notice is taken for markup.
        m_admissionNotice->setTextFormat(Qt::PlainText);
        m_admissionNotice->setWordWrap(true);
        // A permanent widget is not covered by passing messages such as the status tips of the
        // menus. The stretch of 1 gives the label the room to wrap its words in.
        statusBar()->addPermanentWidget(m_admissionNotice, 1);
    }
    m_admissionNotice->setText(notice);
    m_admissionNotice->show();
}

// ---- The icon tool bar ----

void AbstractTextEditorView::iconGroupChanged(int index)
{
    namespace icons = content::icons;
    // An item without data reads as 0, which then has to pass the test below like any other
    // number.
    const int group = m_iconGroupComboBox->itemData(index).toInt();
    // Tests the number before it becomes an enum value; for one that is no group, the size combo
    // and the icon button keep what they show.
    if (group > HighestIconGroup || !icons::isGroup(group))
        return;
    // Refills the sizes first, since they depend on the group, then the icons. The size chosen for
    // the group before is not carried over; the button goes back to 24 pixels.
    icons::InitIconSizeComboBox(m_iconSizeComboBox, static_cast<icons::Group>(group));
    icons::InitIconSelectionToolButton(m_iconSelectionToolButton, static_cast<icons::Group>(group),
                                       icons::Size24px);
}

void AbstractTextEditorView::iconSizeChanged(int index)
{
    namespace icons = content::icons;
    const int size = m_iconSizeComboBox->itemData(index).toInt();
    // The group is read from its combo again rather than remembered, so the icons offered match
    // the group shown there.
    const int group = m_iconGroupComboBox->currentData().toInt();
    if (group > HighestIconGroup || !icons::isGroup(group))
        return;
    icons::InitIconSelectionToolButton(m_iconSelectionToolButton, static_cast<icons::Group>(group),
                                       static_cast<icons::Size>(size));
}

void AbstractTextEditorView::iconSelectionTriggered(QAction *action)
{
    // Makes the picked icon the face of the button. It is not inserted yet; that takes a click on
    // the face.
    m_iconSelectionToolButton->setDefaultAction(action);
}

// Inserts the icon on the button's face and remembers it on one of the memory buttons, unless one
// of them holds it already. The argument, the button's checked state, is not used.
void AbstractTextEditorView::iconSelectionClicked(bool)
{
    // Null until there is an icon on the face; there is nothing to insert then.
    const QAction *selection = m_iconSelectionToolButton->defaultAction();
    if (selection == nullptr)
        return;
    const QString path = selection->data().toString();
    // Sent before the memory is searched, so an icon already remembered is inserted all the same.
    emit insertIcon(path);

    // Icons are told apart by their path. One that is found keeps its slot and the counter does
    // not move, so using it again does not save it from being replaced in its turn.
    for (const QToolButton *button : m_iconMemoryToolButtons)
        if (button->defaultAction() != nullptr && button->defaultAction()->data().toString() == path)
            return;

    // The slots are filled in a ring. Were there 4 of them, the first four icons would take slots
    // 0 to 3, and the fifth, with the counter at 4, would replace the oldest in slot 0.
    QToolButton *slot = m_iconMemoryToolButtons[m_iconMemoryCounter % IconMemorySize];
    // Fetched before the slot gets its new action, because afterwards the button no longer knows
    // the old one. Null while the slot is empty.
    QAction *old = slot->defaultAction();
    // The memory gets an action of its own, owned by the window, so it does not depend on the
    // selection button's action, which a change of group or size may replace.
    auto *remembered = new QAction(selection->icon(), selection->text(), this);
    remembered->setData(path);
    slot->setDefaultAction(remembered);
    // Comes after setDefaultAction, which gives the button the tip of the action and would
    // overwrite this one.
    slot->setToolTip(iconToolTip(path));
    // Deleted only once the button shows the new action. Without this, each replaced icon would
    // leave an action behind until the window closes. For an empty slot this deletes null, which
    // does nothing.
    delete old;
    ++m_iconMemoryCounter;
}

void AbstractTextEditorView::iconMemoryToolButtonTriggered(QAction *action)
{
    // Inserts nothing when the action has no path in its data. An icon inserted from the memory
    // does not pass through iconSelectionClicked, so the slots keep their order and no action is
    // deleted while its own signal runs.
    if (action == nullptr || !action->data().canConvert<QString>())
        return;
    const QString path = action->data().toString();
    if (!path.isEmpty())
        emit insertIcon(path);
}

// Shows or hides the bars and leaves their enabled state alone, unlike setToolBarsEnabled, which
// changes both.
void AbstractTextEditorView::toolbars(bool visible)
{
    m_standardToolBar->setVisible(visible);
    m_formattingToolBar->setVisible(visible);
    m_iconToolBar->setVisible(visible);
}

// ---- Enabling ----

void AbstractTextEditorView::setToolBarsEnabled(bool enabled)
{
    // Disabling a bar reaches the widgets on it but not the actions, which stay usable from the
    // menus; setActionsEnabled is what switches those.
    for (QToolBar *bar : {m_standardToolBar, m_formattingToolBar, m_iconToolBar}) {
        bar->setEnabled(enabled);
        bar->setVisible(enabled);
    }
}

// Switches everything first and then lets the shown text take back what it refuses. The order
// matters: the other way round, enabling would hand the editing actions back to a text that is
// shown only.
void AbstractTextEditorView::setActionsEnabled(bool enabled)
{
    for (const Member member : Tables::SwitchedActions)
        (this->*member)->setEnabled(enabled);
    for (QWidget *control : editingControls())
        control->setEnabled(enabled);
    setIconMemoryToolButtonsEnabled(enabled);
    forbidWhatTheShownTextRefuses();
}

// Switches the buttons, not the actions they hold. An icon remembered while they are off therefore
// gets a button that stays off.
void AbstractTextEditorView::setIconMemoryToolButtonsEnabled(bool enabled)
{
    for (QToolButton *button : m_iconMemoryToolButtons)
        button->setEnabled(enabled);
}
