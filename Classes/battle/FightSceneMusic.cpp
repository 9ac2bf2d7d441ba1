#include "Classes/battle/FightSceneMusic.h"

#include "Classes/core/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/RandomSource.h"
#include "engine/platform/UserDefault.h"

const char *const FightSceneMusic::Effects[10] = {"music/attack.wav", "music/block1.wav", "music/block3.wav",
	"music/fly.wav", "music/recover2.wav", "music/shan.wav", "music/suffer.wav", "music/suffer2.wav",
	"music/sword2.wav", "music/sword3.wav"};

void FightSceneMusic::preLoad() const
{
	for(const char *effect : Effects)
		eng::AudioEngine::getInstance().preloadEffect(effect);
}

void FightSceneMusic::playerBackGroundMusic() const
{
	if(eng::UserDefault::getInstance().getBoolForKey(AppDelegate::MusicOffKey))
		return;
	const double draw = eng::RandomSource::getInstance().nextUnit();
	eng::AudioEngine::getInstance().playBackgroundMusic(draw > 0.5 ? FirstTrack : SecondTrack, true);
}

void FightSceneMusic::stopBackGroundMusic() const
{
	eng::AudioEngine::getInstance().stopBackgroundMusic(true);
}

void FightSceneMusic::playSkillSoundEffect(const std::string &name) const
{
	if(name.empty() || eng::UserDefault::getInstance().getBoolForKey(AppDelegate::SoundOffKey))
		return;
	const std::string path = "music/" + name + ".wav";
	// A cut path would name another file; the table's name is refused whole.
	if(path.size() > MaxEffectPath)
	{
		eng::log("FightSceneMusic: sound path of %zu characters refused: %s", path.size(), path.c_str());
		return;
	}
	eng::AudioEngine::getInstance().playEffect(path);
}
