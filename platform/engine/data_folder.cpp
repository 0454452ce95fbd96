/*
 * Keeps named files under one root folder and makes a save either fully replace the old file or
 * leave it alone. A text can be in several places: held_ for writes collected during a hold,
 * unsaved_ for writes that failed, the background writer's queue, and the disk; reads ask them in
 * that order. known_ remembers what the disk was last seen to hold, so that an unchanged text is
 * not written again. Saves on the calling thread go to a temporary file that is flushed, renamed
 * over the target and followed by a flush of the folder.
 */
#include "engine/data_folder.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <future>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/outside_file.h"

namespace engine {

namespace fs = std::filesystem;

// A folder that cannot be created is logged, not thrown, and the sweep for leftovers is skipped
// because there is nothing to walk.
DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) {
        log::error("cannot create the data folder {}: {}", root_.string(), ec.message());
        return;
    }
    remove_leftover_temporaries();
}

// Text waiting in memory counts as existing, and a queued removal counts as gone although the file
// may still be on disk. On disk the link itself is looked at, so a symbolic link does not count as
// a regular file.
bool DataFolder::exists(std::string_view name) const {
    if (held_.contains(name) || unsaved_.contains(name)) return true;
    bool removed = false;
    if (writer_ && writer_->pending(name, &removed)) return !removed;
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path(name), ec));
}

// Unlike exists, this is true for whatever has the name on disk, a folder or a dangling link
// included; keep_aside needs that to find a free name.
bool DataFolder::present(std::string_view name) const {
    if (held_.contains(name) || unsaved_.contains(name)) return true;
    bool removed = false;
    if (writer_ && writer_->pending(name, &removed)) return !removed;
    std::error_code ec;
    return fs::exists(fs::symlink_status(path(name), ec));
}

std::optional<std::string> DataFolder::read(std::string_view name) const {
    FileRead file = read_file(name);
    if (!file.read()) return std::nullopt;
    return std::move(file.text);
}

// The order matters: a held text is newer than a failed one, and both stand before the disk's
// older content. Only a read from disk updates known_.
FileRead DataFolder::read_file(std::string_view name) const {
    if (auto held = held_.find(name); held != held_.end()) return {FileRead::Status::Read, held->second, {}};
    if (auto unsaved = unsaved_.find(name); unsaved != unsaved_.end())
        return {FileRead::Status::Read, unsaved->second.text, {}};
    // pending returns a value for a queued removal too; the removed flag tells the two apart.
    bool removed = false;
    if (std::optional<std::string> queued = writer_ ? writer_->pending(name, &removed) : std::nullopt)
        return removed ? FileRead{FileRead::Status::Missing, {}, "it does not exist"}
                       : FileRead{FileRead::Status::Read, std::move(*queued), {}};
    FileRead file = read_outside_file(path(name));
    if (file.read())
        remember(name, file.text);
    else
        forget(name);
    return file;
}

// During a hold, a later text for the same name replaces the earlier one, and true means
// collected, not saved; failures show at the flush.
bool DataFolder::write(std::string_view name, std::string_view text) const {
    if (holding_) {
        held_[std::string(name)] = std::string(text);
        return true;
    }
    return write_now(name, text);
}

