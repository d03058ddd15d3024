// The dock of a document's URL attachments: the list with the description of
// the clicked address below it, and buttons to open, add, edit and remove
// addresses and to close the dock. Links dropped on it are added. The dock
// asks; the editor window sends the change and, once the server has taken
// it, changes the list.
#pragma once

#include <QDockWidget>

#include <array>

#include "product/client/view/document/url.h"

class QLabel;
class QListWidgetItem;
class QToolButton;
class UrlListWidget;

class UrlDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    enum Buttons
    {
        AllButtons = 0,
        LoadButton = 1,
        AddButton = 2,
        EditButton = 3,
        RemoveButton = 4,
        CloseButton = 5,
    };

    // The longest description the edit dialog takes.
    static constexpr int MaximumDescriptionLength = 255;

    explicit UrlDockWidget(QWidget *parent = nullptr);

    UrlListWidget *list() const { return m_list; }
    QString shownDescription() const;

    // Only the load button stays on in a read-only dock.
    void setReadOnly(bool readOnly);
    void setButtonEnabled(Buttons button, bool enabled);
    void setButtonVisible(Buttons button, bool visible);

signals:
    void loadUrl(const Url &url);
    void addUrl(const Url &url);
    void editUrl(const Url &url);
    void newUrl(const Url &url);
    void removeUrl(QListWidgetItem *item);

public slots:
    void loadUrl();
    void addUrl();
    void editUrl();
    void removeUrl();
    void urlClicked(QListWidgetItem *item);
    // Shows a description the server has taken on its item and below the list.
    void showUrlDescription(const Url &url);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    template <typename Apply>
    void forButton(Buttons button, const char *warning, Apply apply);

    UrlListWidget *m_list;
    QLabel *m_descriptionLabel;
    std::array<QToolButton *, 5> m_buttons; // load, add, edit, remove, close
};
