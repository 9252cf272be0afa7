// The least-recently-used image cache: a list in order of use and a map from key to list position.
#include "runtime/ImageLruCache.h"

namespace pimlib {

void ImageLruCache::Insert(const std::string& key, std::shared_ptr<IImageRenderData> image) {
    if (entries.size() >= kMaxEntries) {
        index.erase(entries.front().first);
        entries.pop_front();
    }
    if (auto found = index.find(key); found != index.end()) {
        entries.erase(found->second);
        index.erase(found);
    }
    entries.emplace_back(key, std::move(image));
    index[key] = std::prev(entries.end());
}

std::shared_ptr<IImageRenderData> ImageLruCache::Get(const std::string& key) {
    auto found = index.find(key);
    if (found == index.end()) return nullptr;
    std::shared_ptr<IImageRenderData> image = found->second->second;
    entries.erase(found->second);
    index.erase(found);
    Insert(key, image);
    return image;
}

}  // namespace pimlib
