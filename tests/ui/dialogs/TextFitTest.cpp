#include "tests/support/DialogTestSupport.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmBestTimes.h"
#include "ui/dialogs/frmCustom.h"
#include "ui/dialogs/frmNewBestTime.h"
#include "ui/main/frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a text element needs, in the style and font it has now, to show its
// whole text: a wrapped label the height of its lines at its width.
QSize Needed(const QWidget& pElement)
{
    const auto* label = qobject_cast<const QLabel*>(&pElement);
    if (label != nullptr && label->wordWrap()) {
        return {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
    }
    return pElement.sizeHint();
}

QString TextOf(const QWidget& pElement)
{
    if (const auto* label = qobject_cast<const QLabel*>(&pElement)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&pElement)) {
        return button->text();
    }
    return {};
}

// Every label and button with a text in pWindow: the whole text shows, inside
// the window, over no other text.
void ExpectTextsFit(QWidget& pWindow, const std::string& pstrWhere)
{
    std::vector<QWidget*> texts;
    for (QWidget* element : pWindow.findChildren<QWidget*>()) {
        if (!TextOf(*element).isEmpty() && !element->isHidden()) {
            texts.push_back(element);
        }
    }
    ASSERT_FALSE(texts.empty()) << pstrWhere;
    const QRect window = pWindow.rect();
    for (QWidget* element : texts) {
        const std::string strWhat = pstrWhere + " «" + TextOf(*element).toStdString() + "»";
        const QSize needed = Needed(*element);
        EXPECT_GE(element->width(), needed.width()) << strWhat;
        EXPECT_GE(element->height(), needed.height()) << strWhat;
        const QRect placed(element->mapTo(&pWindow, QPoint(0, 0)), element->size());
        EXPECT_TRUE(window.contains(placed)) << strWhat;
        for (QWidget* other : texts) {
            const QRect otherPlaced(other->mapTo(&pWindow, QPoint(0, 0)), other->size());
            const bool blnNested = element->isAncestorOf(other) || other->isAncestorOf(element);
            EXPECT_TRUE(other == element || blnNested || !placed.intersects(otherPlaced))
                << strWhat << " over «" << TextOf(*other).toStdString() << "»";
        }
    }
    if (auto* main = qobject_cast<QMainWindow*>(&pWindow)) {
        // The menus' titles, all in the bar, none pushed into an overflow button.
        EXPECT_GE(main->menuBar()->width(), main->menuBar()->sizeHint().width()) << pstrWhere;
    }
}

} // namespace

// Texts fit in the style and the font the desktop gives: the two styles Qt
// itself brings, and the desktop's font as it is and larger, as some
// desktops set it (11 pt) and as a player who reads large text does (14 pt,
// and 20 pt, where a button's text is taller than its designed height in
// any font).
class TextFit : public DialogTest {
  protected:
    void TearDown() override
    {
        QApplication::setStyle(QStyleFactory::create(strStyle));
        QApplication::setFont(desktopFont);
        DialogTest::TearDown();
    }

    const QString strStyle = QApplication::style()->name();
    const QFont desktopFont = QApplication::font();
};

TEST_F(TextFit, EveryTextOfEveryWindowFitsInEveryStyleAndFont)
{
    QFont larger = desktopFont;
    larger.setPointSizeF(11);
    QFont large = desktopFont;
    large.setPointSizeF(14);
    QFont largest = desktopFont;
    largest.setPointSizeF(20);
    const struct {
        const char* style;
        QFont font;
    } cases[] = {
        {"Fusion", desktopFont}, {"Windows", desktopFont}, {"Fusion", larger},  {"Windows", larger},
        {"Fusion", large},       {"Windows", large},       {"Fusion", largest}, {"Windows", largest},
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>(frmMain&)> make;
    } windows[] = {
        {"frmCustom", [](frmMain& m) { return std::make_unique<frmCustom>(m); }},
        {"frmNewBestTime", [](frmMain& m) { return std::make_unique<frmNewBestTime>(m); }},
        {"frmBestTimes", [](frmMain& m) { return std::make_unique<frmBestTimes>(m); }},
        {"frmAbout", [](frmMain& m) { return std::make_unique<frmAbout>(m); }},
    };
    for (const auto& c : cases) {
        ASSERT_NE(QStyleFactory::keys().indexOf(c.style), -1) << c.style;
        QApplication::setStyle(QStyleFactory::create(c.style));
        QApplication::setFont(c.font);
        const std::string strCase = std::string(c.style) + ", " + c.font.family().toStdString() + " " +
                                    std::to_string(c.font.pointSize()) + " pt: ";
        for (const auto& w : windows) {
            const std::unique_ptr<QWidget> window = w.make(*form);
            window->show();
            QApplication::processEvents();
            ExpectTextsFit(*window, strCase + w.name);
        }
        // The main window as it opens, on the smallest fixed level.
        frmMain main(store, clock);
        main.show();
        QApplication::processEvents();
        ExpectTextsFit(main, strCase + "frmMain");
    }
}

// A row as the dialogs have it: two buttons 83 x 35 px and 7 px apart, 12 px
// from the right and the bottom edge of a window 299 x 161 px.
TEST(ButtonRow, AButtonTooSmallForItsTextGrowsAndTheRowKeepsItsMarginsAndGap)
{
    const QString strLong = QStringLiteral("&Restablecer todos los tiempos");
    const struct {
        const char* name;
        QString left;
        QString right;
        int pointSize; // of the right button's font; 0 keeps the desktop's
    } cases[] = {
        {"both large enough", "&Restablecer", "&Aceptar", 0},
        {"the left one too narrow", strLong, "&Aceptar", 0},
        {"the right one too narrow", "&Restablecer", strLong, 0},
        {"a row wider than its window", strLong, strLong, 0},
        {"the right one too low for its font", "&Restablecer", "&Aceptar", 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setFixedSize(299, 161);
        auto* left = new QPushButton(c.left, &window);
        left->setGeometry(114, 114, 83, 35);
        auto* right = new QPushButton(c.right, &window);
        right->setGeometry(204, 114, 83, 35);
        if (c.pointSize > 0) {
            QFont font = right->font();
            font.setPointSize(c.pointSize);
            right->setFont(font);
        }
        const int intLeftWidth = std::max(83, left->sizeHint().width());
        const int intRightWidth = std::max(83, right->sizeHint().width());
        const int intHeight = std::max({35, left->sizeHint().height(), right->sizeHint().height()});
        FitButtonRow({left, right});
        EXPECT_EQ(left->size(), QSize(intLeftWidth, intHeight));
        EXPECT_EQ(right->size(), QSize(intRightWidth, intHeight));
        EXPECT_EQ(left->y(), 114);
        EXPECT_EQ(right->y(), 114);
        EXPECT_EQ(right->x() - left->geometry().right() - 1, 7);
        EXPECT_EQ(window.width() - right->geometry().right() - 1, 12);
        EXPECT_EQ(window.height() - right->geometry().bottom() - 1, 12);
        // The window widens only for a row that would pass its left margin.
        EXPECT_EQ(window.width(), std::max(299, 12 + intLeftWidth + 7 + intRightWidth + 12));
        EXPECT_GE(left->x(), 12);
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
    }
    // The large font's case is only a case if that font outgrows the row.
    QPushButton probe(QStringLiteral("&Aceptar"));
    QFont font = probe.font();
    font.setPointSize(24);
    probe.setFont(font);
    EXPECT_GT(probe.sizeHint().height(), 35);
}
