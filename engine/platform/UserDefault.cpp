#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace eng {

namespace {

// Values are kept as text, so a key reads back under any of the three types.
const char *const kTrue = "true";
const char *const kFalse = "false";

// However busy the settings file is, a write gives up on its lock after this
// long (the value waits in memory for the next write).
constexpr std::chrono::seconds kLockWaitCap{60};
// The pause between two tries of the lock grows from the first to the last.
constexpr std::chrono::milliseconds kFirstLockPause{1};
constexpr std::chrono::milliseconds kLastLockPause{16};

using Values = std::map<std::string, std::string>;

bool writeAll(int fd, const std::string &bytes)
{
	size_t done = 0;
	while(done < bytes.size())
	{
		ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
		if(written <= 0)
			return false;
		done += static_cast<size_t>(written);
	}
	return true;
}

enum class StoreFile
{
	missing,
	read,
	unreadable
};

// The values `file` holds; values that are not text are logged and left out.
// Only a file that does not exist is missing: one that cannot be opened is
// unreadable, and must not be written over as if it were empty.
StoreFile readStore(const std::string &file, Values &out)
{
	out.clear();
	int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
	if(fd < 0)
		return errno == ENOENT ? StoreFile::missing : StoreFile::unreadable;
	std::string text;
	char buffer[4096];
	ssize_t got = 0;
	while((got = ::read(fd, buffer, sizeof buffer)) > 0)
		text.append(buffer, static_cast<size_t>(got));
	::close(fd);
	if(got < 0)
		return StoreFile::unreadable;
	nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
	if(document.is_discarded() || !document.is_object())
		return StoreFile::unreadable;
	for(const auto &entry : document.items())
	{
		if(entry.value().is_string())
			out[entry.key()] = entry.value().get<std::string>();
		else
			log("UserDefault: %s: value of \"%s\" is not text, left out", file.c_str(), entry.key().c_str());
	}
	return StoreFile::read;
}

// What tells one version of a file from the next: every save replaces it.
struct FileVersion
{
	dev_t device = 0;
	ino_t inode = 0;
	off_t size = -1;
	timespec modified{};
	timespec changed{};

	static FileVersion of(const std::string &file)
	{
		FileVersion version;
		struct stat info;
		if(::stat(file.c_str(), &info) != 0)
			return version;
		version.device = info.st_dev;
		version.inode = info.st_ino;
		version.size = info.st_size;
		version.modified = info.st_mtim;
		version.changed = info.st_ctim;
		return version;
	}
	bool operator==(const FileVersion &other) const
	{
		return device == other.device && inode == other.inode && size == other.size &&
			modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
			changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
	}
};

// The lock every writer of one settings file takes, on a file of its own
// beside it (the settings file itself is replaced on every write, so a lock
// on it would not hold). Released when this goes.
//
// The lock queues nobody, so a writer may lose it to others many times in a
// row on a busy machine; that alone never makes it give up. It waits as long
// as the settings file keeps changing (the other writers get on), and gives
// up only when the holder saves nothing for `patience` (it is stuck), or at
// the overall cap.
class FileLock
{
public:
	FileLock(const std::string &file, const std::string &settings, std::chrono::milliseconds patience)
	{
		// Never through a link: the lock file is ours to create, nobody else's.
		fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
		if(fd < 0)
			return;
		using Clock = std::chrono::steady_clock;
		const Clock::time_point start = Clock::now();
		Clock::time_point lastChange = start;
		FileVersion seen = FileVersion::of(settings);
		std::chrono::milliseconds pause = kFirstLockPause;
		for(;;)
		{
			if(::flock(fd, LOCK_EX | LOCK_NB) == 0)
			{
				held = true;
				return;
			}
			if(errno != EWOULDBLOCK && errno != EINTR)
				return;
			const Clock::time_point now = Clock::now();
			const FileVersion current = FileVersion::of(settings);
			if(!(current == seen))
			{
				seen = current;
				lastChange = now;
			}
			if(now - lastChange >= patience || now - start >= kLockWaitCap)
				return;
			std::this_thread::sleep_for(pause);
			pause = std::min(pause * 2, kLastLockPause);
		}
	}
	~FileLock()
	{
		if(fd >= 0)
			::close(fd);
	}
	FileLock(const FileLock &) = delete;
	FileLock &operator=(const FileLock &) = delete;

