/*
 * Keeps typed values in memory and stores them by replacing one file whole. The constructor clears
 * leftovers of an interrupted sync, then fills memory from the save file or, failing that, from
 * its backup. Later reads and changes touch memory alone until Sync writes a temporary, flushes
 * it, keeps the old file as the backup and renames the temporary into place. Entries lie in a
 * vector in insertion order, with an index from key to slot beside it, and the two must change
 * together. The order of Sync's steps matters: a half-written file must not get the save name.
 */
#include "engine/storage/KeyValueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/SaveFileReader.h"
#include "engine/storage/SaveFileWriter.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Owns one descriptor, so the early returns below cannot leak it. Copying is barred because two
// owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        // Negative means either a failed open or a descriptor that Close already gave up; closing
        // that number again could hit a file opened since.
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    int Get() const { return _fd; }
    // Closing reports the last write errors some file systems defer, so it is checked.
    bool Close() { return ::close(std::exchange(_fd, -1)) == 0; }

private:
    int _fd;
};

std::string ErrnoText(int code) {
    return std::generic_category().message(code);
}

std::string Quoted(const fs::path& path) {
    std::string quoted = path.string();
    quoted.insert(quoted.begin(), '\'');
    quoted.push_back('\'');
    return quoted;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// On failure text may hold part of the file, so callers use it only after true.
bool ReadWhole(const fs::path& path, std::string& text, std::string& error) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
        error = ErrnoText(errno);
        return false;
    }
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // The size from fstat is just a first guess; only a read of zero bytes ends the loop. For a
    // 100-byte file the first read can fill the buffer, which then grows to 4196 so that the next
    // read has room to report the end, and the final resize cuts it back to 100.
    while (true) {
        if (done == text.size()) {
            text.resize(done + 4096);
        }
        const ssize_t count = ::read(file.Get(), text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = ErrnoText(errno);
            return false;
        }
        if (count == 0) {
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    text.resize(done);
    return true;
}

// A write may take only part of the text, so the rest is offered again until nothing is left. On
// false, errno tells the reason.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write of zero bytes sets no errno, so one is supplied; otherwise the caller would
            // report a stale error.
            if (count == 0) {
                errno = EIO;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool WriteDurably(const fs::path& path, std::string_view text, std::string& error) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    // The steps short-circuit in order, so errno still belongs to the one that failed. The flush
    // must come before Close, which gives up the descriptor.
    if (file.Get() < 0 || !WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0 || !file.Close()) {
        error = ErrnoText(errno);
        return false;
    }
    return true;
}

// A rename changes the folder, not the file, so flushing the file alone does not make its new name
// survive a power loss. The folder needs its own fsync.
bool SyncFolder(const fs::path& folder, std::string& error) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0 || ::fsync(directory.Get()) != 0) {
        error = ErrnoText(errno);
        return false;
    }
    return true;
}

// Removing a path that does not exist returns false without an error, so the usual clean start
// logs nothing.
void RemoveStale(const fs::path& path) {
    std::error_code ec;
    if (fs::remove(path, ec)) {
        Log::Warning("KeyValueFile: removed " + Quoted(path) + ", left by an interrupted sync");
    }
}

// The current file becomes the backup by a hard link (no copy); storage without links gets a copy.
void KeepBackup(const fs::path& path) {
    std::error_code ec;
    // With no current file, as on a first sync or after a damaged one was moved aside, an existing
    // backup is left as it is.
    if (!fs::is_regular_file(path, ec)) {
        return;
    }
    // The backup is prepared under a pending name and renamed over the old one, so the earlier
    // backup stays until its successor is complete. A leftover pending name is unlinked first
    // because link fails when its target exists.
    const fs::path pending = WithSuffix(path, ".bak.tmp");
    const fs::path backup = WithSuffix(path, ".bak");
    ::unlink(pending.c_str());
    if (::link(path.c_str(), pending.c_str()) != 0) {
        std::string text;
        std::string error;
        if (!ReadWhole(path, text, error) || !WriteDurably(pending, text, error)) {
            Log::Warning("KeyValueFile: could not keep a backup of " + Quoted(path) + ": " + error);
            ::unlink(pending.c_str());
            return;
        }
    }
    if (::rename(pending.c_str(), backup.c_str()) != 0) {
        Log::Warning("KeyValueFile: could not keep a backup of " + Quoted(path) + ": " + ErrnoText(errno));
        ::unlink(pending.c_str());
    }
}

// Never replaces an earlier corrupt copy: name.corrupt, then name.corrupt.1, name.corrupt.2, ...
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    // The existence check is what protects earlier copies, since a POSIX rename silently replaces
    // its target. Numbers stop at 999, after which the damaged file stays where it is and the
    // caller gets an error.
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        const fs::path target = WithSuffix(path, n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n));
        if (fs::exists(target, ec)) {
            continue;
        }
        fs::rename(path, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        return target;
    }
    error = "too many corrupt copies";
    return std::nullopt;
}

}  // namespace

