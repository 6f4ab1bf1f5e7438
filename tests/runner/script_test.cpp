/*
 * Feeds small touch scripts to parseScript and checks either the events it yields or the error
 * text it gives. The first test compares one whole script with a table of expected events. The
 * other two run tables of broken scripts, where each must be refused with a given piece of text in
 * the message. Every broken script gets its own empty event list and error string, so nothing
 * carries over between cases.
 */
#include "runner/script.h"

#include <gtest/gtest.h>

namespace vz::runner {
namespace {

using Kind = ScriptEvent::Kind;

TEST(ScriptTest, ReadsAbsoluteAndRelativeTimesAndSkipsCommentsAndBlanks) {
  const char* text =
      "# tap the play button, then drag\n"
      "0.5 down 384 200\n"
      "\n"
      "+0.1 up 384 200\n"
      "  1.25   down 10.5 20\n"
      "+0 move 300 400\n"
      "+0.25 up 300 400   # a comment may follow an event\n"
      "3 key back          # the back key is pressed and released\n"
      "4 down 50 60 1      # a second finger\n"
      "+0 move 55 65 9\n";
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(parseScript(text, events, error)) << error;
  struct Expected {
    double time;
    Kind kind;
    float x, y;
    int line;
    int finger = 0;
  };
  // A time with a plus is added to the previous event's: 0.5 + 0.1 gives 0.6, and 1.25 + 0 + 0.25
  // gives 1.5. Rows that stop at the line number expect finger 0.
  const Expected expected[] = {
      {0.5, Kind::Down, 384, 200, 2},  {0.6, Kind::Up, 384, 200, 4},
      {1.25, Kind::Down, 10.5, 20, 5}, {1.25, Kind::Move, 300, 400, 6},
      {1.5, Kind::Up, 300, 400, 7},    {3.0, Kind::KeyBack, 0, 0, 8},
      {4.0, Kind::Down, 50, 60, 9, 1}, {4.0, Kind::Move, 55, 65, 10, 9},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    // Relative times are sums of doubles, so they may miss the literal by a rounding error.
    EXPECT_NEAR(events[i].time, expected[i].time, 1e-12);
    EXPECT_EQ(events[i].kind, expected[i].kind);
    EXPECT_EQ(events[i].position, Vec2(expected[i].x, expected[i].y));
    EXPECT_EQ(events[i].line, expected[i].line);
    EXPECT_EQ(events[i].finger, expected[i].finger);
  }
}

TEST(ScriptTest, ABadLineIsReportedWithItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The large numbers probe the limits of the types: 1e308 fits a double but twice that does not,
  // while 1e300 and -3.5e38 are beyond a float. Finger 10 is refused, where 9 was accepted above.
  const Case cases[] = {
      {"1 down 1 2\nsoon down 1 2\n", "line 2: bad time 'soon'"},
      {"-1 down 1 2\n", "line 1: bad time '-1'"},
      {"+-1 down 1 2\n", "line 1: bad time"},
      {"2 down 1 2\n1 up 1 2\n", "line 2: time '1' is before the previous line's"},
      {"inf down 1 2\n", "line 1: bad time 'inf'"},
      {"1e308 down 1 2\n+1e308 up 1 2\n", "line 2: time '+1e308' is beyond any run"},
      {"1 down 1e300 2\n", "line 1: bad coordinates '1e300' '2'"},
      {"1 down 1 -3.5e38\n", "line 1: bad coordinates"},
      {"1\n", "line 1: missing event"},
      {"1 tap 1 2\n", "line 1: unknown event 'tap'"},
      {"1 down 1\n", "line 1: expected 'down X Y'"},
      {"1 move 1 2 3 4\n", "line 1: expected 'move X Y' or 'move X Y FINGER'"},
      {"1 down 1 2 -1\n", "line 1: bad finger '-1'"},
      {"1 down 1 2 10\n", "line 1: bad finger '10'"},
      {"1 down 1 2 1.5\n", "line 1: bad finger '1.5'"},
      {"1 up 1 2 x\n", "line 1: bad finger 'x'"},
      {"1 up x 2\n", "line 1: bad coordinates"},
      {"\n\n1 key home\n", "line 3: expected 'key back'"},
      {"1 key\n", "line 1: expected 'key back'"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(parseScript(c.text, events, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    // Holds even when an earlier line was good, as in the 'soon' case.
    EXPECT_TRUE(events.empty());
  }
}

TEST(ScriptTest, AnErrorQuotesRawBytesAsEscapesAndLongWordsInPart) {
  const struct {
    // The literal with the three leading bytes is split because a hex escape takes in every hex
    // digit after it, here the 1.
    std::string text;
    const char* error;
  } cases[] = {
      {"1 \x01\xff\xfe\x1b[2J 1 2\n", "unknown event '\\x01\\xff\\xfe\\x1b[2J'"},
      {"\xef\xbb\xbf"
       "1 down 1 2\n",
       "bad time '\\xef\\xbb\\xbf1'"},
      {"1 " + std::string(5000, 'z') + " 1 2\n", "unknown event 'zzzz"},
      {"1 down " + std::string(300, '\x01') + " " + std::string(300, '\xff') + "\n",
       "bad coordinates '\\x01"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(parseScript(c.text, events, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    // Words of 300 and 5000 bytes must therefore be cut, and an escaped byte takes four
    // characters.
    EXPECT_LT(error.size(), 160u);
    for (unsigned char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << error;
  }
}

}  // namespace
}  // namespace vz::runner
