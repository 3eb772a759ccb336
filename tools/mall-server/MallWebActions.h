#pragma once

class MallServer;

// Web pages under "/h5/web/" that exercise a browser: script that sets the title and fills a
// list from a JSON request, a script location change to an in-app link, links and forms (GET
// and POST, echoed back), a redirect chain, a page that sets a cookie and one that shows the
// cookies it got, and a page of a given size for measuring.
void registerWebActions(MallServer &server);