// The path is built from the two members, which works because they are declared before it. The
// name is checked before any file is touched: a slash or a dot name would lead out of the folder
// or to the folder itself.
KeyValueFile::KeyValueFile(std::filesystem::path folder, std::string name)
    : _folder(std::move(folder)), _name(std::move(name)), _path(_folder / _name) {
    if (_name.empty() || _name == "." || _name == ".." || _name.find('/') != std::string::npos) {
        throw std::invalid_argument("KeyValueFile: '" + _name + "' is not a file name");
    }
    // Temporaries are deleted, not loaded, since a sync that stopped early may have left them
    // incomplete.
    RemoveStale(WithSuffix(_path, ".tmp"));
    RemoveStale(WithSuffix(_path, ".bak.tmp"));
    const fs::path backup = WithSuffix(_path, ".bak");
    std::error_code ec;
    std::string error;
    // Only a clean load matches storage; a restored or empty start is written at the next chance.
    _unsynced = true;
    if (fs::exists(_path, ec)) {
        // Loading goes through Put, which marks the store unsynced, so the flag can be cleared
        // only after LoadFrom returns.
        if (LoadFrom(_path, error)) {
            _unsynced = false;
            return;
        }
        std::string moveError;
        const auto moved = MoveAside(_path, moveError);
        Log::Error("KeyValueFile: the save file " + Quoted(_path) + " cannot be read (" + error + "); " +
                   (moved ? "moved it aside to " + Quoted(*moved) : "could not move it aside: " + moveError));
    } else if (!fs::exists(backup, ec)) {
        // Neither file nor backup exists: a new, empty store has nothing to write yet.
        _unsynced = false;
        return;
    }
    if (!fs::exists(backup, ec)) {
        Log::Warning("KeyValueFile: " + Quoted(_path) + " starts empty: there is no backup");
        return;
    }
    if (LoadFrom(backup, error)) {
        Log::Warning("KeyValueFile: " + Quoted(_path) + " restored from its backup " + Quoted(backup));
        return;
    }
    Log::Error("KeyValueFile: the backup " + Quoted(backup) + " cannot be read either (" + error +
               "); starting empty");
}

// True for a value of any kind, so a Load of another type can still throw after this.
bool KeyValueFile::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<StorageKind> KeyValueFile::KindOf(std::string_view key) const {
    const Entry* entry = Find(key);
    return entry ? std::optional<StorageKind>(entry->kind) : std::nullopt;
}

std::vector<std::string> KeyValueFile::Keys() const {
    std::vector<std::string> keys;
    // The index counts live keys only, while the vector may also hold holes.
    keys.reserve(_index.size());
    for (const auto& entry : _entries) {
        if (entry) {
            keys.push_back(entry->key);
        }
    }
    return keys;
}

bool KeyValueFile::DeleteKey(std::string_view key) {
    const auto it = _index.find(key);
    if (it == _index.end()) {
        return false;
    }
    // The slot is emptied, not erased, so the slot numbers of later keys stay valid.
    _entries[it->second].reset();
    _index.erase(it);
    _unsynced = true;
    const std::size_t holes = _entries.size() - _index.size();
    // Compaction waits until holes are both numerous and the majority, which spreads its cost over
    // many deletions. With 33 holes, 65 slots are compacted (66 > 65) but 66 are not.
    if (holes > 32 && holes * 2 > _entries.size()) {
        Compact();
    }
    return true;
}

void KeyValueFile::DeleteAll() {
    // Clearing an already empty store is no change, but an earlier unsynced change stays recorded.
    _unsynced = _unsynced || !_index.empty();
    _entries.clear();
    _index.clear();
}

bool KeyValueFile::Sync() {
    // Closes the holes first: the loop below dereferences each slot unchecked, and the writer is
    // given the slot count.
    Compact();
    SaveFileWriter writer(_entries.size());
    for (const auto& entry : _entries) {
        writer.Add(entry->key, entry->kind, entry->value);
    }
    const std::string text = writer.Finish();

    const fs::path temp = WithSuffix(_path, ".tmp");
    // Shared exit for the steps up to the rename: the temporary goes, and the old file still holds
    // the save name.
    const auto fail = [&](std::string_view step, const std::string& problem) {
        Log::Error("KeyValueFile: could not sync " + Quoted(_path) + ": " + std::string(step) +
                   " failed: " + problem);
        ::unlink(temp.c_str());
        return false;
    };
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) {
        return fail("making the folder", ec.message());
    }
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        return fail("creating " + Quoted(temp), ErrnoText(errno));
    }
    if (!WriteAll(file.Get(), text)) {
        return fail("writing " + Quoted(temp), ErrnoText(errno));
    }
    Probe(SyncStage::TempWritten);
    // Without this flush a power loss after the rename could leave the save name on a file whose
    // contents never reached the device.
    if (::fsync(file.Get()) != 0) {
        return fail("flushing " + Quoted(temp), ErrnoText(errno));
    }
    if (!file.Close()) {
        return fail("closing " + Quoted(temp), ErrnoText(errno));
    }
    Probe(SyncStage::TempFlushed);
    // A failed backup is only logged and does not stop the sync. It must run before the rename,
    // while the save name still leads to the old contents.
    KeepBackup(_path);
    Probe(SyncStage::BackupKept);
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        return fail("renaming " + Quoted(temp), ErrnoText(errno));
    }
    Probe(SyncStage::Replaced);
    // Memory now equals the file under the save name, so the flag clears before the folder flush,
    // whose failure is still returned as false.
    _unsynced = false;
    std::string error;
    if (!SyncFolder(_folder, error)) {
        Log::Error("KeyValueFile: could not sync " + Quoted(_path) +
                   ": flushing the folder failed: " + error);
        return false;
    }
    return true;
}

