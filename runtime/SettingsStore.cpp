// One store per settings file, shared by the program's thread and the file's writer thread.
// The program's thread keeps a view of the file (the copy read or written last, with the saves
// not yet written on top) and reads the file again only when its version changed. The writer
// waits for saves, takes the lock, reads the file afresh, puts every waiting save in, replaces
// the file and lets the lock go at once, so other programs get their turn between its writes.
#include "runtime/SettingsStore.h"

#include "lib/AtomicFile.h"
#include "lib/FileLock.h"
#include "lib/WholeFile.h"
#include "runtime/SettingsFile.h"

#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace pimlib {
namespace {

// Saves not yet in the file: (section, key) as the program gave them, to the value.
using Pending = std::map<std::pair<std::string, std::string>, std::string>;

// The writer holds its own reference, so a writer still waiting for the lock when the process
// ends touches nothing that was destroyed.
struct SStore {
    explicit SStore(std::string filePath) : path(std::move(filePath)) {}

    const std::string path;
    std::mutex mutex;
    std::condition_variable changed;  // a save came, or the writer wrote
    // The file as read or written last, with the pending saves on top; none before the first call.
    std::optional<CSettingsFile> view;
    // The version of the file the view was made from, and whether it is to be read again anyway.
    std::optional<lib::SFileVersion> version;
    bool readAgain = false;
    // Counts the views put in, so that a reading overtaken by the writer's newer view is dropped.
    unsigned generation = 0;
    Pending pending;
    // Set when the program's end gave the pending saves up: the writer stops.
    bool abandoned = false;
};

struct SStores {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<SStore>> byPath;
};

SStores& Stores() {
    static SStores stores;
    return stores;
}

// Says on the error output that count saved values did not reach the file, and why.
void Report(std::size_t count, const std::string& path, const char* reason) {
    std::fprintf(stderr, "Brambly: %zu saved value%s not stored in %s: %s.\n", count, count == 1 ? " was" : "s were",
                 path.c_str(), reason);
}

// Puts the pending saves into a fresh reading of the file; those the limits refuse there stay
// pending, and loads find them there.
std::size_t PutPending(CSettingsFile& file, const Pending& pending) {
    std::size_t refused = 0;
    for (const auto& [place, value] : pending) refused += !file.SetValue(place.first, place.second, value);
    return refused;
}

// Makes the view stand for the file as it is now, reading it again when another program
// replaced it. No lock is taken: the file is only ever replaced whole.
void Refresh(SStore& store) {
    const std::optional<lib::SFileVersion> version = lib::GetFileVersion(store.path);
    unsigned generation = 0;
    {
        const std::lock_guard hold(store.mutex);
        if (store.view && !store.readAgain && store.version == version) return;
        generation = store.generation;
    }
    CSettingsFile fresh(store.path);
    const std::lock_guard hold(store.mutex);
    if (store.view && store.generation != generation) return;  // the writer put in a newer view meanwhile
    PutPending(fresh, store.pending);
    store.view = std::move(fresh);
    store.version = version;
    store.readAgain = false;
    ++store.generation;
}

// One write under the lock: the file as it is now with the saves put in (less those its limits
// refuse) and those that could not be written.
struct SWrite {
    CSettingsFile file;
    std::optional<lib::SFileVersion> version;
    std::size_t refused = 0;
    std::size_t unwritten = 0;
};

// Reads the file afresh, puts the batch in and writes it whole. When the whole cannot be written
// (a full disk, a file-size limit), each save is tried on its own, so that what fits is kept.
SWrite WriteBatch(SStore& store, const lib::CFileLock& lock, const Pending& batch) {
    if (lock.IsLocked()) lib::RemoveLeftTemporaryFiles(store.path);
    CSettingsFile file(store.path);
    if (!file.IsReadable()) return SWrite{std::move(file), std::nullopt, 0, batch.size()};
    std::size_t refused = PutPending(file, batch);
    std::size_t unwritten = 0;
    if (!file.Write()) {
        file = CSettingsFile(store.path);
        refused = 0;
        for (const auto& [place, value] : batch) {
            CSettingsFile withOne = file;
            if (!withOne.SetValue(place.first, place.second, value))
                ++refused;
            else if (withOne.Write())
                file = std::move(withOne);
            else
                ++unwritten;
        }
    }
    return SWrite{std::move(file), lib::GetFileVersion(store.path), refused, unwritten};
}

// The writer thread: waits for saves and writes them, for as long as the process runs. While
// another program holds the lock it waits without end: a stuck holder delays the saves, never
// drops them.
void WriteWhatWaits(const std::shared_ptr<SStore> store) {
    for (;;) {
        {
            std::unique_lock hold(store->mutex);
            store->changed.wait(hold, [&] { return !store->pending.empty(); });
        }
        Pending batch;
        std::optional<SWrite> write;
        {
            const lib::CFileLock lock(store->path);
            {
                const std::lock_guard hold(store->mutex);
                if (store->abandoned) return;
                batch = store->pending;
            }
            write = WriteBatch(*store, lock, batch);
        }
        const std::lock_guard hold(store->mutex);
        for (const auto& [place, value] : batch) {
            const auto found = store->pending.find(place);
            if (found != store->pending.end() && found->second == value) store->pending.erase(found);
        }
        if (write->unwritten > 0)
            Report(write->unwritten, store->path,
                   write->file.IsReadable() ? "the file cannot be written" : "the file cannot be read");
        if (write->refused > 0) Report(write->refused, store->path, "the file is full");
        if (write->file.IsReadable()) {
            PutPending(write->file, store->pending);
            store->view = std::move(write->file);
            store->version = write->version;
            ++store->generation;
        } else {
            store->readAgain = true;
        }
        store->changed.notify_all();
    }
}

std::shared_ptr<SStore> StoreFor(const std::string& path) {
    SStores& stores = Stores();
    const std::lock_guard hold(stores.mutex);
    std::shared_ptr<SStore>& store = stores.byPath[path];
    if (!store) {
        store = std::make_shared<SStore>(path);
        std::thread(WriteWhatWaits, store).detach();
    }
    return store;
}

}  // namespace

std::string LoadStoredValue(const std::string& path, const std::string& section, const std::string& key,
                            const std::string& defaultText) {
    const std::shared_ptr<SStore> store = StoreFor(path);
    Refresh(*store);
    const std::lock_guard hold(store->mutex);
    const auto found = store->pending.find({section, key});
    if (found != store->pending.end()) return found->second;
    return store->view->GetValue(section, key, defaultText);
}

bool SaveStoredValue(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) {
    const std::shared_ptr<SStore> store = StoreFor(path);
    Refresh(*store);
    const std::lock_guard hold(store->mutex);
    if (!store->view->SetValue(section, key, value)) return false;
    store->pending[{section, key}] = value;
    store->changed.notify_all();
    return true;
}

void FinishStoredValues() {
    const auto deadline = std::chrono::steady_clock::now() + kStoreEndWait;
    SStores& stores = Stores();
    const std::lock_guard holdStores(stores.mutex);
    for (auto entry = stores.byPath.begin(); entry != stores.byPath.end();) {
        SStore& store = *entry->second;
        std::unique_lock hold(store.mutex);
        if (store.changed.wait_until(hold, deadline, [&] { return store.pending.empty(); })) {
            ++entry;
            continue;
        }
        store.abandoned = true;
        Report(store.pending.size(), store.path, "another program kept the file locked until this program had to end");
        hold.unlock();
        entry = stores.byPath.erase(entry);  // a later save starts afresh
    }
}

}  // namespace pimlib