	bool isHeld() const { return held; }
	bool isOpen() const { return fd >= 0; }

private:
	int fd = -1;
	bool held = false;
};

// Replaces `file` by `bytes` whole: a temporary file made fresh and exclusive
// beside it (a name nobody else holds, so nothing planted there is followed or
// reused), synced, then renamed over it.
bool replaceFile(const std::string &file, const std::string &bytes)
{
	std::string temp = file + ".tmp.XXXXXX";
	int fd = ::mkstemp(temp.data());
	if(fd < 0)
	{
		log("UserDefault: cannot create a temporary file beside %s", file.c_str());
		return false;
	}
	bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
	ok = ::close(fd) == 0 && ok;
	if(!ok || std::rename(temp.c_str(), file.c_str()) != 0)
	{
		::unlink(temp.c_str());
		return false;
	}
	// The rename itself reaches the disk with its folder.
	std::string folder = file.find('/') == std::string::npos ? "." : file.substr(0, file.rfind('/') + 1);
	int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if(dir >= 0)
	{
		::fsync(dir);
		::close(dir);
	}
	return true;
}

} // namespace

UserDefault &UserDefault::getInstance()
{
	static UserDefault instance;
	return instance;
}

void UserDefault::setFilePath(const std::string &newPath)
{
	std::lock_guard<std::mutex> lock(mutex);
	path = newPath;
	unsaved.clear();
	if(readStore(path, values) == StoreFile::unreadable)
		log("UserDefault: %s cannot be read as a settings file, starting empty", path.c_str());
}

std::string UserDefault::getFilePath() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return path;
}

bool UserDefault::getBoolForKey(const std::string &key) const
{
	return getStringForKey(key) == kTrue;
}

int UserDefault::getIntegerForKey(const std::string &key) const
{
	std::string text = getStringForKey(key);
	int value = 0;
	if(text == kTrue)
		return 1;
	auto result = std::from_chars(text.data(), text.data() + text.size(), value);
	return result.ec == std::errc() ? value : 0;
}

std::string UserDefault::getStringForKey(const std::string &key) const
{
	std::lock_guard<std::mutex> lock(mutex);
	auto found = values.find(key);
	return found == values.end() ? std::string() : found->second;
}

bool UserDefault::hasKey(const std::string &key) const
{
	std::lock_guard<std::mutex> lock(mutex);
	return values.count(key) != 0;
}

bool UserDefault::setBoolForKey(const std::string &key, bool value)
{
	return set(key, value ? kTrue : kFalse);
}

bool UserDefault::setIntegerForKey(const std::string &key, int value)
{
	return set(key, std::to_string(value));
}

bool UserDefault::setStringForKey(const std::string &key, const std::string &value)
{
	return set(key, value);
}

bool UserDefault::flush()
{
	std::lock_guard<std::mutex> lock(mutex);
	return saveLocked();
}

void UserDefault::setLockPatience(std::chrono::milliseconds patience)
{
	std::lock_guard<std::mutex> lock(mutex);
	lockPatience = patience;
}

void UserDefault::reset()
{
	std::lock_guard<std::mutex> lock(mutex);
	lockPatience = DefaultLockPatience;
	path.clear();
	values.clear();
	unsaved.clear();
}

bool UserDefault::set(const std::string &key, const std::string &value)
{
	std::lock_guard<std::mutex> lock(mutex);
	values[key] = value;
	unsaved[key] = value;
	return saveLocked();
}

bool UserDefault::saveLocked()
{
	if(path.empty())
	{
		unsaved.clear();
		return true;
	}
	FileLock fileLock(path + ".lock", path, lockPatience);
	if(!fileLock.isHeld())
	{
		log(fileLock.isOpen() ? "UserDefault: %s stays locked by another program, not saved"
		                      : "UserDefault: cannot lock %s, not saved", path.c_str());
		return false;
	}

	// Start from what the file holds now, which another program may have
	// changed since we read it; only what was set here goes over it. A file
	// that cannot be read is replaced by what we hold.
	Values merged;
	if(readStore(path, merged) == StoreFile::unreadable)
		merged = values;
	for(const auto &entry : unsaved)
		merged[entry.first] = entry.second;

	nlohmann::json document = nlohmann::json::object();
	for(const auto &entry : merged)
		document[entry.first] = entry.second;
	// A byte that is not UTF-8 becomes U+FFFD rather than failing the whole save.
	std::string bytes = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
	if(!replaceFile(path, bytes))
	{
		log("UserDefault: saving %s failed, the previous file is kept", path.c_str());
		return false;
	}
	values = std::move(merged);
	unsaved.clear();
	return true;
}

} // namespace eng
