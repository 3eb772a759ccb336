// The page's own popups (select lists, the date picker) with the mouse, in a web view the screen
// has moved since its page was shown, at the window's own scale and at twice it.
//
// The engine shows such a popup as a widget of its own; the scene embeds it as an item beside
// the page, so the offscreen test platform (which has no real windows) reaches it like any other
// item of the window.

#include "WebTestSupport.h"

#include "platform/uikit/UIButton.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

namespace {

constexpr const char *kPopupPage =
    "<body style='margin:0'>"
    "<select id='ship' onchange='window.changes=(window.changes||0)+1'"
    " style='position:absolute;left:40px;top:60px;width:220px;height:30px'>"
    "<option value='normal'>普通快递</option><option value='next'>次日达</option><option value='pick'>门店自提</option>"
    "</select>"
    "<input id='day' type='date' style='position:absolute;left:300px;top:60px;width:160px;height:30px'>"
    "</body>";

class WebPagePopupTest : public WebTestCase
{
protected:
    // The page in a web view the screen moves after the page has been shown, as a slide-in panel
    // does; at `scale` times the window's points. The engine keeps popups on the desktop's screen,
    // which the offscreen platform makes 800 x 600: the page stays in its upper left part.
    void openMovedPage(double scale)
    {
        if (scale != 1) {
            window->screenView()->resize(int(1024 * scale), int(768 * scale));
            ASSERT_TRUE(pxRunLoopUntil([&] { return window->screenView()->transform().m11() == scale; }, 5000));
        }
        web->setFrame(QRectF(0, 0, 600, 400));
        web->loadHTMLString(QString::fromUtf8(kPopupPage), QUrl(page("/h5/web/")));
        ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) == 1 && !web->isLoading(); }, 15000));
        ASSERT_EQ(script("document.getElementById('ship').value"), "normal");
        web->setFrame(QRectF(60, 40, 600, 400));
        pxui::settle();
    }
    // The scene's rectangle of the page element `id`.
    QRectF sceneRectOf(const QString &id)
    {
        const QStringList r = script(QStringLiteral("var r=document.getElementById('%1').getBoundingClientRect();"
                                                    "[r.left,r.top,r.width,r.height].join(',')").arg(id)).split(',');
        if (r.size() != 4)
            return QRectF();
        return web->mapRectToScene(QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble()));
    }
    // The open popup of the page: an item of the scene that is none of the window's views.
    QGraphicsProxyWidget *popup() const
    {
        for (QGraphicsItem *item : window->graphicsScene()->items()) {
            auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item);
            if (proxy && proxy->isVisible() && proxy->widget() && proxy->widget() != web->engineWidget())
                return proxy;
        }
        return nullptr;
    }
    // Clicks the box `id` (at its right end, where a date box has its button) and waits for its
    // popup. On a loaded machine the engine can drop a click that comes before its first input
    // frame after the move; a click it never saw is given again, up to three times.
    bool opensUnder(const QString &id)
    {
        const QRectF box = sceneRectOf(id);
        bool opened = false;
        for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
            pxui::tapAt(window.get(), QPointF(box.right() - 10, box.center().y()));
            opened = pxRunLoopUntil([&] { return popup() != nullptr; }, 5000);
        }
        if (!opened)
            return false;
        // Within the offscreen platform's window frame (2 pixels) of the box's lower left corner.
        const QPointF corner = popup()->sceneBoundingRect().topLeft();
        EXPECT_NEAR(corner.x(), box.left(), 3) << id.toStdString();
        EXPECT_NEAR(corner.y(), box.bottom(), 3) << id.toStdString();
        return true;
    }
};

} // namespace

// A click opens the list under its box and a click on an option picks it, once, as in a desktop
// browser; the date picker opens under its box too.
TEST_F(WebPagePopupTest, ListsOpenUnderTheirBoxAndTakeTheMouse)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        rec.clear();
        openMovedPage(scale);
        ASSERT_TRUE(opensUnder(QStringLiteral("ship")));
        pxui::saveSnapshot(window.get(), scale == 1 ? QStringLiteral("web_select_open") : QStringLiteral("web_select_open_x2"));
        // The last of the three options.
        const QRectF list = popup()->sceneBoundingRect();
        pxui::tapAt(window.get(), QPointF(list.center().x(), list.bottom() - list.height() / 6));
        ASSERT_TRUE(pxRunLoopUntil([&] { return popup() == nullptr; }, 10000));
        EXPECT_EQ(script("document.getElementById('ship').value"), "pick");
        EXPECT_EQ(script("String(window.changes)"), "1");

        ASSERT_TRUE(opensUnder(QStringLiteral("day")));
        pxui::tapAt(window.get(), QPointF(100, 700));
        ASSERT_TRUE(pxRunLoopUntil([&] { return popup() == nullptr; }, 10000));
    }
}

// A click outside an open list, on a view of the window beside the page, closes the list as a
// desktop popup does: the choice stays and the click goes no further.
TEST_F(WebPagePopupTest, AClickOutsideClosesTheListAndGoesNoFurther)
{
    auto *beside = UIButton::buttonWithType(UIButtonType::Custom);
    beside->setFrame(QRectF(700, 500, 200, 60));
    int taps = 0;
    beside->addTarget(window.get(), [&taps](UIControl *, UIEvent *) { ++taps; }, UIControlEventTouchUpInside);
    window->addSubview(beside);
    openMovedPage(1);
    ASSERT_TRUE(opensUnder(QStringLiteral("ship")));

    pxui::tapAt(window.get(), beside->frame().center());
    EXPECT_TRUE(pxRunLoopUntil([&] { return popup() == nullptr; }, 10000));
    EXPECT_EQ(window->graphicsScene()->mouseGrabberItem(), nullptr);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(script("document.getElementById('ship').value"), "normal");

    // With the list closed, the view beside the page takes its taps again.
    pxui::tapAt(window.get(), beside->frame().center());
    EXPECT_EQ(taps, 1);
}
