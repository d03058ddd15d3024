// A tool button that can be dragged out as one https address, for dropping
// on a document's URL attachments.
#pragma once

#include <QPoint>
#include <QToolButton>
#include <QUrl>

class UrlToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit UrlToolButton(QWidget *parent = nullptr);

public slots:
    void setUrl(const QUrl &url);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_pressPosition;
    QUrl m_url;
};
