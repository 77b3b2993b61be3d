#pragma once

#include <QLabel>

#include <functional>

// A text label that works as a link: it reports a click of the left button,
// and Tab reaches it, Enter or Space then counting as a click. Screen readers
// see it as a link with a press action.
class ClickLabel final : public QLabel {
  public:
    explicit ClickLabel(QWidget* pParent);

    std::function<void()> Click;

  protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

  private:
    bool mblnPressed = false;
};