bool KeyValueFile::FileExists(const std::filesystem::path& folder, std::string_view name) {
    std::error_code ec;
    return fs::is_regular_file(folder / name, ec);
}

bool KeyValueFile::DeleteFile(const std::filesystem::path& folder, std::string_view name) {
    const fs::path path = folder / name;
    std::error_code ec;
    const bool removed = fs::remove(path, ec);
    if (ec) {
        Log::Error("KeyValueFile: could not delete " + Quoted(path) + ": " + ec.message());
    }
    // These go even when the main file was absent; a remaining .bak would be loaded by the next
    // constructor. Copies named .corrupt are kept.
    for (const char* suffix : {".bak", ".tmp", ".bak.tmp"}) {
        fs::remove(WithSuffix(path, suffix), ec);
    }
    return removed;
}

// The pointer leads into the vector, so it lasts only until the next change to the store. An
// indexed slot is never a hole.
const KeyValueFile::Entry* KeyValueFile::Find(std::string_view key) const {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &*_entries[it->second];
}

void KeyValueFile::Put(std::string key, StorageKind kind, Json value) {
    const auto it = _index.find(key);
    if (it != _index.end()) {
        Entry& entry = *_entries[it->second];
        if (entry.kind == kind && entry.value == value) {
            return;
        }
        entry.kind = kind;
        entry.value = std::move(value);
        // Ignoring covers changes to an existing key only; adding an ignored key for the first
        // time still counts as unsynced.
        _unsynced = _unsynced || std::find(_ignoredChanges.begin(), _ignoredChanges.end(), entry.key) ==
                                     _ignoredChanges.end();
        return;
    }
    _unsynced = true;
    // The index copies the key before the next line moves it away, and the slot number is the
    // vector's size before the append.
    _index.emplace(key, _entries.size());
    _entries.emplace_back(Entry{std::move(key), kind, std::move(value)});
}

void KeyValueFile::Compact() {
    if (_entries.size() == _index.size()) {
        return;
    }
    std::vector<std::optional<Entry>> kept;
    kept.reserve(_index.size());
    for (auto& entry : _entries) {
        if (entry) {
            // Renumbers before the move empties the key. With slots A, hole, C, the key C goes
            // from slot 2 to 1 and order is kept.
            _index[entry->key] = kept.size();
            kept.push_back(std::move(entry));
        }
    }
    _entries = std::move(kept);
}

bool KeyValueFile::LoadFrom(const std::filesystem::path& path, std::string& error) {
    // Starts from nothing, so a backup load cannot mix with entries of the file that failed before
    // it.
    DeleteAll();
    std::string text;
    if (!ReadWhole(path, text, error)) {
        return false;
    }
    // The divisor only sizes the reservation: 4800 bytes reserve 100 slots, and a poor estimate
    // costs memory or regrowth, not correctness.
    _entries.reserve(text.size() / 48);
    _index.reserve(text.size() / 48);
    const bool read = SaveFileReader::Read(
        text,
        [this](std::string key, StorageKind kind, Json value) {
            Put(std::move(key), kind, std::move(value));
        },
        error);
    // The reader hands over entries as it goes, so a failure near the end leaves earlier ones here
    // to discard.
    if (!read) {
        DeleteAll();
    }
    return read;
}

void KeyValueFile::Probe(SyncStage stage) const {
    if (_probe) {
        _probe(stage);
    }
}

void KeyValueFile::ThrowKindMismatch(std::string_view key, StorageKind stored, StorageKind asked) const {
    throw StorageTypeError("KeyValueFile '" + _name + "': key \"" + std::string(key) + "\" holds a " +
                           std::string(StorageKindName(stored)) + " value, read as " +
                           std::string(StorageKindName(asked)));
}

// Called while the conversion's exception is being handled; problem points into that exception's
// text and is copied into the new message.
void KeyValueFile::ThrowShapeMismatch(std::string_view key, const char* problem) const {
    throw StorageTypeError("KeyValueFile '" + _name + "': key \"" + std::string(key) +
                           "\" holds a json value that does not fit the type read: " + problem);
}

}  // namespace Engine
