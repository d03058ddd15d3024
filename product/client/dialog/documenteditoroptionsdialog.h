// The document editor's options, opened from an editor window's Tools menu
// by the owner of its document: for each tool bar whether it shows, its
// window area and a break after it; for the URL attachments dock whether it
// shows and its area; for the revision history dock its area. Save stores
// them; Reset puts the defaults into the controls only.
#pragma once

#include <QDialog>

#include <array>
#include <vector>

class DocumentEditorOptions;
class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;

class DocumentEditorOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DocumentEditorOptionsDialog(QWidget *parent = nullptr);
    ~DocumentEditorOptionsDialog() override;

public slots:
    void accepted();
    void rejected();
    void clicked(QAbstractButton *button);
    void reset();

private:
    // The controls of one tool bar or dock; a dock has no break check box,
    // the revision history dock no display check box either.
    struct Group
    {
        QGroupBox *box = nullptr;
        QCheckBox *display = nullptr;
        std::array<QRadioButton *, 4> areas{}; // left, right, top, bottom
        QCheckBox *lineBreak = nullptr;
    };

    void getLayout();
    void showOptions(const DocumentEditorOptions &options);
    DocumentEditorOptions chosen() const;

    std::vector<Group> m_groups;
    QDialogButtonBox *m_buttonBox;
};
