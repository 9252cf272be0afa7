// One store per settings file, shared by the program's thread and the file's two threads. The
// program's thread keeps a view of the file (the copy read or written last, with the saves not
// yet written on top). Only its first call reads the file on that thread: when another program
// has replaced the file since, the reader thread reads it again while the program goes on with
// the view it has. The writer waits for saves, takes the lock, reads the file afresh, puts every
// waiting save in, replaces the file and lets the lock go at once, so other programs get their
// turn between its writes. A write that fails keeps its saves waiting and is tried again.
#include "runtime/SettingsStore.h"

#include "lib/AtomicFile.h"
#include "lib/FileLock.h"
#include "lib/WholeFile.h"
#include "runtime/SettingsFile.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace pimlib {
namespace {

using Clock = std::chrono::steady_clock;

// A write that failed (a full disk, the store's folder gone, a lock file that cannot be opened)
// is tried again after this wait, doubled after each failure up to the longest: a fault that
// lasts costs a try a second, and the saves land within a second of one that passes.
constexpr std::chrono::milliseconds kFirstRetryWait{50};
constexpr std::chrono::milliseconds kLongestRetryWait{1000};
// How often the end's wait looks whether another program has written the file meanwhile.
constexpr std::chrono::milliseconds kEndLookAgain{50};

// Why a turn failed.
constexpr const char* kCannotBeRead = "the file cannot be read";
constexpr const char* kCannotBeWritten = "the file cannot be written";
constexpr const char* kCannotBeLocked = "the file cannot be locked";
// Why saves given up at the end did not reach the file, when the writer's last turn did not fail.
constexpr const char* kHeldByAnother = "another program kept the file locked until this program had to end";
constexpr const char* kStillWriting = "its write had not ended when this program had to end";

// Saves not yet in the file: (section, key) as the program gave them, to the value.
using Pending = std::map<std::pair<std::string, std::string>, std::string>;

// The reader and the writer hold their own references, so a thread still waiting for the lock
// or reading when the process ends touches nothing that was destroyed.
struct SStore {
    explicit SStore(std::string filePath) : path(std::move(filePath)) {}

