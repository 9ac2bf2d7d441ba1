/*
 * Playback requests become log entries and, for music, changes to a small state. Each request
 * checks its file first where it has one, then takes the mutex and passes through record() before
 * touching the music fields, so an entry reflects the state the call met. Queries copy their
 * results out under the same mutex, so callers never hold a reference into shared data.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {
bool isPresent(const std::string &file)
{
	if(!file.empty() && FileUtils::getInstance().isFileExist(file))
		return true;
	log("AudioEngine: %s not found, ignored", file.c_str());
	return false;
}
}

AudioEngine &AudioEngine::getInstance()
{
	static AudioEngine instance;
	return instance;
}

void AudioEngine::playBackgroundMusic(const std::string &file, bool loop)
{
	// The check goes to the disk and may log, so it runs before the lock and other threads do not
	// wait on it.
	bool present = isPresent(file);
	std::lock_guard<std::mutex> lock(mutex);
	record("playBackgroundMusic", file, loop, !present);
	if(!present)
		return;
	music = file;
	looping = loop;
	paused = false;
}

void AudioEngine::stopBackgroundMusic(bool)
{
	std::lock_guard<std::mutex> lock(mutex);
	// Recorded before the clear, so the entry still names the track being stopped.
	record("stopBackgroundMusic", music, looping, music.empty());
	music.clear();
	looping = false;
	paused = false;
}

void AudioEngine::pauseBackgroundMusic()
{
	std::lock_guard<std::mutex> lock(mutex);
	record("pauseBackgroundMusic", music, looping, music.empty() || paused);
	if(!music.empty())
		paused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
	std::lock_guard<std::mutex> lock(mutex);
	// Resuming a track that is not paused counts as ignored, just like resuming with no track.
	record("resumeBackgroundMusic", music, looping, music.empty() || !paused);
	paused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return !music.empty() && !paused;
}

std::string AudioEngine::getBackgroundMusic() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return music;
}

bool AudioEngine::isBackgroundMusicLooping() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return looping;
}

unsigned AudioEngine::playEffect(const std::string &file, bool loop)
{
	bool present = isPresent(file);
	std::lock_guard<std::mutex> lock(mutex);
	record("playEffect", file, loop, !present);
	// A missing file uses up no id: found, missing, found after a reset gives 1, 0, 2.
	return present ? nextEffectId++ : 0;
}

void AudioEngine::preloadEffect(const std::string &file)
{
	bool present = isPresent(file);
	std::lock_guard<std::mutex> lock(mutex);
	record("preloadEffect", file, false, !present);
}

std::vector<AudioEngine::Call> AudioEngine::getCalls() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return std::vector<Call>(calls.begin(), calls.end());
}

std::vector<std::string> AudioEngine::getFiles(const std::string &operation) const
{
	std::lock_guard<std::mutex> lock(mutex);
	std::vector<std::string> files;
	for(const Call &call : calls)
		if(call.operation == operation)
			files.push_back(call.file);
	return files;
}

void AudioEngine::clearCalls()
{
	std::lock_guard<std::mutex> lock(mutex);
	calls.clear();
}

void AudioEngine::reset()
{
	std::lock_guard<std::mutex> lock(mutex);
	music.clear();
	looping = false;
	paused = false;
	nextEffectId = 1;
	calls.clear();
}

// The caller must already hold the mutex; it is not recursive, so locking it again here would be
// an error.
void AudioEngine::record(const std::string &operation, const std::string &file, bool loop, bool ignored)
{
	if(calls.size() >= RecordLimit)
		calls.pop_front();
	calls.push_back(Call{operation, file, loop, ignored});
}

} // namespace eng
