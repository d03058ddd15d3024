// The document editor's stored options: whether each tool bar and the URL
// attachments dock show by default, the window area of each tool bar and
// dock, and whether a tool bar break follows each tool bar. The options
// dialog edits them; every document editor window reads them.
#pragma once

class DocumentEditorOptions
{
public:
    // Qt's area flags, the same numbers for tool bars and docks.
    enum Area : int
    {
        Left = 1,
        Right = 2,
        Top = 4,
        Bottom = 8
    };

    static bool isArea(int value);

    // The values a fresh installation has.
    static DocumentEditorOptions defaults();
    // The stored values, each key missing or unreadable as its default.
    static DocumentEditorOptions load();
    // Writes all twelve keys.
    void store() const;

    bool standardToolBarDisplay = true;
    bool formattingToolBarDisplay = true;
    bool iconToolBarDisplay = false;
    bool urlAttachmentsDockWidgetDisplay = false;
    int standardToolBarArea = Top;
    int formattingToolBarArea = Top;
    int iconToolBarArea = Top;
    int urlAttachmentsDockWidgetArea = Bottom;
    int revisionHistoryDockWidgetArea = Left;
    bool standardToolBarBreak = false;
    bool formattingToolBarBreak = true;
    bool iconToolBarBreak = false;
};