bool DataFolder::flush() const {
    std::map<std::string, std::string, std::less<>> held;
    held.swap(held_);
    bool written = true;
    // These point into the local map held, which therefore must stay unchanged until the tasks and
    // the loops below are done with it.
    std::vector<std::pair<const std::string*, const std::string*>> writes;
    for (const auto& [name, text] : held)
        if (!written_already(name, text)) writes.emplace_back(&name, &text);
    // With a writer, true means queued. A failure in the queue shows up later through has_unsaved.
    if (writer_) {
        for (const auto& [name, text] : writes) {
            forget(*name);
            writer_->write(*name, *text);
        }
        return true;
    }
    // The files are written and flushed to disk together (their flushes overlap), then each
    // is renamed into place once its own flush is done.
    std::vector<std::future<std::string>> synced;
    for (const auto& [name, text] : writes) {
        // The fault hook is asked here on the calling thread; the task gets just its answer. The
        // tasks cannot collide on a temporary file, since names in the map are unique.
        const int injected = fault_ ? fault_(*name) : 0;
        synced.push_back(std::async(std::launch::async, [this, name = name, text = text, injected] {
            return injected ? std::string(std::strerror(injected)) : write_temp_synced(temp_path(path(*name)), *text);
        }));
    }
    std::vector<std::string> reasons(writes.size());
    bool renamed = false;
    // Waits for the files in name order. One that fails keeps its reason and does not stop the
    // others from being renamed.
    for (std::size_t i = 0; i < writes.size(); ++i) {
        forget(*writes[i].first);
        reasons[i] = synced[i].get();
        if (reasons[i].empty()) reasons[i] = rename_only(temp_path(path(*writes[i].first)), path(*writes[i].first));
        renamed = renamed || reasons[i].empty();
    }
    // One flush of the folder makes every rename of the batch last.
    const std::string folder_reason = renamed ? flush_folder(root_) : std::string();
    // If the folder flush fails, the renamed files count as unsaved too and stay in memory for
    // another try.
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const std::string& reason = reasons[i].empty() ? folder_reason : reasons[i];
        // note_write stands before && so that it runs for the remaining files even after one has
        // failed.
        written = note_write(*writes[i].first, *writes[i].second, reason) && written;
    }
    return written;
}

bool DataFolder::written_already(std::string_view name, std::string_view text) const {
    // What the queue will leave counts, not what the disk holds now.
    bool removed = false;
    if (std::optional<std::string> queued = writer_ ? writer_->pending(name, &removed) : std::nullopt)
        return !removed && *queued == text;
    // A name in unsaved_ needs a real write even if the disk matches: success is what clears the
    // failed text, which a later retry would otherwise write over this one.
    return !unsaved_.contains(name) && holds_already(name, text);
}

bool DataFolder::write_now(std::string_view name, std::string_view text) const {
    if (written_already(name, text)) return true;
    // The record goes before the attempt, so a write that fails midway cannot leave known_
    // vouching for the file.
    forget(name);
    if (writer_) {
        writer_->write(name, text);
        return true;
    }
    return note_write(name, text, attempt_write(name, text));
}

std::string DataFolder::attempt_write(std::string_view name, std::string_view text) const {
    if (const int injected = fault_ ? fault_(name) : 0) return std::strerror(injected);
    return write_file_atomically(path(name), text);
}

// An empty reason means success, as in all the write helpers here. On failure the newest text
// replaces an earlier unsaved one, so a retry writes the latest state.
bool DataFolder::note_write(std::string_view name, std::string_view text, const std::string& reason) const {
    if (reason.empty()) {
        unsaved_.erase(std::string(name));
        remember(name, text);
        return true;
    }
    log::error("cannot save {}: {}; it is kept in memory and written again later", path(name).string(), reason);
    Unsaved& unsaved = unsaved_[std::string(name)];
    unsaved.text.assign(text);
    unsaved.reason = reason;
    return false;
}

void DataFolder::set_write_fault(WriteFault fault) const {
    fault_ = fault;
    if (writer_) writer_->set_fault(fault);
}

// Does nothing when a writer is already running or there is no root. A fault set earlier is handed
// on; texts already in unsaved_ stay there for retry_unsaved.
void DataFolder::write_in_background() const {
    if (writer_ || root_.empty()) return;
    writer_ = std::make_shared<SaveWriter>(root_);
    writer_->set_fault(fault_);
}

void DataFolder::wait_written() const {
    if (writer_) writer_->wait_written();
}

bool DataFolder::has_unsaved() const { return !unsaved_.empty() || (writer_ && !writer_->failure().empty()); }

std::string DataFolder::unsaved_summary() const {
    std::string summary = writer_ ? writer_->failure() : std::string();
    for (const auto& [name, unsaved] : unsaved_)
        summary += (summary.empty() ? "" : ", ") + name + " (" + unsaved.reason + ")";
    return summary;
}

