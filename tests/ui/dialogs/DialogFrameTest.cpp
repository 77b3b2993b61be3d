#include "tests/support/DialogTestSupport.h"
#include "ui/dialogs/ClickLabel.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmBestTimes.h"
#include "ui/dialogs/frmCustom.h"
#include "ui/dialogs/frmNewBestTime.h"
#include "ui/main/frmMain.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

// What every dialog shares: the frame, the size, the icon and the buttons.
class DialogFrames : public DialogTest {};

TEST_F(DialogFrames, FixedSizeCloseBoxOnlyIconAndButtonsInPlace)
{
    struct Button {
        int index;
        int left;
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<QDialog>(frmMain&)> make;
        const char* icon;
        std::vector<Button> buttons;
    } kCases[] = {
        {"frmCustom", [](frmMain& m) { return std::make_unique<frmCustom>(m); }, "dialog_board", {{0, 112}, {1, 204}}},
        {"frmNewBestTime", [](frmMain& m) { return std::make_unique<frmNewBestTime>(m); }, "dialog_clock", {{1, 204}}},
        {"frmBestTimes",
         [](frmMain& m) { return std::make_unique<frmBestTimes>(m); },
         "dialog_clock",
         {{0, 114}, {1, 204}}},
        {"frmAbout", [](frmMain& m) { return std::make_unique<frmAbout>(m); }, "icon32", {{1, 201}}},
    };
    // Every dialog of the program is among the cases.
    for (const QString& strDialog : QStringLiteral(TROZANTI_DIALOGS).split(u' ', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases),
                                [&](const auto& c) { return strDialog == QLatin1String(c.name); }))
            << strDialog.toStdString() << " is not checked";
    }
    EXPECT_EQ(QStringLiteral(TROZANTI_DIALOGS).split(u' ', Qt::SkipEmptyParts).size(), std::size(kCases));
    for (const auto& c : kCases) {
        const std::unique_ptr<QDialog> dlg = c.make(*form);
        EXPECT_EQ(dlg->parentWidget(), form.get()) << c.name;
        EXPECT_EQ(dlg->size(), QSize(299, 161)) << c.name;
        EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize()) << c.name;
        const Qt::WindowFlags flags = dlg->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << c.name;
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << c.name;
        EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint) << c.name;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << c.name;

        const QString strIcon = QStringLiteral(":/assets/%1.png").arg(c.icon);
        const QImage expected = QImage(strIcon).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << c.name;
        EXPECT_EQ(dlg->windowIcon().pixmap(expected.size(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                  expected)
            << c.name;
        EXPECT_TRUE(dlg->windowIcon().availableSizes().contains(expected.size() * 2)) << c.name;

        const QList<QPushButton*> all = dlg->findChildren<QPushButton*>();
        EXPECT_EQ(all.size(), static_cast<qsizetype>(c.buttons.size())) << c.name;
        for (const Button& b : c.buttons) {
            QPushButton* button = nullptr;
            if (auto* d = dynamic_cast<frmCustom*>(dlg.get())) {
                button = d->cmdActions(b.index);
            } else if (auto* n = dynamic_cast<frmNewBestTime*>(dlg.get())) {
                button = n->cmdActions(b.index);
            } else if (auto* t = dynamic_cast<frmBestTimes*>(dlg.get())) {
                button = t->cmdActions(b.index);
            } else if (auto* a = dynamic_cast<frmAbout*>(dlg.get())) {
                button = a->cmdActions(b.index);
            }
            ASSERT_NE(button, nullptr) << c.name << " " << b.index;
            EXPECT_EQ(button->geometry(), QRect(b.left, 114, 83, 35)) << c.name << " " << b.index;
            // Buttons keep the desktop's dialog font.
            EXPECT_EQ(button->font(), dlg->font()) << c.name << " " << b.index;
        }
        for (QLabel* label : dlg->findChildren<QLabel*>()) {
            // Only the about box's links take the focus, from Tab.
            const bool blnLink = dynamic_cast<ClickLabel*>(label) != nullptr;
            EXPECT_EQ(label->focusPolicy(), blnLink ? Qt::TabFocus : Qt::NoFocus) << c.name;
            EXPECT_TRUE(dlg->rect().contains(label->geometry())) << c.name << " " << label->text().toStdString();
            if (!label->text().isEmpty()) {
                EXPECT_EQ(label->font().family(), "Arial") << c.name;
            }
        }
    }
}

TEST_F(DialogFrames, FieldsAndLabelsSitWhereTheyWereDesigned)
{
    frmCustom custom(*form);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(custom.txtFields(k)->geometry(), QRect(86, 12 + 30 * k, 35, 24)) << k;
        EXPECT_EQ(custom.lblTitles(k)->pos(), QPoint(10, 16 + 30 * k)) << k;
        EXPECT_EQ(custom.lblTitles(k + 3)->pos(), QPoint(132, 16 + 30 * k)) << k;
        EXPECT_EQ(custom.txtFields(k)->font().pointSizeF(), 9.75) << k;
    }
    frmNewBestTime record(*form);
    EXPECT_EQ(record.lblTitles(0)->geometry(), QRect(10, 16, 277, 32));
    EXPECT_EQ(record.txtName()->geometry(), QRect(8, 56, 279, 23));
    EXPECT_EQ(record.txtName()->font().pointSizeF(), 9.0);
    // At most 10 characters, counted whole (UTF-16 units would cut an emoji).
    record.txtName()->insert(QStringLiteral("Maximiliano"));
    EXPECT_EQ(record.txtName()->text(), QStringLiteral("Maximilian"));
    frmBestTimes times(*form);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(times.lblTitles(k)->pos(), QPoint(10, 16 + 24 * k)) << k;
        EXPECT_EQ(times.lblTimes(k)->pos(), QPoint(88, 16 + 24 * k)) << k;
        EXPECT_EQ(times.lblNames(k)->geometry(), QRect(126, 16 + 24 * k, 162, 16)) << k;
    }
    frmAbout about(*form);
    EXPECT_EQ(about.Image1()->geometry(), QRect(8, 16, 32, 32));
    EXPECT_EQ(about.imgMail()->geometry(), QRect(134, 60, 16, 16));
    EXPECT_EQ(about.lblLinks(0)->pos(), QPoint(152, 60));
    EXPECT_EQ(about.imgFacebook()->geometry(), QRect(14, 84, 16, 16));
    EXPECT_EQ(about.lblLinks(1)->pos(), QPoint(31, 84));
    EXPECT_EQ(about.lblLinks(0)->height(), 16);
    EXPECT_TRUE(about.lblAbout()->font().bold());
}
