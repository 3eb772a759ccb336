#pragma once

#include "MallServer.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "support/PXLocalMall.h"

#include <memory>

// The engine's test world against a local mall server on 127.0.0.1: the server's address as the
// API prefix and the network reported up, so screens ask the mall instead of showing their
// no-network overlay. Time runs on the real clock on both sides (the server dates its answers),
// or, for a fixture made with MallClock::Fixed, stands at kNow on both sides: the client's clock
// as EngineTest fixes it and the server's.
class MallEngineTest : public EngineTest
{
protected:
    enum class MallClock { Real, Fixed };

    explicit MallEngineTest(MallClock clock = MallClock::Real) : clock_(clock) {}

    void SetUp() override
    {
        EngineTest::SetUp();
        if (clock_ == MallClock::Real) {
            PXClock::useSystemClock();
            ASSERT_TRUE(pxStartLocalMall(server));
        } else {
            ASSERT_TRUE(pxStartLocalMall(server, kNow));
        }
    }
    void TearDown() override
    {
        pxStopLocalMall(server);
        EngineTest::TearDown();
    }

    std::unique_ptr<MallServer> server;

private:
    MallClock clock_;
};
