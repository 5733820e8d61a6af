#include "platform/render/PictureDecoder.h"

#include "platform/render/PngFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace qv {
namespace {

using namespace std::chrono_literals;

std::string pngOf(const Image& image) {
  const test::TempDir dir;
  PngFile::write(image, dir.path() / "p.png");
  std::ifstream in(dir.path() / "p.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The ids 41, 7 and 3 are neither rising nor adjacent, so results sorted by id would come out in
// the wrong order.
TEST(PictureDecoder, DeliversEachPictureOncePollAtATimeInTheOrderSubmitted) {
  PictureDecoder decoder(4);
  EXPECT_FALSE(decoder.poll());
  const std::string wide = pngOf(Image(5, 3, {10, 20, 30, 255}));
  const std::string tall = pngOf(Image(2, 7, {250, 0, 0, 128}));
  // Submits a copy, because an accepted string is moved into the decoder and `wide` is compared
  // with the returned bytes below.
  ASSERT_TRUE(decoder.submit(std::string(wide), 41));
  ASSERT_TRUE(decoder.submit(std::string("<html>no picture</html>"), 7));
  ASSERT_TRUE(decoder.submit(std::string(tall), 3));
  ASSERT_TRUE(decoder.waitUntilDecoded(10s));
  // Pending counts pictures until they are polled, finished or not, and the failed one among them.
  EXPECT_EQ(decoder.pending(), 3u);

  const auto first = decoder.poll();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, 41u);
  EXPECT_EQ(first->bytes, wide);  // handed back for the caller to keep
  ASSERT_EQ(first->image.width(), 5);
  ASSERT_EQ(first->image.height(), 3);
  // The far corner of a 5 × 3 picture, which also shows that the rows weren't cut short.
  EXPECT_EQ(first->image.at(4, 2), (Rgba8{10, 20, 30, 255}));
  EXPECT_TRUE(first->failure.empty());

  // A failure takes its place in the order like a success, with an empty image and a reason, and
  // doesn't hold up the picture behind it.
  const auto bad = decoder.poll();
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->id, 7u);
  EXPECT_TRUE(bad->image.empty());
  EXPECT_FALSE(bad->failure.empty());

  const auto last = decoder.poll();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->id, 3u);
  EXPECT_EQ(last->image.at(1, 6), (Rgba8{250, 0, 0, 128}));
  EXPECT_FALSE(decoder.poll());
  EXPECT_EQ(decoder.pending(), 0u);
}

TEST(PictureDecoder, AFullDecoderRefusesAndKeepsTheBytesUntilAPictureIsPolled) {
  PictureDecoder decoder(2);
  const std::string picture = pngOf(Image(4, 4));
  ASSERT_TRUE(decoder.submit(std::string(picture), 1));
  ASSERT_TRUE(decoder.submit(std::string(picture), 2));
  std::string refused = picture;
  // A refusal must leave the argument unmoved, even though it is passed with std::move. The same
  // string is offered three times, and only the last offer may take it.
  EXPECT_FALSE(decoder.submit(std::move(refused), 3));
  // NOLINTBEGIN(bugprone-use-after-move): a refused submit leaves the bytes with the caller
  EXPECT_EQ(refused, picture);  // still the caller's
  ASSERT_TRUE(decoder.waitUntilDecoded(10s));
  EXPECT_FALSE(decoder.submit(std::move(refused), 3));  // finished but not polled still counts

  // Polling picture 1 frees one of the two places, so 3 is accepted and comes out after 2.
  ASSERT_TRUE(decoder.poll());
  EXPECT_TRUE(decoder.submit(std::move(refused), 3));
  // NOLINTEND(bugprone-use-after-move)
  ASSERT_TRUE(decoder.waitUntilDecoded(10s));
  EXPECT_EQ(decoder.poll()->id, 2u);
  EXPECT_EQ(decoder.poll()->id, 3u);
}

// A worker slowed down as on a loaded machine: in lockstep each picture is still back at the first poll.
TEST(PictureDecoder, InLockstepEachPictureIsBackAtTheFirstPollHoweverSlowTheWorker) {
  PictureDecoder decoder(3);
  decoder.setLockstep(true);
  decoder.setDecodeDelay(40ms);
  EXPECT_FALSE(decoder.poll());  // nothing submitted: no wait
  ASSERT_TRUE(decoder.submit(pngOf(Image(3, 2, {9, 8, 7, 255})), 5));
  ASSERT_TRUE(decoder.submit(std::string("not a picture"), 6));
  const auto first = decoder.poll();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, 5u);
  EXPECT_EQ(first->image.at(2, 1), (Rgba8{9, 8, 7, 255}));
  const auto second = decoder.poll();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, 6u);
  EXPECT_FALSE(second->failure.empty());
  EXPECT_FALSE(decoder.poll());
}

// A picture that passes the header check and then fails to decode leaves SDL's error text on the worker;
// the worker lets it go, so a sanitizer run ends without a leak report whether the worker has ended or not.
TEST(PictureDecoder, ABrokenPictureLeavesNothingOfSdlBehindOnTheWorker) {
  std::string broken = pngOf(Image(16, 16, {1, 2, 3, 255}));
  broken.replace(broken.find("IDAT") + 4, 8, "garbage!");
  PictureDecoder decoder(1);
  decoder.setLockstep(true);
  ASSERT_TRUE(decoder.submit(std::move(broken), 1));
  const auto done = decoder.poll();
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->image.empty());
  EXPECT_NE(done->failure.find("does not decode"), std::string::npos) << done->failure;
}

// Dropped with pictures queued and one in progress: the worker ends on its own, touching nothing of the
// decoder (the sanitizer builds catch it if it does), and a new decoder works as ever.
TEST(PictureDecoder, ADecoderDroppedMidWorkLeavesTheNextOneUnaffected) {
  const std::string large = pngOf(Image(512, 512, {1, 2, 3, 255}));
  {
    // There is no wait before the scope ends. Three pictures of 512 × 512 keep the worker busy
    // long enough that the destructor most likely meets unfinished work.
    PictureDecoder dropped(3);
    for (std::uint64_t id = 0; id < 3; ++id) ASSERT_TRUE(dropped.submit(std::string(large), id));
  }
  PictureDecoder decoder(1);
  ASSERT_TRUE(decoder.submit(std::string(large), 9));
  ASSERT_TRUE(decoder.waitUntilDecoded(10s));
  const auto done = decoder.poll();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->image.at(511, 511), (Rgba8{1, 2, 3, 255}));
}

}  // namespace
}  // namespace qv
