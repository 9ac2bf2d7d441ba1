#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace eng {

// The app's key-value settings: bool, int and text values by key. A key that
// was never set reads as false, 0 or empty. Every set writes the whole store
// to its file at once, through a fresh temporary file renamed over the old
// one, so a crash mid-write leaves the previous file whole; the file is
// readable by its owner only. Two programs may share one file: each write
// takes a lock beside it and starts from what the file holds then, so a set
// changes its own key and keeps what the other program wrote. A write waits
// for the lock as long as the other programs keep saving, and gives up only
// on one that holds it without saving for the lock patience. Without a file
// path the store lives in memory only.
class UserDefault
{
public:
	static UserDefault &getInstance();
	UserDefault(const UserDefault &) = delete;
	UserDefault &operator=(const UserDefault &) = delete;

	// Switches to the store kept in `path`, reading what it holds. A missing
	// file gives an empty store; an unreadable one is logged and starts empty
	// (the next set replaces it).
	void setFilePath(const std::string &path);
	std::string getFilePath() const;

	bool getBoolForKey(const std::string &key) const;
	int getIntegerForKey(const std::string &key) const;
	std::string getStringForKey(const std::string &key) const;
	bool hasKey(const std::string &key) const;

	// False when the file could not be written (or locked); the value is kept
	// in memory and goes into the next write that succeeds.
	bool setBoolForKey(const std::string &key, bool value);
	bool setIntegerForKey(const std::string &key, int value);
	bool setStringForKey(const std::string &key, const std::string &value);
	// Writes the store again, with every value not saved yet; false on failure.
	bool flush();

	// How long a write waits for a lock whose holder saves nothing: one save
	// takes far less, even on a busy machine, so a longer one is stuck.
	static constexpr std::chrono::milliseconds DefaultLockPatience{10000};
	// For tests, which stand in for a stuck program.
	void setLockPatience(std::chrono::milliseconds patience);

	// Forgets every value and the file path (the file itself stays), and
	// takes the default lock patience again. For tests.
	void reset();

private:
	UserDefault() = default;
	bool set(const std::string &key, const std::string &value);
	// Under `mutex`: the file's values with `unsaved` laid over them, written
	// back under the file lock.
	bool saveLocked();

	mutable std::mutex mutex;
	std::chrono::milliseconds lockPatience = DefaultLockPatience;
	std::string path;
	std::map<std::string, std::string> values;
	// Values set here that no write has carried to the file yet.
	std::map<std::string, std::string> unsaved;
};

} // namespace eng
