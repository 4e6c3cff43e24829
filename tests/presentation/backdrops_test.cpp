// The backdrops: painted in bands on several threads, a backdrop is the same picture as painted
// on one; and a picture added lazily is made once, when it is first needed.
#include "presentation/backdrops.h"

#include <gtest/gtest.h>

#include "engine/render/pictures.h"

namespace {

TEST(BackdropTest, BandsPaintTheSamePictureAsOneThread) {
  using backdrops::Backdrop;
  for (auto kind : {Backdrop::Meadow, Backdrop::Autumn, Backdrop::Twilight, Backdrop::Universe}) {
    const engine::Bitmap one = backdrops::paintBackdrop(kind, 96, 144, 1);
    const engine::Bitmap seven = backdrops::paintBackdrop(kind, 96, 144, 7);
    EXPECT_EQ(one.pixels, seven.pixels) << static_cast<int>(kind);
  }
}

TEST(BackdropTest, ALazyPictureIsMadeOnceWhenFirstNeeded) {
  engine::Pictures pictures;
  int made = 0;
  pictures.addLazyPicture("bg.test", 4, 6, [&] {
    ++made;
    return engine::Bitmap(4, 6, 0xff112233u);
  });
  const engine::PictureInfo* info = pictures.find("bg.test");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->src, (engine::Recti{0, 0, 4, 6}));
  EXPECT_EQ(made, 0) << "not made by being added";
  EXPECT_EQ(pictures.pixels("bg.test").at(3, 5), 0xff112233u);
  EXPECT_EQ(pictures.sheet(info->sheet).width, 4);
  EXPECT_EQ(made, 1);
}

}  // namespace
