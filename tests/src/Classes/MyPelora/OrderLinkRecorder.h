#pragma once

// A presenter that records what the link router asks of the shell (the screens it makes by
// class name, with the pay centre's order dictionary), for the order and pay screens' tests.

#include "Classes/Main/PXScreenFactory.h"
#include "support/PXLinkPresenterStub.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>

// Records the screens the router makes for the shell, with the pay centre's order dictionary.
class OrderPanelLinkRecorder : public PXLinkPresenterStub
{
public:
    QStringList calls;
    QVariantMap payOrders;
    void pushOnCanvas(UIViewController *vc, bool) override { take(QStringLiteral("push"), vc); }
    void popCanvas(bool) override { calls << QStringLiteral("pop"); }
    void pushWithAction(UIViewController *vc, int action, bool) override { take(QStringLiteral("push %1").arg(action), vc); }
    void selectToolBarAction(int action) override { calls << QStringLiteral("tab %1").arg(action); }
    void pushOnPanel(UIViewController *vc, bool) override { take(QStringLiteral("panel push"), vc); }
    void openPanel(UIViewController *vc, bool) override { take(QStringLiteral("open panel"), vc); }
    void closePanel(std::function<void()> then) override
    {
        calls << QStringLiteral("close panel");
        PXLinkPresenterStub::closePanel(std::move(then));
    }
    void showLogin() override { calls << QStringLiteral("login"); }
    void showWebPage(const QString &link) override { calls << QStringLiteral("web ") + link; }
    void openURL(const QString &url) override { calls << QStringLiteral("open ") + url; }
    void showCmsPage(const QString &link, const QVariant &, qint64) override { calls << QStringLiteral("cms ") + link; }
    void keepSilentController(UIViewController *vc) override { take(QStringLiteral("silent"), vc); }
    void confirmActingLink(const QString &link, std::function<void()>) override { calls << QStringLiteral("confirm ") + link; }

private:
    void take(const QString &what, UIViewController *vc)
    {
        calls << what + QLatin1Char(' ') + PXScreenFactory::madeClassName(vc);
        if (vc && vc->property("partOrderItemsDict").isValid())
            payOrders = vc->property("partOrderItemsDict").toMap();
        delete vc;
    }
};
