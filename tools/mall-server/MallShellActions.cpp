#include "MallShellActions.h"

#include "MallServer.h"

#include <boost/json.hpp>

namespace json = boost::json;

void registerShellActions(MallServer &server)
{
    // Sessions live on the client (its token); the server has nothing to end, so a signed
    // request is simply acknowledged.
    server.registerAction(QStringLiteral("logout_user"), true,
                          [](const MallRequest &) -> json::value { return json::object{}; });
}
