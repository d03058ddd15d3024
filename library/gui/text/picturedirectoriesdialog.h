// Edits the list of directories in which pictures of documents are looked up
// by file name. It works on its list widget only: the console fills the list
// before running it and stores what is left after OK.
#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

class PictureDirectoriesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PictureDirectoriesDialog(QWidget *parent);
    ~PictureDirectoriesDialog() override;

    QListWidget *getDirectoryListWidget() const;

public slots:
    void addDirectory();
    void editDirectory();
    void removeDirectory();

private:
    // The one selected entry, or null when none or several are selected.
    QListWidgetItem *soleSelectedItem() const;
    bool isListed(const QString &path) const;

    QListWidget *m_directoryListWidget;
    QPushButton *m_addPushButton;
    QPushButton *m_editPushButton;
    QPushButton *m_removePushButton;
    QPushButton *m_okPushButton;
    QPushButton *m_cancelPushButton;
};