bool DataFolder::retry_unsaved() const {
    if (writer_ && !writer_->failure().empty()) {
        writer_->retry();
        writer_->wait_written();  // this caller wants the answer (tests, the program's end)
    }
    // A copy: a write that succeeds leaves the map.
    const auto unsaved = unsaved_;
    for (const auto& [name, file] : unsaved) {
        forget(name);
        const std::string reason = attempt_write(name, file.text);
        if (reason.empty()) {
            unsaved_.erase(name);
            remember(name, file.text);
            log::info("{} is saved now", path(name).string());
        } else {
            // The text stays as it was for the next retry; only the reason is brought up to date.
            unsaved_[name].reason = reason;
        }
    }
    return !has_unsaved();
}

// Call this right after the text was read or written: size and time are taken from the file now
// and stand for that text. If either cannot be read, the record is dropped, so the next write goes
// ahead.
void DataFolder::remember(std::string_view name, std::string_view text) const {
    std::error_code ec;
    const fs::path file = path(name);
    const std::uintmax_t size = fs::file_size(file, ec);
    const fs::file_time_type modified = ec ? fs::file_time_type{} : fs::last_write_time(file, ec);
    if (ec) {
        forget(name);
        return;
    }
    Known& known = known_[std::string(name)];
    known.text.assign(text);
    known.size = size;
    known.modified = modified;
}

// The text is compared first, which costs no disk access. A file deleted meanwhile makes file_size
// fail, so the answer is false and the write creates it again.
bool DataFolder::holds_already(std::string_view name, std::string_view text) const {
    auto it = known_.find(name);
    if (it == known_.end() || it->second.text != text) return false;
    // Changed on disk since (by hand, or moved aside): the write goes ahead.
    std::error_code ec;
    const fs::path file = path(name);
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size != it->second.size) return false;
    const fs::file_time_type modified = fs::last_write_time(file, ec);
    return !ec && modified == it->second.modified;
}

std::optional<std::string> DataFolder::keep_aside(std::string_view name, std::string_view reason) const {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    // The new name is NAME.REASON-STAMP with the stamp in UTC; if that is taken, "-1", "-2" and so
    // on are added until a free one is found.
    std::string aside = std::string(name) + "." + std::string(reason) + "-" + stamp;
    for (int n = 1; present(aside); ++n)
        aside = std::string(name) + "." + std::string(reason) + "-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    // What is held for it goes first: the file moved aside is the one that is there.
    if (auto held = held_.find(name); held != held_.end()) {
        // Moved out before the erase, because write_now needs the text after the entry is gone.
        const std::string text = std::move(held->second);
        held_.erase(held);
        write_now(name, text);
    }
    if (auto unsaved = unsaved_.find(name); unsaved != unsaved_.end()) {
        // A copy, since a successful write erases the entry that owns the text.
        const std::string text = unsaved->second.text;
        if (!write_now(name, text)) return std::nullopt;  // still in memory: nothing on disk to move
    }
    wait_written();  // the file moved aside is the one the queue leaves
    forget(name);
    fs::rename(path(name), path(aside), ec);
    if (ec) {
        log::error("cannot move {} aside: {}", path(name).string(), ec.message());
        return std::nullopt;
    }
    return aside;
}

// With a writer, true means the removal is queued. Without one, a file that was not there also
// gives true, because fs::remove reports no error for it.
bool DataFolder::remove(std::string_view name) const {
    // A held write of the file would bring it back at the next flush: it goes too.
    if (auto held = held_.find(name); held != held_.end()) held_.erase(held);
    if (auto unsaved = unsaved_.find(name); unsaved != unsaved_.end()) unsaved_.erase(unsaved);
    forget(name);
    if (writer_) {
        writer_->remove(name);  // after what was queued before it: a journal goes after its files
        return true;
    }
    std::error_code ec;
    fs::remove(path(name), ec);
    if (!ec) return true;
    log::error("cannot delete {}: {}", path(name).string(), ec.message());
    return false;
}

