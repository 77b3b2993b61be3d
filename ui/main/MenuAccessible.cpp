#include "ui/main/MenuAccessible.h"

#include <QMenu>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

// Qt 6.8 says itself that a menu's item is checkable, and a screen reader
// then says «checked» or «not checked».
void MakeChecksSpoken(QMenu& /*pMenu*/) {}

#else

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

// Qt 6.4 tells a screen reader nothing of a menu item's being checkable: its
// item is a plain menu item, checked or not, with no state that says it could
// be checked (its AT-SPI bridge drops that state), and Orca says «checked» of
// the checked one and nothing of the others. A check box's role is the one
// that carries it there, so the game's menus give their checkable items
// that role. Qt's own menu would not count such an item among its children,
// and a screen reader ignores a child that its parent does not count: the
// menu is the game's too.

namespace {

const char* const kChecksSpoken = "trozantiChecksSpoken";

QString WithoutMnemonic(const QString& pstrText)
{
    QString strName;
    for (qsizetype i = 0; i < pstrText.size(); ++i) {
        if (pstrText[i] == u'&' && ++i == pstrText.size()) {
            break;
        }
        strName += pstrText[i];
    }
    return strName;
}

// An item of one of the game's menus, as Qt's own menu item is, but for the
// role of a checkable one.
class ItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    ItemAccessible(QMenu* pMenu, QAction* pAction) : mMenu(pMenu), mAction(pAction) {}

    bool isValid() const override { return !mMenu.isNull() && !mAction.isNull(); }
    QObject* object() const override { return mAction; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(mMenu); }
    int childCount() const override { return mAction->menu() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int Index) const override
    {
        return Index == 0 && mAction->menu() != nullptr ? QAccessible::queryAccessibleInterface(mAction->menu())
                                                        : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override
    {
        return pChild != nullptr && mAction->menu() != nullptr && pChild->object() == mAction->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* submenu = child(0);
        return submenu != nullptr && submenu->rect().contains(x, y) ? submenu : nullptr;
    }
    QRect rect() const override { return mMenu->actionGeometry(mAction).translated(mMenu->mapToGlobal(QPoint(0, 0))); }
    QAccessible::Role role() const override
    {
        if (mAction->isSeparator()) {
            return QAccessible::Separator;
        }
        return mAction->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !mMenu->isVisible() || !mAction->isVisible();
        s.focused = mMenu->activeAction() == mAction;
        s.hotTracked = mMenu->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        s.disabled = mAction->isSeparator() || !mAction->isEnabled();
        s.checkable = mAction->isCheckable();
        s.checked = mAction->isChecked();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            return WithoutMnemonic(mAction->text());
        }
        if (t == QAccessible::Accelerator) {
            const QKeySequence key = mAction->shortcut();
            return (key.isEmpty() ? QKeySequence::mnemonic(mAction->text()) : key).toString();
        }
        return {};
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        if (mAction->isSeparator()) {
            return {};
        }
        return {mAction->menu() != nullptr ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& pstrAction) override
    {
        if (!mAction->isEnabled()) {
            return;
        }
        if (pstrAction == pressAction()) {
            mAction->trigger();
        } else if (pstrAction == showMenuAction()) {
            if (mAction->menu()->isVisible()) {
                mAction->menu()->hide();
            } else {
                mMenu->setActiveAction(mAction);
            }
        }
    }
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

  private:
    QPointer<QMenu> mMenu;
    QPointer<QAction> mAction;
};

class MenuAccessible final : public QAccessibleWidget {
  public:
    explicit MenuAccessible(QMenu* pMenu) : QAccessibleWidget(pMenu, QAccessible::PopupMenu) {}

    QString text(QAccessible::Text t) const override
    {
        const QString strText = QAccessibleWidget::text(t);
        return strText.isEmpty() && t == QAccessible::Name ? Menu()->windowTitle() : strText;
    }
    int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
    QAccessibleInterface* child(int Index) const override
    {
        const QList<QAction*> actions = Menu()->actions();
        if (Index < 0 || Index >= actions.size()) {
            return nullptr;
        }
        QAction* action = actions.at(Index);
        if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action)) {
            return item;
        }
        auto* item = new ItemAccessible(Menu(), action);
        QAccessible::registerAccessibleInterface(item);
        return item;
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override
    {
        return pChild != nullptr ? static_cast<int>(Menu()->actions().indexOf(qobject_cast<QAction*>(pChild->object())))
                                 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
        return action != nullptr && !action->isSeparator() ? child(static_cast<int>(Menu()->actions().indexOf(action)))
                                                           : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        // The item that opens it, in the menu bar or the menu above.
        QAction* opener = Menu()->menuAction();
        for (QObject* holder : opener->associatedObjects()) {
            QWidget* widget = qobject_cast<QMenu*>(holder);
            if (widget == nullptr) {
                widget = qobject_cast<QMenuBar*>(holder);
            }
            const qsizetype Index = widget != nullptr ? widget->actions().indexOf(opener) : -1;
            QAccessibleInterface* owner = Index >= 0 ? QAccessible::queryAccessibleInterface(widget) : nullptr;
            if (owner != nullptr) {
                return owner->child(static_cast<int>(Index));
            }
        }
        return QAccessibleWidget::parent();
    }

  private:
    QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

QAccessibleInterface* MenuFactory(const QString& /*classname*/, QObject* pObject)
{
    auto* menu = qobject_cast<QMenu*>(pObject);
    if (menu != nullptr && menu->property(kChecksSpoken).toBool()) {
        return new MenuAccessible(menu);
    }
    return nullptr;
}

} // namespace

void MakeChecksSpoken(QMenu& pMenu)
{
    static const bool blnInstalled = [] {
        QAccessible::installFactory(MenuFactory);
        return true;
    }();
    (void)blnInstalled;
    pMenu.setProperty(kChecksSpoken, true);
}

#endif
