// The least-recently-used image cache on its own.
#include "runtime/ImageLruCache.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

class CSizedImage : public IImageRenderData {
public:
    double GetWidth() const override { return 1; }
    double GetHeight() const override { return 1; }
};

TEST(ImageLruCacheTest, EvictsTheLeastRecentlyUsedBeyondTheLimit) {
    ImageLruCache cache;
    for (std::size_t i = 0; i < ImageLruCache::kMaxEntries; ++i)
        cache.Insert(std::to_string(i), std::make_shared<CSizedImage>());
    ASSERT_TRUE(cache.Get("0"));  // now the most recently used
    cache.Insert("new", std::make_shared<CSizedImage>());
    EXPECT_EQ(cache.Size(), ImageLruCache::kMaxEntries);
    EXPECT_TRUE(cache.Get("0"));
    EXPECT_FALSE(cache.Get("1"));
    EXPECT_TRUE(cache.Get("new"));
}

TEST(ImageLruCacheTest, ReinsertingAKeyReplacesItsImageAndAFullCacheStillDropsTheOldest) {
    ImageLruCache cache;
    auto first = std::make_shared<CSizedImage>();
    auto second = std::make_shared<CSizedImage>();
    cache.Insert("a", first);
    cache.Insert("a", second);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Get("a"), second);
    EXPECT_EQ(first.use_count(), 1);  // the cache let go of the replaced image

    for (std::size_t i = 1; i < ImageLruCache::kMaxEntries; ++i)
        cache.Insert(std::to_string(i), std::make_shared<CSizedImage>());
    ASSERT_TRUE(cache.Get("a"));  // "1" is now the least recently used
    cache.Insert("a", first);     // already present, but the cache is full: "1" goes first
    EXPECT_EQ(cache.Size(), ImageLruCache::kMaxEntries - 1);
    EXPECT_FALSE(cache.Get("1"));
    EXPECT_EQ(cache.Get("a"), first);
}

}  // namespace
}  // namespace pimlib
