#pragma once

#include "MallServer.h"
#include "platform/foundation/PXReachability.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "support/PXLocalMall.h"

#include <memory>

// The engine's test world against a local mall server on 127.0.0.1: the real clock (the server
// dates its answers), the server's address as the API prefix and the network reported up, so
// screens ask the mall instead of showing their no-network overlay.
class MallEngineTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        PXClock::useSystemClock();
        ASSERT_TRUE(pxStartLocalMall(server));
    }
    void TearDown() override
    {
        pxStopLocalMall(server);
        EngineTest::TearDown();
    }

    std::unique_ptr<MallServer> server;
};
