// A least-recently-used cache of platform images by key text. The machine keeps one for
// decoded images (keyed by the value's key string) and one for text images (keyed by the text
// and every parameter of its look), so each distinct image is decoded or rendered only once.
#pragma once

#include "runtime/ImageRenderData.h"

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace pimlib {

class ImageLruCache {
public:
    // Programs draw many distinct images and texts; beyond this many the least recently used
    // ones are dropped, so the textures held stay bounded.
    static constexpr std::size_t kMaxEntries = 1000;

    // Adds the image under the key as the most recently used entry, replacing an entry of the
    // same key. A full cache first drops its least recently used entry, even when the key is
    // already present.
    void Insert(const std::string& key, std::shared_ptr<IImageRenderData> image);

    // The image under the key, which becomes the most recently used; empty when absent.
    std::shared_ptr<IImageRenderData> Get(const std::string& key);

    std::size_t Size() const { return entries.size(); }

private:
    using Entry = std::pair<std::string, std::shared_ptr<IImageRenderData>>;
    std::list<Entry> entries;  // least recently used first
    std::map<std::string, std::list<Entry>::iterator> index;
};

}  // namespace pimlib
