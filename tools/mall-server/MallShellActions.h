#pragma once

class MallServer;

// The application shell's actions: "logout_user" (signs the client's user out; the answer
// carries no data of its own).
void registerShellActions(MallServer &server);
