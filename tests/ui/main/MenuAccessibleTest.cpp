#include "tests/ui/main/PlayWindow.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <functional>

namespace {

// Qt 6.8's bridge passes a checkable state on; Qt 6.4's passes only a role.
constexpr bool kCheckableStatePassedOn = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

bool SaysItCanBeChecked(QAccessibleInterface* pItem)
{
    return pItem->role() == QAccessible::CheckBox || (kCheckableStatePassedOn && pItem->state().checkable);
}

} // namespace

// The menus as a screen reader walks them through Qt.
class MenuAccessible : public PlayWindow {
  protected:
    // Every item of every menu under the menu bar, parents first.
    void Walk(const std::function<void(QAccessibleInterface*, QAction*)>& pVisit)
    {
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* pMenu) {
            for (int i = 0; i < pMenu->childCount(); ++i) {
                QAccessibleInterface* item = pMenu->child(i);
                ASSERT_NE(item, nullptr);
                // A screen reader ignores an item its menu does not count.
                EXPECT_EQ(pMenu->indexOfChild(item), i) << item->text(QAccessible::Name).toStdString();
                EXPECT_EQ(item->parent(), pMenu) << item->text(QAccessible::Name).toStdString();
                auto* action = qobject_cast<QAction*>(item->object());
                ASSERT_NE(action, nullptr);
                pVisit(item, action);
                if (action->menu() != nullptr) {
                    ASSERT_EQ(item->childCount(), 1);
                    QAccessibleInterface* submenu = item->child(0);
                    ASSERT_NE(submenu, nullptr);
                    EXPECT_EQ(submenu->role(), QAccessible::PopupMenu);
                    EXPECT_EQ(submenu->parent(), item);
                    EXPECT_EQ(item->indexOfChild(submenu), 0);
                    walk(submenu);
                }
            }
        };
        walk(QAccessible::queryAccessibleInterface(form->menuBar()));
    }
};

TEST_F(MenuAccessible, TheCheckableItemsSayTheyCanBeCheckedAndWhetherTheyAre)
{
    OpenLevel(1, {1});
    QStringList checkable;
    QStringList checked;
    Walk([&](QAccessibleInterface* pItem, QAction* pAction) {
        const QString strName = pItem->text(QAccessible::Name);
        EXPECT_EQ(SaysItCanBeChecked(pItem), pAction->isCheckable()) << strName.toStdString();
        EXPECT_EQ(pItem->state().checked, pAction->isChecked()) << strName.toStdString();
        EXPECT_FALSE(strName.contains(u'&')) << strName.toStdString();
        if (pAction->isCheckable()) {
            checkable << strName;
        }
        if (pItem->state().checked) {
            checked << strName;
        }
    });
    EXPECT_EQ(checkable,
              QStringList({"Modo Contrarreloj", "Principiante", "Intermedio", "Experto", "Personalizado..."}));
    EXPECT_EQ(checked, QStringList({"Intermedio"}));
}

TEST_F(MenuAccessible, TheGreyedItemsStayInTheMenuAndSaySo)
{
    OpenLevel(0, {1});
    form->Board()->setFocus();
    Keys({Qt::Key_Right, Qt::Key_Space}); // a number: the game runs
    ASSERT_TRUE(form->game().mblnPlaying());
    Q_EMIT form->mnuOptions()->aboutToShow();
    QStringList greyed;
    Walk([&](QAccessibleInterface* pItem, QAction* pAction) {
        EXPECT_EQ(pItem->state().disabled, !pAction->isEnabled() || pAction->isSeparator())
            << pItem->text(QAccessible::Name).toStdString();
        if (pItem->state().disabled && !pAction->isSeparator() && pAction->menu() == nullptr) {
            greyed << pItem->text(QAccessible::Name);
        }
        if (pAction == form->mnuBoardMenu()) {
            EXPECT_TRUE(pItem->state().disabled);
        }
    });
    EXPECT_TRUE(greyed.contains("Modo Contrarreloj")) << greyed.join(", ").toStdString();
}
