#pragma once

// What the shop screen tests share: a presenter that runs the shell's routing but records the
// screens it is handed (and the links that would act for the shopper) instead of showing them,
// except the classes it is told to show.

#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "platform/uikit/UIViewController.h"

#include <QStringList>

#include <functional>

class ShopRecordingPresenter : public PXShellLinkPresenter
{
public:
    QStringList shown;
    QStringList acting;
    // Screens of these classes are shown for real (through the shell, or `show` when set).
    QStringList passThrough;
    std::function<void(UIViewController *)> show;

    void pushOnCanvas(UIViewController *vc, bool animated) override
    {
        if (vc && passThrough.contains(nameOf(vc))) {
            if (show)
                show(vc);
            else
                PXShellLinkPresenter::pushOnCanvas(vc, animated);
            return;
        }
        record(vc);
    }
    void pushWithAction(UIViewController *vc, int, bool) override { record(vc); }
    void pushOnPanel(UIViewController *vc, bool) override { record(vc); }
    void openPanel(UIViewController *vc, bool) override { record(vc); }
    void keepSilentController(UIViewController *vc) override { record(vc); }
    void selectToolBarAction(int action) override { shown << QStringLiteral("tool bar %1").arg(action); }
    void showLogin() override { shown << QStringLiteral("login"); }
    void confirmActingLink(const QString &link, std::function<void()>) override { acting << link; }

    static QString nameOf(const UIViewController *vc)
    {
        const QString made = PXScreenFactory::madeClassName(vc);
        return made.isEmpty() ? QString::fromLatin1(vc->metaObject()->className()) : made;
    }

private:
    void record(UIViewController *vc)
    {
        if (!vc)
            return;
        QString line = nameOf(vc);
        for (const char *key : {"shop_id", "strshopid", "page_id", "productID"}) {
            const QVariant value = vc->property(key);
            if (value.isValid() && !value.toString().isEmpty())
                line += QLatin1Char(' ') + value.toString();
        }
        shown << line;
        delete vc;
    }
};
