// What a hostile recording or bindings file can make the input system do: refused with the line
// that broke it, or bounded; never a mixer block, a touch list or a frame cost that grows with it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_recording.h"
#include "platform/input/input_system.h"

namespace spire {
namespace {

std::optional<InputRecording> read(const std::string& body, std::string* err) {
  std::istringstream in(std::string(inputRecording::kHeader) + "\n" + body);
  return inputRecording::parse(in, err);
}

TEST(InputRecordingReader, RefusesWhatNoRunWroteWithItsLine) {
  struct Case {
    const char* body;
    const char* error;  // empty: accepted
  };
  const Case cases[] = {
      {"0 dt 0.016666668\n0 key 0 80 1 0 0\nend 5\n", ""},
      {"0 dt 0\n1 dt 60\n", ""},
      {"0 dt 1e30\n", "line 2: the frame step"},
      {"3 dt 44000\n", "line 2: the frame step"},
      {"0 dt -0.1\n", "line 2: the frame step"},
      {"0 dt nan\n", "line 2: the frame step"},
      {"0 dt inf\n", "line 2: the frame step"},
      {"0 dt\n", "line 2: expected"},
      {"0 key 0 80 1 0 0\n1 key zero 80 1 0 0\n", "line 3: bad input fields"},
      {"0 key 0 80 2 0 0\n", "line 2: bad input fields"},
      {"0 down 0 0 0 nan 3\n", "line 2: bad input fields"},
      {"0 down 99999 0 0 1 3\n", "line 2: pointer id out of range"},
      {"0 down -2 0 0 1 3\n", "line 2: pointer id out of range"},
      {"+1 key 0 80 1 0 0\n", "line 2: expected a frame number"},
      {"99999999999999999999999 key 0 80 1 0 0\n", "line 2: expected a frame number"},
      {"1 key 0 80 1 0 0 extra\n", "line 2: expected"},
      {"end x\n", "line 2: 'end' needs"},
      {"   \n\n2 padadd 3 0 0 0 0\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::string err;
    auto r = read(c.body, &err);
    if (*c.error == 0) {
      EXPECT_TRUE(r.has_value()) << err;
    } else {
      EXPECT_FALSE(r.has_value());
      // An rfind from position 0 matches only at the start, so the line number must lead the
      // message, while the wording after the expected prefix stays free.
      EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
    }
  }
  std::string err;
  // Goes to the parser directly, because read() would supply the header whose absence is tested
  // here.
  std::istringstream noHeader("0 dt 0.1\n");
  EXPECT_FALSE(inputRecording::parse(noHeader, &err));
  EXPECT_EQ(err, "line 1: not an input recording");
}

TEST(InputRecordingReader, AFrameHoldsABoundedNumberOfInputs) {
  std::string body;
  // The loop runs up to and including the limit, so frame 4 gets exactly one input more than it
  // may hold.
  for (size_t i = 0; i <= inputRecording::kMaxInputsPerFrame; ++i) body += "4 key 0 80 1 0 0\n";
  std::string err;
  EXPECT_FALSE(read(body, &err));
  EXPECT_NE(err.find("too many inputs"), std::string::npos) << err;
}

TEST(InputRecordingReader, WhatTheRecorderWritesReadsBackTheSame) {
  RawInput e{RawInput::Kind::PointerMove, 3, 0, false, 12.345678f, -0.000123f};
  std::string err;
  // Both floats are compared for exact equality below, so the text form must keep enough digits to
  // restore the same bits, even for a value as small as -0.000123. The end is one past the last
  // frame: input in frame 7 gives 8.
  auto r = read(inputRecording::formatStep(7, 1 / 60.f) + inputRecording::formatInput(7, e), &err);
  ASSERT_TRUE(r) << err;
  EXPECT_EQ(r->frames.at(7).at(0), e);
  EXPECT_EQ(r->deltas.at(7), 1 / 60.f);
  EXPECT_EQ(r->end, 8u);
}

TEST(TouchList, HoldsTenFingersAndKeepsThemInIdOrder) {
  InputSystem::Options o;
  o.pollSdl = o.loadConfig = false;
  World world;
  auto& in = world.addSystem<InputSystem>(o);
  // Ids arrive out of order and past what a hand has; the list stays sorted and bounded.
  for (int id : {7, 2, 12, 0, 5, 9, 1, 14, 3, 11, 4, 8, 6, 10, 13, 15})
    in.inject({RawInput::Kind::PointerDown, id, 0, false, float(id), 1});
  // Injected inputs take effect when a frame runs, so the touch list is read only after this.
  // Sixteen ids went in and ten places exist.
  world.frame(1 / 60.f);
  ASSERT_EQ(in.touches().size(), 10u);
  for (size_t i = 1; i < in.touches().size(); ++i) EXPECT_LT(in.touches()[i - 1].id, in.touches()[i].id);
  EXPECT_EQ(in.pointer().id, 0);
  // A lifted finger frees a place for the next one.
  in.inject({RawInput::Kind::PointerUp, 7, 0, false, 7, 1});
  // The lift gets a frame of its own, so the place is free before finger 15 asks for it. As the
  // highest id it must then sort to the back.
  world.frame(1 / 60.f);
  in.inject({RawInput::Kind::PointerDown, 15, 0, false, 15, 1});
  world.frame(1 / 60.f);
  EXPECT_EQ(in.touches().size(), 10u);
  EXPECT_EQ(in.touches().back().id, 15);
}

TEST(InputBindingsFile, LargeFilesAreRefusedAtTheCapWithoutQuadraticWork) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "button b" + std::to_string(i) + " = key:A\n";
  std::string err;
  EXPECT_FALSE(InputBindings::parse(text, &err));
  EXPECT_EQ(err, "line 257: more than 256 buttons and axes");

  std::string dup;
  // 200 axes stay under the cap of 256, so the duplicate is what gets reported. Buttons and axes
  // share one set of names: a button may not reuse the name of axis a17.
  for (int i = 0; i < 200; ++i) dup += "axis a" + std::to_string(i) + " = padaxis:leftx\n";
  dup += "button a17 = key:B\n";
  EXPECT_FALSE(InputBindings::parse(dup, &err));
  EXPECT_EQ(err, "line 201: 'a17' is defined twice");

  // Written back into the file, a name with a carriage return would split into two tokens.
  EXPECT_FALSE(InputBindings::parse(std::string("button \"a\rb\" = key:A\n"), &err));
  EXPECT_EQ(err, "line 1: a name holds a control character");

  std::string wide = "button Jump =";
  // One binding more than the 16 a line may carry.
  for (int i = 0; i < 17; ++i) wide += " key:A";
  EXPECT_FALSE(InputBindings::parse(wide, &err));
  EXPECT_EQ(err, "line 1: more than 16 bindings on one line");
}

TEST(FrameClockMixer, AHugeFrameStepMixesAtMostASecond) {
  World world;
  auto& audio = world.addSystem<AudioSystem>(AudioSystem::Output::Silent, 48000);
  audio.setCapture(true);
  // A step that is huge, not a number or negative must not decide how much audio is mixed. The
  // limit of 48000 * 2 samples is one second of two channels.
  for (float dt : {1e30f, 44000.f, std::numeric_limits<float>::quiet_NaN(), -5.f, 0.5f}) {
    SCOPED_TRACE(dt);
    size_t before = audio.captured().size();
    world.frame(dt);
    EXPECT_LE(audio.captured().size() - before, size_t(48000) * 2);
  }
  // The two huge steps give one full second each and 0.5 gives half a second, 240000 samples in
  // all. That leaves nothing for the NaN and the negative step.
  EXPECT_EQ(audio.captured().size(), size_t(48000 * 2 + 48000 * 2 + 24000 * 2));
}

}  // namespace
}  // namespace spire
