// The editor window frame over one editor widget class (DocumentEditor or
// MessageEditor): creates the widget and binds the frame's editing actions
// and formatting controls to it. Saving, files, printing, the clipboard and
// enabling stay with the concrete window.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QTextEdit>

#include "gui/text/abstracttexteditorview.h"

// Editor is used only through member pointers and calls checked at compile time, so a class
// lacking one of the slots named here fails to build, as does one that overloads such a slot,
// since the plain &Editor::name would be ambiguous. A class template cannot carry Q_OBJECT, so the
// frame's signals must be declared in the base.
template <typename Editor>
class TextEditorView : public AbstractTextEditorView
{
public:
    // The base constructor must already have made every action and box used below, because connect
    // makes no link from a null sender. While new Editor(this) runs, m_editor is still unset, so
    // the widget's constructor must not cause a call to editorReadOnly or editorText.
    explicit TextEditorView(QWidget *parent = nullptr)
        : AbstractTextEditorView(parent)
        , m_editor(new Editor(this))
    {
        Editor *editor = m_editor;
        connect(this, &AbstractTextEditorView::setAlignment, editor, &QTextEdit::setAlignment);
        connect(this, &AbstractTextEditorView::insertIcon, editor, &Editor::insertIcon);

        // triggered carries a checked flag, which Qt drops for a slot without parameters such as
        // undo. A slot given a bool parameter would start to receive it.
        connect(m_undoAction, &QAction::triggered, editor, &Editor::undo);
        connect(m_redoAction, &QAction::triggered, editor, &Editor::redo);
        connect(m_selectAllAction, &QAction::triggered, editor, &Editor::selectAll);
        connect(m_findAction, &QAction::triggered, editor, &Editor::findText);
        // A pointer to a virtual slot is resolved at the call, so an override in a class derived
        // from Editor is the one that runs.
        connect(m_replaceAction, &QAction::triggered, editor, &Editor::replaceText);

        connect(m_insertHorizontalRulerAction, &QAction::triggered, editor, &Editor::insertHorizontalRuler);
        connect(m_insertPictureAction, &QAction::triggered, editor, &Editor::insertPicture);
        connect(m_insertTableAction, &QAction::triggered, editor, &Editor::insertTable);

        // Each list style has two actions: one bound here to an insert slot, one further down to a
        // format slot. A new style needs both links.
        connect(m_insertTextListCircleAction, &QAction::triggered, editor, &Editor::insertTextListCircle);
        connect(m_insertTextListDiscAction, &QAction::triggered, editor, &Editor::insertTextListDisc);
        connect(m_insertTextListSquareAction, &QAction::triggered, editor, &Editor::insertTextListSquare);
        connect(m_insertTextListDecimalAction, &QAction::triggered, editor, &Editor::insertTextListDecimal);
        connect(m_insertTextListUpperAlphaAction, &QAction::triggered, editor,
                &Editor::insertTextListUpperAlpha);
        connect(m_insertTextListLowerAlphaAction, &QAction::triggered, editor,
                &Editor::insertTextListLowerAlpha);
        connect(m_insertTextListUpperRomanAction, &QAction::triggered, editor,
                &Editor::insertTextListUpperRoman);
        connect(m_insertTextListLowerRomanAction, &QAction::triggered, editor,
                &Editor::insertTextListLowerRoman);

        connect(m_boldAction, &QAction::triggered, editor, &Editor::formatBold);
        connect(m_italicAction, &QAction::triggered, editor, &Editor::formatItalic);
        connect(m_underlineAction, &QAction::triggered, editor, &Editor::formatUnderline);

        // currentTextChanged also fires when code changes the box, so showing the format at the
        // cursor there would write it back into the text unless signals are blocked. In an
        // editable box it fires at each keystroke: typing 12 sends 1 and then 12.
        connect(m_fontNameComboBox, &QComboBox::currentTextChanged, editor, &Editor::formatFont);
        connect(m_fontSizeComboBox, &QComboBox::currentTextChanged, editor, &Editor::formatFontSize);
        connect(m_fontColorComboBox, &QComboBox::currentTextChanged, editor, &Editor::formatFontColor);

        connect(m_increaseIndentAction, &QAction::triggered, editor, &Editor::formatIncreaseIndent);
        connect(m_decreaseIndentAction, &QAction::triggered, editor, &Editor::formatDecreaseIndent);

        connect(m_noTextListAction, &QAction::triggered, editor, &Editor::unformatTextList);
        connect(m_textListCircleAction, &QAction::triggered, editor, &Editor::formatTextListCircle);
        connect(m_textListDiscAction, &QAction::triggered, editor, &Editor::formatTextListDisc);
        connect(m_textListSquareAction, &QAction::triggered, editor, &Editor::formatTextListSquare);
        connect(m_textListDecimalAction, &QAction::triggered, editor, &Editor::formatTextListDecimal);
        connect(m_textListUpperAlphaAction, &QAction::triggered, editor, &Editor::formatTextListUpperAlpha);
        connect(m_textListLowerAlphaAction, &QAction::triggered, editor, &Editor::formatTextListLowerAlpha);
        connect(m_textListUpperRomanAction, &QAction::triggered, editor, &Editor::formatTextListUpperRoman);
        connect(m_textListLowerRomanAction, &QAction::triggered, editor, &Editor::formatTextListLowerRoman);

        connect(m_insertRowsAction, &QAction::triggered, editor, &Editor::insertRows);
        connect(m_insertColumnsAction, &QAction::triggered, editor, &Editor::insertColumns);
        connect(m_deleteRowsAction, &QAction::triggered, editor, &Editor::deleteRows);
        connect(m_deleteColumnsAction, &QAction::triggered, editor, &Editor::deleteColumns);
        connect(m_setColumnWidthAction, &QAction::triggered, editor, &Editor::setColumnWidth);

        // The one link that runs from the widget to the frame. Cursor moves made while the widget
        // was being constructed are not reported.
        connect(editor, &Editor::cursorPositionChanged, this, &AbstractTextEditorView::cursorPositionChanged);

        connect(m_checkSpellingAction, &QAction::triggered, editor, &Editor::checkSpelling);
    }

    Editor *getEditor() const { return m_editor; }

protected:
    bool editorReadOnly() const override { return m_editor->isReadOnly(); }
    // Asked of the widget at each call rather than stored, as QTextEdit can be given another
    // document.
    const QTextDocument *editorText() const override { return m_editor->document(); }

    // Owned through Qt: the window is its parent.
    Editor *m_editor;
};
