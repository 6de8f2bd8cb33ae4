// Web answers read as JSON: a body from someone else's server is bounded before it is parsed.
#include <gtest/gtest.h>

#include "platform/http/internal/json_body.h"

namespace zv::http {
namespace {

Response answer(std::string body) {
  Response r;
  r.ok = true;
  r.status = 200;
  r.body = std::move(body);
  return r;
}

TEST(JsonBody, HostileOrFailedAnswersAreRefusedWithTheirReason) {
  Response failed;
  failed.error = "HTTP 404";
  // The size row is two bytes over the limit: 1048576 letters plus the two quotes. Both nesting
  // rows are balanced, so depth is the only thing wrong with them.
  struct Case {
    const char* what;
    Response response;
    std::string error;
  } cases[] = {
      {"60,000 levels of arrays", answer(std::string(60000, '[') + std::string(60000, ']')),
       "the answer is refused: JSON nested too deeply (over 64 levels)"},
      {"5,000 levels of objects", answer([] {
         // Builds 5000 opened objects around the number 1 and closes them all again, which makes
         // the text valid JSON apart from its depth.
         std::string s;
         for (int i = 0; i < 5000; ++i) s += "{\"a\":";
         return s + "1" + std::string(5000, '}');
       }()),
       "the answer is refused: JSON nested too deeply (over 64 levels)"},
      {"over 1 MiB", answer("\"" + std::string(1u << 20, 'x') + "\""),
       "the answer is refused: JSON text too large (over 1048576 bytes)"},
      {"an HTML page", answer("<html></html>"), "the answer is refused: malformed JSON"},
      {"a failed request", failed, "HTTP 404"},
  };
  for (const auto& c : cases) {
    common::BoundedParse parsed = parseJsonBody(c.response);
    EXPECT_FALSE(parsed) << c.what;
    // The whole text is compared: a failed request keeps its own error as it was, while a refused
    // body gets the prefix in front of the reason.
    EXPECT_EQ(parsed.error, c.error) << c.what;
  }
}

TEST(JsonBody, AnOrdinaryAnswerParses) {
  common::BoundedParse parsed = parseJsonBody(answer(R"({"user": {"profile_pic_url_hd": "https://p.example/a.jpg"}})"));
  // The value is dereferenced below, so a failed parse has to end the test here.
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ((*parsed.value)["user"]["profile_pic_url_hd"], "https://p.example/a.jpg");
}

}  // namespace
}  // namespace zv::http