namespace {

// temp_path builds names with this mark and temporary_owner takes them apart, so both must keep
// using it.
constexpr std::string_view kTemporaryMark = ".tmp-";

// The process id of a temporary file "NAME.tmp-PID", or 0 when the name is not one.
pid_t temporary_owner(const std::string& name) {
    // The last mark counts, and something must stand before it: "save.json.tmp-4321" gives 4321,
    // ".tmp-4321" gives 0.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string digits = name.substr(mark + kTemporaryMark.size());
    // Nine digits at most keep the number within a 32-bit pid_t: 999999999 fits, while ten digits
    // could overflow.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<pid_t>(std::stol(digits));
}

// Signal 0 sends nothing and just checks that the process exists; EPERM means it does, under
// another user. Our own id counts as alive, so our own temporary files are kept.
bool process_alive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int DataFolder::remove_leftover_temporaries() const {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = temporary_owner(name);
        // A temporary file whose process is alive may be a write in progress, perhaps by a second
        // running game, so it is left alone.
        if (owner <= 0 || process_alive(owner) || !it->is_regular_file()) continue;
        if (!remove(name)) continue;
        log::warn("deleted {}, left behind by a write that did not finish", it->path().string());
        ++removed;
    }
    return removed;
}

// Goes through the real write, flush and rename, past the held texts, the queue and the fault
// hook, then deletes the probe. An empty result means the folder can be written.
std::string DataFolder::check_writable() const {
    const std::string probe = ".write-check";
    std::string reason = write_file_atomically(path(probe), "ok");
    if (!reason.empty()) return reason;
    std::error_code ec;
    fs::remove(path(probe), ec);
    return ec ? ec.message() : "";
}

// An empty environment variable counts as unset. With neither variable set, the data goes under
// the current folder.
fs::path DataFolder::default_root() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "dashorbit";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/dashorbit";
    return fs::current_path() / "dashorbit-data";
}

// The mark is appended to the file name, so the temporary file lies in the target's folder and the
// rename stays within one file system. A process has one such name per target, so its writes of
// the same file must not overlap.
fs::path temp_path(const fs::path& path) {
    fs::path temp = path;
    temp += std::string(kTemporaryMark) + std::to_string(::getpid());
    return temp;
}

std::string write_temp_synced(const fs::path& temp, std::string_view text) {
    // Created afresh, never opened through whatever has the name already: a link planted under
    // it is removed (the link, not its target) and the file made anew.
    int fd = create_new_file(temp);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = create_new_file(temp);
    if (fd < 0) return std::strerror(errno);
    const char* data = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked: of 100 bytes it may take 60, and the next turn writes
    // the other 40. An interrupted call is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close and unlink, which may change errno.
            std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return reason;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The content must reach the disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    bool synced = ::fsync(fd) == 0;
    // Kept here because close may overwrite errno; below, the flush's error is preferred over the
    // one from close.
    int sync_error = errno;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        std::string reason = std::strerror(synced ? errno : sync_error);
        ::unlink(temp.c_str());
        return reason;
    }
    return {};
}

// rename replaces the target in one step. If it fails, the old file is untouched and the temporary
// one is deleted.
std::string rename_only(const fs::path& temp, const fs::path& path) {
    if (::rename(temp.c_str(), path.c_str()) == 0) return {};
    std::string reason = std::strerror(errno);
    ::unlink(temp.c_str());
    return reason;
}

// A failure here comes after the rename: the new content is already visible, but the rename might
// not survive a power loss. An empty path means the current folder.
std::string flush_folder(const fs::path& folder) {
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return std::string("the file is renamed but its folder cannot be flushed: ") + std::strerror(errno);
    const bool flushed = ::fsync(dir) == 0;
    const int flush_error = errno;
    ::close(dir);
    if (!flushed)
        return std::string("the file is renamed but its folder cannot be flushed: ") + std::strerror(flush_error);
    return {};
}

std::string rename_into(const fs::path& temp, const fs::path& path) {
    if (std::string reason = rename_only(temp, path); !reason.empty()) return reason;
    // The rename lives in the folder's own entry list: flush it too.
    return flush_folder(path.has_parent_path() ? path.parent_path() : fs::path("."));
}

// Readers of path see the old content or the new, not a mix, since the name changes hands only
// after the temporary file is complete and flushed.
std::string write_file_atomically(const fs::path& path, std::string_view text) {
    const fs::path temp = temp_path(path);
    std::string reason = write_temp_synced(temp, text);
    return reason.empty() ? rename_into(temp, path) : reason;
}

}  // namespace engine
