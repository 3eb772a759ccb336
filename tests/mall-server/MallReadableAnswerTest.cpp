// "result_format=3": the readable debugging form of API answers.

#include "MallReadableAnswer.h"
#include "MallServer.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs raw bytes with the exact text indentedJson must give. An object keeps its keys
// in input order ("z" before "a") and is indented four spaces per level, with empty containers
// left as {} and []. A bare number and bytes that are not JSON come back as given.
TEST(MallReadableAnswer, JsonIsIndentedInItsOwnKeyOrder)
{
    const struct {
        QByteArray json;
        QString text;
    } cases[] = {
        {R"({"z":1,"a":[2,{"b":"x"}],"e":{},"f":[]})",
         "{\n    \"z\": 1,\n    \"a\": [\n        2,\n        {\n            \"b\": \"x\"\n        }\n    ],\n"
         "    \"e\": {},\n    \"f\": []\n}"},
        {"12345678901234567890", "12345678901234567890"},
        {"not json", "not json"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mallreadable::indentedJson(c.json), c.text) << c.json.toStdString();
}

// This request carries no time_code, and the expected answer still has errorCode 0, so get_time
// answers unsigned.
TEST(MallReadableAnswer, ApiAnswersComeAsAPageWhenAsked)
{
    MallServer server;
    ASSERT_TRUE(server.start());
    MallRequest request;
    request.method = "GET";
    request.path = "/index.php";
    request.params = {{"action", "get_time"},  {"user_client", "ipad"}, {"client_version", "3.4.5"},
                      {"udid", "0123456789ABCDEF"}, {"union_id", "P-299880m"}};
    request.action = "get_time";
    EXPECT_TRUE(server.handle(request).response.contentType.startsWith("application/json"));

    // The same request with result_format=3 gets a 200 HTML page instead of JSON. The page is
    // titled by the action and shows the indented answer with its quotes escaped as &quot;.
    request.params.insert("result_format", "3");
    const MallHttpResponse page = server.handle(request).response;
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    const QString html = QString::fromUtf8(page.body);
    EXPECT_TRUE(html.contains("<title>get_time</title>"));
    EXPECT_TRUE(html.contains("{\n    &quot;errorCode&quot;: 0,\n    &quot;errorMsg&quot;: &quot;&quot;,")) << html.toStdString();

    // Errors are readable too, their text escaped.
    request.action = "<no_such>";
    // The action is changed both in the request field and in the parameters. Its angle brackets
    // must come out escaped in the title. The unknown action still gets a page, carrying error
    // code 1001.
    request.params.insert("action", "<no_such>");
    const QString error = QString::fromUtf8(server.handle(request).response.body);
    EXPECT_TRUE(error.contains("<title>&lt;no_such&gt;</title>"));
    EXPECT_TRUE(error.contains("&quot;errorCode&quot;: 1001"));
    server.stop();
}

} // namespace
