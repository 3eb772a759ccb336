#pragma once

// The campaign services' world: the order tests' world (a local mall on the fixed clock,
// shopper 10001 signed in), with one request sent and waited for at a time.

#include "MallCampaignActions.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"
#include "support/PXTestSupport.h"

#include <functional>
#include <memory>

class CampaignTest : public OrderTest
{
protected:
    // A fresh service of type S: `send` makes its request, the answer is waited for.
    template <class S>
    PXModelPtr ask(const std::function<void(S &)> &send)
    {
        PXModelPtr answer;
        bool done = false;
        QObject owner;
        auto service = std::make_shared<S>(&owner, [&](const PXModelPtr &m) {
            answer = m;
            done = true;
        });
        send(*service);
        EXPECT_TRUE(pxRunLoopUntil([&] { return done; }, 8000));
        service->releaseService();
        return answer;
    }
    template <class M, class S>
    std::shared_ptr<M> askFor(const std::function<void(S &)> &send)
    {
        const PXModelPtr answer = ask<S>(send);
        auto model = std::dynamic_pointer_cast<M>(answer);
        EXPECT_TRUE(model) << (answer ? answer->className().toStdString() : std::string("no answer"));
        return model;
    }

    // The service's own parameters inside a built URL: between the client version and the
    // device id.
    static QString ownParams(const QString &url)
    {
        const QString from = QStringLiteral("client_version=3.4.5");
        const qsizetype start = url.indexOf(from) + from.size();
        return url.mid(start, url.indexOf(QStringLiteral("&udid=")) - start);
    }

    MallCampaignStore *campaigns() const { return MallCampaignStore::of(server.get()); }
};
