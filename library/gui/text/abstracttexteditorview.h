// Base of the rich-text editor windows (documents and messages): every
// editing action, the Insert, Format and Table menus, the formatting and icon
// tool bars with the icon memory, and the formatting controls kept in step
// with the caret. The concrete window binds the actions to its editor
// (TextEditorView) and decides what is enabled. The Copy and Paste actions'
// enabled state is also what the editor widget obeys for the clipboard keys.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

#include "gui/abstractviewwindow.h"
#include "gui/text/outsidehtml.h"

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QToolBar;
class QToolButton;

class AbstractTextEditorView : public AbstractViewWindow
{
    Q_OBJECT

public:
    static constexpr std::size_t IconMemorySize = 10;

    explicit AbstractTextEditorView(QWidget *parent = nullptr);
    ~AbstractTextEditorView() override;

    QAction *getUndoAction() const;
    QAction *getRedoAction() const;
    QAction *getCutAction() const;
    QAction *getCopyAction() const;
    QAction *getPasteAction() const;

    void initializeFileMenu();
    void initializeViewMenu();
    void initializeToolsMenu();
    void initializeStandardToolBar() override;

    virtual void initializeEditMenu();
    virtual void initializeInsertMenu();
    virtual void initializeFormatMenu();
    virtual void initializeTableMenu();
    virtual void initializeFormattingToolBar();
    virtual void initializeIconToolBar();
    virtual void setToolBarsEnabled(bool enabled);
    virtual void setActionsEnabled(bool enabled);
    virtual void setIconMemoryToolButtonsEnabled(bool enabled);

signals:
    void setAlignment(Qt::Alignment alignment);
    void insertIcon(const QString &path);

public slots:
    void formatAlignment(QAction *action);
    void currentCharFormatChanged(const QTextCharFormat &format);
    void cursorPositionChanged(const QTextCursor &cursor);
    void iconGroupChanged(int index);
    void iconSizeChanged(int index);
    void iconSelectionTriggered(QAction *action);
    void iconSelectionClicked(bool checked);
    void iconMemoryToolButtonTriggered(QAction *action);
    void toolbars(bool visible);

protected:
    // Whether the editor refuses edits: the caret then never turns the table
    // actions on, since their edits would reach a read-only text.
    virtual bool editorReadOnly() const;
    // The text document the editor shows.
    virtual const QTextDocument *editorText() const;

    // Turns off what the shown text forbids, whatever was enabled before:
    // every action and control that would change a text that is shown only
    // (ShownOnlyText), and the export, printing and copying of the words
    // that stand in for a body too large to open. Save stays the window's.
    void forbidWhatTheShownTextRefuses();
    // The font, size and colour combos, the icon combos and the icon
    // selection button, which setActionsEnabled switches with the actions.
    QList<QWidget *> editingControls() const;

    // Says in the window's status bar, for as long as the text is shown,
    // that it is not the text as written: its layout was simplified to open
    // it (so a save would keep the simpler layout), or it was too large to
    // open at all.
    void noteAdmission(const outsidehtml::AdmittedHtml &html);

    QToolBar *m_formattingToolBar;
    QToolBar *m_iconToolBar;
    QFontComboBox *m_fontNameComboBox;
    QComboBox *m_fontSizeComboBox;
    QActionGroup *m_alignmentActionGroup;
    QActionGroup *m_indentActionGroup;
    QActionGroup *m_textListActionGroup;
    QComboBox *m_fontColorComboBox;
    QComboBox *m_iconGroupComboBox;
    QComboBox *m_iconSizeComboBox;

    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    QAction *m_findAction = nullptr;
    QAction *m_replaceAction = nullptr;
    QAction *m_boldAction = nullptr;
    QAction *m_italicAction = nullptr;
    QAction *m_underlineAction = nullptr;
    QAction *m_alignLeftAction = nullptr;
    QAction *m_alignCenterAction = nullptr;
    QAction *m_alignRightAction = nullptr;
    QAction *m_alignJustifyAction = nullptr;
    QAction *m_increaseIndentAction = nullptr;
    QAction *m_decreaseIndentAction = nullptr;

    QMenu *m_insertMenu;
    QMenu *m_formatMenu;
    QMenu *m_tableMenu;
    QAction *m_insertMenuAction;
    QAction *m_formatMenuAction;
    QAction *m_tableMenuAction;

    QAction *m_insertTextListCircleAction = nullptr;
    QAction *m_insertTextListDiscAction = nullptr;
    QAction *m_insertTextListSquareAction = nullptr;
    QAction *m_insertTextListDecimalAction = nullptr;
    QAction *m_insertTextListUpperAlphaAction = nullptr;
    QAction *m_insertTextListLowerAlphaAction = nullptr;
    QAction *m_insertTextListUpperRomanAction = nullptr;
    QAction *m_insertTextListLowerRomanAction = nullptr;
    QAction *m_insertHorizontalRulerAction = nullptr;
    QAction *m_insertTableAction = nullptr;
    QAction *m_insertPictureAction = nullptr;
    QAction *m_noTextListAction = nullptr;
    QAction *m_textListCircleAction = nullptr;
    QAction *m_textListDiscAction = nullptr;
    QAction *m_textListSquareAction = nullptr;
    QAction *m_textListDecimalAction = nullptr;
    QAction *m_textListUpperAlphaAction = nullptr;
    QAction *m_textListLowerAlphaAction = nullptr;
    QAction *m_textListUpperRomanAction = nullptr;
    QAction *m_textListLowerRomanAction = nullptr;
    QAction *m_insertRowsAction = nullptr;
    QAction *m_insertColumnsAction = nullptr;
    QAction *m_setColumnWidthAction = nullptr;
    QAction *m_deleteRowsAction = nullptr;
    QAction *m_deleteColumnsAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_closeAction = nullptr;
    QAction *m_exportToTextFileAction = nullptr;
    QAction *m_exportToPdfFileAction = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_printPreviewAction = nullptr;
    QAction *m_checkSpellingAction = nullptr;
    QAction *m_aboutAction = nullptr;

    QToolButton *m_iconSelectionToolButton;
    std::uint32_t m_iconMemoryCounter;
    std::array<QToolButton *, IconMemorySize> m_iconMemoryToolButtons;

private:
    struct Tables;

    QLabel *m_admissionNotice = nullptr;

    void createActions();
    void setTableActionsEnabled(bool enabled);
    QAction *textListAction(int style) const;
};