    const std::string path;
    std::mutex mutex;
    // A save came, the reader was asked, a turn ended, or the end gave the saves up.
    std::condition_variable changed;
    // The file as read or written last, with the pending saves on top; none before the first call.
    std::unique_ptr<CSettingsFile> view;
    // The version of the file the view was made from.
    std::optional<lib::SFileVersion> version;
    // Counts the views put in, so that a reading overtaken by the writer's newer view is dropped.
    unsigned generation = 0;
    Pending pending;
    // The reader is asked to read the file again, or is reading it.
    bool readWanted = false;
    // The writer's turns, for the end's wait: whether it waits for the lock, how many turns wrote
    // and how many failed, and why the last one failed (none once one has written).
    bool waitingForTurn = false;
    unsigned writes = 0;
    unsigned failures = 0;
    const char* failure = nullptr;
    bool lockFailureSaid = false;
    // Set when the program's end gave the pending saves up: the threads stop.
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

// Puts the pending saves into a reading of the file; those the limits refuse there stay
// pending, and loads find them there.
std::size_t PutPending(CSettingsFile& file, const Pending& pending) {
    std::size_t refused = 0;
    for (const auto& [place, value] : pending) refused += !file.SetValue(place.first, place.second, value);
    return refused;
}

// Makes a reading of the file the view, with the pending saves on top, for a caller that holds
// the store's mutex. Gives back the view it replaces, to be destroyed once the mutex is free: a
// large store takes a moment to free.
std::unique_ptr<CSettingsFile> PutView(SStore& store, std::unique_ptr<CSettingsFile> file,
                                       std::optional<lib::SFileVersion> version) {
    PutPending(*file, store.pending);
    std::unique_ptr<CSettingsFile> replaced = std::exchange(store.view, std::move(file));
    store.version = version;
    ++store.generation;
    return replaced;
}

// Makes sure there is a view, and asks the reader to read the file again when another program
// has replaced it since the view was made; meanwhile loads and saves go on with the view as it
// is. No lock is taken: the file is only ever replaced whole.
void Refresh(SStore& store) {
    const std::optional<lib::SFileVersion> version = lib::GetFileVersion(store.path);
    {
        const std::lock_guard hold(store.mutex);
        if (store.view) {
            if (store.version != version && !store.readWanted) {
                store.readWanted = true;
                store.changed.notify_all();
            }
            return;
        }
    }
    // The first call has nothing to go on with, so it reads the file itself.
    auto first = std::make_unique<CSettingsFile>(store.path);
    std::unique_ptr<CSettingsFile> replaced;
    const std::lock_guard hold(store.mutex);
    if (!store.view) replaced = PutView(store, std::move(first), version);
}

// The reader thread: reads the file again whenever asked, beside the program's thread.
void ReadWhenAsked(const std::shared_ptr<SStore> store) {
    for (;;) {
        unsigned generation = 0;
        {
            std::unique_lock hold(store->mutex);
            store->changed.wait(hold, [&] { return store->readWanted || store->abandoned; });
            if (store->abandoned) return;
            generation = store->generation;
        }
        const std::optional<lib::SFileVersion> version = lib::GetFileVersion(store->path);
        auto fresh = std::make_unique<CSettingsFile>(store->path);
        std::unique_ptr<CSettingsFile> replaced;
        const std::lock_guard hold(store->mutex);
        store->readWanted = false;
        if (store->generation == generation) replaced = PutView(*store, std::move(fresh), version);
    }
}

// What one turn of the writer came to: the saves it took, the file as read under the lock with
// them put in (none when it could not be read) and its version after the turn, whether it was
// written, how many saves its limits refused, and why it failed.
struct STurn {
    Pending batch;
    std::unique_ptr<CSettingsFile> file;
    std::optional<lib::SFileVersion> version;
    bool written = false;
    std::size_t refused = 0;
    const char* failure = nullptr;
    int lockFailure = 0;
};

// Reads the file afresh, puts the batch in and writes it whole.
STurn WriteBatch(const std::string& path, Pending batch) {
    STurn turn;
    turn.batch = std::move(batch);
    auto file = std::make_unique<CSettingsFile>(path);
    if (!file->IsReadable()) {
        turn.failure = kCannotBeRead;
        return turn;
    }
    turn.refused = PutPending(*file, turn.batch);
    turn.written = file->Write();
    if (!turn.written) turn.failure = kCannotBeWritten;
    turn.version = lib::GetFileVersion(path);
    turn.file = std::move(file);
    return turn;
}

// One turn under the lock: the whole batch is written at once, so that the turns a program takes
// do not grow with the saves it makes. When it cannot be written (a full disk, a file-size limit),
// it is written once more without its largest save, so that one save too big for the room there
// is keeps no other out; the largest waits for the next turn.
STurn TakeTurn(const std::string& path, Pending batch) {
    lib::RemoveLeftTemporaryFiles(path);
    STurn turn = WriteBatch(path, batch);
    if (turn.failure != kCannotBeWritten || batch.size() < 2) return turn;
    batch.erase(std::max_element(batch.begin(), batch.end(),
                                 [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); }));
    STurn withoutLargest = WriteBatch(path, std::move(batch));
    return withoutLargest.written ? std::move(withoutLargest) : std::move(turn);
}

// Takes the lock, waiting in turn with other programs for as long as they hold it, and takes a
// turn with every save that waits. Without a lock nothing is written: another program's write
// could overlap this one and lose its saves or these.
STurn TakeTurnWhenLocked(SStore& store) {
    {
        const std::lock_guard hold(store.mutex);
        store.waitingForTurn = true;
    }
    const lib::CFileLock lock(store.path);
    Pending batch;
    {
        const std::lock_guard hold(store.mutex);
        store.waitingForTurn = false;
        if (store.abandoned) return {};
        batch = store.pending;
    }
    if (lock.IsLocked()) return TakeTurn(store.path, std::move(batch));
    STurn failed;
    failed.batch = std::move(batch);
    failed.failure = kCannotBeLocked;
    failed.lockFailure = lock.Failure();
    return failed;
}

// Takes in what a turn came to, for a caller that holds the store's mutex: the saves it wrote
// are no longer pending, those the limits refused are given up, and the file as read becomes the
// view. False when the saves still wait.
bool TakeInTurn(SStore& store, STurn& turn, std::unique_ptr<CSettingsFile>& replaced) {
    if (turn.lockFailure != 0 && !store.lockFailureSaid) {
        std::fprintf(stderr, "Brambly: %s cannot be locked (%s.lock: %s); its saves wait until it can be.\n",
                     store.path.c_str(), store.path.c_str(), std::strerror(turn.lockFailure));
        store.lockFailureSaid = true;
    }
    if (turn.written) {
        for (const auto& [place, value] : turn.batch) {
            const auto found = store.pending.find(place);
            if (found != store.pending.end() && found->second == value) store.pending.erase(found);
        }
        if (turn.refused > 0) Report(turn.refused, store.path, "the file is full");
        ++store.writes;
        store.failure = nullptr;
    } else {
        ++store.failures;
        store.failure = turn.failure;
    }
    if (turn.file) replaced = PutView(store, std::move(turn.file), turn.version);
    store.changed.notify_all();
    return turn.written;
}

// The writer thread: waits for saves and writes them, for as long as the process runs. While
// another program holds the lock it waits without end: a stuck holder delays the saves, never
// drops them. A turn that fails keeps the saves and is tried again after a wait.
void WriteWhatWaits(const std::shared_ptr<SStore> store) {
    std::chrono::milliseconds retryWait = kFirstRetryWait;
    for (;;) {
        {
            std::unique_lock hold(store->mutex);
            store->changed.wait(hold, [&] { return !store->pending.empty() || store->abandoned; });
            if (store->abandoned) return;
        }
        STurn turn = TakeTurnWhenLocked(*store);
        std::unique_ptr<CSettingsFile> replaced;
        bool written = false;
        {
            const std::lock_guard hold(store->mutex);
            if (store->abandoned) return;
            written = TakeInTurn(*store, turn, replaced);
        }
        replaced.reset();
        if (written) {
            retryWait = kFirstRetryWait;
            continue;
        }
        std::unique_lock hold(store->mutex);
        store->changed.wait_for(hold, retryWait, [&] { return store->abandoned; });
        retryWait = std::min(2 * retryWait, kLongestRetryWait);
    }
}

std::shared_ptr<SStore> StoreFor(const std::string& path) {
    SStores& stores = Stores();
    const std::lock_guard hold(stores.mutex);
    std::shared_ptr<SStore>& store = stores.byPath[path];
    if (!store) {
        store = std::make_shared<SStore>(path);
        std::thread(ReadWhenAsked, store).detach();
        std::thread(WriteWhatWaits, store).detach();
    }
    return store;
}

// Waits while the store moves: true once every save is written, false once kStoreEndWait has
// passed without a turn of this process's that wrote, or, while its writer waits for its turn,
// another program's write. Once a turn of its own has failed at the end, other programs' writes
// no longer count: its turn came, and what keeps its saves out is not their waiting.
bool AwaitWrites(SStore& store) {
    std::unique_lock hold(store.mutex);
    const unsigned failuresBefore = store.failures;
    unsigned writes = store.writes;
    std::optional<lib::SFileVersion> version = lib::GetFileVersion(store.path);
    Clock::time_point lastMove = Clock::now();
    for (;;) {
        if (store.changed.wait_for(hold, kEndLookAgain, [&] { return store.pending.empty(); })) return true;
        const std::optional<lib::SFileVersion> seen = lib::GetFileVersion(store.path);
        const bool othersWrote = seen != version && store.waitingForTurn && store.failures == failuresBefore;
        if (store.writes != writes || othersWrote) lastMove = Clock::now();
        writes = store.writes;
        version = seen;
        if (Clock::now() - lastMove >= kStoreEndWait) return false;
    }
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
    SStores& stores = Stores();
    const std::lock_guard holdStores(stores.mutex);
    for (auto entry = stores.byPath.begin(); entry != stores.byPath.end();) {
        SStore& store = *entry->second;
        if (AwaitWrites(store)) {
            ++entry;
            continue;
        }
        const std::lock_guard hold(store.mutex);
        store.abandoned = true;
        store.changed.notify_all();
        Report(store.pending.size(), store.path,
               store.failure          ? store.failure
               : store.waitingForTurn ? kHeldByAnother
                                      : kStillWriting);
        entry = stores.byPath.erase(entry);  // a later save starts afresh
    }
}

}  // namespace pimlib
