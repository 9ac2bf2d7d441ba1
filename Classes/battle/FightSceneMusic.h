#pragma once

#include <string>

// The battle's music and sounds, after the two sound settings: "musicmucis"
// true silences the music, "musicsound" true the skill sounds. Held by the
// battle layer.
class FightSceneMusic
{
public:
	// The effects a battle may play, preloaded whatever the settings say.
	static const char *const Effects[10];
	static constexpr const char *FirstTrack = "music/fs_bg_01.mp3";
	static constexpr const char *SecondTrack = "music/fs_bg_02.mp3";
	// The longest effect path played; a longer one is refused.
	static constexpr size_t MaxEffectPath = 99;

	void preLoad() const;
	// One of the two tracks, looping, drawn from the random source (a draw
	// above one half gives the first); nothing with the music off.
	void playerBackGroundMusic() const;
	void stopBackGroundMusic() const;
	// Plays "music/<name>.wav" once unless the sound effects are off; an
	// empty name plays nothing.
	void playSkillSoundEffect(const std::string &name) const;
};
