#include "ui/dialogs/ClickLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

class LinkAccessible final : public QAccessibleWidget {
  public:
    explicit LinkAccessible(ClickLabel* pLabel) : QAccessibleWidget(pLabel, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& pstrName) override
    {
        auto* label = static_cast<ClickLabel*>(widget());
        if (pstrName == pressAction() && label->Click) {
            label->Click();
            return;
        }
        QAccessibleWidget::doAction(pstrName);
    }
};

QAccessibleInterface* LinkFactory(const QString& /*classname*/, QObject* pObject)
{
    if (auto* label = dynamic_cast<ClickLabel*>(pObject)) {
        return new LinkAccessible(label);
    }
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget* pParent) : QLabel(pParent)
{
    setFocusPolicy(Qt::TabFocus);
    static const bool blnInstalled = [] {
        QAccessible::installFactory(LinkFactory);
        return true;
    }();
    (void)blnInstalled;
}

void ClickLabel::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        mblnPressed = true;
        pEvent->accept();
        return;
    }
    QLabel::mousePressEvent(pEvent);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && mblnPressed) {
        mblnPressed = false;
        pEvent->accept();
        // Like a button: releasing outside the label takes the click back.
        if (rect().contains(pEvent->position().toPoint()) && Click) {
            Click();
        }
        return;
    }
    QLabel::mouseReleaseEvent(pEvent);
}

void ClickLabel::keyPressEvent(QKeyEvent* pEvent)
{
    const int intKey = pEvent->key();
    const bool blnPress = intKey == Qt::Key_Return || intKey == Qt::Key_Enter || intKey == Qt::Key_Space;
    if (blnPress && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        pEvent->accept();
        if (Click) {
            Click();
        }
        return;
    }
    QLabel::keyPressEvent(pEvent);
}

void ClickLabel::paintEvent(QPaintEvent* pEvent)
{
    QLabel::paintEvent(pEvent);
    if (!hasFocus()) {
        return;
    }
    // A label draws no focus of its own; the style's focus frame shows where Enter goes.
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
