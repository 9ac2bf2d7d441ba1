#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Background music and sound effects. Headless: nothing is heard, but the
// latest calls are recorded (at most RecordLimit, the oldest going first, so
// a long session does not grow with every sound it plays), and the music
// keeps the state a player would hear. A file that is not among the
// resources is ignored (recorded, state unchanged).
class AudioEngine
{
public:
	struct Call
	{
		std::string operation;   // "playBackgroundMusic", "stopBackgroundMusic", "playEffect", ...
		std::string file;        // empty for calls without a file
		bool loop = false;
		bool ignored = false;    // the file was missing, or nothing was playing
	};

	// Calls kept in the record: far more than one battle or screen makes.
	static constexpr size_t RecordLimit = 1024;

	static AudioEngine &getInstance();
	AudioEngine(const AudioEngine &) = delete;
	AudioEngine &operator=(const AudioEngine &) = delete;

	// Music: one track at a time; playing another replaces it.
	void playBackgroundMusic(const std::string &file, bool loop = false);
	// The track is forgotten; `releaseData` is accepted for callers that free
	// its data, which a headless build never holds.
	void stopBackgroundMusic(bool releaseData = false);
	void pauseBackgroundMusic();
	void resumeBackgroundMusic();
	// True while a track plays and is not paused.
	bool isBackgroundMusicPlaying() const;
	std::string getBackgroundMusic() const;
	bool isBackgroundMusicLooping() const;

	// Effects: fire and forget. Returns an effect id, 0 when ignored.
	unsigned playEffect(const std::string &file, bool loop = false);
	void preloadEffect(const std::string &file);

	// The recorded calls, oldest first.
	std::vector<Call> getCalls() const;
	// The files of the recorded calls of one operation, in call order,
	// ignored ones included.
	std::vector<std::string> getFiles(const std::string &operation) const;
	void clearCalls();
	// Silence, no calls recorded. For tests.
	void reset();

private:
	AudioEngine() = default;
	void record(const std::string &operation, const std::string &file, bool loop, bool ignored);

	mutable std::mutex mutex;
	std::string music;
	bool looping = false;
	bool paused = false;
	unsigned nextEffectId = 1;
	std::deque<Call> calls;
};

} // namespace eng
