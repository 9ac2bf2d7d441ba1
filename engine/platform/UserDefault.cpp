#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace eng {

namespace {

// Values are kept as text, so a key reads back under any of the three types.
const char *const kTrue = "true";
const char *const kFalse = "false";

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
	values.clear();
	std::ifstream in(path, std::ios::binary);
	if(!in)
		return;
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
	if(document.is_discarded() || !document.is_object())
	{
		log("UserDefault: %s is not a settings file, starting empty", path.c_str());
		return;
	}
	for(const auto &entry : document.items())
	{
		if(entry.value().is_string())
			values[entry.key()] = entry.value().get<std::string>();
		else
			log("UserDefault: %s: value of \"%s\" is not text, left out", path.c_str(), entry.key().c_str());
	}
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
	return writeLocked();
}

void UserDefault::reset()
{
	std::lock_guard<std::mutex> lock(mutex);
	path.clear();
	values.clear();
}

bool UserDefault::set(const std::string &key, const std::string &value)
{
	std::lock_guard<std::mutex> lock(mutex);
	values[key] = value;
	return writeLocked();
}

bool UserDefault::writeLocked() const
{
	if(path.empty())
		return true;
	nlohmann::json document = nlohmann::json::object();
	for(const auto &entry : values)
		document[entry.first] = entry.second;
	// A byte that is not UTF-8 becomes U+FFFD rather than failing the whole save.
	std::string bytes = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";

	// The old file is replaced only by a complete, synced new one.
	std::string temp = path + ".tmp";
	int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if(fd < 0)
	{
		log("UserDefault: cannot write %s", temp.c_str());
		return false;
	}
	bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
	ok = ::close(fd) == 0 && ok;
	if(!ok || std::rename(temp.c_str(), path.c_str()) != 0)
	{
		log("UserDefault: saving %s failed, the previous file is kept", path.c_str());
		::unlink(temp.c_str());
		return false;
	}
	return true;
}

} // namespace eng
